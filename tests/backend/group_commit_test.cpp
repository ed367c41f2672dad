#include "ServiceFixture.h"

#include "backend/OpenStore.h"
#include "remote/PostgresStore.h"
#include "backend/SqliteStore.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

namespace {

using namespace servicetest;
using nlohmann::json;

const std::string kCatCount = "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c01";  // ranking.CAT_COUNT

// What the real store below does at the commit of a unit of work that writes: wait (`hold`), or
// fail the next `failures` commits, as a disk or a database can at the worst moment. Units that
// only read are never failed.
struct CommitFaults {
    std::atomic<int> failures{0};
    std::atomic<int> unitsCommitted{0};
    bool retryable = false;
    std::function<void()> hold;
};

template <typename RealStore>
class FaultyCommits : public RealStore {
public:
    FaultyCommits(const std::string& location, CommitFaults& faults) : RealStore(location), faults_(faults) {}

    void Begin() override {
        HoldsCalls() = true;  // a unit alone in its unit of work takes no savepoint
        RealStore::Begin();
    }
    void BeginRead() override {
        RealStore::BeginRead();  // which may begin as a unit that writes does
        HoldsCalls() = false;
    }
    void Savepoint() override {
        HoldsCalls() = true;
        RealStore::Savepoint();
    }
    void Rollback() override {
        HoldsCalls() = false;
        RealStore::Rollback();
    }
    void Commit() override {
        if (std::exchange(HoldsCalls(), false)) {
            ++faults_.unitsCommitted;
            if (faults_.hold) faults_.hold();
            if (faults_.failures > 0) {
                --faults_.failures;
                if (faults_.retryable) throw backend::RetryableStoreError("the commit lost a race");
                throw backend::StoreError("disk I/O error");
            }
        }
        RealStore::Commit();
    }

private:
    static bool& HoldsCalls() {  // the unit this thread has open holds calls
        thread_local bool holds = false;
        return holds;
    }
    CommitFaults& faults_;
};

// A service on a real store (a file, or a PostgreSQL schema) whose commits `faults` controls.
struct FaultyService {
    explicit FaultyService(const std::string& name, std::chrono::microseconds commitWindow = {}) {
        path = std::filesystem::temp_directory_path() / ("pawstreet-group-" + name + std::to_string(::getpid()) + ".db");
        RemoveFiles();
        const std::string location = testsupport::StoreLocation(path.string());
        std::unique_ptr<backend::Store> store;
        if (backend::IsPostgresLocation(location)) {
            store = std::make_unique<FaultyCommits<backend::PostgresStore>>(location, faults);
        } else {
            store = std::make_unique<FaultyCommits<backend::SqliteStore>>(location, faults);
        }
        std::string error;
        backend::ServiceSetup setup{TestConfig(), "", clock.AsClock()};
        setup.commitWindow = commitWindow;
        service = backend::Service::Open(std::move(setup), std::move(store), error);
        EXPECT_TRUE(service) << error;
    }
    ~FaultyService() {
        service.reset();
        RemoveFiles();
    }
    void RemoveFiles() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
    }

    std::filesystem::path path;
    ManualClock clock;
    CommitFaults faults;
    std::unique_ptr<backend::Service> service;
};

// Makes the calls added to it one unit of work: a first write's reply handler holds the thread
// that leads the service's units, so every call submitted meanwhile waits for the next unit, and
// Run() lets it go.
class OneUnit {
public:
    OneUnit(backend::Service& service, const Player& first, const std::string& firstRow) : service_(service) {
        leader_ = std::thread([this, &first, firstRow] {
            service_.Submit("UpdateRow", {{"table", "item"}, {"inDate", firstRow}, {"values", {{"jelly", 1}}}}, first.access,
                            [this](backend::Reply) {
                                leading_.count_down();
                                letGo_.wait();
                            });
        });
        leading_.wait();
    }
    ~OneUnit() {
        if (!leader_.joinable()) return;
        letGo_.count_down();
        leader_.join();
    }

    void Add(const Player& player, const char* operation, json request) {
        auto answered = std::make_shared<std::promise<backend::Reply>>();
        replies_.push_back(answered->get_future());
        service_.Submit(operation, std::move(request), player.access,
                        [answered](backend::Reply reply) { answered->set_value(std::move(reply)); });
    }

    std::vector<backend::Reply> Run() {
        letGo_.count_down();
        leader_.join();
        std::vector<backend::Reply> replies;
        for (auto& reply : replies_) replies.push_back(reply.get());
        return replies;
    }

private:
    backend::Service& service_;
    std::latch leading_{1};
    std::latch letGo_{1};
    std::thread leader_;
    std::vector<std::future<backend::Reply>> replies_;
};

json UpdateFish(const std::string& inDate, int64_t fish) {
    return {{"table", "item"}, {"inDate", inDate}, {"values", {{"fish", fish}}}};
}

int64_t FishOf(backend::Service& service, const Player& player) {
    return Dump(service, player)["item"]["fish"].get<int64_t>();
}

// Between two kept writes, each refused call of the table runs in the same unit: its own writes
// (some made before the refusal was known) are undone, the others' stay.
TEST(GroupCommit, ARefusedCallUndoesOnlyItsOwnWrites) {
    FaultyService node("refused");
    auto& service = *node.service;
    Player first = SignIn(service, "token-first");
    const std::string firstRow = Insert(service, first, "item", {{"fish", 0}});
    Player before = SignIn(service, "token-before");
    const std::string beforeRow = Insert(service, before, "item", {{"fish", 0}});
    Player after = SignIn(service, "token-after");
    const std::string afterRow = Insert(service, after, "item", {{"fish", 0}});
    Player refused = SignIn(service, "token-refused");
    const std::string refusedRow = Insert(service, refused, "item", {{"fish", 0}});
    const std::string refusedTime = Insert(service, refused, "time", {{"attendanceDate", "2024-05-01"}});

    const struct {
        const char* what;
        const char* operation;
        json request;
        const char* status;
    } refusals[] = {
        {"a transaction whose second write names no row of its own", "Transaction",
         {{"writes", {{{"action", "update"}, {"table", "item"}, {"inDate", refusedRow}, {"values", {{"fish", 7}}}},
                      {{"action", "update"}, {"table", "item"}, {"inDate", "nope"}, {"values", {{"fish", 8}}}}}}},
         "404"},
        {"an update written, then found over 64 KiB", "UpdateRow",
         {{"table", "time"}, {"inDate", refusedTime}, {"values", {{"attendanceDate", std::string(70 * 1024, 'x')}}}},
         "413"},
        {"an update of another player's row", "UpdateRow", UpdateFish(beforeRow, 9), "404"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const int64_t kept = FishOf(service, before) + 1;
        OneUnit unit(service, first, firstRow);
        unit.Add(before, "UpdateRow", UpdateFish(beforeRow, kept));
        unit.Add(refused, refusal.operation, refusal.request);
        unit.Add(after, "UpdateRow", UpdateFish(afterRow, kept));
        auto replies = unit.Run();
        EXPECT_EQ(replies[0].status, "200") << replies[0].message;
        EXPECT_EQ(replies[1].status, refusal.status) << replies[1].message;
        EXPECT_EQ(replies[2].status, "200") << replies[2].message;
        EXPECT_EQ(FishOf(service, before), kept);
        EXPECT_EQ(FishOf(service, after), kept);
        const json rows = Dump(service, refused);
        EXPECT_EQ(rows["item"]["fish"], 0);
        EXPECT_TRUE(rows["time"]["attendanceDate"] == "2024-05-01") << "the oversized update was kept";
    }
}

// A unit whose commit fails answers no call of it with success, and leaves nothing of them: not
// in the store, not in the rank index, not in the tokens it remembers. Calls whose unit lost a
// race run again, each as a unit of its own.
TEST(GroupCommit, NoCallOfAUnitSucceedsUnlessItsCommitDid) {
    const struct {
        const char* what;
        int failures;
        bool retryable;
        const char* status;
    } cases[] = {
        {"lost a race once, then committed", 1, true, "200"},
        {"lost every race", 100, true, "503"},
        {"the disk failed", 1, false, "500"},
    };
    for (const auto& failing : cases) {
        SCOPED_TRACE(failing.what);
        FaultyService node(std::to_string(failing.failures) + (failing.retryable ? "r" : "f"));
        auto& service = *node.service;
        Player first = SignIn(service, "token-first");
        const std::string firstRow = Insert(service, first, "item", {{"fish", 0}});
        Player saver = SignIn(service, "token-saver");
        const std::string saverRow = Insert(service, saver, "item", {{"fish", 0}});
        Player climber = SignIn(service, "token-climber", "오르는고양이");
        const std::string climberRow = Insert(service, climber, "ranking", {{"CAT_COUNT", 1}});
        Player rival = SignIn(service, "token-rival", "라이벌");
        Insert(service, rival, "ranking", {{"CAT_COUNT", 50}});
        Player refresher = SignIn(service, "token-refresher");
        ASSERT_EQ(Call(service, refresher, "CheckAccessToken").status, "200");  // remembered from now on

        OneUnit unit(service, first, firstRow);
        node.faults.retryable = failing.retryable;
        node.faults.failures = failing.failures;
        unit.Add(saver, "UpdateRow", UpdateFish(saverRow, 5));
        unit.Add(climber, "UpdateRankedColumn",
                 {{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", 99}, {"inDate", climberRow}});
        unit.Add(refresher, "RefreshToken", {{"refreshToken", refresher.refresh}});
        for (const auto& reply : unit.Run()) EXPECT_EQ(reply.status, failing.status) << reply.message;
        node.faults.failures = 0;

        const bool committed = std::string(failing.status) == "200";
        EXPECT_EQ(FishOf(service, saver), committed ? 5 : 0);
        const json top = Call(service, climber, "GetRankingTop", {{"uuid", kCatCount}, {"limit", 1}}).body["rows"];
        ASSERT_EQ(top.size(), 1u);
        EXPECT_EQ(top[0]["nickname"]["S"], committed ? "오르는고양이" : "라이벌");
        // A refresh ends the access tokens issued before it; one that never committed ends none.
        EXPECT_EQ(Call(service, refresher, "CheckAccessToken").status, committed ? "401" : "200");
    }
}

// The moves and forgotten tokens of a unit's calls follow its commit in the order of the calls,
// and a later call of the unit already sees what an earlier one changed.
TEST(GroupCommit, EffectsFollowInCallOrder) {
    FaultyService node("order");
    auto& service = *node.service;
    Player first = SignIn(service, "token-first");
    const std::string firstRow = Insert(service, first, "item", {{"fish", 0}});
    Player climber = SignIn(service, "token-climber", "오르는고양이");
    const std::string climberRow = Insert(service, climber, "ranking", {{"CAT_COUNT", 1}});
    Player refresher = SignIn(service, "token-refresher");
    const std::string refresherRow = Insert(service, refresher, "item", {{"fish", 0}});  // its token remembered

    auto rankTo = [&](int64_t score) {
        return json{{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", score}, {"inDate", climberRow}};
    };
    OneUnit unit(service, first, firstRow);
    unit.Add(climber, "UpdateRankedColumn", rankTo(10));
    unit.Add(climber, "UpdateRankedColumn", rankTo(30));
    unit.Add(climber, "UpdateRankedColumn", rankTo(30));  // unchanged: refused, moves nothing
    unit.Add(climber, "UpdateRankedColumn", rankTo(20));
    unit.Add(refresher, "RefreshToken", {{"refreshToken", refresher.refresh}});
    unit.Add(refresher, "UpdateRow", UpdateFish(refresherRow, 3));  // with the token just ended
    auto replies = unit.Run();
    const char* expected[] = {"200", "200", "428", "200", "200", "401"};
    for (size_t i = 0; i < replies.size(); ++i) EXPECT_EQ(replies[i].status, expected[i]) << i << ": " << replies[i].message;

    const json top = Call(service, climber, "GetRankingTop", {{"uuid", kCatCount}}).body["rows"];
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0]["score"]["N"], "20");
    const json mine = Call(service, climber, "GetMyRank", {{"uuid", kCatCount}}).body["rows"];
    EXPECT_EQ(mine[0]["score"]["N"], "20");
    EXPECT_EQ(Call(service, refresher, "CheckAccessToken").status, "401");
    Player refreshed{replies[4].body.value("access_token", ""), "", ""};
    EXPECT_EQ(FishOf(service, refreshed), 0);
}

// While a unit waits for its commit, calls that only read answer at once, with what was committed
// before it; once it committed, they see its writes.
TEST(GroupCommit, ReadsAnswerWhileAUnitCommits) {
    FaultyService node("reads");
    auto& service = *node.service;
    Player saver = SignIn(service, "token-saver");
    const std::string row = Insert(service, saver, "item", {{"fish", 1}});

    std::latch committing{1};
    std::latch letGo{1};
    node.faults.hold = [&] {
        committing.count_down();
        letGo.wait();
    };
    std::thread writer([&] { EXPECT_EQ(Call(service, saver, "UpdateRow", UpdateFish(row, 2)).status, "200"); });
    committing.wait();
    auto read = std::async(std::launch::async, [&] { return FishOf(service, saver); });
    const bool answered = read.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    letGo.count_down();
    writer.join();
    node.faults.hold = nullptr;
    ASSERT_TRUE(answered) << "a read waited for a unit's commit";
    EXPECT_EQ(read.get(), 1);
    EXPECT_EQ(FishOf(service, saver), 2);
}

// With a commit window the service leads its units itself: writes submitted together only queue,
// land in one unit with one commit, and are each answered after it; reads still answer on the
// caller's thread; and a service that closes answers the writes still queued.
TEST(GroupCommit, AWindowGathersWritesIntoOneUnit) {
    constexpr int kSavers = 6;
    FaultyService node("window", std::chrono::milliseconds(150));
    auto& service = *node.service;
    EXPECT_TRUE(service.QueuesWrites("UpdateRow"));
    EXPECT_FALSE(service.QueuesWrites("GetMyRow"));
    EXPECT_FALSE(service.QueuesWrites("NoSuchOperation"));
    std::vector<Player> savers;
    std::vector<std::string> rows;
    for (int i = 0; i < kSavers; ++i) {
        savers.push_back(SignIn(service, "token-saver" + std::to_string(i)));
        rows.push_back(Insert(service, savers.back(), "item", {{"fish", 0}}));
    }

    auto submitAll = [&](int64_t fish) {
        std::vector<std::future<backend::Reply>> replies;
        for (int i = 0; i < kSavers; ++i) {
            auto answered = std::make_shared<std::promise<backend::Reply>>();
            replies.push_back(answered->get_future());
            const int unitsBefore = node.faults.unitsCommitted;
            service.Submit("UpdateRow", UpdateFish(rows[static_cast<size_t>(i)], fish), savers[static_cast<size_t>(i)].access,
                           [answered, &node, unitsBefore](backend::Reply reply) {
                               EXPECT_GT(node.faults.unitsCommitted, unitsBefore) << "answered before its commit";
                               answered->set_value(std::move(reply));
                           });
        }
        return replies;
    };
    const int unitsBefore = node.faults.unitsCommitted;
    for (auto& reply : submitAll(7)) EXPECT_EQ(reply.get().status, "200");
    EXPECT_EQ(node.faults.unitsCommitted - unitsBefore, 1);
    for (const auto& saver : savers) EXPECT_EQ(FishOf(service, saver), 7);

    auto queued = submitAll(8);
    node.service.reset();  // well within the window
    for (auto& reply : queued) {
        ASSERT_EQ(reply.wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_EQ(reply.get().status, "200");
    }
}

// Without a window, the callers lead: nothing is only queued.
TEST(GroupCommit, WithoutAWindowCallersLead) {
    FaultyService node("nowindow");
    EXPECT_FALSE(node.service->QueuesWrites("UpdateRow"));
}

}  // namespace
