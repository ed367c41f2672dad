#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ChartCsv.h"
#include "datacheck/DataFault.h"

namespace datacheck {

// Where the checks report. Faults are kept in the order found and sorted when taken.
class FaultList {
public:
    void Add(std::string file, int row, std::string column, std::string reason);
    std::vector<DataFault> Take();

private:
    std::vector<DataFault> faults_;
};

// One chart file as the service would import it, with the file line of each data row so that
// faults point at the line a designer edits. Rows are addressed by index, as the game does.
class Chart {
public:
    std::string name;  // "Cat_Data"
    std::string file;  // "charts/Cat_Data.csv"
    bool loaded = false;
    backend::ChartTable table;
    std::vector<int> lines;

    size_t Rows() const { return table.rows.size(); }
    bool Has(std::string_view column) const;
    int Line(size_t row) const { return row < lines.size() ? lines[row] : 0; }

    // The cell's text; nothing when the chart, the row or the column is missing.
    std::optional<std::string_view> Text(size_t row, std::string_view column) const;
    // The cell parsed; nothing when it is missing or does not parse (the type check reports
    // those, so the rule checks simply skip them).
    std::optional<int32_t> Int(size_t row, std::string_view column) const;
    std::optional<float> Float(size_t row, std::string_view column) const;
    std::optional<std::string> Amount(size_t row, std::string_view column) const;

    void Fault(FaultList& faults, size_t row, std::string_view column, std::string reason) const;
    void FileFault(FaultList& faults, std::string_view column, std::string reason) const;
    void HeaderFault(FaultList& faults, std::string_view column, std::string reason) const;
};

using ChartSet = std::map<std::string, Chart, std::less<>>;

// Reads the twelve charts from `chartsDir`; a missing or malformed file is reported and left
// unloaded (every check skips charts that are not loaded).
ChartSet LoadCharts(const std::filesystem::path& chartsDir, FaultList& faults);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace datacheck
