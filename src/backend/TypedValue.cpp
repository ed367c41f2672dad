/*
 * Converts JSON values to the typed notation and back by recursion over lists and maps. ToTyped
 * and ToTypedMembers call each other for nested objects, while FromTyped checks both the key and
 * the kind of its value. Null doubles as FromTyped's failure result, so a typed null does not
 * survive the way back.
 */
#include "backend/TypedValue.h"

namespace backend {

nlohmann::json ToTyped(const nlohmann::json& plain) {
    using nlohmann::json;
    switch (plain.type()) {
        // Signed and unsigned integers are written separately so that values above the int64_t
        // maximum keep their digits. The doubled braces make a one-member object, not an array.
        case json::value_t::number_integer: return {{"N", std::to_string(plain.get<int64_t>())}};
        case json::value_t::number_unsigned: return {{"N", std::to_string(plain.get<uint64_t>())}};
        // dump() keeps the fraction, so 2.0 becomes "2.0" and reads back as a float, not an
        // integer.
        case json::value_t::number_float: return {{"N", plain.dump()}};
        case json::value_t::string: return {{"S", plain}};
        case json::value_t::boolean: return {{"BOOL", plain}};
        case json::value_t::array: {
            json list = json::array();
            for (const auto& element : plain) list.push_back(ToTyped(element));
            return {{"L", std::move(list)}};
        }
        case json::value_t::object: return {{"M", ToTypedMembers(plain)}};
        default: return {{"NULL", true}};
    }
}

nlohmann::json ToTypedMembers(const nlohmann::json& plain) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : plain.items()) out[key] = ToTyped(value);
    return out;
}

nlohmann::json FromTyped(const nlohmann::json& typed) {
    using nlohmann::json;
    if (!typed.is_object() || typed.size() != 1) return nullptr;
    const std::string& key = typed.begin().key();
    const nlohmann::json& value = typed.begin().value();
    if (key == "S" && value.is_string()) return value;
    if (key == "BOOL" && value.is_boolean()) return value;
    if (key == "N" && value.is_string()) {
        // Text that is not JSON parses to a discarded value, which is not a number and so becomes
        // null.
        json number = json::parse(value.get<std::string>(), nullptr, false);
        return number.is_number() ? number : json(nullptr);
    }
    if (key == "L" && value.is_array()) {
        json list = json::array();
        for (const auto& element : value) {
            json plain = FromTyped(element);
            // One unreadable element rejects the whole list, because dropping it would shift the
            // positions of those after it.
            if (plain.is_null()) return nullptr;
            list.push_back(std::move(plain));
        }
        return list;
    }
    if (key == "M" && value.is_object()) {
        json map = json::object();
        for (const auto& [name, element] : value.items()) {
            json plain = FromTyped(element);
            if (plain.is_null()) return nullptr;
            map[name] = std::move(plain);
        }
        return map;
    }
    return nullptr;
}

}  // namespace backend
