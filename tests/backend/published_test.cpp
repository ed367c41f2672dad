// What operators publish — the coupons and the latest version — and who the operators are, kept
// in the store that every node shares: a change made through one node is what the next call on
// any other node sees, and a store takes the set-up's only at its first start.
#include "ServiceFixture.h"

#include "backend/OpenStore.h"

#include <algorithm>

namespace {

using namespace servicetest;
using nlohmann::json;

std::string Redeem(backend::Service& node, const Player& player, const std::string& code) {
    auto reply = Call(node, player, "UseCoupon", {{"code", code}});
    return reply.status == "200" ? reply.body.value("uuid", "") : reply.status;
}

TEST(Published, ACouponAddedOrDeletedOnOneNodeCountsOnTheOtherAtItsNextCall) {
    SharedStore store("pawstreet-published-coupons");
    ManualClock clock;
    auto a = store.Node(clock);
    auto b = store.Node(clock);
    const Player player = SignIn(*a, "token-redeemer");
    const Player other = SignIn(*a, "token-other");
    // B has answered a coupon call before, so nothing it could have kept from its start helps it.
    ASSERT_EQ(Redeem(*b, player, "WINTER2026"), "404");

    ASSERT_TRUE(a->AddCoupon({"WINTER2026", "752"}));
    EXPECT_FALSE(b->AddCoupon({"WINTER2026", "743"})) << "the code is taken on every node";
    EXPECT_EQ(Redeem(*b, player, "WINTER2026"), "752");
    EXPECT_EQ(Redeem(*a, player, "WINTER2026"), "409") << "used on the other node";

    ASSERT_TRUE(a->AddCoupon({"SPRING2027", "743"}));
    ASSERT_TRUE(a->RemoveCoupon("SPRING2027"));
    EXPECT_FALSE(b->RemoveCoupon("SPRING2027"));
    auto refused = Call(*b, other, "UseCoupon", {{"code", "SPRING2027"}});
    EXPECT_EQ(refused.status, "404");
    EXPECT_EQ(refused.message, TestConfig().couponMessages.unknownCode);
    // A deleted coupon's past uses stay: taking it out does not let a player use it twice.
    ASSERT_TRUE(b->RemoveCoupon("WINTER2026"));
    ASSERT_TRUE(a->AddCoupon({"WINTER2026", "752"}));
    EXPECT_EQ(Redeem(*b, player, "WINTER2026"), "409");

    std::vector<std::string> codes;
    for (const auto& coupon : b->Coupons()) codes.push_back(coupon.code);
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "WINTER2026"), 1);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "SPRING2027"), 0);
}

TEST(Published, AVersionPublishedOnOneNodeIsWhatTheOtherServes) {
    SharedStore store("pawstreet-published-version");
    ManualClock clock;
    auto a = store.Node(clock);
    auto b = store.Node(clock);
    ASSERT_EQ(b->Call("GetLatestVersion", {}).body, json({{"version", "0.1"}, {"type", "1"}}));
    a->PublishVersion({"0.2", "2"});
    EXPECT_EQ(b->Call("GetLatestVersion", {}).body, json({{"version", "0.2"}, {"type", "2"}}));
    EXPECT_EQ(b->LatestVersion().version, "0.2");
}

// The set-up's files seed a new store; a store that has been seeded keeps what operators made of
// it, whatever set-up a node starts with later (a node whose files lag behind changes nothing).
TEST(Published, TheSetUpSeedsANewStoreOnlyOnce) {
    SharedStore store("pawstreet-published-seed");
    ManualClock clock;
    const Player player = [&] {
        auto first = store.Node(clock);
        const Player signedIn = SignIn(*first, "token-seed");
        EXPECT_EQ(Redeem(*first, signedIn, "PAWSTREETOPEN"), "743") << "a shipped coupon";
        EXPECT_TRUE(first->RemoveCoupon("BUSKINGCATS"));
        EXPECT_TRUE(first->AddCoupon({"WINTER2026", "752"}));
        first->PublishVersion({"0.3", "2"});
        return signedIn;
    }();

    backend::ServiceConfig lagging = TestConfig();
    lagging.version = {"0.9", "1"};
    lagging.coupons.push_back({"FROMFILES", "756"});
    auto restarted = store.Node(clock, lagging);
    EXPECT_EQ(restarted->Call("GetLatestVersion", {}).body, json({{"version", "0.3"}, {"type", "2"}}));
    const struct {
        const char* code;
        std::string answer;
    } cases[] = {
        {"BUSKINGCATS", "404"},  // deleted by an operator: the file does not bring it back
        {"FROMFILES", "404"},    // only in the later files
        {"WINTER2026", "752"},   // added by an operator
        {"NYANGFISH200", "752"}, // shipped and never touched
        {"PAWSTREETOPEN", "409"},
    };
    for (const auto& c : cases) EXPECT_EQ(Redeem(*restarted, player, c.code), c.answer) << c.code;
}

// A one-player service has no operators: its set-up ships with the game, so each start serves
// the release's version and coupons, and a coupon used under an older release stays used.
TEST(Published, AOnePlayerServiceServesItsSetUpAtEveryStart) {
    SharedStore store("pawstreet-published-release");
    ManualClock clock;
    const Player player = [&] {
        auto older = store.Node(clock);
        EXPECT_EQ(older->ServeSetUpPublished(), "");
        const Player signedIn = SignIn(*older, "token-release");
        EXPECT_EQ(Redeem(*older, signedIn, "PAWSTREETOPEN"), "743");
        return signedIn;
    }();

    backend::ServiceConfig release = TestConfig();
    release.version = {"0.9", "2"};
    release.coupons.push_back({"FROMFILES", "756"});
    std::erase_if(release.coupons, [](const auto& coupon) { return coupon.code == "BUSKINGCATS"; });
    auto newer = store.Node(clock, release);
    EXPECT_EQ(newer->ServeSetUpPublished(), "");
    EXPECT_EQ(newer->Call("GetLatestVersion", {}).body, json({{"version", "0.9"}, {"type", "2"}}));
    const struct {
        const char* code;
        std::string answer;
    } cases[] = {
        {"FROMFILES", "756"},     // new in this release
        {"BUSKINGCATS", "404"},   // dropped by this release
        {"PAWSTREETOPEN", "409"}, // used under the older release
    };
    for (const auto& c : cases) EXPECT_EQ(Redeem(*newer, player, c.code), c.answer) << c.code;
}

// The console's operators and its audit log, as the store keeps them for every node.
TEST(Published, OperatorsAndTheAuditLogAreKeptForEveryNode) {
    SharedStore store("pawstreet-published-operators");
    auto a = backend::OpenStore(store.location());
    auto b = backend::OpenStore(store.location());
    auto inUnit = [](backend::Store& s, auto work) {
        backend::StoreTransaction transaction(s);
        auto answer = work();
        transaction.Commit();
        return answer;
    };
    EXPECT_TRUE(inUnit(*a, [&] { return a->AddOperator({"kim", "$argon2id$one", 5}); }));
    EXPECT_FALSE(inUnit(*b, [&] { return b->AddOperator({"kim", "$argon2id$two", 6}); })) << "the name is taken";
    EXPECT_TRUE(inUnit(*b, [&] { return b->AddOperator({"Lee", "$argon2id$three", 7}); }));
    auto kim = inUnit(*b, [&] { return b->FindOperator("kim"); });
    ASSERT_TRUE(kim);
    EXPECT_EQ(kim->passwordHash, "$argon2id$one");
    EXPECT_EQ(kim->createdAt, 5);

    EXPECT_TRUE(inUnit(*b, [&] { return b->SetOperatorPasswordHash("kim", "$argon2id$new"); }));
    EXPECT_FALSE(inUnit(*b, [&] { return b->SetOperatorPasswordHash("nobody", "$argon2id$new"); }));
    EXPECT_EQ(inUnit(*a, [&] { return a->FindOperator("kim"); })->passwordHash, "$argon2id$new");
    std::vector<std::string> names;
    for (const auto& record : inUnit(*a, [&] { return a->Operators(); })) names.push_back(record.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Lee", "kim"})) << "by name, in byte order";
    EXPECT_TRUE(inUnit(*a, [&] { return a->RemoveOperator("kim"); }));
    EXPECT_FALSE(inUnit(*b, [&] { return b->RemoveOperator("kim"); }));
    EXPECT_FALSE(inUnit(*b, [&] { return b->FindOperator("kim"); }));

    inUnit(*a, [&] { a->AddAuditEntry({10, "kim", "login", "from 127.0.0.1"}); return 0; });
    inUnit(*b, [&] { b->AddAuditEntry({20, "Lee", "create_coupon", "WINTER2026 -> 752"}); return 0; });
    inUnit(*a, [&] { a->AddAuditEntry({30, "kim", "logout", ""}); return 0; });
    const auto recent = inUnit(*b, [&] { return b->RecentAudit(2); });
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].action, "logout") << "newest first";
    EXPECT_EQ(recent[1].operatorName, "Lee");
    EXPECT_EQ(recent[1].detail, "WINTER2026 -> 752");
    EXPECT_EQ(recent[1].at, 20);
}

}  // namespace
