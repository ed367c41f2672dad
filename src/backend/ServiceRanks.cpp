#include "backend/Service.h"

#include <chrono>

namespace backend {

// The index is a cache of the store's ranking entries. Writes reach it only after their call has
// committed, so a refused call never moves a rank. A ranking whose index is missing, failed
// (Redis unreachable) or found behind the store is answered from the store and rebuilt after the
// call, in a transaction of its own begun after BeginRebuild, so the rebuild misses no move that
// any node commits meanwhile.

void Service::NoteRankMove(const std::string& ranking, const RankKey& key) {
    auto account = store_->FindAccount(key.accountId);
    if (account && account->nickname) effects_->rankMoves.push_back({ranking, key});
}

void Service::NoteNamed(int64_t accountId) {
    for (const auto& ranking : config_.rankings) {
        if (auto entry = store_->FindRankingEntry(ranking.uuid, accountId)) {
            effects_->rankMoves.push_back({ranking.uuid, {entry->score, entry->reachedAt, accountId}});
        }
    }
}

void Service::ApplyRankMoves(const std::vector<RankMove>& moves) {
    for (const auto& move : moves) {
        if (staleRanks_.count(move.ranking)) continue;  // its rebuild brings this move along
        try {
            ranks_->Put(move.ranking, move.key);
        } catch (const std::exception&) {
            staleRanks_.insert(move.ranking);
        }
    }
}

void Service::RebuildStaleRanks() {
    // An index that does not answer is tried again after a pause, not after every call.
    constexpr auto kPause = std::chrono::seconds(1);
    const auto now = std::chrono::steady_clock::now();
    if (staleRanks_.empty() || now < rebuildNotBefore_) return;
    for (auto it = staleRanks_.begin(); it != staleRanks_.end();) {
        try {
            ranks_->BeginRebuild(*it);
            std::vector<RankKey> keys;
            {
                StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
                for (const auto& entry : store_->RankedEntries(*it)) {
                    keys.push_back({entry.score, entry.reachedAt, entry.accountId});
                }
                transaction.Commit();
            }
            ranks_->Rebuild(*it, keys);
            builtRanks_.insert(*it);
            it = staleRanks_.erase(it);
        } catch (const std::exception&) {
            rebuildNotBefore_ = now + kPause;  // still unreachable: read around it meanwhile
            ++it;
        }
    }
}

bool Service::ReadyRanks(const std::string& ranking) {
    if (staleRanks_.count(ranking)) return false;
    if (builtRanks_.count(ranking)) return true;
    try {
        if (ranks_->IsBuilt(ranking)) {
            builtRanks_.insert(ranking);
            return true;
        }
    } catch (const std::exception&) {
        // unreachable: rebuilt once it answers
    }
    staleRanks_.insert(ranking);
    return false;
}

std::vector<RankedPlayer> Service::RankedTop(const std::string& ranking, int limit) {
    if (!ReadyRanks(ranking)) return store_->TopOfRanking(ranking, limit);
    std::vector<RankKey> keys;
    try {
        keys = ranks_->Range(ranking, 1, limit);
    } catch (const std::exception&) {
        staleRanks_.insert(ranking);
        return store_->TopOfRanking(ranking, limit);
    }
    std::vector<RankedPlayer> players;
    for (const auto& key : keys) {
        auto account = store_->FindAccount(key.accountId);
        if (!account || !account->nickname) {
            staleRanks_.insert(ranking);  // the index holds someone the store does not rank
            return store_->TopOfRanking(ranking, limit);
        }
        players.push_back({static_cast<int64_t>(players.size()) + 1, *account->nickname, account->gamerInDate, key.score});
    }
    return players;
}

std::optional<RankedPlayer> Service::RankedPlayerOf(const std::string& ranking, int64_t accountId) {
    auto entry = store_->FindRankingEntry(ranking, accountId);
    auto account = store_->FindAccount(accountId);
    if (!entry || !account || !account->nickname) return std::nullopt;
    if (ReadyRanks(ranking)) {
        try {
            auto found = ranks_->RankOf(ranking, accountId);
            if (found && found->second.score == entry->score && found->second.reachedAt == entry->reachedAt) {
                return RankedPlayer{found->first, *account->nickname, account->gamerInDate, entry->score};
            }
            // Missing or behind the store, unless a unit that moves this player has committed and
            // its move is on its way to the index.
            if (!movesInFlight_.contains(accountId)) staleRanks_.insert(ranking);
        } catch (const std::exception&) {
            staleRanks_.insert(ranking);  // unreachable: answered from the store below
        }
    }
    return store_->RankOf(ranking, accountId);
}

void Service::PrepareRanks() {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    for (const auto& ranking : config_.rankings) ReadyRanks(ranking.uuid);
    RebuildStaleRanks();
}

bool Service::RebuildRankings(std::string& error) {
    ReadAccess access(*this);
    for (const auto& ranking : config_.rankings) staleRanks_.insert(ranking.uuid);
    rebuildNotBefore_ = {};
    RebuildStaleRanks();
    if (staleRanks_.empty()) return true;
    error = "the rankings could not be rebuilt: the rank index does not answer";
    return false;
}

}  // namespace backend
