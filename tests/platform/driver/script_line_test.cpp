/*
 * Checks how one script line is split into a command, the rest as it was typed, and the separate
 * words. Quotes and escapes stay in the rest but are resolved in the words. Comments and
 * surrounding blanks are gone from all three.
 */
#include "platform/driver/ScriptLine.h"

#include <gtest/gtest.h>

namespace {

using driver::ScriptLine;

struct LineCase {
    const char* name;
    std::string text;
    std::string command;
    std::string rest;
    std::vector<std::string> words;
};
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ScriptLines : public testing::TestWithParam<LineCase> {};

TEST_P(ScriptLines, SplitIntoCommandRestAndWords) {
    const ScriptLine line = ScriptLine::Parse(GetParam().text);
    EXPECT_EQ(line.command, GetParam().command);
    EXPECT_EQ(line.rest, GetParam().rest);
    EXPECT_EQ(line.words, GetParam().words);
}

// A # starts a comment only where a word could begin outside quotes: `wait 2.5   # two` loses its
// tail, while `<color=#D23953>` stays whole. An empty pair of quotes still counts as a word, so a
// script can type an empty text.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptLines,
    testing::Values(LineCase{"blank", "   ", "", "", {}},
                    LineCase{"comment_line", "  # just a note", "", "", {}},
                    LineCase{"trailing_comment", "wait 2.5   # two and a half seconds", "wait", "2.5", {"2.5"}},
                    LineCase{"hash_inside_a_word_is_text", "type @Chat.input <color=#D23953>야옹</color>", "type",
                             "@Chat.input <color=#D23953>야옹</color>", {"@Chat.input", "<color=#D23953>야옹</color>"}},
                    LineCase{"quoted_words_keep_blanks", "tap \"Canvas/[Popup] Map/Close\"", "tap",
                             "\"Canvas/[Popup] Map/Close\"", {"Canvas/[Popup] Map/Close"}},
                    LineCase{"escapes_and_hash_in_quotes", R"(invoke Chat.Send "a \"b\" # c\n")", "invoke",
                             R"(Chat.Send "a \"b\" # c\n")", {"Chat.Send", "a \"b\" # c\n"}},
                    LineCase{"empty_quoted_word", "type Canvas/Name \"\"", "type", "Canvas/Name \"\"", {"Canvas/Name", ""}},
                    LineCase{"tabs_and_cr", "frames\t10\r", "frames", "10", {"10"}}),
    [](const testing::TestParamInfo<LineCase>& p) { return std::string(p.param.name); });

// The line is refused instead of taking everything up to its end as the quoted word.
TEST(ScriptLines, UnclosedQuoteIsRefused) {
    EXPECT_THROW(ScriptLine::Parse("tap \"Canvas/Open"), driver::ScriptError);
}

}  // namespace
