/*
 * Runs the chart and text checks and returns their faults as records or as printable lines. Each
 * public function fills a FaultList of its own and empties it through Take. CheckCharts and
 * CheckDesignData share CheckChartsInto, so a charts folder is held to the same rules either way.
 */
#include "datacheck/DesignDataCheck.h"

#include "datacheck/ChartCatalogue.h"
#include "datacheck/RuleChecks.h"
#include "datacheck/TextChecks.h"

namespace datacheck {

namespace {
// Loading must come first, as the later checks all read this one ChartSet. They run even after a
// load fault, so one pass reports as much as it can.
void CheckChartsInto(const std::filesystem::path& chartsDir, FaultList& faults) {
    ChartSet charts = LoadCharts(chartsDir, faults);
    CheckCatalogue(charts, faults);
    CheckCollection(charts, faults);
    CheckTools(charts, faults);
    CheckSkillsAndMaps(charts, faults);
    CheckRewards(charts, faults);
    CheckMissions(charts, faults);
}
}  // namespace

std::vector<DataFault> CheckCharts(const std::filesystem::path& chartsDir) {
    FaultList faults;
    CheckChartsInto(chartsDir, faults);
    return faults.Take();
}

std::vector<std::string> ChartFaultLines(const std::filesystem::path& chartsDir) {
    std::vector<std::string> lines;
    for (const auto& fault : CheckCharts(chartsDir)) lines.push_back(fault.ToString());
    return lines;
}

std::vector<std::string> TextTableFaultLines(const std::filesystem::path& textDir) {
    FaultList faults;
    CheckTextTables(textDir, faults);
    std::vector<std::string> lines;
    for (const auto& fault : faults.Take()) lines.push_back(fault.ToString());
    return lines;
}

std::vector<DataFault> CheckDesignData(const std::filesystem::path& dataDir) {
    FaultList faults;
    CheckChartsInto(dataDir / "charts", faults);
    CheckTextTables(dataDir / "text", faults);
    return faults.Take();
}

}  // namespace datacheck
