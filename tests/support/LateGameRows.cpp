/*
 * Builds the save rows of four tables, taking the top levels from the shipped charts and the
 * remaining values from constants here. The helpers make level lists, number lists and keyed
 * records, and LateGameRows puts them together into one object keyed by table name. Lists and maps
 * that describe the same possessions come from the same counts, so they agree with each other.
 */
#include "support/LateGameRows.h"

#include <string>
#include <vector>

#include "support/ShippedCharts.h"

namespace {

using nlohmann::json;

constexpr int kToolsPerKind = 31;  // mikes, stages and donation boxes: 31 rows each in the chart
constexpr int kLastCat = 98;
// Skipped in the run from 0 to kLastCat, which leaves 98 cats out of 99 numbers.
constexpr int kCatNotFromBoxes = 57;
constexpr int kCostumes = 52;
constexpr int kAccessories = 64;

// A chart cell holds its number as text under "S", so {"S":"30"} gives 30. The row and column must
// exist, and text that is not a number makes stoi throw.
int ChartInt(const json& chart, int row, const char* column) {
    return std::stoi(chart["rows"][static_cast<size_t>(row)][column]["S"].get<std::string>());
}

// The kinds follow one another in the chart: kind 0 takes rows 0 to 30, kind 1 rows 31 to 61 and
// kind 2 rows 62 to 92.
std::vector<int> TopLevels(const json& tools, int kind) {
    std::vector<int> levels;
    for (int i = 0; i < kToolsPerKind; ++i) levels.push_back(ChartInt(tools, kind * kToolsPerKind + i, "Item_Max_Level"));
    return levels;
}

// Keys are the prefix and a number from zero, so "a" with 64 gives a0 to a63, matching what
// Numbers(64) lists.
json OwnedAndLevelled(const char* prefix, int count) {
    json records = json::object();
    for (int n = 0; n < count; ++n) records[prefix + std::to_string(n)] = {{"count", 3}, {"level", 5}, {"progress", 2}};
    return records;
}

std::vector<int> Numbers(int count) {
    std::vector<int> numbers;
    for (int n = 0; n < count; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace

json LateGameRows() {
    const json tools = ShippedChart("Busking_Item_Data");
    const json buffs = ShippedChart("Buff_Data");
    std::vector<int> cats;
    json catMap = json::object();
    // The list and the map are filled in the same pass, so each owned cat has a level record: cat
    // 12 is stored under "c12".
    for (int cat = 0; cat <= kLastCat; ++cat) {
        if (cat == kCatNotFromBoxes) continue;
        cats.push_back(cat);
        catMap["c" + std::to_string(cat)] = {{"level", 10}, {"progress", 4}};
    }
    // Hand-picked values have to stay within the generated ones: layouts name only owned numbers,
    // and a current tool of 30 is the last index of a 31-entry level list. The skill levels come
    // from buff row 1 for auto-click and row 0 for fever. CAT_COUNT is taken from the list, 98
    // here, and the normal box count of 812 appears in two tables.
    return {
        {"item",
         {{"fish", 48'210},
          {"goldStorageArray", {8'812, 3'021, 9'999, 4'410, 17, 2}},
          {"catLayout", {12, 25, 31, 44, 60, 98}},
          {"holdingCat", cats},
          {"catMap", catMap},
          {"jelly", 3'400},
          {"silk", 920},
          {"premiuBoxTicketCount", 4}}},
        {"upgrade",
         {{"map_Level", 10},
          {"currentMap", 10},
          {"mike_Level", TopLevels(tools, 0)},
          {"stage_Level", TopLevels(tools, 1)},
          {"donationBox_Level", TopLevels(tools, 2)},
          {"autoClickLevel", ChartInt(buffs, 1, "Item_Max_Level")},
          {"feverLevel", ChartInt(buffs, 0, "Item_Max_Level")},
          {"normalBoxOpenCount", 812},
          {"currentTool", {{"currentMic", 30}, {"currentStage", 30}, {"currentDonationBox", 30}}}}},
        {"equipment",
         {{"holdingAccessory", Numbers(kAccessories)},
          {"accessoryMap", OwnedAndLevelled("a", kAccessories)},
          {"holdingCostume", Numbers(kCostumes)},
          {"costumeMap", OwnedAndLevelled("c", kCostumes)},
          {"accessoryLayout", {3, 8, 15, 22, 40, 51, 63}},
          {"costumeLayout", {1, 6, 9, 20, 33, 45, 51}}}},
        {"ranking", {{"CAT_COUNT", static_cast<int>(cats.size())}, {"NormalBoxOpenCount", 812},
                     {"premiumBoxOpenCount", 240}, {"CONNECTION_MIN", 52'000}}},
    };
}
