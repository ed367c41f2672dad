/*
 * Replaces this node's copy of the locks at each read, comparing the new rows with the old copy to
 * find accounts whose lock moved.
 */
#include "backend/LockedAccounts.h"

namespace backend {

std::vector<int64_t> LockedAccounts::Take(const std::vector<AccountLock>& locks, Clock::time_point now) {
    std::vector<int64_t> changed;
    std::set<int64_t> locked;
    std::map<int64_t, int64_t> lockedAt;
    for (const auto& lock : locks) {
        auto seen = lockedAt_.find(lock.accountId);
        const bool sameLock = seen != lockedAt_.end() && seen->second == lock.lockedAt;
        // Under an unchanged lock time, an account in the set whose row is lifted, or missing from
        // it while the row is not, has changed. The first read reports none.
        if (read_ && (!sameLock || locked_.contains(lock.accountId) == lock.lifted)) changed.push_back(lock.accountId);
        if (!lock.lifted) locked.insert(lock.accountId);
        lockedAt[lock.accountId] = lock.lockedAt;
    }
    locked_ = std::move(locked);
    lockedAt_ = std::move(lockedAt);
    read_ = true;
    readAt_ = now;
    return changed;
}

void LockedAccounts::Lock(int64_t accountId, int64_t lockedAt) {
    locked_.insert(accountId);
    lockedAt_[accountId] = lockedAt;
}

// The lock time stays, so the next Take finds the same lock already lifted and does not report it.
void LockedAccounts::Lift(int64_t accountId) { locked_.erase(accountId); }

}  // namespace backend
