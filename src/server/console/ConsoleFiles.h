#pragma once
#include "backend/ChartImport.h"
#include "backend/Service.h"

#include <filesystem>
#include <string>
#include <vector>

namespace server {

// What operators change is kept in the server's own files as well as in the running service, so
// the next start serves the same: the published version and the coupons in the set-up folder,
// the charts in the charts folder. Every file is replaced whole (written aside, then renamed).
class ConsoleFiles {
public:
    ConsoleFiles(backend::Service& service, backend::ChartValidator validator, std::filesystem::path configDir,
                 std::filesystem::path chartsDir);

    // Empty on success; otherwise why nothing changed.
    std::string PublishVersion(const std::string& version, bool required);
    std::string AddCoupon(const std::string& code, const std::string& uuid);
    std::string RemoveCoupon(const std::string& code);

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
    std::filesystem::path configDir_;
    std::filesystem::path chartsDir_;
};

}  // namespace server
