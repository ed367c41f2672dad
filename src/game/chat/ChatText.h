#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The texts of the chat panel and its preview line. Lengths count characters (code points), not
// bytes, since nicknames and messages are mostly Korean.
namespace chattext {

inline constexpr std::string_view kJoinMarker = "ahyyaoDMtjcVYmm";
inline constexpr std::string_view kNoParseEnd = "</noparse>";

std::size_t CharCount(std::string_view utf8);
// The first `count` characters (all of them when there are fewer).
std::string FirstChars(std::string_view utf8, std::size_t count);
// Everything but the last `count` characters (empty when there are not more).
std::string WithoutLastChars(std::string_view utf8, std::size_t count);

// The nickname inside the band-name label (nickname + "<size=47>밴드</size>").
std::string NicknameOfBandLabel(std::string_view label);

// `text` shown exactly as written: its markup inert inside a <noparse> section (unchanged when it
// has no '<').
std::string Literal(std::string_view text);

// What the panel's line and the preview line read for a message `text` from `nickname`.
std::string LineText(const std::string& nickname, const std::string& text);
std::string PreviewText(const std::string& nickname, const std::string& text);

}  // namespace chattext
