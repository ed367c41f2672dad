#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "datacheck/Chart.h"

// The checks that go beyond columns and types: the shapes and references the game's rules
// rely on. Each takes the whole chart set and reports through `faults`; a chart that did not
// load, a missing column or a cell that does not parse is skipped (already reported).
namespace datacheck {

void CheckCollection(const ChartSet& charts, FaultList& faults);  // cats, levels, equipment, boxes
void CheckTools(const ChartSet& charts, FaultList& faults);       // busking items and their prices
void CheckSkillsAndMaps(const ChartSet& charts, FaultList& faults);  // skills, spectators, maps
void CheckRewards(const ChartSet& charts, FaultList& faults);     // play time, attendance
void CheckMissions(const ChartSet& charts, FaultList& faults);

// Helpers shared by the checks above.
const Chart& ChartNamed(const ChartSet& charts, std::string_view name);
std::string Quoted(std::string_view text);
std::string Number(double value);  // shortest decimal form: 1.5, 20

// Reports a cell below `minimum`; returns the value when the cell parses.
std::optional<int> RequireAtLeast(const Chart& chart, FaultList& faults, size_t row, std::string_view column,
                                  int minimum, std::string_view why);
// Reports each row in [begin, end) whose value falls below the row before it. Gold amounts
// may be longer than any machine number, so they are compared as digit strings.
enum class Measure { Number, Amount };
void RequireRising(const Chart& chart, FaultList& faults, size_t begin, size_t end, std::string_view column,
                   Measure measure, std::string_view what);

}  // namespace datacheck
