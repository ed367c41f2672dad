#include "game/startup/ServiceDate.h"

#include <cstdio>

namespace servicedate {

std::optional<TimePoint> Parse(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &consumed) != 6)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    std::chrono::milliseconds fraction{0};
    const char* rest = text.c_str() + consumed;
    if (*rest == '.') {
        int millis = 0, digits = 0;
        for (++rest; *rest >= '0' && *rest <= '9'; ++rest, ++digits)
            if (digits < 3) millis = millis * 10 + (*rest - '0');
        for (; digits < 3; ++digits) millis *= 10;
        fraction = std::chrono::milliseconds{millis};
    }
    if (*rest != 'Z' || rest[1] != '\0') return std::nullopt;
    return TimePoint{std::chrono::sys_days{date}} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           std::chrono::seconds{second} + fraction;
}

bool SameDay(TimePoint a, TimePoint b) {
    const auto dayOf = [](TimePoint t) { return std::chrono::floor<std::chrono::days>(t + kGameDayOffset); };
    return dayOf(a) == dayOf(b);
}

}  // namespace servicedate
