#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

// A refused script line or driver call: the message says what was wrong.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One line of a script, split up. Words are separated by blanks; a word in double quotes may
// hold blanks and the escapes \" \\ \n. A '#' at the start of the line or after a blank (outside
// quotes) starts a comment, so "<color=#D23953>" stays text.
struct ScriptLine {
    std::string command;
    std::string rest;                // everything after the command word, comment removed, trimmed
    std::vector<std::string> words;  // `rest` split into words

    static ScriptLine Parse(std::string_view line);
    bool empty() const { return command.empty(); }
};

// Splits text into words (see ScriptLine). Throws ScriptError on an unclosed quote.
std::vector<std::string> SplitWords(std::string_view text);
// One word: the quoted string unquoted, or the text trimmed as it is.
std::string Unquote(std::string_view text);

}  // namespace driver
