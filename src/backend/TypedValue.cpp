#include "backend/TypedValue.h"

namespace backend {

nlohmann::json ToTyped(const nlohmann::json& plain) {
    using nlohmann::json;
    switch (plain.type()) {
        case json::value_t::number_integer: return {{"N", std::to_string(plain.get<int64_t>())}};
        case json::value_t::number_unsigned: return {{"N", std::to_string(plain.get<uint64_t>())}};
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

}  // namespace backend
