/*
 * Refills token buckets on demand, when a key is next asked about, not by a timer. Take and
 * WaitFor both lock, refill and turn the balance into a wait. Take alone then spends.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace server {

// A burst below 1 would cap every bucket short of the whole token a call costs.
RateLimiter::RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(std::max(1.0, burst)) {}

RateLimiter::Bucket& RateLimiter::Refilled(const std::string& key, Clock::time_point now) {
    ForgetIdle(now);
    auto [it, added] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.refreshed).count();
        bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
        bucket.refreshed = now;
    }
    return bucket;
}

int RateLimiter::SecondsUntilOne(const Bucket& bucket) const {
    if (bucket.tokens >= 1.0) return 0;
    if (perSecond_ <= 0) return 3600;
    // Rounded up so the token is there after the wait: 0.4 tokens at 0.5 a second need 1.2 s, told
    // as 2.
    return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

int RateLimiter::Take(const std::string& key, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    Bucket& bucket = Refilled(key, now);
    if (const int wait = SecondsUntilOne(bucket); wait > 0) return wait;
    bucket.tokens -= 1.0;
    return 0;
}

int RateLimiter::WaitFor(const std::string& key, Clock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    return SecondsUntilOne(Refilled(key, now));
}

void RateLimiter::ForgetIdle(Clock::time_point now) {
    if (now - lastSweep_ < std::chrono::seconds(10)) return;
    lastSweep_ = now;
    // With a positive rate, a bucket untouched this long would be full anyway, so dropping it
    // loses nothing: 20 tokens at 1/60 a second take 1200 s.
    const double refillSeconds = perSecond_ > 0 ? burst_ / perSecond_ : 3600.0;
    std::erase_if(buckets_, [&](const auto& entry) {
        return std::chrono::duration<double>(now - entry.second.refreshed).count() > refillSeconds;
    });
}

}  // namespace server
