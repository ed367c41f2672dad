#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace backend {

// Microseconds since the Unix epoch, UTC. The service reads time only through one of these, so
// tests and headless runs can drive it by hand.
using Clock = std::function<int64_t()>;

int64_t SystemClockMicros();

// "2024-05-01T10:00:00.123Z": ISO 8601, UTC, milliseconds. Every date the service hands out
// (server time, updatedAt) has this form.
std::string FormatUtcTime(int64_t micros);

}  // namespace backend
