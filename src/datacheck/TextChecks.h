#pragma once
#include <filesystem>

#include "datacheck/Chart.h"

namespace datacheck {

// The text tables in `textDir`, read with the game's own reader: one row per cat, costume and
// accessory with a name and an explanation, and forbidden nicknames that a nickname can equal.
void CheckTextTables(const std::filesystem::path& textDir, FaultList& faults);

}  // namespace datacheck
