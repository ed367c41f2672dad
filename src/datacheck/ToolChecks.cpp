/*
 * Checks the busking items and the gold columns of the price chart together. The item chart is
 * read as three consecutive blocks of kToolsPerKind rows, one per kind, with the microphones
 * first. CheckTools fetches both charts once and runs four checks: the items themselves, the price
 * curves as far as the items' top levels reach, the tutorial's needs, and the normal-box price.
 * The checks pass nothing to each other; CheckGradePrices gathers the top levels again from the
 * item chart.
 */
#include <cstdint>
#include <limits>
#include <map>

#include "datacheck/CellParse.h"
#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;

std::string PriceColumn(std::string_view grade) { return "Upgrade_" + std::string(grade) + "_Gold"; }

std::string Tool(int kind, int item) { return std::string(kToolKinds[kind]) + " " + std::to_string(item); }

void CheckOpenStage(const Chart& items, FaultList& faults, int kind, int item) {
    // With 31 tools per kind, kind 1 item 4 is row 1 * 31 + 4 = 35.
    size_t row = static_cast<size_t>(kind * kToolsPerKind + item);
    auto text = items.Text(row, "Item_Open_Stage");
    auto map = items.Int(row, "Item_Open_Stage");
    if (!text || !map) return;
    // A cell can parse and still be spelled differently from the plain number, so the parsed value
    // is written back and compared with the cell's own text.
    if (std::to_string(*map) != *text)
        items.Fault(faults, row, "Item_Open_Stage",
                    Quoted(*text) + " must be written as a plain number (" + Quoted(std::to_string(*map)) +
                        "): the map popup compares it as text with the map number");
    if (*map < 1 || *map > kMaps) {
        items.Fault(faults, row, "Item_Open_Stage", "must be a map number from 1 to 10");
        // Stops here so that an impossible map number does not also raise the order and microphone
        // faults below.
        return;
    }
    if (item == 0 && *map != 1)
        items.Fault(faults, row, "Item_Open_Stage",
                    "the first " + std::string(kToolKinds[kind]) + " must open on map 1: a new player owns it");
    // Item 0 is not compared: the row before it belongs to another kind, or does not exist for
    // kind 0.
    auto above = item > 0 ? items.Int(row - 1, "Item_Open_Stage") : std::nullopt;
    if (above && *map < *above)
        items.Fault(faults, row, "Item_Open_Stage",
                    Tool(kind, item) + " opens on map " + std::to_string(*map) + ", before the one above it (map " +
                        std::to_string(*above) + "): each block opens in map order");
    // Microphones fill the chart from row 0, so the item number is itself the row of the
    // microphone with the same number. Kind 0 would be compared with itself and is left out.
    auto microphone = kind > 0 ? items.Int(static_cast<size_t>(item), "Item_Open_Stage") : std::nullopt;
    if (microphone && *microphone != *map)
        items.Fault(faults, row, "Item_Open_Stage",
                    Tool(kind, item) + " opens on map " + std::to_string(*map) + " but microphone " +
                        std::to_string(item) + " on map " + std::to_string(*microphone) +
                        ": the map popup previews the three tools of the same number");
}

void CheckItems(const Chart& items, const Chart& prices, FaultList& faults) {
    if (!items.loaded) return;
    if (items.Rows() > 3 * kToolsPerKind)  // too few rows: the catalogue check reports them
        items.FileFault(faults, "-",
                        "has " + std::to_string(items.Rows()) +
                            " rows; it must have exactly 93: the game splits it into three blocks of rows / 3 and "
                            "the income rules read stages from row 31 and donation boxes from row 62");
    for (int kind = 0; kind < 3; ++kind) {
        std::string_view income = kToolIncomeColumns[kind];
        // 64 bits wide, so that a sum past the 32-bit limit can be measured and printed.
        int64_t topIncome = 0;
        size_t first = static_cast<size_t>(kind * kToolsPerKind), end = first + kToolsPerKind;
        for (int item = 0; item < kToolsPerKind; ++item) {
            size_t row = first + static_cast<size_t>(item);
            if (row >= items.Rows()) break;
            if (items.Text(row, "Item_Name") == "")
                items.Fault(faults, row, "Item_Name", Tool(kind, item) + " has no name (the tool list shows it)");
            auto grade = items.Text(row, "Item_Grade");
            // An empty grade gets its own message instead of a missing-column one, and the column
            // lookup needs a loaded price chart.
            if (grade && grade->empty())
                items.Fault(faults, row, "Item_Grade", Tool(kind, item) + " has no grade: it picks the price column");
            else if (grade && prices.loaded && !prices.Has(PriceColumn(*grade)))
                items.Fault(faults, row, "Item_Grade",
                            "grade " + Quoted(*grade) + " has no price column " + PriceColumn(*grade) + " in " +
                                prices.file);
            auto top = RequireAtLeast(items, faults, row, "Item_Max_Level", 1, "a tool must be able to reach level 1");
            CheckOpenStage(items, faults, kind, item);
            auto base = RequireAtLeast(items, faults, row, income, 0, "income must not be negative");
            auto step = RequireAtLeast(items, faults, row, "Item_Upgrade_Gold", 1, "each level must add income");
            // Income at the top level is base + top * step: base 10, 20 levels and step 5 give
            // 110. Widening `top` first makes the product 64-bit. A tool with an unparsed cell
            // adds nothing to the sum.
            if (top && base && step) topIncome += *base + int64_t{*top} * *step;
        }
        RequireRising(items, faults, first, end, income, Measure::Number, "the tools' base income");
        RequireRising(items, faults, first, end, "Item_Upgrade_Gold", Measure::Number, "the tools' income per level");
        if (topIncome > std::numeric_limits<int32_t>::max())
            items.Fault(faults, end - 1, income,
                        "the " + std::string(kToolKindsPlural[kind]) + "' income at their highest levels sums to " +
                            std::to_string(topIncome) + ", beyond the 32-bit integer the game sums it in");
    }
    // Map 1 is left out because CheckOpenStage already requires the first tool of each kind to
    // open there. The search stops at the lowest microphone number for the map; with 31 tools, 28
    // is the last one that has two after it (28 + 2 = 30).
    for (int map = 2; map <= kMaps; ++map) {
        int firstItem = -1;
        for (int item = 0; item < kToolsPerKind && firstItem < 0; ++item)
            if (items.Int(static_cast<size_t>(item), "Item_Open_Stage") == map) firstItem = item;
        if (firstItem < 0)
            items.FileFault(faults, "Item_Open_Stage",
                            "no microphone opens on map " + std::to_string(map) +
                                ": its map popup would preview map 1's tools");
        else if (firstItem + 2 >= kToolsPerKind)
            items.Fault(faults, static_cast<size_t>(firstItem), "Item_Open_Stage",
                        "the map popup previews the first tool of map " + std::to_string(map) +
                            " and the two after it, but the block ends first");
    }
}

void CheckGradePrices(const Chart& items, const Chart& prices, FaultList& faults) {
    if (!items.loaded || !prices.loaded) return;
    std::map<std::string, int> topLevel;  // grade -> highest level of its items
    for (size_t row = 0; row < items.Rows(); ++row) {
        auto grade = items.Text(row, "Item_Grade");
        auto top = items.Int(row, "Item_Max_Level");
        // operator[] starts a new grade at 0, so a negative top level counts as 0 and the grade is
        // still marked as used.
        if (grade && !grade->empty() && top) topLevel[std::string(*grade)] = std::max(topLevel[std::string(*grade)], *top);
    }
    for (const auto& column : prices.table.columns) {
        // 13 is the length of "Upgrade_" (8) plus "_Gold" (5), so a longer name has at least one
        // character between them. "Upgrade_F_Gold" has 14, and substr(8, 1) gives "F".
        if (column.size() <= 13 || !column.starts_with("Upgrade_") || !column.ends_with("_Gold")) continue;
        std::string grade = column.substr(8, column.size() - 13);
        auto used = topLevel.find(grade);
        // -1 stands for a grade that no item has: then no row counts as read, filled cells must
        // still be gold amounts, and the range given to RequireRising is empty.
        int top = used == topLevel.end() ? -1 : used->second;
        if (top >= static_cast<int>(prices.Rows()))
            prices.FileFault(faults, column,
                             "has " + std::to_string(prices.Rows()) + " rows, but grade " + grade +
                                 " tools reach level " + std::to_string(top) + ", whose price is row " +
                                 std::to_string(top));
        for (size_t row = 0; row < prices.Rows(); ++row) {
            auto text = prices.Text(row, column);
            bool read = static_cast<int>(row) <= top;
            if (!read && text->empty()) continue;
            // The grade F test further down parses the raw text again and not this amount, because
            // commas are allowed in an amount but not in a grade F price.
            auto amount = ParseAmount(*text);
            if (!amount)
                prices.Fault(faults, row, column,
                             read ? "grade " + grade + " tools reach level " + std::to_string(top) +
                                        ", so every row up to it needs a gold price"
                                  : Quoted(*text) + " is not a gold amount (decimal digits, commas allowed)");
            else if (read && *amount == "0")
                prices.Fault(faults, row, column, "a price must be above 0");
            else if (read && grade == "F" && !ParseInt(*text))
                prices.Fault(faults, row, column,
                             "grade F prices are also read as an int (the tutorial's goal), so they must be whole "
                             "numbers below 2147483648 without commas");
        }
        RequireRising(prices, faults, 0, static_cast<size_t>(top + 1), column, Measure::Amount, "a price curve");
    }
}

void CheckTutorial(const Chart& items, const Chart& prices, FaultList& faults) {
    // The cell must give a text before it is compared, since an empty optional also differs from
    // "F".
    if (items.loaded && items.Text(0, "Item_Grade") && items.Text(0, "Item_Grade") != "F")
        items.Fault(faults, 0, "Item_Grade",
                    "microphone 0 must be grade F: the tutorial makes its first upgrade free by adding row 1 of "
                    "Upgrade_F_Gold before charging it");
    if (!prices.loaded) return;
    if (!prices.Has("Upgrade_F_Gold")) {
        prices.HeaderFault(faults, "Upgrade_F_Gold", "column missing: the tutorial's gold goal is its row 1");
        return;
    }
    auto goal = prices.Int(1, "Upgrade_F_Gold");
    if (goal && *goal > 9999)
        prices.Fault(faults, 1, "Upgrade_F_Gold",
                     "is the tutorial's gold goal, which waits for the lowest four digits of the gold (below "
                     "10,000): it must be at most 9999");
}

void CheckNormalBox(const Chart& prices, FaultList& faults) {
    // Row 0 is outside both checks. They cover rows 1 to kGoldBoxMaxCount, and the + 1 below takes
    // the last of these into the half-open range.
    for (size_t row = 1; row <= kGoldBoxMaxCount && row < prices.Rows(); ++row)
        if (prices.Amount(row, "Upgrade_GatchaGoldUp") == "0")
            prices.Fault(faults, row, "Upgrade_GatchaGoldUp", "a normal box must cost some gold");
    RequireRising(prices, faults, 1, kGoldBoxMaxCount + 1, "Upgrade_GatchaGoldUp", Measure::Amount,
                  "the normal-box price");
}

}  // namespace

void CheckTools(const ChartSet& charts, FaultList& faults) {
    const Chart& items = ChartNamed(charts, "Busking_Item_Data");
    const Chart& prices = ChartNamed(charts, "Upgrade_Data");
    CheckItems(items, prices, faults);
    CheckGradePrices(items, prices, faults);
    CheckTutorial(items, prices, faults);
    CheckNormalBox(prices, faults);
}

}  // namespace datacheck
