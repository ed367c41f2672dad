/*
 * Checks JSON values from requests and reads named members out of an argument object, refusing bad
 * input with RequestError "400". RequireString and RequireInteger first refuse an absent member,
 * then hand over to their Optional counterparts for the type check, and finally refuse null.
 * IsValidUtf8 and AsInteger are the shared tests underneath; they report failure in their result
 * and leave the throwing to their callers.
 */
#include "backend/JsonChecks.h"

#include "backend/Reply.h"

#include <cmath>

namespace backend {

bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // `extra` is the number of continuation bytes the lead byte announces, and cp starts
            // with the payload bits of that lead byte.
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // i + extra is the index of the sequence's last byte. E2 82 at the end of a text gives 0 +
        // 2 >= 2 and is refused before the loop could read past it.
        if (i + extra >= text.size()) return false;  // truncated sequence
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static const uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        // The minimum is indexed by `extra`: C0 80 decodes to 0, below the 0x80 that two bytes
        // must reach, so it is refused.
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

size_t CountCodePoints(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) {
        // Continuation bytes are skipped, so each sequence counts once, by its lead byte. The
        // count is right only for valid UTF-8.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    }
    return n;
}

namespace {

void CheckFreeValueAt(const nlohmann::json& value, const std::string& what, int depthLeft) {
    if (value.is_string()) {
        if (!IsValidUtf8(value.get_ref<const std::string&>())) throw RequestError("400", what + " is not UTF-8 text");
        return;
    }
    if (!value.is_structured()) return;
    // Only arrays and objects use up depth: a limit of 1 admits [1] but not [[1]], and a limit of
    // 0 admits scalars but not even []. This also bounds the recursion.
    if (depthLeft <= 0) throw RequestError("400", what + " is nested too deeply");
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (!IsValidUtf8(key)) throw RequestError("400", what + " has a name that is not UTF-8 text");
            CheckFreeValueAt(member, what, depthLeft - 1);
        }
    } else {
        for (const auto& element : value) CheckFreeValueAt(element, what, depthLeft - 1);
    }
}

}  // namespace

void CheckFreeValue(const nlohmann::json& value, const std::string& what, int maxDepth) {
    CheckFreeValueAt(value, what, maxDepth);
}

const nlohmann::json& RequireMember(const nlohmann::json& args, const char* name) {
    // On a value that is not an object find returns end(), so such args are refused as a missing
    // member too.
    auto it = args.find(name);
    if (it == args.end()) throw RequestError("400", std::string("missing member \"") + name + "\"");
    return *it;
}

std::optional<std::string> OptionalString(const nlohmann::json& args, const char* name, size_t maxBytes) {
    auto it = args.find(name);
    // An explicit null counts as absent.
    if (it == args.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw RequestError("400", std::string("\"") + name + "\" must be a string");
    const auto& text = it->get_ref<const std::string&>();
    // The limit is in bytes, not characters, and is tested before the text is scanned.
    if (text.size() > maxBytes) throw RequestError("400", std::string("\"") + name + "\" is too long");
    if (!IsValidUtf8(text)) throw RequestError("400", std::string("\"") + name + "\" is not UTF-8 text");
    return text;
}

std::string RequireString(const nlohmann::json& args, const char* name, size_t maxBytes) {
    // Called for its throw alone: absence gets its own message, while null and "" reach the one
    // below.
    RequireMember(args, name);
    auto text = OptionalString(args, name, maxBytes);
    if (!text || text->empty()) throw RequestError("400", std::string("\"") + name + "\" must be a non-empty string");
    return *text;
}

std::optional<int64_t> AsInteger(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // A larger unsigned value would turn negative when read as int64_t.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return value.get<int64_t>();
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Floats that hold a whole number are accepted: the game keeps some counters as floats.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15) return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

std::optional<int64_t> OptionalInteger(const nlohmann::json& args, const char* name) {
    auto it = args.find(name);
    if (it == args.end() || it->is_null()) return std::nullopt;
    auto value = AsInteger(*it);
    if (!value) throw RequestError("400", std::string("\"") + name + "\" must be a whole number");
    return value;
}

int64_t RequireInteger(const nlohmann::json& args, const char* name) {
    RequireMember(args, name);
    auto value = OptionalInteger(args, name);
    // Absence and wrong types have already thrown, so only null gets here.
    if (!value) throw RequestError("400", std::string("\"") + name + "\" must be a whole number");
    return *value;
}

bool RequireBool(const nlohmann::json& args, const char* name) {
    const auto& value = RequireMember(args, name);
    // Nothing is converted: 0, 1, "true" and null are refused.
    if (!value.is_boolean()) throw RequestError("400", std::string("\"") + name + "\" must be true or false");
    return value.get<bool>();
}

}  // namespace backend
