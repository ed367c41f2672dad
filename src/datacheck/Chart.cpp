/*
 * Loads the catalogued chart files into tables, gives checks typed access to their cells and
 * gathers the faults found. LoadCharts reads and parses each file, then notes the file line of
 * each data row. Checks address cells by row index and column name, and Chart's fault methods turn
 * the index back into a file line. Take is called last, once the checks have reported.
 */
#include "datacheck/Chart.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "datacheck/CellParse.h"
#include "datacheck/ChartCatalogue.h"

namespace datacheck {

void FaultList::Add(std::string file, int row, std::string column, std::string reason) {
    faults_.push_back({std::move(file), row, std::move(column), std::move(reason)});
}

std::vector<DataFault> FaultList::Take() {
    // The sort is stable, so faults on the same line of a file keep the order they were found in.
    // Row 0, used for the whole file, comes before the header's 1 and the data lines.
    std::stable_sort(faults_.begin(), faults_.end(), [](const DataFault& a, const DataFault& b) {
        return a.file != b.file ? a.file < b.file : a.row < b.row;
    });
    // Moves the faults out, so the list should not be read for them again.
    return std::move(faults_);
}

bool Chart::Has(std::string_view column) const {
    return std::find(table.columns.begin(), table.columns.end(), column) != table.columns.end();
}

// The view points into `table` and lasts only as long as that cell does. When a column name
// appears twice, the first one is read.
std::optional<std::string_view> Chart::Text(size_t row, std::string_view column) const {
    if (!loaded || row >= Rows()) return std::nullopt;
    auto it = std::find(table.columns.begin(), table.columns.end(), column);
    if (it == table.columns.end()) return std::nullopt;
    // Relies on each parsed row having a cell for each header column.
    return table.rows[row][static_cast<size_t>(it - table.columns.begin())];
}

std::optional<int32_t> Chart::Int(size_t row, std::string_view column) const {
    auto text = Text(row, column);
    return text ? ParseInt(*text) : std::nullopt;
}

std::optional<float> Chart::Float(size_t row, std::string_view column) const {
    auto text = Text(row, column);
    return text ? ParseFloat(*text) : std::nullopt;
}

std::optional<std::string> Chart::Amount(size_t row, std::string_view column) const {
    auto text = Text(row, column);
    return text ? ParseAmount(*text) : std::nullopt;
}

void Chart::Fault(FaultList& faults, size_t row, std::string_view column, std::string reason) const {
    faults.Add(file, Line(row), std::string(column), std::move(reason));
}

void Chart::FileFault(FaultList& faults, std::string_view column, std::string reason) const {
    faults.Add(file, 0, std::string(column), std::move(reason));
}

void Chart::HeaderFault(FaultList& faults, std::string_view column, std::string reason) const {
    faults.Add(file, 1, std::string(column), std::move(reason));
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are, including the "\r" that DataRowLines strips. An
    // empty file opens normally and returns an empty string, not nothing.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {
// The chart parser skips blank lines; the first other line is the header, each later one a row.
std::vector<int> DataRowLines(std::string_view text) {
    std::vector<int> lines;
    int lineNo = 0;
    bool header = true;
    size_t pos = 0;
    // A final newline leaves pos equal to the size, which yields one more empty line that is
    // skipped below.
    while (pos <= text.size()) {
        size_t end = std::min(text.find('\n', pos), text.size());
        std::string_view line = text.substr(pos, end - pos);
        // Otherwise a blank line in a CRLF file would count as a row and shift the numbers after
        // it.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++lineNo;
        pos = end + 1;
        if (line.empty()) continue;
        if (header)
            header = false;
        else
            lines.push_back(lineNo);
    }
    return lines;
}
}  // namespace

ChartSet LoadCharts(const std::filesystem::path& chartsDir, FaultList& faults) {
    ChartSet charts;
    for (const auto& entry : ChartCatalogue()) {
        Chart chart;
        chart.name = entry.name;
        chart.file = "charts/" + chart.name + ".csv";
        auto text = ReadFile(chartsDir / (chart.name + ".csv"));
        backend::ChartCsvError error;
        if (!text) {
            chart.FileFault(faults, "-", "missing: the game reads this chart at every start");
        } else if (!backend::ParseChartCsv(*text, chart.table, error)) {
            faults.Add(chart.file, static_cast<int>(error.line), "-", error.reason);
        } else {
            chart.lines = DataRowLines(*text);
            chart.loaded = true;
        }
        // Stored even when loading failed, since CheckCatalogue looks up each name without testing
        // for absence. The key is built before the value, so the name is copied before the chart
        // is moved from.
        charts.emplace(chart.name, std::move(chart));
    }
    return charts;
}

}  // namespace datacheck
