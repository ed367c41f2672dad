#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace backend {

// One player's place in a ranking: higher score first; among equal scores, whoever reached the
// score first; then the older account (the smaller id).
struct RankKey {
    int64_t score = 0;
    int64_t reachedAt = 0;
    int64_t accountId = 0;
};

// A fast copy of the rankings' order, so that top N and own rank cost O(log n). The store stays
// the truth: an index holds only players with a nickname, and anything it lost or missed is
// rebuilt from the store's entries (Rebuild). A failing index throws std::runtime_error; the
// service then answers from the store and rebuilds the index later.
class RankIndex {
public:
    virtual ~RankIndex() = default;

    // Whether `ranking` was built (since start, or by another node), so it needs no rebuild.
    virtual bool IsBuilt(const std::string& ranking) = 0;
    // A rebuild is BeginRebuild, then reading the store's entries in a transaction begun after
    // it, then Rebuild with them: moves that other nodes make in between are kept, not lost to
    // the older snapshot. Rebuild swaps the new order in at once; readers never see it half done.
    virtual void BeginRebuild(const std::string& ranking) = 0;
    virtual void Rebuild(const std::string& ranking, const std::vector<RankKey>& keys) = 0;

    // Places the player (key.accountId) at `key`, replacing its previous place.
    virtual void Put(const std::string& ranking, const RankKey& key) = 0;
    virtual void Remove(const std::string& ranking, int64_t accountId) = 0;

    // Up to `count` keys from rank `firstRank` (1 = the best) on, best first; an earlier
    // `firstRank` pages backwards.
    virtual std::vector<RankKey> Range(const std::string& ranking, int64_t firstRank, int64_t count) = 0;
    // The player's rank (1 = the best) and key, or nothing when it is not in the ranking.
    virtual std::optional<std::pair<int64_t, RankKey>> RankOf(const std::string& ranking, int64_t accountId) = 0;
};

}  // namespace backend
