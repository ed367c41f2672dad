#include "game/startup/Server.h"

namespace {

// Charts are large: the driver's state shows how many rows each one holds.
std::size_t ChartRowCount(const nlohmann::json& chart) {
    const auto rows = chart.find("rows");
    return rows != chart.end() && rows->is_array() ? rows->size() : 0;
}

}  // namespace

void Server::GetChartList() {}
void Server::ReadChartData(int /*num*/) {}
void Server::ReadChartData() {}
void Server::ReadChartData2() {}
void Server::ReadChartData3() {}
void Server::ReadChartData4() {}
void Server::ReadChartData5() {}
void Server::ReadChartData6() {}

void Server::RegisterCharts(engine::Registry::Entry& entry) {
    entry.Computed("catData", [this] { return ChartRowCount(catData); });
    entry.Computed("equipmentData", [this] { return ChartRowCount(equipmentData); });
    entry.Computed("levelData", [this] { return ChartRowCount(levelData); });
    entry.Computed("dwellData", [this] { return ChartRowCount(dwellData); });
    entry.Computed("gatchaData", [this] { return ChartRowCount(gatchaData); });
    entry.Computed("dailyAttendanceData", [this] { return ChartRowCount(dailyAttendanceData); });
    entry.Computed("buffData", [this] { return ChartRowCount(buffData); });
    entry.Computed("upgradeData", [this] { return ChartRowCount(upgradeData); });
    entry.Computed("spectatorData", [this] { return ChartRowCount(spectatorData); });
    entry.Computed("stageData", [this] { return ChartRowCount(stageData); });
    entry.Computed("buskingItemData", [this] { return ChartRowCount(buskingItemData); });
    entry.Computed("missionData", [this] { return ChartRowCount(missionData); });
    entry.Op("GetChartList", [this] { GetChartList(); });
    entry.Op("ReadChartData", [this](int num) { ReadChartData(num); });
    entry.Op("ReadChartData2", [this] { ReadChartData2(); });
    entry.Op("ReadChartData3", [this] { ReadChartData3(); });
    entry.Op("ReadChartData4", [this] { ReadChartData4(); });
    entry.Op("ReadChartData5", [this] { ReadChartData5(); });
    entry.Op("ReadChartData6", [this] { ReadChartData6(); });
}
