#include "support/ShippedCharts.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "backend/ChartCsv.h"
#include "game/startup/Server.h"

nlohmann::json ShippedChart(const std::string& name) {
    std::ifstream in(std::string(PAWSTREET_SOURCE_DATA_DIR) + "/charts/" + name + ".csv", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    backend::ChartTable table;
    backend::ChartCsvError error;
    if (!backend::ParseChartCsv(text.str(), table, error)) {
        ADD_FAILURE() << name << ":" << error.line << ": " << error.reason;
        return {};
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& cells : table.rows) {
        nlohmann::json row = nlohmann::json::object();
        for (size_t c = 0; c < table.columns.size(); ++c) row[table.columns[c]] = {{"S", cells[c]}};
        rows.push_back(std::move(row));
    }
    return {{"rows", std::move(rows)}};
}

void LoadShippedCharts(Server& server) {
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
