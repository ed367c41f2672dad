// Operators' locks on accounts across nodes sharing one store: each node keeps a copy of the
// locks that it reads again once it is too old, so a lock made anywhere holds everywhere.
#include "ServiceFixture.h"

#include "backend/LockedAccounts.h"

namespace {

using namespace servicetest;
using backend::AccountLock;
using backend::LockedAccounts;
using nlohmann::json;

TEST(AccountLocks, ALockOnOneNodeHoldsOnAnotherAndAnUnlockLeavesTheOldTokensRevoked) {
    SharedStore store("pawstreet-locks");
    ManualClock clock;
    auto a = store.Node(clock, TestConfig(), std::chrono::milliseconds(2000));
    // B reads the locks at every call, so the test need not wait out the copy's age.
    auto b = store.Node(clock, TestConfig(), std::chrono::milliseconds(0));
    const Player cheat = SignIn(*a, "token-cheat", "치트");
    const Player honest = SignIn(*a, "token-honest", "정직");
    // B has verified both tokens and remembers them: from now on it reads no token row for them.
    ASSERT_EQ(Call(*b, cheat, "GetUserInfo").status, "200");
    ASSERT_EQ(Call(*b, honest, "GetUserInfo").status, "200");

    ASSERT_TRUE(a->LockAccount(cheat.gamerInDate));
    EXPECT_FALSE(a->LockAccount("no-such-player"));
    EXPECT_TRUE(b->IsLocked(cheat.gamerInDate));
    // A call that opens a unit of work, one that opens none (a chat call), a refresh and a
    // sign-in: every one of them sees the lock made on the other node.
    const std::pair<const char*, json> calls[] = {
        {"GetUserInfo", json::object()},
        {"CheckAccessToken", json::object()},
        {"IsChatConnected", json::object()},
    };
    for (const auto& [operation, request] : calls) {
        EXPECT_EQ(b->Call(operation, request, cheat.access).status, "403") << operation;
        EXPECT_EQ(b->Call(operation, request, honest.access).status, "200") << operation;
    }
    EXPECT_EQ(b->Call("RefreshToken", {{"refreshToken", cheat.refresh}}).status, "403");
    EXPECT_EQ(b->Call("FederationSignIn", {{"provider", "google"}, {"idToken", "token-cheat"}}).status, "403");

    ASSERT_TRUE(a->UnlockAccount(cheat.gamerInDate));
    EXPECT_FALSE(a->UnlockAccount(cheat.gamerInDate));  // no longer locked
    EXPECT_FALSE(b->IsLocked(cheat.gamerInDate));
    // The tokens held while locked stay revoked on every node; a new sign-in gets the account back.
    EXPECT_EQ(Call(*b, cheat, "GetUserInfo").status, "401");
    EXPECT_EQ(Call(*a, cheat, "GetUserInfo").status, "401");
    EXPECT_EQ(b->Call("RefreshToken", {{"refreshToken", cheat.refresh}}).status, "401");
    auto again = b->Call("FederationSignIn", {{"provider", "google"}, {"idToken", "token-cheat"}});
    ASSERT_EQ(again.status, "200");
    EXPECT_EQ(again.body["gamerInDate"], cheat.gamerInDate);
    EXPECT_EQ(Call(*b, honest, "GetUserInfo").status, "200");

    // Locked again after an unlock, and kept over a restart of both nodes.
    ASSERT_TRUE(b->LockAccount(cheat.gamerInDate));
    a.reset();
    b.reset();
    auto restarted = store.Node(clock, TestConfig(), std::chrono::milliseconds(2000));
    EXPECT_TRUE(restarted->IsLocked(cheat.gamerInDate));
    EXPECT_EQ(restarted->Call("FederationSignIn", {{"provider", "google"}, {"idToken", "token-cheat"}}).status, "403");
}

// What a node's copy makes of the store's locks from one read to the next: which accounts must
// have their remembered tokens checked again. The lock that came and went between two reads is
// the case a copy of only the locked accounts would miss.
TEST(AccountLocks, ACopyOfTheLocksTellsEveryChangeSinceItsLastRead) {
    struct Case {
        const char* what;
        std::vector<AccountLock> before, after;
        std::vector<int64_t> changed;
    } cases[] = {
        {"nothing changed", {{7, 100, false}}, {{7, 100, false}}, {}},
        {"a new lock", {}, {{7, 100, false}}, {7}},
        {"a lock lifted", {{7, 100, false}}, {{7, 100, true}}, {7}},
        {"locked and lifted in between", {}, {{7, 100, true}}, {7}},
        {"lifted, then locked again", {{7, 100, true}}, {{7, 200, false}}, {7}},
        {"locked again and lifted in between", {{7, 100, true}}, {{7, 200, true}}, {7}},
        {"another account's lock", {{7, 100, false}}, {{7, 100, false}, {8, 300, false}}, {8}},
    };
    for (const auto& c : cases) {
        LockedAccounts locks(std::chrono::milliseconds(2000));
        EXPECT_TRUE(locks.Take(c.before).empty()) << c.what << ": the first read has nothing to compare with";
        EXPECT_EQ(locks.Take(c.after), c.changed) << c.what;
        for (const auto& lock : c.after) EXPECT_EQ(locks.Contains(lock.accountId), !lock.lifted) << c.what;
    }
}

TEST(AccountLocks, TheCopyIsReadAgainOnceItIsAsOldAsAllowed) {
    LockedAccounts locks(std::chrono::milliseconds(2000));
    const auto start = LockedAccounts::Clock::now();
    EXPECT_TRUE(locks.IsStale(start)) << "never read";
    locks.Take({}, start);
    EXPECT_FALSE(locks.IsStale(start + std::chrono::milliseconds(1999)));
    EXPECT_TRUE(locks.IsStale(start + std::chrono::milliseconds(2000)));
}

}  // namespace
