/*
 * Turns the backend's date texts into UTC time points and back, and answers which calendar day a
 * moment belongs to. Parse tries three strict readers in turn, and each hands its numbers to
 * FromFields, which checks them and removes the zone offset. ISO text brings its own offset; the
 * two older forms take the day zone's. Day comparisons go through DayOf, so they share one
 * midnight.
 */
#include "game/startup/ServiceDate.h"

#include <cstdio>
#include <cstring>

namespace servicedate {

namespace {

using namespace std::chrono;

std::optional<TimePoint> FromFields(int year, int month, int day, int hour, int minute, int second, int millis,
                                    minutes offset) {
    year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                        std::chrono::day{static_cast<unsigned>(day)}};
    // Rejects impossible dates such as 30 February. Second 60 is let through for leap seconds and
    // rolls into the next minute.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) return {};
    auto local = sys_days{date} + hours{hour} + std::chrono::minutes{minute} + std::chrono::seconds{second} +
                 milliseconds{millis};
    // Local time minus its offset is UTC: 19:00 at +09:00 becomes 10:00.
    return time_point_cast<system_clock::duration>(local - offset);
}

minutes DayZone() { return minutes{dayZoneOffsetMinutes}; }

// "2024-05-01T10:00:00.000Z", "2024-05-01T10:00:00Z", "2024-05-01T19:00:00+09:00"
std::optional<TimePoint> ParseIso(const std::string& text) {
    int year, month, day, hour, minute, second, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) !=
                6 ||
        used == 0)
        return {};
    const char* rest = text.c_str() + used;
    int millis = 0;
    if (*rest == '.') {
        int scale = 100;
        // Each digit weighs a tenth of the one before, so ".5" gives 500 ms. From the fourth digit
        // on the scale is 0, and ".1234" gives 123.
        for (++rest; *rest >= '0' && *rest <= '9'; ++rest, scale /= 10) millis += (*rest - '0') * scale;
    }
    minutes offset{0};
    if (*rest == 'Z') {
        ++rest;
    } else if (*rest == '+' || *rest == '-') {
        int oh = 0, om = 0, n = 0;
        if (std::sscanf(rest + 1, "%2d:%2d%n", &oh, &om, &n) != 2) return {};
        // The sign covers hours and minutes together: "-03:30" is -210 minutes.
        offset = minutes{(*rest == '-' ? -1 : 1) * (oh * 60 + om)};
        rest += 1 + n;
    } else {
        // A time without a zone is refused rather than assumed to be UTC.
        return {};
    }
    if (*rest != '\0') return {};
    return FromFields(year, month, day, hour, minute, second, millis, offset);
}

// "2020-04-01 PM 1:18:03"
std::optional<TimePoint> ParseMeridiem(const std::string& text) {
    int year, month, day, hour, minute, second, used = 0;
    char half[3] = {};
    // The set accepts any two of the letters A, P and M, so the comparisons below still have to
    // refuse a pair such as "MA".
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2[APM] %2d:%2d:%2d%n", &year, &month, &day, half, &hour, &minute,
                    &second, &used) != 7 ||
        text.c_str()[used] != '\0' || hour < 1 || hour > 12)
        return {};
    if (std::strcmp(half, "AM") == 0) {
        // On a 12-hour clock 12 comes before 1: 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13.
        hour %= 12;
    } else if (std::strcmp(half, "PM") == 0) {
        hour = hour % 12 + 12;
    } else {
        return {};
    }
    return FromFields(year, month, day, hour, minute, second, 0, DayZone());
}

// "04/01/2020 16:06:37" (month first)
std::optional<TimePoint> ParseSlashed(const std::string& text) {
    int year, month, day, hour, minute, second, used = 0;
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute, &second, &used) !=
                6 ||
        text.c_str()[used] != '\0')
        return {};
    return FromFields(year, month, day, hour, minute, second, 0, DayZone());
}

}  // namespace

// Shifts before rounding down: at 540 minutes, 15:00 UTC on 1 May is already midnight of 2 May,
// while 14:59 still belongs to 1 May.
sys_days DayOf(TimePoint time) { return floor<days>(time + DayZone()); }

std::optional<TimePoint> Parse(const std::string& text) {
    if (auto iso = ParseIso(text)) return iso;
    if (auto meridiem = ParseMeridiem(text)) return meridiem;
    return ParseSlashed(text);
}

std::string Format(TimePoint time) {
    // Rounding down, not toward zero, keeps the clock fields non-negative for times before 1970
    // too.
    auto millis = floor<milliseconds>(time);
    auto day = floor<days>(millis);
    year_month_day date{day};
    hh_mm_ss clock{millis - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

bool IsSameDay(TimePoint a, TimePoint b) { return DayOf(a) == DayOf(b); }

bool IsLaterDay(TimePoint later, TimePoint earlier) { return DayOf(later) > DayOf(earlier); }

}  // namespace servicedate
