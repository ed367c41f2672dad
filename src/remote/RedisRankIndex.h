#pragma once
#include "backend/RankIndex.h"
#include "remote/RedisConnection.h"

#include <mutex>

namespace backend {

// The rankings in Redis, shared by every node. Each ranking is a sorted set whose score is the
// player's score and whose member encodes the tie-break: among equal scores Redis orders members
// by their bytes, so the member is (reachedAt, account id) as fixed-width hex, each bit-inverted,
// which makes the descending order that ZREVRANGE and ZREVRANK use put the earliest reachedAt,
// then the oldest account, first. Scores are exact up to 2^53. A hash maps each account to its
// member; every change is one Lua script, so it is atomic. While a rebuild runs, moves are also
// written to a journal that the rebuild replays before it swaps its set in.
// Keys carry the ranking in braces, so that in a Redis Cluster one ranking's keys share a slot.
class RedisRankIndex : public RankIndex {
public:
    explicit RedisRankIndex(const std::string& url);  // redis://host:port[/namespace]

    bool IsBuilt(const std::string& ranking) override;
    void BeginRebuild(const std::string& ranking) override;
    void Rebuild(const std::string& ranking, const std::vector<RankKey>& keys) override;
    void Put(const std::string& ranking, const RankKey& key) override;
    void Remove(const std::string& ranking, int64_t accountId) override;
    std::vector<RankKey> Range(const std::string& ranking, int64_t firstRank, int64_t count) override;
    std::optional<std::pair<int64_t, RankKey>> RankOf(const std::string& ranking, int64_t accountId) override;

    static std::string MemberOf(const RankKey& key);
    static RankKey KeyOf(const std::string& member, int64_t score);

private:
    std::string Key(const std::string& ranking, const char* part) const;

    std::mutex mutex_;
    RedisConnection redis_;
    std::string prefix_;
};

}  // namespace backend
