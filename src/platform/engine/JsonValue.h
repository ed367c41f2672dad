#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"

namespace engine {

// Numbers as a reader expects them: a whole number prints as an integer (gold digits are floats
// holding whole numbers), any other float with the shortest digits that read back the same
// (1.1f prints as 1.1, not 1.100000023841858).
nlohmann::json JsonNumber(double value);
nlohmann::json JsonNumber(float value);

nlohmann::json ToJson(const Color& color);     // [r, g, b, a]
nlohmann::json ToJson(const SpriteId& sprite);  // "sheet:index", or null for no sprite
nlohmann::json ToJson(const Vector2& v);
nlohmann::json ToJson(const Vector3& v);

namespace detail {
template <class T>
struct IsSequence : std::false_type {};
template <class T, class A>
struct IsSequence<std::vector<T, A>> : std::true_type {};
template <class T, std::size_t N>
struct IsSequence<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class V, class C, class A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
}  // namespace detail

// A field's value as JSON: numbers as above, enums as their number, lists and string-keyed maps
// element by element, anything else through its own to_json.
template <class T>
nlohmann::json ToJson(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonNumber(value);
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<const T&, std::string>) {
        return value;
    } else if constexpr (detail::IsSequence<T>::value) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& element : value) list.push_back(ToJson(element));
        return list;
    } else if constexpr (detail::IsStringMap<T>::value) {
        nlohmann::json object = nlohmann::json::object();
        for (const auto& [key, element] : value) object[key] = ToJson(element);
        return object;
    } else {
        return nlohmann::json(value);
    }
}

}  // namespace engine
