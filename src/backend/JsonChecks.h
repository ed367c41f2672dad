#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

bool IsValidUtf8(std::string_view text);
size_t CountCodePoints(std::string_view utf8);

// Refuses ("400") a free-form value that nests deeper than `maxDepth` or holds a string or key
// that is not UTF-8, so it can be stored and printed without surprises.
void CheckFreeValue(const nlohmann::json& value, const std::string& what, int maxDepth);

// Request members. Each throws RequestError "400" naming the member when it is missing or of
// the wrong kind, so handlers read like the request they take.
const nlohmann::json& RequireMember(const nlohmann::json& args, const char* name);
std::string RequireString(const nlohmann::json& args, const char* name, size_t maxBytes);
std::optional<std::string> OptionalString(const nlohmann::json& args, const char* name, size_t maxBytes);
int64_t RequireInteger(const nlohmann::json& args, const char* name);
std::optional<int64_t> OptionalInteger(const nlohmann::json& args, const char* name);
bool RequireBool(const nlohmann::json& args, const char* name);

// An integral JSON number (or a float with no fractional part) as int64; nothing otherwise.
std::optional<int64_t> AsInteger(const nlohmann::json& value);

}  // namespace backend
