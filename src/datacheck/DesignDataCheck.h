#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "datacheck/DataFault.h"

namespace datacheck {

// Checks the design data under `dataDir` (its charts/ and text/ folders) against every shape
// the game relies on: each chart's columns and cell types, rows for every index the game
// reads, references between charts, and the curves that must rise. Reads files only; the
// faults come back sorted by file and line, empty when the data is sound.
std::vector<DataFault> CheckDesignData(const std::filesystem::path& dataDir);

// The chart part of the same check, for a folder holding only the twelve chart files (the
// backend service runs it before importing). Faults still name files as "charts/<Name>.csv".
std::vector<DataFault> CheckCharts(const std::filesystem::path& chartsDir);

// CheckCharts as the service's chart import takes a validator (backend::ChartValidator): one
// "file:row:column: reason" line per fault.
std::vector<std::string> ChartFaultLines(const std::filesystem::path& chartsDir);

// The text-table part of the check (AccData, CatData, CostumeData, forbiddenNickname under
// `textDir`), one line per fault: the game refuses to start on the tables the check refuses.
std::vector<std::string> TextTableFaultLines(const std::filesystem::path& textDir);

}  // namespace datacheck
