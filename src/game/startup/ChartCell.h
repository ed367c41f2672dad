#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Reading a design-data chart as the service sends it: {"rows":[{"Column":{"S":"text"},...},...]}.
// A cell is addressed by row index and column name and read through its text form, parsed at the
// moment of use (no manager keeps a copy). A cell that is missing or does not parse reads as
// empty text or 0 and writes one log line, so a data fault never crashes the game.
namespace chart {

int RowCount(const nlohmann::json& chart);
std::string Text(const nlohmann::json& chart, int row, const std::string& column);
int32_t Int(const nlohmann::json& chart, int row, const std::string& column);
uint32_t UInt(const nlohmann::json& chart, int row, const std::string& column);
float Float(const nlohmann::json& chart, int row, const std::string& column);

}  // namespace chart
