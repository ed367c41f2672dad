#include "game/chat/ChatText.h"

namespace chattext {
namespace {

constexpr std::size_t kBandSuffixChars = 18;  // "<size=47>밴드</size>"
constexpr std::size_t kPreviewWhole = 16;
constexpr std::size_t kPreviewWidth = 17;  // nickname and the cut message share it

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character `index` (the size when there are fewer characters).
std::size_t OffsetOfChar(std::string_view utf8, std::size_t index) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(utf8[i]))) continue;
        if (chars == index) return i;
        ++chars;
    }
    return utf8.size();
}

}  // namespace

std::size_t CharCount(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++count;
    return count;
}

std::string FirstChars(std::string_view utf8, std::size_t count) {
    return std::string(utf8.substr(0, OffsetOfChar(utf8, count)));
}

std::string WithoutLastChars(std::string_view utf8, std::size_t count) {
    const std::size_t chars = CharCount(utf8);
    return chars > count ? FirstChars(utf8, chars - count) : std::string();
}

std::string NicknameOfBandLabel(std::string_view label) { return WithoutLastChars(label, kBandSuffixChars); }

std::string Literal(std::string_view text) {
    if (text.find('<') == std::string_view::npos) return std::string(text);
    // A closer inside the text ends the section, shows itself as a stray tag, and the rest goes on
    // in a new section.
    std::string inert = "<noparse>";
    for (std::size_t pos = 0;;) {
        const std::size_t closer = text.find(kNoParseEnd, pos);
        inert += text.substr(pos, closer == std::string_view::npos ? std::string_view::npos : closer - pos);
        if (closer == std::string_view::npos) break;
        inert += std::string(kNoParseEnd) + std::string(kNoParseEnd) + "<noparse>";
        pos = closer + kNoParseEnd.size();
    }
    return inert + std::string(kNoParseEnd);
}

std::string LineText(const std::string& nickname, const std::string& text) {
    if (text == kJoinMarker) return "<color=#D6A13D>" + Literal(nickname) + "밴드</color>님이 입장하였습니다.";
    return "<color=#D6A13D>" + Literal(nickname) + "밴드</color>\n" + Literal(text);
}

// The cut counts the characters as written, and the cut text is shown literally, so it never splits
// a tag.
std::string PreviewText(const std::string& nickname, const std::string& text) {
    if (text == kJoinMarker) return Literal(nickname) + "밴드님이 입장하였습니다.";
    if (CharCount(text) <= kPreviewWhole) return Literal(nickname) + "밴드 : " + Literal(text);
    const std::size_t name = CharCount(nickname);
    const std::size_t keep = name < kPreviewWidth ? kPreviewWidth - name : 0;
    return Literal(nickname) + "밴드 : " + Literal(FirstChars(text, keep)) + "..";
}

}  // namespace chattext
