/*
 * Keeps two views of each ranking under one mutex: a tree sorted best first, and a map from
 * account to the key it holds in that tree. Writers change both together, because the tree finds
 * an entry only by its full key, which the map supplies.
 */
#include "backend/MemoryRankIndex.h"

namespace backend {

bool MemoryRankIndex::IsBuilt(const std::string& ranking) {
    std::lock_guard<std::mutex> lock(mutex_);
    return rankings_.count(ranking) > 0;
}

// Expects one key per account. The new order is built before the mutex is taken, so other calls
// wait only for the swap.
void MemoryRankIndex::Rebuild(const std::string& ranking, const std::vector<RankKey>& keys) {
    Ranking fresh;
    for (const auto& key : keys) {
        fresh.order.insert(key);
        fresh.keyOf[key.accountId] = key;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    rankings_[ranking] = std::move(fresh);
}

void MemoryRankIndex::Put(const std::string& ranking, const RankKey& key) {
    std::lock_guard<std::mutex> lock(mutex_);
    Ranking& r = rankings_[ranking];
    auto old = r.keyOf.find(key.accountId);
    // The tree compares score, time and id, so without this the new key would stand beside the old
    // one as a second place.
    if (old != r.keyOf.end()) r.order.erase(old->second);
    r.order.insert(key);
    r.keyOf[key.accountId] = key;
}

void MemoryRankIndex::Remove(const std::string& ranking, int64_t accountId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = rankings_.find(ranking);
    if (found == rankings_.end()) return;
    auto old = found->second.keyOf.find(accountId);
    if (old == found->second.keyOf.end()) return;
    found->second.order.erase(old->second);
    found->second.keyOf.erase(old);
}

std::vector<RankKey> MemoryRankIndex::Range(const std::string& ranking, int64_t firstRank, int64_t count) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<RankKey> keys;
    auto found = rankings_.find(ranking);
    if (found == rankings_.end() || count <= 0) return keys;
    const Tree& order = found->second.order;
    // Ranks start at 1 and tree positions at 0, so rank 3 reads from position 2; a rank below 1
    // reads from the best.
    int64_t first = firstRank < 1 ? 0 : firstRank - 1;
    if (first >= static_cast<int64_t>(order.size())) return keys;
    for (auto it = order.find_by_order(static_cast<size_t>(first));
         it != order.end() && static_cast<int64_t>(keys.size()) < count; ++it) {
        keys.push_back(*it);
    }
    return keys;
}

std::optional<std::pair<int64_t, RankKey>> MemoryRankIndex::RankOf(const std::string& ranking, int64_t accountId) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = rankings_.find(ranking);
    if (found == rankings_.end()) return std::nullopt;
    auto key = found->second.keyOf.find(accountId);
    if (key == found->second.keyOf.end()) return std::nullopt;
    // Counts the keys that sort before this one: with scores 90, 80 and 70, the 70 has two ahead
    // and gets rank 3.
    auto ahead = static_cast<int64_t>(found->second.order.order_of_key(key->second));
    return std::make_pair(ahead + 1, key->second);
}

}  // namespace backend
