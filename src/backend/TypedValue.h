#pragma once
#include <nlohmann/json.hpp>

namespace backend {

// The typed-value notation of every value the service hands out: one key names the type —
// "N" number (its decimal text), "S" string, "BOOL" flag, "L" list, "M" map — e.g.
//   [1, 0]            -> {"L":[{"N":"1"},{"N":"0"}]}
//   {"level": 2}      -> {"M":{"level":{"N":"2"}}}
// A null (never stored, but allowed in replies) is {"NULL":true}.
nlohmann::json ToTyped(const nlohmann::json& plain);

// The members of `plain` (an object), each in typed notation.
nlohmann::json ToTypedMembers(const nlohmann::json& plain);

// The plain value of a typed one, nested types included ("N" text becomes an integer when it is
// whole, a float otherwise); null when `typed` is not in the notation.
nlohmann::json FromTyped(const nlohmann::json& typed);

}  // namespace backend
