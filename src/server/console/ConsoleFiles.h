#pragma once
#include "backend/ChartImport.h"
#include "backend/Service.h"

#include <filesystem>
#include <string>
#include <vector>

namespace server {

// The charts operators upload are kept in the charts folder as well as in the running service,
// so the next start serves the same. Every file is replaced whole (written aside, then renamed).
class ConsoleFiles {
public:
    ConsoleFiles(backend::Service& service, backend::ChartValidator validator, std::filesystem::path chartsDir);

    // Replaces (or adds) the chart `name` with `csv`, checked together with the other charts
    // exactly as an import at start is. Any fault: nothing changes, the faults come back (each
    // naming file, row and column). The games read the new chart at their next start.
    std::vector<std::string> UploadChart(const std::string& name, const std::string& csv);

    std::vector<std::string> ChartNames() const;  // the *.csv stems of the charts folder
    // The chart's CSV as authored; false when there is no such chart.
    bool ReadChart(const std::string& name, std::string& csv) const;

    static bool IsChartName(const std::string& name);

private:
    backend::Service& service_;
    backend::ChartValidator validator_;
    std::filesystem::path chartsDir_;
};

}  // namespace server
