/*
 * Reads values out of the service's typed JSON. The column readers find a typed value with Member
 * and pass it to TextOf, IntOf or FloatOf; the list and map readers first open the "L" or "M"
 * inside it. Member answers a shared null for whatever it cannot find, so lookups chain without
 * checks and end in empty text, 0 or an empty container. Plain stands apart and converts a whole
 * typed tree to ordinary JSON.
 */
#include "game/startup/RowValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace rowvalue {

namespace {

// Static, because Member hands out references that must stay valid after it returns.
const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
}

const nlohmann::json& Member(const nlohmann::json& object, const std::string& name) {
    if (!object.is_object()) return Null();
    const auto it = object.find(name);
    return it == object.end() ? Null() : *it;
}

const nlohmann::json& Elements(const nlohmann::json& row, const std::string& column) {
    return Member(Member(row, column), "L");
}

}  // namespace

// The pointer leads into body, so body must outlive its use.
const nlohmann::json* FirstRow(const nlohmann::json& body) {
    const auto& rows = Member(body, "rows");
    return rows.is_array() && !rows.empty() ? &rows.front() : nullptr;
}

bool Has(const nlohmann::json& row, const std::string& column) { return row.is_object() && row.contains(column); }

std::string TextOf(const nlohmann::json& typed) {
    // "N" is tried before "S". Only a JSON string counts: a bare number under "N" is passed over
    // and reads as empty text.
    for (const char* key : {"N", "S"}) {
        const auto& value = Member(typed, key);
        if (value.is_string()) return value.get<std::string>();
    }
    return {};
}

int IntOf(const nlohmann::json& typed) {
    const std::string text = TextOf(typed);
    int value = 0;
    // Tried as an int first, since a float holds only 24 significant bits and would turn 16777217
    // into 16777216.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
    // A whole number the service wrote in a float's form ("3.0") still reads as that number, and
    // one beyond an int's range (a damaged row) as the nearest an int holds, never a wrapped one.
    const double whole = std::trunc(static_cast<double>(FloatOf(typed)));
    // "3.7" arrives as 3 and "abc" as 0; "99999999999" is clamped to 2147483647. The clamp works
    // in double, which holds both int limits exactly, and must come before the cast, which is
    // undefined for a value out of range.
    return static_cast<int>(std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

float FloatOf(const nlohmann::json& typed) {
    const std::string text = TextOf(typed);
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value) ? value : 0.0f;
}

std::string Text(const nlohmann::json& row, const std::string& column) { return TextOf(Member(row, column)); }
int Int(const nlohmann::json& row, const std::string& column) { return IntOf(Member(row, column)); }
float Float(const nlohmann::json& row, const std::string& column) { return FloatOf(Member(row, column)); }

// An element that does not parse is stored as 0 rather than skipped, so the later ones keep their
// positions.
std::vector<int> IntList(const nlohmann::json& row, const std::string& column) {
    std::vector<int> values;
    const auto& elements = Elements(row, column);
    if (elements.is_array())
        for (const auto& element : elements) values.push_back(IntOf(element));
    return values;
}

std::vector<float> FloatList(const nlohmann::json& row, const std::string& column) {
    std::vector<float> values;
    const auto& elements = Elements(row, column);
    if (elements.is_array())
        for (const auto& element : elements) values.push_back(FloatOf(element));
    return values;
}

// Returns a reference into row, or to the static empty object, so a caller can loop over it
// without a null test.
const nlohmann::json& Map(const nlohmann::json& row, const std::string& column) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto& members = Member(Member(row, column), "M");
    return members.is_object() ? members : empty;
}

// Recursive: {"L":[{"N":"1"},{"S":"a"}]} becomes [1,"a"].
nlohmann::json Plain(const nlohmann::json& value) {
    if (value.is_object() && value.size() == 1) {
        const auto first = value.begin();
        const std::string& key = first.key();
        const nlohmann::json& inner = first.value();
        if (key == "N") {
            // The false argument turns exceptions off, so bad text gives a discarded value instead
            // of a throw.
            if (inner.is_string()) return nlohmann::json::parse(inner.get<std::string>(), nullptr, false);
            return inner;
        }
        if (key == "S" || key == "BOOL") return inner;
        if (key == "L") {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& element : inner) list.push_back(Plain(element));
            return list;
        }
        if (key == "M") return Plain(inner);
    }
    // Reached by objects without a lone type key, such as a whole row:
    // {"a":{"N":"5"},"b":{"S":"x"}} becomes {"a":5,"b":"x"}.
    if (value.is_object()) {
        nlohmann::json map = nlohmann::json::object();
        for (const auto& [key, inner] : value.items()) map[key] = Plain(inner);
        return map;
    }
    return value;
}

}  // namespace rowvalue
