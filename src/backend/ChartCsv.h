#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace backend {

// A design-data chart as authored in data/charts/<Name>.csv: the first row names the columns.
// Fields may be wrapped in double quotes to hold commas; a doubled quote inside stands for one.
struct ChartTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;  // each row has exactly columns.size() cells
};

struct ChartCsvError {
    size_t line = 0;  // 1-based line of the file
    std::string reason;
};

// Parses `text`; on a malformed line returns false and fills `error` (line and reason).
// Blank lines are skipped; a line that is not UTF-8, a header naming a column twice and a row
// with another number of cells than the header are errors. The service's import and the
// design-data check both read charts through this one parser, so they refuse the same files.
bool ParseChartCsv(std::string_view text, ChartTable& out, ChartCsvError& error);

}  // namespace backend
