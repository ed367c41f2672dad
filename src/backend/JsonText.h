#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace backend {

// Appends `value` as compact JSON text, byte for byte what `value.dump()` writes, to `out`. A
// save turns a few small values into text at every call, and dump() sets up a serializer for
// each (an output adapter on the heap, the locale's separators): integers, plain strings and the
// containers of them are written here directly, anything else through dump().
void AppendJsonText(const nlohmann::json& value, std::string& out);
std::string JsonText(const nlohmann::json& value);

}  // namespace backend
