/*
 * Checks that cats, costumes, accessories and boxes fit the level curves in Level_Data, and that
 * those curves are usable. CheckCollection looks Level_Data up once and passes it to the cat,
 * level and equipment checks, which each cut it into the same blocks with LevelBlocks. An item's
 * highest level is then compared with the block its kind levels in, because a level is read as a
 * row offset into that block. The checks pass nothing to one another and report only through the
 * shared FaultList.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "datacheck/CellParse.h"
#include "datacheck/GameShape.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

namespace {

using namespace shape;

// A block of Level_Data: the rows of one kind of thing levelled, level 0 first.
struct LevelBlock {
    std::string_view kind;
    // Row of the kind's level 0; level n is read from row offset + n.
    int offset;
    int end;  // one past the block's last row
    // Level 0 takes a row too: the Normal block, rows 11 to 16, has six rows and a top level of 5.
    int TopLevel() const { return end - offset - 1; }
    std::string Describe() const {
        return "the " + std::string(kind) + " block of Level_Data (rows " + std::to_string(offset) + "-" +
               std::to_string(end - 1) + ": levels 0-" + std::to_string(TopLevel()) + ")";
    }
};

// Callers pick blocks by position, so the order is part of the contract: 0 lead cat, 1 Normal, 2
// Premium, 3 costume, 4 accessory. The lower bound on the row count keeps the accessory block at
// one row or more when the chart is short or empty, so its top level never drops below 0.
std::vector<LevelBlock> LevelBlocks(const Chart& levels) {
    // The accessory block is the last; it runs to the end of the chart.
    int rows = std::max(static_cast<int>(levels.Rows()), kAccessoryLevels + 1);
    return {{"lead cat", kLeadLevels, kNormalLevels},
            {"Normal cat", kNormalLevels, kPremiumLevels},
            {"Premium cat", kPremiumLevels, kCostumeLevels},
            {"costume", kCostumeLevels, kAccessoryLevels},
            {"accessory", kAccessoryLevels, rows}};
}

// Reports at most one type fault per cat, then measures the cat's highest level against the block
// its type selects. The loop stops at the chart's end, so a short chart is not read past its rows.
void CheckCats(const Chart& cats, const Chart& levels, FaultList& faults) {
    auto blocks = LevelBlocks(levels);
    for (int n = 0; n < kCats && n < static_cast<int>(cats.Rows()); ++n) {
        auto type = cats.Text(n, "Cat_type");
        // Without a type no block can be chosen, and the loop ends here for the cats that follow
        // as well.
        if (!type) break;
        std::string cat = "cat " + std::to_string(n);
        bool normal = *type == "Normal", premium = *type == "Premium";
        // Tested first, so an empty type is reported as missing and not again as wrong for its
        // box.
        if (type->empty()) {
            cats.Fault(faults, n, "Cat_type", cat + " has no type");
        } else if (n == kLeadCat && (normal || premium)) {
            cats.Fault(faults, n, "Cat_type",
                       "cat 0 is the lead cat: its type must be neither \"Normal\" nor \"Premium\" "
                       "(it levels in the lead cat's block)");
        } else if (n >= kNormalBoxFirst && n <= kNormalBoxLast && !normal) {
            cats.Fault(faults, n, "Cat_type",
                       cat + " comes out of the normal box (cats 1-56), so its type must be \"Normal\", not " +
                           Quoted(*type) + " (a \"Premium\" result would offer a premium box to draw again)");
        } else if (n >= kPremiumBoxFirst && n <= kPremiumBoxLast && !premium) {
            cats.Fault(faults, n, "Cat_type",
                       cat + " comes out of the premium box (cats 58-98), so its type must be \"Premium\", not " +
                           Quoted(*type));
        }
        // Any type other than the two box types falls to the lead cat's block, whose top level is
        // 10. A box cat with the wrong type is measured by the type as written.
        const LevelBlock& block = blocks[normal ? 1 : premium ? 2 : 0];
        auto top = RequireAtLeast(cats, faults, n, "Cat_Max_Level", 1, "a cat must be able to reach level 1");
        // A Normal cat with highest level 6 is refused: 11 + 6 is row 17, which is already level 0
        // of the Premium block.
        if (top && *top > block.TopLevel() && levels.loaded)
            cats.Fault(faults, n, "Cat_Max_Level",
                       cat + "'s highest level " + std::to_string(*top) + " does not fit " + block.Describe());
    }
}

// The cats' per-second gold is one unsigned 32-bit sum: the lead cat and a full stage of the
// dearest cats, all at their top level, must fit in it.
void CheckCatGoldSum(const Chart& levels, const std::vector<LevelBlock>& blocks, FaultList& faults) {
    // The first three blocks are read by index below.
    if (blocks.size() < 3) return;
    // Reads the gold in a block's last row, its top level. The value is widened to 64 bits so that
    // the sum below can exceed the 32-bit limit and be compared with it instead of wrapping.
    const auto topGold = [&levels](const LevelBlock& block) -> std::optional<int64_t> {
        auto text = levels.Text(static_cast<size_t>(block.end - 1), "Level_Gold");
        auto value = text ? ParseUint(*text) : std::nullopt;
        if (!value) return std::nullopt;
        return static_cast<int64_t>(*value);
    };
    const auto lead = topGold(blocks[0]), normal = topGold(blocks[1]), premium = topGold(blocks[2]);
    // One unreadable cell leaves no sum to judge; CheckLevels reports gold that is not a whole
    // number on its own row.
    if (!lead || !normal || !premium) return;
    // The worst case fills all six slots with the dearer kind: lead 1000, Normal 200 and Premium
    // 500 give 1000 + 6 * 500 = 4000.
    const int64_t sum = *lead + kStageSlots * std::max(*normal, *premium);
    // A sum of exactly 4294967295 still passes. The fault is filed on the Premium block's top row,
    // whichever kind is dearer.
    if (sum > std::numeric_limits<uint32_t>::max())
        levels.Fault(faults, static_cast<size_t>(blocks[2].end - 1), "Level_Gold",
                     "the lead cat and " + std::to_string(kStageSlots) + " cats at their top levels earn " +
                         std::to_string(sum) + " gold a second, beyond the unsigned 32-bit sum the game keeps it in");
}

// Works block by block because each curve starts again at level 0; comparing across a block's edge
// would report a drop that is no fault.
void CheckLevels(const Chart& levels, FaultList& faults) {
    auto blocks = LevelBlocks(levels);
    for (size_t b = 0; b < blocks.size(); ++b) {
        const LevelBlock& block = blocks[b];
        // These flags rely on the order in which LevelBlocks lists the kinds.
        bool cat = b <= 2, costume = b == 3, accessory = b == 4;
        size_t begin = static_cast<size_t>(block.offset), end = static_cast<size_t>(block.end);
        // The last row is left out, since no level follows the top one: in the Normal block rows
        // 11 to 15 need experience and row 16 does not.
        for (size_t row = begin; row + 1 < end && row < levels.Rows(); ++row)
            RequireAtLeast(levels, faults, row, "Level_EXP", 1, "every level below the block's top needs progress");
        // The range ends one row early for the same reason, so the top level's experience cell is
        // free to break the curve.
        RequireRising(levels, faults, begin, end - 1, "Level_EXP", Measure::Number, "the experience curve");
        for (size_t row = begin; row < end && row < levels.Rows(); ++row) {
            auto gold = levels.Text(row, "Level_Gold");
            if (cat && gold && !ParseUint(*gold))
                levels.Fault(faults, row, "Level_Gold",
                             Quoted(*gold) + " must be a non-negative whole number: cats' gold bonus is summed as "
                                             "an unsigned integer");
            if (auto value = levels.Float(row, "Level_Gold"); costume && value && *value < 0)
                levels.Fault(faults, row, "Level_Gold", "a costume's gold bonus must not be negative");
            auto per = levels.Text(row, "Level_Gold_Per");
            // Only the lead cat's block needs whole numbers here; the other blocks are tested just
            // for negative values.
            if (b == 0 && per && !ParseInt(*per))
                levels.Fault(faults, row, "Level_Gold_Per",
                             Quoted(*per) + " must be a whole number: the lead cat's bonus is read as an int");
            if (auto value = levels.Float(row, "Level_Gold_Per"); value && *value < 0)
                levels.Fault(faults, row, "Level_Gold_Per", "a multiplier bonus must not be negative");
        }
        // The accessory block's gold and the costume block's multiplier are exempt from the rising
        // test.
        if (!accessory) RequireRising(levels, faults, begin, end, "Level_Gold", Measure::Number, "the gold bonus");
        if (!costume)
            RequireRising(levels, faults, begin, end, "Level_Gold_Per", Measure::Number, "the multiplier bonus");
    }
    // Runs once after the loop because the sum draws on three blocks together.
    CheckCatGoldSum(levels, blocks, faults);
}

// Costume n and accessory n share row n of Equipment_Data in separate columns, so each kind is
// walked with its own count and column.
void CheckEquipment(const Chart& equipment, const Chart& levels, FaultList& faults) {
    auto blocks = LevelBlocks(levels);
    struct Kind {
        std::string_view column, name;
        int count;
        // Refers into the local vector above, which must stay alive and unchanged while the kinds
        // are in use.
        const LevelBlock& block;
    } kinds[] = {{"Costume_Max_Level", "costume", kCostumes, blocks[3]},
                 {"Accessory_Max_Level", "accessory", kAccessories, blocks[4]}};
    for (const Kind& kind : kinds) {
        for (int n = 0; n < kind.count && n < static_cast<int>(equipment.Rows()); ++n) {
            auto top = RequireAtLeast(equipment, faults, n, kind.column, 1, "an item must be able to reach level 1");
            // The loaded test matters most for accessories: a chart without rows yields a block
            // with top level 0, and every accessory would be reported.
            if (top && *top > kind.block.TopLevel() && levels.loaded)
                equipment.Fault(faults, n, kind.column,
                                std::string(kind.name) + " " + std::to_string(n) + "'s highest level " +
                                    std::to_string(*top) + " does not fit " + kind.block.Describe());
        }
    }
}

// Covers rows 0 to 3; both columns must be at least 1 so that a duplicate always gives something.
void CheckBoxes(const Chart& gatcha, FaultList& faults) {
    for (size_t row = 0; row < 4; ++row) {
        RequireAtLeast(gatcha, faults, row, "Gatcha_Same_EXP", 1, "a duplicate must add progress");
        RequireAtLeast(gatcha, faults, row, "Gatcha_Max_Gift_Count", 1,
                       "a duplicate at the highest level must give jelly or silk");
    }
}

}  // namespace

void CheckCollection(const ChartSet& charts, FaultList& faults) {
    const Chart& levels = ChartNamed(charts, "Level_Data");
    CheckCats(ChartNamed(charts, "Cat_Data"), levels, faults);
    CheckLevels(levels, faults);
    CheckEquipment(ChartNamed(charts, "Equipment_Data"), levels, faults);
    CheckBoxes(ChartNamed(charts, "Gatcha_Data"), faults);
}

}  // namespace datacheck
