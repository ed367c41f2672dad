/*
 * Loads the game's data charts from the service, each into its own JSON member. GetChartList
 * fetches the file ids first; the numbered readers then ask for two charts at a time, and
 * ReduceCount starts the next pair once both have been counted off. A failed request is repeated
 * after a second without counting, so the loading sequence waits for it.
 */
#include "game/startup/ChartCell.h"
#include "game/startup/ChartList.h"
#include "game/startup/Server.h"

void Server::GetChartList() {
    backend->GetChartListAsync(Guarded([this](const Reply& reply) {
        if (!reply.IsSuccess()) {
            Invoke("GetChartList", 1.0f, [this] { GetChartList(); });
            return;
        }
        // The ids must be in place before the countdown moves: ReduceCount can call ReadChartData
        // at once, and an empty fileIds would make it pass over the charts as absent.
        chartlist::StoreFileIds(reply.Body(), fileIds);
        ReduceCount();
    }));
}

void Server::ReadChartData(int num) {
    // Position ties a chart's id to its member: num 4 loads fileIds[4] into gatchaData. Reordering
    // one list without the other would put data in the wrong member.
    nlohmann::json* const fields[] = {&catData,       &equipmentData, &levelData,  &dwellData,
                                      &gatchaData,    &dailyAttendanceData, &buffData,   &upgradeData,
                                      &spectatorData, &stageData,     &buskingItemData, &missionData};
    if (num < 0 || num >= static_cast<int>(fileIds.size())) {
        ReduceCount();  // no such chart: nothing to fetch, and the countdown must not wait for it
        return;
    }
    // The capture copies the pointer out of the local table, which may be gone by the time the
    // reply arrives.
    backend->GetChartContentsAsync(fileIds[num], Guarded([this, num, field = fields[num]](Reply& reply) {
        if (!reply.IsSuccess()) {
            // The number in the name keeps the retries of a pair apart, as ReadChartData0 and
            // ReadChartData1.
            Invoke("ReadChartData" + std::to_string(num), 1.0f, [this, num] { ReadChartData(num); });
            return;
        }
        *field = reply.TakeBody();
        // Counted only after the member is filled, because the next stage can start from inside
        // this call.
        ReduceCount();
    }));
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

// Charts are large: the driver's state shows how many rows each one holds.
void Server::RegisterCharts(engine::Registry::Entry& entry) {
    entry.Computed("catData", [this] { return chart::RowCount(catData); });
    entry.Computed("equipmentData", [this] { return chart::RowCount(equipmentData); });
    entry.Computed("levelData", [this] { return chart::RowCount(levelData); });
    entry.Computed("dwellData", [this] { return chart::RowCount(dwellData); });
    entry.Computed("gatchaData", [this] { return chart::RowCount(gatchaData); });
    entry.Computed("dailyAttendanceData", [this] { return chart::RowCount(dailyAttendanceData); });
    entry.Computed("buffData", [this] { return chart::RowCount(buffData); });
    entry.Computed("upgradeData", [this] { return chart::RowCount(upgradeData); });
    entry.Computed("spectatorData", [this] { return chart::RowCount(spectatorData); });
    entry.Computed("stageData", [this] { return chart::RowCount(stageData); });
    entry.Computed("buskingItemData", [this] { return chart::RowCount(buskingItemData); });
    entry.Computed("missionData", [this] { return chart::RowCount(missionData); });
    entry.Op("GetChartList", [this] { GetChartList(); });
    // The overload that takes a number is the one exposed; running it also takes one off the
    // loading countdown.
    entry.Op("ReadChartData", [this](int num) { ReadChartData(num); });
    entry.Op("ReadChartData2", [this] { ReadChartData2(); });
    entry.Op("ReadChartData3", [this] { ReadChartData3(); });
    entry.Op("ReadChartData4", [this] { ReadChartData4(); });
    entry.Op("ReadChartData5", [this] { ReadChartData5(); });
    entry.Op("ReadChartData6", [this] { ReadChartData6(); });
}
