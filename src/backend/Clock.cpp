/*
 * Reads the system clock and renders such a reading as UTC text, each call independent of the
 * others.
 */
#include "backend/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace backend {

int64_t SystemClockMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatUtcTime(int64_t micros) {
    int64_t seconds = micros / 1000000;
    int64_t rest = micros % 1000000;
    // Division truncates toward zero: -1 splits into 0 and -1, which becomes -1 second and 999999
    // micros, printed as 1969-12-31T23:59:59.999Z.
    if (rest < 0) {  // floor for times before the epoch
        rest += 1000000;
        --seconds;
    }
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(rest / 1000));
    return text;
}

}  // namespace backend
