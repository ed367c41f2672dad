/*
 * Reads cells whose type is the key around the value, falling back to empty text, 0 or an empty
 * object; Int and Float convert what Text finds.
 */
#include "game/startup/TypedCell.h"

#include <cstdlib>

namespace typedcell {

bool Has(const nlohmann::json& row, const std::string& column) { return row.is_object() && row.contains(column); }

std::string Text(const nlohmann::json& row, const std::string& column) {
    if (!Has(row, column)) return {};
    // The Has check must come first, since indexing a const json object with a missing key is
    // undefined.
    const nlohmann::json& cell = row[column];
    for (const char* key : {"N", "S"})
        if (cell.is_object() && cell.contains(key) && cell[key].is_string()) return cell[key].get<std::string>();
    return {};
}

int Int(const nlohmann::json& row, const std::string& column) {
    // Conversion stops at the first character that does not fit, so "12.7" gives 12.
    return static_cast<int>(std::strtol(Text(row, column).c_str(), nullptr, 10));
}

float Float(const nlohmann::json& row, const std::string& column) {
    return std::strtof(Text(row, column).c_str(), nullptr);
}

nlohmann::json Map(const nlohmann::json& row, const std::string& column) {
    if (!Has(row, column) || !row[column].is_object() || !row[column].contains("M")) return nlohmann::json::object();
    return row[column]["M"];
}

}  // namespace typedcell
