#pragma once
#include "backend/Store.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace backend {

// Checks a charts folder before it is imported; every line it returns is a fault that stops the
// import (the design-data checker plugs in here).
using ChartValidator = std::function<std::vector<std::string>(const std::filesystem::path& chartsDir)>;

struct ChartFolder {
    std::vector<ChartFile> charts;     // one per <Name>.csv, named by the file stem
    std::vector<std::string> faults;   // "Cat_Data.csv line 3: ..." ; empty when all parsed
};

// Reads every *.csv of `folder`: the header names the columns and every cell becomes an "S"
// value, so the contents are {"rows":[{column:{"S":text},...},...]} in file order.
ChartFolder ReadChartFolder(const std::filesystem::path& folder);

// A digest of the *.csv files of `folder`, names and bytes: equal digests, the same charts.
// Empty when the folder cannot be read.
std::string ChartFolderDigest(const std::filesystem::path& folder);

}  // namespace backend
