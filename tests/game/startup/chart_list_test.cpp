/*
 * Checks how a chart list reply is sorted into a fixed array of twelve file ids, where a chart's
 * position in kChartNames is its slot. Both tests build the reply by hand, each value wrapped in
 * its type key, and read the slots back.
 */
#include "game/startup/ChartList.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json Listed(const std::string& name, const std::string& id) {
    return {{"chartName", {{"S", name}}}, {"selectedChartFileId", {{"N", id}}}};
}

TEST(ChartList, FillsEveryKnownSlotSkipsOthersAndKeepsTheLastIdOfADuplicate) {
    nlohmann::json rows = nlohmann::json::array();
    rows.push_back(Listed("Event_Data", "900"));  // not one of ours
    for (std::size_t n = 0; n < chartlist::kChartNames.size(); ++n)
        rows.push_back(Listed(std::string(chartlist::kChartNames[n]), std::to_string(100 + n)));
    rows.push_back(Listed("Old_Cat_Data", "901"));
    rows.push_back(Listed("Mission_Data", "777"));  // listed twice: the later one counts
    std::array<std::string, 12> fileIds;
    chartlist::StoreFileIds({{"rows", rows}}, fileIds);
    // Slot n was listed with id 100 + n, so slot 3 must hold "103". The last slot is checked apart
    // because its first id, "111", gives way to "777".
    for (std::size_t n = 0; n + 1 < fileIds.size(); ++n) EXPECT_EQ(fileIds[n], std::to_string(100 + n)) << n;
    EXPECT_EQ(fileIds[11], "777");
}

TEST(ChartList, AChartTheListLacksKeepsItsSlotEmpty) {
    std::array<std::string, 12> fileIds;
    chartlist::StoreFileIds({{"rows", {Listed("Level_Data", "5")}}}, fileIds);
    EXPECT_EQ(fileIds[2], "5");
    EXPECT_EQ(fileIds[0], "");
    chartlist::StoreFileIds(nlohmann::json::object(), fileIds);  // no rows at all: nothing changes
    EXPECT_EQ(fileIds[2], "5");
}

}  // namespace
