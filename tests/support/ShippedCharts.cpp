/*
 * Reads the shipped chart folder on first use and serves charts from that copy by name.
 * LoadShippedCharts fills a Server's chart fields through the same lookup. A reading fault or an
 * unknown name aborts the process, so callers need not check for an empty result.
 */
#include "support/ShippedCharts.h"

#include <cstdlib>
#include <iostream>

#include "backend/ChartImport.h"
#include "game/startup/Server.h"

nlohmann::json ShippedChart(const std::string& name) {
    // Read once: the charts are what the service would import at start-up, in its notation.
    static const backend::ChartFolder shipped =
        backend::ReadChartFolder(std::string(PAWSTREET_SOURCE_DATA_DIR) + "/charts");
    // One fault in any chart stops every lookup, even of a chart that did read; only the first
    // fault is printed.
    if (!shipped.faults.empty()) {
        std::cerr << "the shipped charts do not read: " << shipped.faults.front() << "\n";
        std::abort();
    }
    // Parsed anew on each call, so the caller gets its own document and may change it without
    // affecting later lookups.
    for (const backend::ChartFile& chart : shipped.charts)
        if (chart.name == name) return nlohmann::json::parse(chart.contents);
    std::cerr << "no shipped chart " << name << "\n";
    std::abort();
}

void LoadShippedCharts(Server& server) {
    // Each field is replaced whole, so changes a test makes to a chart must come after this call.
    server.catData = ShippedChart("Cat_Data");
    server.equipmentData = ShippedChart("Equipment_Data");
    server.levelData = ShippedChart("Level_Data");
    server.dwellData = ShippedChart("Dwell_Data");
    server.gatchaData = ShippedChart("Gatcha_Data");
    server.dailyAttendanceData = ShippedChart("DailyAttendance_Data");
    server.buffData = ShippedChart("Buff_Data");
    server.upgradeData = ShippedChart("Upgrade_Data");
    server.spectatorData = ShippedChart("Spectator_Data");
    server.stageData = ShippedChart("Stage_Data");
    server.buskingItemData = ShippedChart("Busking_Item_Data");
    server.missionData = ShippedChart("Mission_Data");
}
