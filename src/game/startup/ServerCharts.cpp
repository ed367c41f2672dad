#include "game/startup/ChartList.h"
#include "game/startup/Server.h"

namespace {

// Charts are large: the driver's state shows how many rows each one holds.
std::size_t ChartRowCount(const nlohmann::json& chart) {
    const auto rows = chart.find("rows");
    return rows != chart.end() && rows->is_array() ? rows->size() : 0;
}

}  // namespace

void Server::GetChartList() {
    backend->GetChartListAsync([this](const Reply& reply) {
        if (!reply.IsSuccess()) {
            Invoke("GetChartList", 1.0f, [this] { GetChartList(); });
            return;
        }
        chartlist::StoreFileIds(reply.Body(), fileIds);
        ReduceCount();
    });
}

void Server::ReadChartData(int num) {
    nlohmann::json* const fields[] = {&catData,       &equipmentData, &levelData,  &dwellData,
                                      &gatchaData,    &dailyAttendanceData, &buffData,   &upgradeData,
                                      &spectatorData, &stageData,     &buskingItemData, &missionData};
    if (num < 0 || num >= static_cast<int>(fileIds.size())) {
        ReduceCount();  // no such chart: nothing to fetch, and the countdown must not wait for it
        return;
    }
    backend->GetChartContentsAsync(fileIds[num], [this, num, field = fields[num]](const Reply& reply) {
        if (!reply.IsSuccess()) {
            Invoke("ReadChartData" + std::to_string(num), 1.0f, [this, num] { ReadChartData(num); });
            return;
        }
        *field = reply.Body();
        ReduceCount();
    });
}

void Server::ReadChartData() {
    ReadChartData(0);
    ReadChartData(1);
}
void Server::ReadChartData2() {
    ReadChartData(2);
    ReadChartData(3);
}
void Server::ReadChartData3() {
    ReadChartData(4);
    ReadChartData(5);
}
void Server::ReadChartData4() {
    ReadChartData(6);
    ReadChartData(7);
}
void Server::ReadChartData5() {
    ReadChartData(8);
    ReadChartData(9);
}
void Server::ReadChartData6() {
    ReadChartData(10);
    ReadChartData(11);
}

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
