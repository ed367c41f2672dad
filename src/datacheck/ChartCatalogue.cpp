/*
 * Holds the table of charts the game needs, with their columns, cell types and least row counts,
 * and checks loaded charts against it. LoadCharts uses the same table to decide which files to
 * read, so a new entry here is both loaded and checked. CheckCatalogue must run on a set that
 * LoadCharts filled. It passes each typed cell to the matching parser in CellParse and reports
 * what does not parse.
 */
#include "datacheck/ChartCatalogue.h"

#include <set>
#include <string>

#include "datacheck/CellParse.h"

namespace datacheck {

// Built once, on the first call; callers share the same constant list.
const std::vector<ChartEntry>& ChartCatalogue() {
    using T = CellType;
    // Each entry gives the chart's name, its required columns, the least number of rows and the
    // words that explain that number in a fault. The count is the highest index read plus one:
    // Level_Data's last block sits at row 39, so it needs 40 rows, and prices after 0 to 200 boxes
    // need 201. A `true` after a column's type lets its cells be empty.
    static const std::vector<ChartEntry> catalogue = {
        {"Cat_Data", {{"Cat_Max_Level", T::Int}, {"Cat_type", T::Text}}, 100, "cat numbers 0-99"},
        {"Equipment_Data", {{"Accessory_Max_Level", T::Int}, {"Costume_Max_Level", T::Int}}, 64,
         "item numbers 0-63: costumes 0-51, accessories 0-63"},
        // Level_Gold is summed as float for costumes and as unsigned for cats; the level
        // check holds the cat blocks to whole numbers.
        {"Level_Data", {{"Level_EXP", T::Int}, {"Level_Gold", T::Float}, {"Level_Gold_Per", T::Float}}, 40,
         "level blocks at rows 0, 11, 17, 28 and 39"},
        {"Dwell_Data", {{"Dwell_Give_Count", T::Int}, {"Dwell_Sec_Time", T::Int}}, 2,
         "a play-time level to pay and the last one, which is never paid"},
        {"Gatcha_Data", {{"Gatcha_Same_EXP", T::Int}, {"Gatcha_Max_Gift_Count", T::Int}}, 4,
         "box kinds 0 normal cat, 1 premium cat, 2 costume, 3 accessory"},
        {"DailyAttendance_Data", {{"DailyAttendance_Give_Count", T::Int}}, 7, "attendance days 1-7"},
        {"Buff_Data",
         {{"Item_Max_Level", T::Int}, {"buff_Upgrade_Cool", T::Int}, {"buff_Upgrade_Gold_per", T::Float},
          {"buff_Upgrade_Buff_Time", T::Int}},
         2, "skills 0 fever, 1 auto-click"},
        {"Upgrade_Data",
         {{"Upgrade_BUFF1000_Fish", T::Int, true}, {"Upgrade_BUFF2000_Fish", T::Int, true},
          {"Upgrade_GatchaGoldUp", T::Amount}},
         201, "normal-box prices after 0-200 boxes opened"},
        {"Spectator_Data", {{"Spectator_Gold_Per", T::Float}}, 2, "spectator kinds 0 normal, 1 silver"},
        {"Stage_Data",
         {{"Stage_Name", T::Text}, {"Stage_Explain", T::Text}, {"Stage_Open_Buy_Price", T::Amount},
          {"Stage_Open_Buy_Type", T::Text}, {"Max_Spectator", T::Int}, {"Spectator_Touch_Counter", T::Int},
          {"Spectator_time_Counter", T::Int}},
         10, "maps 1-10"},
        {"Busking_Item_Data",
         {{"Item_Name", T::Text}, {"Item_Grade", T::Text}, {"Item_Max_Level", T::Int}, {"Item_Open_Stage", T::Int},
          {"Item_Upgrade_Click_Gold", T::Int}, {"Item_Upgrade_Sec_Gold", T::Int},
          {"Item_Upgrade_Spectator_Gold", T::Int}, {"Item_Upgrade_Gold", T::Int}},
         93, "31 microphones, 31 stages and 31 donation boxes"},
        {"Mission_Data",
         {{"Mission_Count", T::Int}, {"Mission_Give_Count", T::Int}, {"Mission_Give_Type", T::Text},
          {"Mission_Type02", T::Int}},
         112, "missions 0-105 and daily missions 106-111"},
    };
    return catalogue;
}

namespace {
// Only asks whether the text parses; the value is dropped, and rule checks parse the cell again
// through Chart. Text accepts anything, even an empty cell.
bool Parses(CellType type, std::string_view text) {
    switch (type) {
        case CellType::Int: return ParseInt(text).has_value();
        case CellType::Float: return ParseFloat(text).has_value();
        case CellType::Amount: return ParseAmount(text).has_value();
        case CellType::Text: return true;
    }
    return false;
}

// The wording completes the "is not" message in CheckCatalogue, so each name has to read on from
// there.
const char* TypeName(CellType type) {
    switch (type) {
        case CellType::Int: return "a whole number (int)";
        case CellType::Float: return "a number (float)";
        case CellType::Amount: return "a gold amount (decimal digits, commas allowed)";
        case CellType::Text: return "text";
    }
    return "";
}
}  // namespace

void CheckCatalogue(const ChartSet& charts, FaultList& faults) {
    for (const auto& entry : ChartCatalogue()) {
        // Dereferenced without a check: the set must hold an entry for each catalogue name, loaded
        // or not.
        const Chart& chart = charts.find(entry.name)->second;
        // LoadCharts has already reported why this chart is not loaded.
        if (!chart.loaded) continue;
        // The views point at the names in chart.table.columns, which stay unchanged during the
        // loop. Every repeat of a name after its first is reported.
        std::set<std::string_view> seen;
        for (const auto& column : chart.table.columns)
            if (!seen.insert(column).second)
                chart.HeaderFault(faults, column, "column appears twice: the service would serve only one");
        for (const auto& column : entry.columns)
            if (!chart.Has(column.name)) chart.HeaderFault(faults, column.name, "column missing");
        // A Cat_Data chart of 95 rows is reported as "has 95 rows; the game reads at least 100
        // (cat numbers 0-99)". The cells it does have are still checked below.
        if (chart.Rows() < entry.minRows)
            chart.FileFault(faults, "-",
                            "has " + std::to_string(chart.Rows()) + " rows; the game reads at least " +
                                std::to_string(entry.minRows) + " (" + std::string(entry.rowsReason) + ")");
        for (const auto& column : entry.columns) {
            if (column.type == CellType::Text) continue;
            for (size_t row = 0; row < chart.Rows(); ++row) {
                auto text = chart.Text(row, column.name);
                // A missing column gives no text and is passed over, as it was reported once
                // against the header. An empty cell passes only where the catalogue allows it,
                // because the parsers refuse empty text. "1,5" in a float column stops at the
                // comma and is reported.
                if (!text || (text->empty() && column.emptyAllowed) || Parses(column.type, *text)) continue;
                chart.Fault(faults, row, column.name,
                            "\"" + std::string(*text) + "\" is not " + TypeName(column.type));
            }
        }
    }
}

}  // namespace datacheck
