/*
 * Splits a script line into a command, the text after it and that text's words. Parse strips the
 * comment first, then trims, cuts at the first blank and hands the remainder to SplitWords, so an
 * unclosed quote there makes Parse itself throw ScriptError. Unquote handles text that is to be
 * read as a single word.
 */
#include "platform/driver/ScriptLine.h"

namespace driver {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Reads a quoted word starting at text[at] == '"'; returns the index after the closing quote.
std::size_t ReadQuoted(std::string_view text, std::size_t at, std::string& word) {
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') return i + 1;
        if (c == '\\' && i + 1 < text.size()) {
            const char next = text[++i];
            // Only n has a special meaning; any other escaped character stands for itself, so \t
            // gives a plain t.
            word += next == 'n' ? '\n' : next;
        } else {
            word += c;
        }
    }
    throw ScriptError("unclosed quote");
}

// The line without its comment.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Skips the escaped character, so that \" inside quotes does not end them and expose a
        // later '#'.
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == '#' && (i == 0 || IsBlank(line[i - 1]))) {
            return line.substr(0, i);
        }
    }
    return line;
}
}  // namespace

std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        if (IsBlank(text[i])) {
            ++i;
            continue;
        }
        std::string word;
        // A quoted word ends at its closing quote, blank or not: "a"b gives the words a and b. An
        // empty pair of quotes still yields an empty word.
        if (text[i] == '"') {
            i = ReadQuoted(text, i, word);
        } else {
            while (i < text.size() && !IsBlank(text[i])) word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

std::string Unquote(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '"') {
        std::string word;
        // ReadQuoted returns the index just past the closing quote, which equals the size only
        // when nothing follows.
        if (ReadQuoted(text, 0, word) != text.size()) throw ScriptError("text after a closing quote");
        return word;
    }
    return std::string(text);
}

ScriptLine ScriptLine::Parse(std::string_view line) {
    ScriptLine parsed;
    line = Trim(StripComment(line));
    // Blank and comment-only lines come back with an empty command, which is what empty() tests.
    if (line.empty()) return parsed;
    std::size_t end = 0;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    parsed.command = std::string(line.substr(0, end));
    parsed.rest = std::string(Trim(line.substr(end)));
    parsed.words = SplitWords(parsed.rest);
    return parsed;
}

}  // namespace driver
