/*
 * Builds each line before taking the mutex, which then keeps lines from different threads whole.
 */
#include "server/ServerLog.h"

#include "backend/Clock.h"

#include <cstdio>
#include <mutex>

namespace server {

void LogLine(std::string_view event, nlohmann::json fields) {
    nlohmann::ordered_json line;
    line["time"] = backend::FormatUtcTime(backend::SystemClockMicros());
    line["event"] = event;
    for (auto& [key, value] : fields.items()) line[key] = value;
    // Bytes that are not valid UTF-8 are replaced, since dump would throw on them by default.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace server
