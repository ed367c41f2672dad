/*
 * Copies file ids from a chart-list reply into the slots that share an index with the chart's name
 * in kChartNames.
 */
#include "game/startup/ChartList.h"

#include "game/startup/RowValue.h"

namespace chartlist {

void StoreFileIds(const nlohmann::json& body, std::array<std::string, 12>& fileIds) {
    // On a body that is not an object find gives end(), so the slots stay untouched.
    const auto rows = body.find("rows");
    if (rows == body.end() || !rows->is_array()) return;
    for (const auto& row : *rows) {
        const std::string name = rowvalue::Text(row, "chartName");
        for (std::size_t n = 0; n < kChartNames.size(); ++n)
            if (kChartNames[n] == name) fileIds[n] = rowvalue::Text(row, "selectedChartFileId");
    }
}

}  // namespace chartlist
