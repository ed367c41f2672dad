/*
 * Finds one chart cell by row and column and converts its text. The typed readers share Cell for
 * the lookup; when it returns null, or the text does not parse, they log through Missing and
 * return empty text or 0.
 */
#include "game/startup/ChartCell.h"

#include <charconv>
#include <cmath>

#include "platform/engine/Debug.h"

namespace chart {

namespace {

// The pointer leads into the chart itself, so it is good only while the chart stays unchanged.
// Each level is tested before it is indexed, because operator[] on a const JSON object must not be
// given an absent key.
const std::string* Cell(const nlohmann::json& chart, int row, const std::string& column) {
    if (!chart.is_object() || !chart.contains("rows") || !chart["rows"].is_array()) return nullptr;
    const auto& rows = chart["rows"];
    if (row < 0 || static_cast<size_t>(row) >= rows.size()) return nullptr;
    const auto& cells = rows[static_cast<size_t>(row)];
    if (!cells.is_object() || !cells.contains(column)) return nullptr;
    const auto& cell = cells[column];
    if (!cell.is_object() || !cell.contains("S") || !cell["S"].is_string()) return nullptr;
    return cell["S"].get_ptr<const std::string*>();
}

void Missing(int row, const std::string& column, const char* what) {
    engine::Debug::LogWarning("chart cell row " + std::to_string(row) + " column " + column + " " + what);
}

template <class T>
T Whole(const nlohmann::json& chart, int row, const std::string& column) {
    const std::string* text = Cell(chart, row, column);
    if (!text) {
        Missing(row, column, "is missing");
        return 0;
    }
    T value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text has to be consumed: "12a" stops at the "a" and reads as 0, as does a value
    // out of T's range. For an unsigned T a minus sign is refused too.
    if (error != std::errc() || end != text->data() + text->size()) {
        Missing(row, column, "is not a whole number");
        return 0;
    }
    return value;
}

}  // namespace

// Unlike the cell readers this logs nothing; a chart that has not loaded simply has 0 rows.
int RowCount(const nlohmann::json& chart) {
    if (!chart.is_object() || !chart.contains("rows") || !chart["rows"].is_array()) return 0;
    return static_cast<int>(chart["rows"].size());
}

std::string Text(const nlohmann::json& chart, int row, const std::string& column) {
    const std::string* text = Cell(chart, row, column);
    if (!text) {
        Missing(row, column, "is missing");
        return {};
    }
    return *text;
}

int32_t Int(const nlohmann::json& chart, int row, const std::string& column) { return Whole<int32_t>(chart, row, column); }

uint32_t UInt(const nlohmann::json& chart, int row, const std::string& column) { return Whole<uint32_t>(chart, row, column); }

float Float(const nlohmann::json& chart, int row, const std::string& column) {
    const std::string* text = Cell(chart, row, column);
    if (!text) {
        Missing(row, column, "is missing");
        return 0;
    }
    float value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // from_chars accepts "inf" and "nan", so the finite test keeps them from reaching callers.
    if (error != std::errc() || end != text->data() + text->size() || !std::isfinite(value)) {
        Missing(row, column, "is not a number");
        return 0;
    }
    return value;
}

}  // namespace chart
