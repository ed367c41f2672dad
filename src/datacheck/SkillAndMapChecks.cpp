/*
 * Checks the skill, spectator and map charts against rules that join several cells or two charts.
 * CheckSkillsAndMaps looks the charts up by name and hands each to one checker; the skill checker
 * also gets the price chart, because a skill's top level decides how many price rows must be
 * filled. The checkers share nothing but `faults`, so none depends on another having run.
 */
#include "datacheck/CellParse.h"
#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;

void CheckSkills(const Chart& skills, const Chart& prices, FaultList& faults) {
    // The position in this array is the row in the skill chart: row 0 is the fever, row 1 the
    // auto-click. Each is paired with the column of `prices` that holds its cost per level.
    struct Skill {
        std::string_view name, priceColumn;
    } rows[] = {{"fever", "Upgrade_BUFF1000_Fish"}, {"auto-click", "Upgrade_BUFF2000_Fish"}};
    for (size_t row = 0; row < 2; ++row) {
        const Skill& skill = rows[row];
        auto top = RequireAtLeast(skills, faults, row, "Item_Max_Level", 1, "a skill must be able to level up once");
        RequireAtLeast(skills, faults, row, "buff_Upgrade_Cool", 1, "a skill needs a cooldown");
        if (row == 0) {
            if (auto step = skills.Float(row, "buff_Upgrade_Gold_per"); step && *step <= 0)
                skills.Fault(faults, row, "buff_Upgrade_Gold_per", "each fever level must raise the multiplier");
        } else {
            RequireAtLeast(skills, faults, row, "buff_Upgrade_Buff_Time", 1,
                           "each auto-click level must lengthen the run");
        }
        if (!top || !prices.loaded || !prices.Has(skill.priceColumn)) continue;
        // Prices are indexed by level from 0, so top level 20 needs rows 0 to 20, 21 in all; with
        // exactly 20 rows, 20 >= 20 reports the column.
        if (static_cast<size_t>(*top) >= prices.Rows())
            prices.FileFault(faults, skill.priceColumn,
                             "has " + std::to_string(prices.Rows()) + " rows, but the " + std::string(skill.name) +
                                 " reaches level " + std::to_string(*top) + ", whose price is row " +
                                 std::to_string(*top));
        // The second bound keeps the loop on rows that exist, as a column that is too short has
        // been reported once above.
        for (size_t level = 0; level <= static_cast<size_t>(*top) && level < prices.Rows(); ++level) {
            if (prices.Text(level, skill.priceColumn) == "")
                prices.Fault(faults, level, skill.priceColumn,
                             "the " + std::string(skill.name) + " reaches level " + std::to_string(*top) +
                                 ", so every row up to it needs a fish price");
            else
                RequireAtLeast(prices, faults, level, skill.priceColumn, 1, "an upgrade must cost some fish");
        }
        // The end is exclusive, hence the + 1 that takes in the top level's own row.
        RequireRising(prices, faults, 0, static_cast<size_t>(*top) + 1, skill.priceColumn, Measure::Number,
                      "the skill's price");
    }
}

void CheckSpectators(const Chart& spectators, FaultList& faults) {
    for (size_t row = 0; row < 2; ++row)
        if (auto factor = spectators.Float(row, "Spectator_Gold_Per"); factor && *factor <= 0)
            spectators.Fault(faults, row, "Spectator_Gold_Per", "a spectator must pay some gold");
}

void CheckMaps(const Chart& maps, FaultList& faults) {
    // Price of the last map sold for gold. Fish maps in between leave it alone: gold 500, fish 30,
    // gold 400 compares 400 with 500 and reports the last one.
    std::optional<std::string> lastGold;
    for (size_t row = 0; row < kMaps && row < maps.Rows(); ++row) {
        std::string map = "map " + std::to_string(row + 1);
        if (maps.Text(row, "Stage_Name") == "") maps.Fault(faults, row, "Stage_Name", map + " has no name");
        if (maps.Text(row, "Stage_Explain") == "")
            maps.Fault(faults, row, "Stage_Explain", map + " has no description");
        RequireAtLeast(maps, faults, row, "Max_Spectator", 1, "a map needs room for spectators");
        RequireAtLeast(maps, faults, row, "Spectator_Touch_Counter", 1, "taps per extra spectator");
        RequireAtLeast(maps, faults, row, "Spectator_time_Counter", 1, "seconds between spectators");
        if (row == 0) continue;  // map 1 is always open: its price is never read
        auto currency = maps.Text(row, "Stage_Open_Buy_Type");
        auto price = maps.Amount(row, "Stage_Open_Buy_Price");
        if (currency && *currency != "Fish" && *currency != "Gold") {
            maps.Fault(faults, row, "Stage_Open_Buy_Type",
                       Quoted(*currency) + " must be \"Fish\" or \"Gold\": any other text silently means gold");
            // Leaving the row here means a price in an unknown currency is neither judged nor kept
            // as lastGold.
            continue;
        }
        if (!currency || !price) continue;
        // The price stays a digit string, so zero is tested as text and a gold price may exceed an
        // int; only fish prices must pass ParseInt.
        if (*price == "0")
            maps.Fault(faults, row, "Stage_Open_Buy_Price", map + " must cost something");
        else if (*currency == "Fish" && !ParseInt(*price))
            maps.Fault(faults, row, "Stage_Open_Buy_Price", "a fish price is read as an int: it is too large");
        if (*currency != "Gold") continue;
        if (lastGold && CompareAmounts(*price, *lastGold) < 0)
            maps.Fault(faults, row, "Stage_Open_Buy_Price",
                       "falls below the gold map before it: map prices must not fall");
        lastGold = price;
    }
}

}  // namespace

void CheckSkillsAndMaps(const ChartSet& charts, FaultList& faults) {
    CheckSkills(ChartNamed(charts, "Buff_Data"), ChartNamed(charts, "Upgrade_Data"), faults);
    CheckSpectators(ChartNamed(charts, "Spectator_Data"), faults);
    CheckMaps(ChartNamed(charts, "Stage_Data"), faults);
}

}  // namespace datacheck
