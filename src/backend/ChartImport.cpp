#include "backend/ChartImport.h"

#include "backend/ChartCsv.h"
#include "backend/JsonChecks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace backend {

namespace {

nlohmann::json TypedRows(const ChartTable& table) {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& cells : table.rows) {
        nlohmann::json row = nlohmann::json::object();
        for (size_t i = 0; i < table.columns.size(); ++i) row[table.columns[i]] = {{"S", cells[i]}};
        rows.push_back(std::move(row));
    }
    return {{"rows", std::move(rows)}};
}

}  // namespace

ChartFolder ReadChartFolder(const std::filesystem::path& folder) {
    ChartFolder result;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    if (error) {
        result.faults.push_back(folder.string() + ": cannot be read (" + error.message() + ")");
        return result;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string name = file.filename().string();
        std::ifstream in(file, std::ios::binary);
        if (!in.is_open()) {
            result.faults.push_back(name + ": cannot be read");
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        ChartTable table;
        ChartCsvError csvError;
        if (!ParseChartCsv(text.str(), table, csvError)) {
            result.faults.push_back(name + " line " + std::to_string(csvError.line) + ": " + csvError.reason);
            continue;
        }
        result.charts.push_back({file.stem().string(), TypedRows(table).dump()});
    }
    return result;
}

}  // namespace backend
