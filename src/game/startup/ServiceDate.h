#pragma once
#include <chrono>
#include <optional>
#include <string>

// Dates as the service sends them ("2024-05-01T10:00:00.000Z", UTC) and the game's calendar day.
// Every day comparison uses one zone, Korea Standard Time, wherever the device or the service is.
namespace servicedate {

using TimePoint = std::chrono::system_clock::time_point;

inline constexpr std::chrono::hours kGameDayOffset{9};  // KST = UTC+9

// Nothing when the text is not an ISO 8601 UTC time of the service's form.
std::optional<TimePoint> Parse(const std::string& text);
// Both moments fall on the same calendar day (year, month and day) of the game's zone.
bool SameDay(TimePoint a, TimePoint b);

}  // namespace servicedate
