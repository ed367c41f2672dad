#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace server {

// Fields of an application/x-www-form-urlencoded body or a query string, decoded; a name given
// twice keeps its first value.
std::map<std::string, std::string> ParseForm(std::string_view encoded);

// The value of cookie `name` in a Cookie header; empty when it is not there.
std::string CookieValue(std::string_view header, std::string_view name);

// Text made safe to place in HTML, inside elements and quoted attributes alike.
std::string Html(std::string_view text);

// Whether `text` is 1 to `maxSize` ASCII letters, digits or characters of `extra`.
bool IsPlain(std::string_view text, size_t maxSize, std::string_view extra);

// A form value made safe to place in a query string.
std::string UrlEncode(std::string_view text);

}  // namespace server
