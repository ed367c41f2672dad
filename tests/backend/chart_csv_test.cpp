/*
 * Feeds ParseChartCsv literal texts: one with accepted oddities, whose table is compared cell by
 * cell, and a set of malformed ones, whose reported line and reason are compared.
 */
#include "backend/ChartCsv.h"

#include <gtest/gtest.h>

namespace {

TEST(ChartCsv, ReadsHeaderRowsAndQuotedCells) {
    backend::ChartTable table;
    backend::ChartCsvError error;
    // The literal is split after the byte order mark because a hex escape would otherwise swallow
    // the following "a". The mark stays out of the first name, the blank line yields no row, and
    // "2," yields an empty second cell.
    ASSERT_TRUE(backend::ParseChartCsv("\xEF\xBB\xBF" "a,b\r\n1,\"x, \"\"y\"\"\"\n\n2,\n", table, error));
    EXPECT_EQ(table.columns, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"1", "x, \"y\""}));
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"2", ""}));
}

TEST(ChartCsv, ReportsTheLineOfAMalformedRecord) {
    struct Case {
        const char* text;
        size_t line;
        const char* reason;
    } cases[] = {
        {"", 1, "no header row"},
        {"a,,b\n", 1, "empty column name"},
        {"a,b\n1,2\n1\n", 3, "expected 2 cells, found 1"},
        {"a\n\"open\n", 2, "unterminated quote"},
        {"a\n\"x\"y\n", 2, "text after a closing quote"},
    };
    for (const auto& c : cases) {
        backend::ChartTable table;
        backend::ChartCsvError error;
        EXPECT_FALSE(backend::ParseChartCsv(c.text, table, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
}

}  // namespace
