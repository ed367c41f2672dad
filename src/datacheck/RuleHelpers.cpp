/*
 * Turns chart cells into fault messages for the rule checks: a lookup by chart name, two
 * formatters, and two checks that read cells through the chart's typed accessors and stay quiet on
 * a cell that gives no value.
 */
#include <charconv>

#include "datacheck/CellParse.h"
#include "datacheck/RuleChecks.h"

namespace datacheck {

// `name` must be a key of `charts`, since the iterator from find is dereferenced directly.
const Chart& ChartNamed(const ChartSet& charts, std::string_view name) { return charts.find(name)->second; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Number(double value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<int> RequireAtLeast(const Chart& chart, FaultList& faults, size_t row, std::string_view column,
                                  int minimum, std::string_view why) {
    auto value = chart.Int(row, column);
    if (value && *value < minimum)
        chart.Fault(faults, row, column,
                    "is " + std::to_string(*value) + ", must be at least " + std::to_string(minimum) + ": " +
                        std::string(why));
    // Too small a value is returned as well as reported; only an unparsed cell gives nullopt.
    return value;
}

void RequireRising(const Chart& chart, FaultList& faults, size_t begin, size_t end, std::string_view column,
                   Measure measure, std::string_view what) {
    auto fall = [&](size_t row) {
        chart.Fault(faults, row, column, "falls below the row before: " + std::string(what) + " must not fall");
    };
    // The last parsed value is kept, not the last row: 5, unparsed, 3 reports the 3. It moves on
    // even after a fall, so 5, 3, 4 reports one row.
    std::optional<std::string> lastAmount;
    std::optional<float> lastNumber;
    for (size_t row = begin; row < end && row < chart.Rows(); ++row) {
        if (measure == Measure::Amount) {
            auto value = chart.Amount(row, column);
            if (value && lastAmount && CompareAmounts(*value, *lastAmount) < 0) fall(row);
            if (value) lastAmount = value;
        } else {
            auto value = chart.Float(row, column);
            if (value && lastNumber && *value < *lastNumber) fall(row);
            if (value) lastNumber = value;
        }
    }
}

}  // namespace datacheck
