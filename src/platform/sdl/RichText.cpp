/*
 * Parses text with size and color tags into runs of uniform style. Tokenize cuts the text into
 * plain pieces and tags, MatchTags marks the tags that pair up, and ParseRichText walks the tokens
 * with a stack of styles. Markup that is unknown, malformed or unpaired is no error: it stays in
 * the output as ordinary characters. Tokens only view the input, which must outlive them; the
 * finished runs own their text.
 */
#include "platform/sdl/RichText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace sdl {

bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.size == b.size && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b && a.color.a == b.color.a;
}

namespace {

enum class TagKind { None, Size, Color };

struct Token {
    std::string_view source;   // the exact characters, shown when the tag stays literal
    TagKind kind = TagKind::None;
    bool closing = false;
    int size = 0;
    SDL_Color color{};
    bool matched = false;
};

struct NamedColor {
    std::string_view name;
    SDL_Color color;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", {0, 255, 255, 255}},    {"black", {0, 0, 0, 255}},        {"blue", {0, 0, 255, 255}},
    {"brown", {165, 42, 42, 255}},   {"cyan", {0, 255, 255, 255}},     {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}}, {"green", {0, 128, 0, 255}},      {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},  {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
    {"magenta", {255, 0, 255, 255}}, {"maroon", {128, 0, 0, 255}},     {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},   {"orange", {255, 165, 0, 255}},   {"purple", {128, 0, 128, 255}},
    {"red", {255, 0, 0, 255}},       {"silver", {192, 192, 192, 255}}, {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},
}};

std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return value.substr(1, value.size() - 2);
    return value;
}

// Expects at least two characters. Both must be consumed, so a digit followed by another letter is
// rejected.
std::optional<int> HexByte(std::string_view two) {
    int value = 0;
    auto [end, error] = std::from_chars(two.data(), two.data() + 2, value, 16);
    if (error != std::errc{} || end != two.data() + 2) return std::nullopt;
    return value;
}

std::optional<SDL_Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255 for the six-digit form; "#FF000080" sets all four channels to 255,
        // 0, 0, 128.
        std::array<int, 4> channels{0, 0, 0, 255};
        for (std::size_t i = 0; i < hex.size() / 2; ++i) {
            const auto byte = HexByte(hex.substr(i * 2, 2));
            if (!byte) return std::nullopt;
            channels[i] = *byte;
        }
        return SDL_Color{static_cast<Uint8>(channels[0]), static_cast<Uint8>(channels[1]),
                         static_cast<Uint8>(channels[2]), static_cast<Uint8>(channels[3])};
    }
    // Names match exactly, so "Red" is not a colour and its tag stays literal.
    for (const auto& named : kNamedColors)
        if (named.name == value) return named.color;
    return std::nullopt;
}

std::optional<int> ParseSize(std::string_view value) {
    value = Unquote(value);
    int size = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The whole value must be a positive number that fits an int: "12px", "0" and an overflowing
    // value all fail.
    if (error != std::errc{} || end != value.data() + value.size() || size <= 0) return std::nullopt;
    return size;
}

// Reads the tag whose body is `body` (between '<' and '>'); None when it is not one we know.
void ReadTag(std::string_view body, Token& token) {
    if (body == "/size") token.kind = TagKind::Size, token.closing = true;
    else if (body == "/color") token.kind = TagKind::Color, token.closing = true;
    else if (body.starts_with("size=")) {
        // When the value does not parse, the kind stays None and the tag is later shown as
        // written.
        if (auto size = ParseSize(body.substr(5))) token.kind = TagKind::Size, token.size = *size;
    } else if (body.starts_with("color=")) {
        if (auto color = ParseColor(body.substr(6))) token.kind = TagKind::Color, token.color = *color;
    }
}

constexpr std::string_view kNoParse = "noparse";
constexpr std::string_view kNoParseEnd = "</noparse>";

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        // Everything up to the next '<', or to the end of the text, is one plain token.
        if (open != pos) {
            const std::size_t end = open == std::string_view::npos ? text.size() : open;
            tokens.push_back(Token{text.substr(pos, end - pos)});
            pos = end;
            continue;
        }
        const std::size_t close = text.find('>', open + 1);
        const std::size_t nextOpen = text.find('<', open + 1);
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            // A '<' that starts no tag is an ordinary character.
            tokens.push_back(Token{text.substr(open, 1)});
            pos = open + 1;
            continue;
        }
        const std::string_view body = text.substr(open + 1, close - open - 1);
        if (body == kNoParse) {
            // Up to its closer, a <noparse> section is shown exactly as written, tags and all.
            const std::size_t end = text.find(kNoParseEnd, close + 1);
            // Without a closer, the opening tag falls through to ReadTag, which does not know it,
            // and so it is shown literally.
            if (end != std::string_view::npos) {
                tokens.push_back(Token{text.substr(close + 1, end - close - 1)});
                pos = end + kNoParseEnd.size();
                continue;
            }
        }
        Token token{text.substr(open, close - open + 1)};
        ReadTag(body, token);
        tokens.push_back(token);
        pos = close + 1;
    }
    return tokens;
}

// Pairs each closer with the opener on top of the stack when both are of one kind.
void MatchTags(std::vector<Token>& tokens) {
    // Holds the indices of openers still waiting. A closer that does not fit the top one is left
    // unmatched and pops nothing: in "<size=20><color=red>a</size></color>" only the color pair
    // matches, and both size tags appear as text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& token = tokens[i];
        if (token.kind == TagKind::None) continue;
        if (!token.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == token.kind) {
            tokens[open.back()].matched = true;
            token.matched = true;
            open.pop_back();
        }
    }
}

struct Style {
    int size;
    SDL_Color color;
};

void Append(std::vector<TextRun>& runs, std::string_view text, const Style& style) {
    if (text.empty()) return;
    TextRun run{std::string(text), style.size, style.color};
    // Joins neighbours of the same style, so a literal tag does not split its surroundings:
    // "a<b>c" makes three tokens but one run.
    if (!runs.empty() && runs.back().size == run.size && runs.back().color.r == run.color.r &&
        runs.back().color.g == run.color.g && runs.back().color.b == run.color.b && runs.back().color.a == run.color.a) {
        runs.back().text += run.text;
        return;
    }
    runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, int baseSize, SDL_Color baseColor, float sizeTagScale) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base style lies at the bottom. Matched tags nest properly, so each pop removes what its
    // opener pushed and the base is never popped.
    std::vector<Style> styles{{baseSize, baseColor}};
    for (const Token& token : tokens) {
        if (!token.matched) {
            Append(runs, token.source, styles.back());
        } else if (token.closing) {
            styles.pop_back();
        } else {
            Style next = styles.back();
            // Each opener copies the current style and changes one property, so the other carries
            // on inside it. A nested size replaces the outer one instead of multiplying it.
            if (token.kind == TagKind::Color) next.color = token.color;
            else if (sizeTagScale > 0)
                next.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(token.size) * sizeTagScale)));
            styles.push_back(next);
        }
    }
    return runs;
}

}  // namespace sdl
