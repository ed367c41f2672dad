#pragma once
#include "backend/Store.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace backend {

// The accounts operators locked, as this node last read them from the store. A node reads them
// again once its copy is older than `maxAge`, so a lock or an unlock made on any node reaches
// every node within that time, while a call on the hot path reads no lock from the store.
class LockedAccounts {
public:
    using Clock = std::chrono::steady_clock;

    explicit LockedAccounts(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

    bool IsStale(Clock::time_point now = Clock::now()) const { return !read_ || now - readAt_ >= maxAge_; }

    // Takes the store's locks as they are now. Answers the accounts whose lock changed since the
    // last read (locked, or locked and lifted again in between): tokens this node remembers for
    // them must be checked against the store once more.
    std::vector<int64_t> Take(const std::vector<AccountLock>& locks, Clock::time_point now = Clock::now());

    // This node's own lock or unlock, in force here at once.
    void Lock(int64_t accountId, int64_t lockedAt);
    void Lift(int64_t accountId);

    bool Contains(int64_t accountId) const { return locked_.contains(accountId); }

private:
    const std::chrono::milliseconds maxAge_;
    bool read_ = false;
    Clock::time_point readAt_{};
    std::set<int64_t> locked_;
    std::map<int64_t, int64_t> lockedAt_;  // every lock row seen, lifted ones too
};

}  // namespace backend
