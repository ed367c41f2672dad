#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "datacheck/Chart.h"

namespace datacheck {

// How the game reads a column's cells. Amount is a gold amount in the ledger's notation:
// decimal digits, commas allowed.
enum class CellType { Int, Float, Text, Amount };

struct ColumnEntry {
    std::string_view name;
    CellType type;
    // Cells the game reads only up to a level set elsewhere (skill prices) may be left empty
    // beyond it; the rule check of that chart says which rows must be filled.
    bool emptyAllowed = false;
};

struct ChartEntry {
    std::string_view name;
    std::vector<ColumnEntry> columns;
    size_t minRows;
    std::string_view rowsReason;  // what the game reads those rows for
};

// The twelve charts, every column the game reads, in chart-number order.
const std::vector<ChartEntry>& ChartCatalogue();

// Every chart has its columns, at least its rows, and cells that parse as their column's type.
// The grade price columns of Upgrade_Data are not in the catalogue (the grades are data); the
// price checks cover them.
void CheckCatalogue(const ChartSet& charts, FaultList& faults);

}  // namespace datacheck
