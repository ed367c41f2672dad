#pragma once
#include <chrono>
#include <optional>
#include <string>

// Dates as the game exchanges them with its backend. The service sends ISO 8601 in UTC
// ("2024-05-01T10:00:00.000Z"); older rows carry two wall-clock forms ("2020-04-01 PM 1:18:03",
// "04/01/2020 16:06:37"), read as times of the day zone. Every "same day?" question is asked in
// that one zone, so a day begins at the same moment for every player and every rule.
namespace servicedate {

using TimePoint = std::chrono::system_clock::time_point;

// The zone whose midnight starts a new day, as minutes east of UTC: Korea Standard Time by
// default, so the daily resets come at midnight for the players the game is written for. A build
// may name its own: -DPAWSTREET_DAY_ZONE_MINUTES=0 for UTC.
#ifndef PAWSTREET_DAY_ZONE_MINUTES
#define PAWSTREET_DAY_ZONE_MINUTES (9 * 60)
#endif
inline int dayZoneOffsetMinutes = PAWSTREET_DAY_ZONE_MINUTES;

std::optional<TimePoint> Parse(const std::string& text);
// ISO 8601 UTC with milliseconds: the form the service itself sends, and that Parse reads back.
std::string Format(TimePoint time);
// The calendar day `time` falls on in the day zone.
std::chrono::sys_days DayOf(TimePoint time);
bool IsSameDay(TimePoint a, TimePoint b);
// `later` falls on a calendar day after the one of `earlier`.
bool IsLaterDay(TimePoint later, TimePoint earlier);

}  // namespace servicedate
