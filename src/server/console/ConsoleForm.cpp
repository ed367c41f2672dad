/*
 * Decodes what browsers send and encodes what goes back to them. ParseForm serves query strings
 * and posted bodies alike, and CookieValue reads one cookie from a Cookie header. Html and
 * UrlEncode prepare text for a page and for a URL, and IsPlain tests names against a small ASCII
 * alphabet. The functions keep no state, and malformed input yields a best reading rather than an
 * error.
 */
#include "server/console/ConsoleForm.h"

#include <algorithm>

namespace server {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The bound i + 2 < size lets "%41" at the very end decode to 'A', while a cut-off
            // "%4" is kept as typed.
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];  // a stray '%' stays as it is
        }
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> ParseForm(std::string_view encoded) {
    std::map<std::string, std::string> fields;
    while (!encoded.empty()) {
        const size_t end = encoded.find('&');
        const std::string_view pair = encoded.substr(0, end);
        const size_t equals = pair.find('=');
        if (!pair.empty()) {
            // Pairs are split before decoding, so an encoded '&' or '=' stays inside its value:
            // "q=a%26b&type" gives q = "a&b" and type = "". emplace keeps the first of repeated
            // names.
            fields.emplace(Decode(pair.substr(0, equals)), equals == std::string_view::npos ? "" : Decode(pair.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        encoded.remove_prefix(end + 1);
    }
    return fields;
}

std::string CookieValue(std::string_view header, std::string_view name) {
    while (!header.empty()) {
        const size_t end = header.find(';');
        std::string_view part = header.substr(0, end);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // Requiring '=' right after the name keeps console_session from matching a longer name
        // that starts the same. The size test comes first so that part[name.size()] exists. The
        // value is returned without decoding.
        if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=') {
            return std::string(part.substr(name.size() + 1));
        }
        if (end == std::string_view::npos) break;
        header.remove_prefix(end + 1);
    }
    return {};
}

// Both quote marks are replaced, so the result also fits inside a quoted attribute. Escape only
// once, or "&lt;" turns into "&amp;lt;".
std::string Html(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string UrlEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for UTF-8 text; byte
    // 0xEC becomes "%EC" and a space "%20".
    for (unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Empty text is never plain. The ranges are spelled out, so the locale has no say and non-ASCII
// letters fail. Chart names pass only '_' as extra, which keeps '/' and '.' out of the file paths
// built from them.
bool IsPlain(std::string_view text, size_t maxSize, std::string_view extra) {
    if (text.empty() || text.size() > maxSize) return false;
    return std::all_of(text.begin(), text.end(), [&](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string_view::npos;
    });
}

}  // namespace server
