/*
 * Runs CSVReader::Parse over a table of small texts and compares the rows it returns, then reads a
 * resource that does not exist. A case carries the test's name, the input and the expected rows as
 * column and value pairs.
 */
#include "game/startup/CSVReader.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<CSVReader::Row>;

struct Case {
    const char* name;
    std::string text;
    Rows expected;
};

class CsvReaderCases : public testing::TestWithParam<Case> {};

TEST_P(CsvReaderCases, ParsesAsTheGameReadsIt) {
    EXPECT_EQ(CSVReader::Parse(GetParam().text), GetParam().expected);
}

// Quotes are trimmed from the ends of a field before backslashes are removed. The field \"q\"
// starts with a backslash, so its first quote is shielded and stays, while the last one is
// trimmed; dropping the backslashes then leaves "q with one quote. A row whose first field is
// empty yields nothing, even when later fields have values.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvReaderCases,
    testing::Values(
        Case{"empty", "", {}},
        Case{"header_only", "name,explanation", {}},
        Case{"header_and_newline", "name,explanation\n", {}},
        Case{"crlf", "a,b\r\n1,2\r\n3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        Case{"lfcr", "a,b\n\r1,2\n\r3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        Case{"lf", "a,b\n1,2\n3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        Case{"cr", "a,b\r1,2\r3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        Case{"quoted_comma_stays_one_field", "a,b\n1,\"x, y\"", {{{"a", "1"}, {"b", "x, y"}}}},
        Case{"backslashes_vanish_after_trim", "a,b\n1\\0,\\\"q\\\"", {{{"a", "10"}, {"b", "\"q"}}}},
        Case{"more_fields_than_header", "a,b\n1,2,3,4", {{{"a", "1"}, {"b", "2"}}}},
        Case{"fewer_fields_than_header", "a,b,c\n1", {{{"a", "1"}}}},
        Case{"empty_first_field_skipped", "a,b\n,2\n1,2", {{{"a", "1"}, {"b", "2"}}}},
        Case{"blank_lines_skipped", "a\n\n\n1\n", {{{"a", "1"}}}},
        Case{"korean_text", "name,explanation\n치즈,\"노란 고양이, 노래를 좋아함\"",
             {{{"name", "치즈"}, {"explanation", "노란 고양이, 노래를 좋아함"}}}},
        Case{"only_quotes_trimmed_not_spaces", "a\n\"\" x \"\"", {{{"a", " x "}}}}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(CsvReader, MissingResourceReadsAsNoRows) {
    EXPECT_TRUE(CSVReader::Read("no-such-table").empty());
}

}  // namespace
