/*
 * Walks a JSON value recursively and appends its text to one buffer owned by the caller.
 * Containers write their own brackets and commas and call AppendJsonText again for what they hold,
 * while integers and strings go through small helpers. Whatever these do not cover falls back to
 * nlohmann's own dump().
 */
#include "backend/JsonText.h"

#include "backend/JsonChecks.h"

#include <charconv>

namespace backend {

namespace {

// Text that dump() copies as it is: valid UTF-8 with no quote, backslash or control character.
bool NeedsNoEscape(const std::string& text) {
    for (char c : text) {
        // Without the cast, the bytes of multi-byte UTF-8 are negative where char is signed, and
        // would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\') return false;
    }
    return IsValidUtf8(text);
}

void AppendString(const std::string& text, std::string& out) {
    // Text that is not valid UTF-8 also takes this path, and dump() throws type_error on it.
    if (!NeedsNoEscape(text)) {
        out += nlohmann::json(text).dump();
        return;
    }
    out += '"';
    out += text;
    out += '"';
}

template <typename Integer>
void AppendInteger(Integer number, std::string& out) {
    // The longest values, the smallest int64_t and the largest uint64_t, take 20 characters, so
    // to_chars has room for either.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, number);
    out.append(digits, written.ptr);
}

}  // namespace

void AppendJsonText(const nlohmann::json& value, std::string& out) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_integer:
            return AppendInteger(value.get<int64_t>(), out);
        // Kept apart from the signed case: a value above the int64_t maximum would come out
        // negative there.
        case nlohmann::json::value_t::number_unsigned:
            return AppendInteger(value.get<uint64_t>(), out);
        case nlohmann::json::value_t::string:
            return AppendString(value.get_ref<const std::string&>(), out);
        case nlohmann::json::value_t::boolean:
            out += value.get<bool>() ? "true" : "false";
            return;
        case nlohmann::json::value_t::null:
            out += "null";
            return;
        case nlohmann::json::value_t::array: {
            out += '[';
            for (size_t i = 0; i < value.size(); ++i) {
                if (i > 0) out += ',';
                AppendJsonText(value[i], out);
            }
            out += ']';
            return;
        }
        case nlohmann::json::value_t::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                if (!first) out += ',';
                first = false;
                AppendString(key, out);
                out += ':';
                AppendJsonText(member, out);
            }
            out += '}';
            return;
        }
        default:  // floats, binary values
            out += value.dump();
    }
}

std::string JsonText(const nlohmann::json& value) {
    std::string text;
    AppendJsonText(value, text);
    return text;
}

}  // namespace backend
