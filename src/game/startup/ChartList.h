#pragma once
#include <array>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The twelve design-data charts by chart number, and how the service's chart list names them.
namespace chartlist {

inline constexpr std::array<std::string_view, 12> kChartNames = {
    "Cat_Data",  "Equipment_Data", "Level_Data",     "Dwell_Data", "Gatcha_Data",       "DailyAttendance_Data",
    "Buff_Data", "Upgrade_Data",   "Spectator_Data", "Stage_Data", "Busking_Item_Data", "Mission_Data"};

// Takes each known chart's file id from a chart-list reply body ({"rows":[{"chartName":{"S"},
// "selectedChartFileId":{"N"}}]}) into its slot. Charts the game does not know are skipped; a name
// listed twice keeps its last id; a chart the list lacks keeps its slot as it was.
void StoreFileIds(const nlohmann::json& body, std::array<std::string, 12>& fileIds);

}  // namespace chartlist
