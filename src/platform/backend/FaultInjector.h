#pragma once
#include "backend/Reply.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

// Faults a backend client can be told to show, so every retry and failure path of the game
// can be exercised: the next N calls of an operation fail with a given status, every call
// takes longer, or the backend is down (every call fails with "503") until it is up again.
class FaultInjector {
public:
    void FailNext(const std::string& operation, int count, const std::string& status);
    void SetDown(bool down);
    bool IsDown() const;
    void SetLatency(int64_t micros);
    int64_t Latency() const;

    // The failure this call of `operation` must answer instead of running, if any.
    std::optional<backend::Reply> Intercept(const std::string& operation);

private:
    struct Failure {
        int remaining = 0;
        std::string status;
    };
    mutable std::mutex mutex_;
    std::map<std::string, Failure> failures_;
    bool down_ = false;
    int64_t latency_ = 0;
};

}  // namespace platform
