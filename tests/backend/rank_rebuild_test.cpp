#include "ServiceFixture.h"

#include "backend/OpenStore.h"
#include "remote/RedisConnection.h"

#include <thread>
#include <unistd.h>

namespace {

using namespace servicetest;
using nlohmann::json;

const std::string kCatCount = "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c01";

struct RanksKind {
    const char* name;
    bool redis;
};

// Rankings served through an index (in memory, or Redis under a namespace of this test) over a
// database that the test also reads directly, so the index's answers can be held against the
// stored rows.
class RankRebuild : public ::testing::TestWithParam<RanksKind> {
protected:
    void SetUp() override {
        if (GetParam().redis) {
            if (testsupport::RedisUrl().empty()) GTEST_SKIP() << "no Redis to run on: set PAWSTREET_TEST_REDIS";
            static int runs = 0;
            ranks = testsupport::RedisUrl() + "/rebuild" + std::to_string(::getpid()) + "_" + std::to_string(runs++);
        }
        static int databases = 0;
        path = (std::filesystem::temp_directory_path() /
                ("pawstreet-ranks-" + std::to_string(::getpid()) + "-" + std::to_string(databases++) + ".db"))
                   .string();
        RemoveFiles();
        location = testsupport::StoreLocation(path);
        service = Open();
        // 30 players over four scores, with equal scores reached at equal times: the account
        // order has to break those ties.
        for (int i = 0; i < 30; ++i) {
            if (i % 3 == 0) clock.now += kSecond;
            players.push_back(SignIn(*service, "token-" + std::to_string(i), "p" + std::to_string(i)));
            rows.push_back(Insert(*service, players.back(), "ranking", {{"CAT_COUNT", (i * 7) % 4}}));
        }
    }
    void TearDown() override {
        service.reset();
        RemoveFiles();
    }
    void RemoveFiles() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
    std::unique_ptr<backend::Service> Open() {
        std::string error;
        auto opened = backend::Service::Open({TestConfig(), location, clock.AsClock(), ranks}, error);
        EXPECT_TRUE(opened) << error;
        return opened;
    }
    // The stored rows' own order, read from the store without any index.
    std::vector<backend::RankedPlayer> Truth() {
        auto store = backend::OpenStore(location);
        backend::StoreTransaction transaction(*store);
        return store->TopOfRanking(kCatCount, 100);
    }
    void ExpectRanksAsStored(backend::Service& s) {
        auto truth = Truth();
        ASSERT_EQ(truth.size(), players.size());
        auto top = s.Call("GetRankingTop", {{"uuid", kCatCount}, {"limit", 100}}, players[0].access);
        ASSERT_EQ(top.status, "200") << top.message;
        ASSERT_EQ(top.body["rows"].size(), truth.size());
        for (size_t i = 0; i < truth.size(); ++i) {
            EXPECT_EQ(top.body["rows"][i]["nickname"]["S"], truth[i].nickname) << "rank " << i + 1;
            EXPECT_EQ(top.body["rows"][i]["score"]["N"], std::to_string(truth[i].score));
        }
        for (size_t p = 0; p < players.size(); ++p) {
            auto mine = s.Call("GetMyRank", {{"uuid", kCatCount}}, players[p].access);
            ASSERT_EQ(mine.status, "200") << mine.message;
            const std::string nickname = "p" + std::to_string(p);
            auto place = std::find_if(truth.begin(), truth.end(), [&](const auto& t) { return t.nickname == nickname; });
            EXPECT_EQ(mine.body["rows"][0]["rank"]["N"], std::to_string(place - truth.begin() + 1)) << nickname;
        }
    }
    backend::Reply SetCats(backend::Service& s, int player, int cats) {
        return s.Call("UpdateRankedColumn",
                      {{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", cats}, {"inDate", rows[player]}},
                      players[player].access);
    }

    ManualClock clock;
    std::string ranks;
    std::string path;
    std::string location;
    std::unique_ptr<backend::Service> service;
    std::vector<Player> players;
    std::vector<std::string> rows;
};

TEST_P(RankRebuild, AnIndexRebuiltFromTheStoreRanksExactlyAsTheStoredRows) {
    ExpectRanksAsStored(*service);
    clock.now += kSecond;
    ASSERT_EQ(SetCats(*service, 5, 9).status, "200");
    ASSERT_EQ(SetCats(*service, 6, 9).status, "200");  // the same score, reached at the same time
    EXPECT_EQ(SetCats(*service, 6, 9).status, "428");
    clock.now += kSecond;
    ASSERT_EQ(SetCats(*service, 5, 0).status, "200");  // down to the bottom, and back up
    ASSERT_EQ(SetCats(*service, 5, 9).status, "200");
    ExpectRanksAsStored(*service);

    std::string error;
    ASSERT_TRUE(service->RebuildRankings(error)) << error;
    ExpectRanksAsStored(*service);
    service.reset();
    service = Open();  // a node that starts finds (or builds) the same order
    ExpectRanksAsStored(*service);
}

TEST_P(RankRebuild, ANodeStartingWhileAnotherWritesRanksAsStored) {
    std::thread writer([&] {
        for (int i = 0; i < 40; ++i) SetCats(*service, i % 30, 10 + i);
    });
    std::vector<std::unique_ptr<backend::Service>> restarted;
    for (int i = 0; i < 3; ++i) restarted.push_back(Open());
    writer.join();
    if (GetParam().redis) {
        ExpectRanksAsStored(*restarted.back());  // shared: every node sees every write
    } else {
        std::string error;
        ASSERT_TRUE(restarted.back()->RebuildRankings(error)) << error;  // in memory: each node its own
        ExpectRanksAsStored(*restarted.back());
    }
    ExpectRanksAsStored(*service);
}

INSTANTIATE_TEST_SUITE_P(Ranks, RankRebuild, ::testing::Values(RanksKind{"Memory", false}, RanksKind{"Redis", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// The shared set loses what Redis held (a flushed or restarted Redis): the next reads notice
// that the store ranks someone the set does not, and rebuild it.
TEST(RankRebuildRedis, ALostSetIsRebuiltFromTheStore) {
    if (testsupport::RedisUrl().empty()) GTEST_SKIP() << "no Redis to run on: set PAWSTREET_TEST_REDIS";
    ManualClock clock;
    const std::string ranks = testsupport::RedisUrl() + "/lost" + std::to_string(::getpid());
    std::string error;
    auto service = backend::Service::Open({TestConfig(), testsupport::StoreLocation(":memory:"), clock.AsClock(), ranks}, error);
    ASSERT_TRUE(service) << error;
    Player a = SignIn(*service, "token-a", "a");
    Player b = SignIn(*service, "token-b", "b");
    Insert(*service, a, "ranking", {{"CAT_COUNT", 1}});
    Insert(*service, b, "ranking", {{"CAT_COUNT", 2}});

    backend::RedisConnection redis(ranks);
    redis.Command({"DEL", "lost" + std::to_string(::getpid()) + ":rank:{" + kCatCount + "}:set"});
    auto mine = Call(*service, a, "GetMyRank", {{"uuid", kCatCount}});
    ASSERT_EQ(mine.status, "200");
    EXPECT_EQ(mine.body["rows"][0]["rank"]["N"], "2");
    auto top = Call(*service, a, "GetRankingTop", {{"uuid", kCatCount}});
    ASSERT_EQ(top.body["rows"].size(), 2u);
    EXPECT_EQ(top.body["rows"][0]["nickname"]["S"], "b");
}

// With Redis unreachable the rankings answer from the store, and nothing a player wrote
// meanwhile is missing once they come back through the index.
TEST(RankRebuildRedis, AnUnreachableRedisIsReadAround) {
    ManualClock clock;
    std::string error;
    auto service = backend::Service::Open(
        {TestConfig(), testsupport::StoreLocation(":memory:"), clock.AsClock(), "redis://127.0.0.1:1"}, error);
    ASSERT_TRUE(service) << error;
    Player a = SignIn(*service, "token-a", "a");
    Player b = SignIn(*service, "token-b", "b");
    Insert(*service, a, "ranking", {{"CAT_COUNT", 3}});
    Insert(*service, b, "ranking", {{"CAT_COUNT", 2}});
    auto mine = Call(*service, b, "GetMyRank", {{"uuid", kCatCount}});
    ASSERT_EQ(mine.status, "200") << mine.message;
    EXPECT_EQ(mine.body["rows"][0]["rank"]["N"], "2");
    auto top = Call(*service, b, "GetRankingTop", {{"uuid", kCatCount}});
    ASSERT_EQ(top.status, "200") << top.message;
    EXPECT_EQ(top.body["rows"][0]["nickname"]["S"], "a");
}

}  // namespace
