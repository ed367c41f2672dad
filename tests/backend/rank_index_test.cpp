#include "backend/MemoryRankIndex.h"
#include "remote/RedisRankIndex.h"
#include "support/TestPostgres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

using backend::RankKey;

bool BestFirst(const RankKey& a, const RankKey& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.reachedAt != b.reachedAt) return a.reachedAt < b.reachedAt;
    return a.accountId < b.accountId;
}

bool Same(const RankKey& a, const RankKey& b) {
    return a.score == b.score && a.reachedAt == b.reachedAt && a.accountId == b.accountId;
}

struct IndexKind {
    const char* name;
    std::function<std::unique_ptr<backend::RankIndex>()> open;
};

// Each index on its own: the one in memory, and one in Redis under a namespace of this run.
std::vector<IndexKind> Kinds() {
    return {
        {"Memory", [] { return std::make_unique<backend::MemoryRankIndex>(); }},
        {"Redis",
         []() -> std::unique_ptr<backend::RankIndex> {
             static int runs = 0;
             if (testsupport::RedisUrl().empty()) return nullptr;
             return std::make_unique<backend::RedisRankIndex>(testsupport::RedisUrl() + "/test" +
                                                              std::to_string(::getpid()) + "_" + std::to_string(runs++));
         }},
    };
}

class RankIndexTest : public ::testing::TestWithParam<IndexKind> {
protected:
    void SetUp() override {
        index = GetParam().open();
        if (!index) GTEST_SKIP() << "no Redis to run on: set PAWSTREET_TEST_REDIS (eval \"$(scripts/services.sh start)\")";
    }
    // What the index must hold: every key of `truth`, best first.
    void ExpectOrder(std::vector<RankKey> truth) {
        std::sort(truth.begin(), truth.end(), BestFirst);
        auto all = index->Range("r", 1, static_cast<int64_t>(truth.size()) + 5);
        ASSERT_EQ(all.size(), truth.size());
        for (size_t i = 0; i < truth.size(); ++i) {
            EXPECT_TRUE(Same(all[i], truth[i])) << "rank " << i + 1;
            auto mine = index->RankOf("r", truth[i].accountId);
            ASSERT_TRUE(mine);
            EXPECT_EQ(mine->first, static_cast<int64_t>(i) + 1);
            EXPECT_TRUE(Same(mine->second, truth[i]));
        }
    }
    std::unique_ptr<backend::RankIndex> index;
};

// Scores and times drawn from small ranges so that ties on score, and on score and time, are
// common; negative scores and times before 1970 keep the encodings honest.
TEST_P(RankIndexTest, RanksExactlyAsTheTieBreakSaysAfterRebuildAndMoves) {
    std::mt19937 random(7);
    std::vector<RankKey> truth;
    for (int64_t account = 1; account <= 300; ++account) {
        truth.push_back({static_cast<int64_t>(random() % 9) - 3, (static_cast<int64_t>(random() % 5) - 1) * 1000000000000,
                         account * 7919 % 1000 + 1});
    }
    EXPECT_FALSE(index->IsBuilt("r"));
    index->Rebuild("r", truth);
    EXPECT_TRUE(index->IsBuilt("r"));
    ExpectOrder(truth);

    // Moves: up, down, to the same score reached later, and to the very same key.
    for (int i = 0; i < 60; ++i) {
        RankKey& moved = truth[random() % truth.size()];
        moved.score += static_cast<int64_t>(random() % 5) - 2;
        moved.reachedAt += static_cast<int64_t>(random() % 3) * 1000000000000;
        index->Put("r", moved);
    }
    index->Put("r", truth[0]);
    ExpectOrder(truth);
    EXPECT_EQ(index->Range("r", static_cast<int64_t>(truth.size()) + 1, 10).size(), 0u);
}

TEST_P(RankIndexTest, PlayersLeaveAndComeBackAndPagesRunBackwards) {
    std::vector<RankKey> truth;
    for (int64_t account = 1; account <= 40; ++account) truth.push_back({account / 4, 100 - account, account});
    index->Rebuild("r", truth);
    index->Remove("r", 40);
    index->Remove("r", 40);   // twice is harmless
    index->Remove("r", 999);  // never ranked
    EXPECT_FALSE(index->RankOf("r", 40));
    truth.pop_back();
    ExpectOrder(truth);
    truth.push_back({0, 5000, 40});  // back, at the bottom
    index->Put("r", truth.back());
    ExpectOrder(truth);
    EXPECT_EQ(index->RankOf("r", 40)->first, 40);

    // From my rank, the page above me and the page above that.
    std::sort(truth.begin(), truth.end(), BestFirst);
    auto above = index->Range("r", 30, 10);
    auto further = index->Range("r", 20, 10);
    ASSERT_EQ(above.size(), 10u);
    ASSERT_EQ(further.size(), 10u);
    EXPECT_TRUE(Same(above[0], truth[29]));
    EXPECT_TRUE(Same(further[9], truth[28]));
    EXPECT_TRUE(Same(index->Range("r", -5, 1)[0], truth[0]));  // before the first: the first

    // A rebuild drops what the store no longer has, and other rankings are untouched.
    index->Put("other", {1, 1, 1});
    index->Rebuild("r", {{9, 9, 9}});
    ExpectOrder({{9, 9, 9}});
    EXPECT_EQ(index->RankOf("other", 1)->first, 1);
    index->Rebuild("r", {});
    EXPECT_TRUE(index->Range("r", 1, 10).empty());
    EXPECT_TRUE(index->IsBuilt("r"));
}

INSTANTIATE_TEST_SUITE_P(Indexes, RankIndexTest, ::testing::ValuesIn(Kinds()),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(RedisRankIndex, MembersSortBackwardsInTheTieBreakOrder) {
    const std::vector<RankKey> keys = {
        {5, -3, 1}, {5, 0, 1}, {5, 0, 2}, {5, 1, -1}, {5, 1, 0}, {5, 1712000000000000, 3}, {5, INT64_MAX, INT64_MAX}};
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        EXPECT_GT(backend::RedisRankIndex::MemberOf(keys[i]), backend::RedisRankIndex::MemberOf(keys[i + 1])) << i;
    }
    for (const auto& key : keys) {
        EXPECT_TRUE(Same(backend::RedisRankIndex::KeyOf(backend::RedisRankIndex::MemberOf(key), key.score), key));
    }
}

}  // namespace
