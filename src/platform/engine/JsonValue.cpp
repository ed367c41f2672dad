/*
 * Turns engine values into JSON; the vector and color forms build on JsonNumber, which gives null
 * for NaN and infinity.
 */
#include "platform/engine/JsonValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {

nlohmann::json JsonNumber(double value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole doubles below this bound fit a 64-bit integer exactly, so 2.0 prints as 2.
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15) return static_cast<std::int64_t>(value);
    return value;  // nlohmann prints doubles with the shortest round-trip digits
}

nlohmann::json JsonNumber(float value) {
    if (!std::isfinite(value)) return nullptr;
    if (value == std::trunc(value) && std::fabs(value) < 9.0e15f) return static_cast<std::int64_t>(value);
    char text[32];
    // 1.1f becomes the text 1.1 and then the nearest double; widening the float directly would
    // keep its rounding error. to_chars writes no terminator, which strtod needs.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

nlohmann::json ToJson(const Color& c) {
    return nlohmann::json::array({JsonNumber(c.r), JsonNumber(c.g), JsonNumber(c.b), JsonNumber(c.a)});
}

nlohmann::json ToJson(const SpriteId& sprite) {
    if (sprite.empty()) return nullptr;
    return sprite.sheet + ":" + std::to_string(sprite.index);
}

nlohmann::json ToJson(const Vector2& v) { return nlohmann::json::array({JsonNumber(v.x), JsonNumber(v.y)}); }

nlohmann::json ToJson(const Vector3& v) {
    return nlohmann::json::array({JsonNumber(v.x), JsonNumber(v.y), JsonNumber(v.z)});
}

}  // namespace engine
