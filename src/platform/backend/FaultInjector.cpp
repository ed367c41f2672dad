/*
 * Keeps the faults a client should show behind one mutex, so they can be set on one thread while
 * Intercept() is asked on another.
 */
#include "platform/backend/FaultInjector.h"

namespace platform {

void FaultInjector::FailNext(const std::string& operation, int count, const std::string& status) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (count <= 0) {
        failures_.erase(operation);
    } else {
        failures_[operation] = {count, status};
    }
}

void FaultInjector::SetDown(bool down) {
    std::lock_guard<std::mutex> lock(mutex_);
    down_ = down;
}

bool FaultInjector::IsDown() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return down_;
}

void FaultInjector::SetLatency(int64_t micros) {
    std::lock_guard<std::mutex> lock(mutex_);
    latency_ = micros < 0 ? 0 : micros;
}

int64_t FaultInjector::Latency() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latency_;
}

std::optional<backend::Reply> FaultInjector::Intercept(const std::string& operation) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Being down comes before the counted failures and uses none of them up, so they are still
    // there once it ends.
    if (down_) return backend::Reply::Error("503", "the backend cannot be reached");
    auto it = failures_.find(operation);
    if (it == failures_.end()) return std::nullopt;
    // The reply is built before the count drops, since erasing the entry destroys its status.
    // After a count of 2, two calls fail and the third gets nullopt.
    backend::Reply failure = backend::Reply::Error(it->second.status, "injected failure of " + operation);
    if (--it->second.remaining == 0) failures_.erase(it);
    return failure;
}

}  // namespace platform
