// The chart reader the service's import and the design-data check share.
#include "backend/ChartCsv.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    backend::ChartTable table;
    backend::ChartCsvError error;
    if (backend::ParseChartCsv(std::string_view(reinterpret_cast<const char*>(data), size), table, error)) {
        for (const auto& row : table.rows) {
            if (row.size() != table.columns.size()) __builtin_trap();
        }
    }
    return 0;
}
