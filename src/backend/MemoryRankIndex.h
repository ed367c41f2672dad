#pragma once
#include "backend/RankIndex.h"

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <map>
#include <mutex>
#include <unordered_map>

namespace backend {

// The rankings of one node, in memory: an order-statistic tree per ranking (libstdc++'s
// policy-based red-black tree, which keeps subtree sizes), so a rank and the n-th entry are both
// found in O(log n). Right for a single node; several nodes share a RedisRankIndex instead.
class MemoryRankIndex : public RankIndex {
public:
    bool IsBuilt(const std::string& ranking) override;
    void BeginRebuild(const std::string&) override {}  // one node: its moves wait for the rebuild
    void Rebuild(const std::string& ranking, const std::vector<RankKey>& keys) override;
    void Put(const std::string& ranking, const RankKey& key) override;
    void Remove(const std::string& ranking, int64_t accountId) override;
    std::vector<RankKey> Range(const std::string& ranking, int64_t firstRank, int64_t count) override;
    std::optional<std::pair<int64_t, RankKey>> RankOf(const std::string& ranking, int64_t accountId) override;

private:
    struct BestFirst {
        bool operator()(const RankKey& a, const RankKey& b) const {
            if (a.score != b.score) return a.score > b.score;
            if (a.reachedAt != b.reachedAt) return a.reachedAt < b.reachedAt;
            return a.accountId < b.accountId;
        }
    };
    using Tree = __gnu_pbds::tree<RankKey, __gnu_pbds::null_type, BestFirst, __gnu_pbds::rb_tree_tag,
                                  __gnu_pbds::tree_order_statistics_node_update>;
    struct Ranking {
        Tree order;
        std::unordered_map<int64_t, RankKey> keyOf;
    };

    std::mutex mutex_;
    std::map<std::string, Ranking> rankings_;
};

}  // namespace backend
