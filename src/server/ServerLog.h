#pragma once
#include <nlohmann/json.hpp>

#include <string_view>

namespace server {

// One JSON object per line on stderr: {"time":"2026-12-25T16:00:00.000Z","event":...,...}.
// Callers pass only what is safe to keep: never a token, password, ID token or request body.
void LogLine(std::string_view event, nlohmann::json fields = nlohmann::json::object());

}  // namespace server
