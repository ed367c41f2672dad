#pragma once
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Token buckets by key (a source address, an access token's digest, a chat member): each key
// may spend `burst` at once and earns `perSecond` back. Buckets that have been full for a while
// are forgotten, so strangers cannot grow the table without bound. Any thread may ask.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double perSecond, double burst);

    // 0 when the call may go ahead (and is counted); otherwise the whole seconds to wait.
    int Take(const std::string& key, Clock::time_point now = Clock::now());
    // The same answer without spending anything: for limits charged only after the fact.
    int WaitFor(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point refreshed;
    };
    void ForgetIdle(Clock::time_point now);
    // The key's bucket, refilled up to `now` (a new key's is full). Called with the lock held.
    Bucket& Refilled(const std::string& key, Clock::time_point now);
    int SecondsUntilOne(const Bucket& bucket) const;

    const double perSecond_;
    const double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};

}  // namespace server
