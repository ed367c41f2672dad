/*
 * Loads a folder of CSV charts as JSON for the import, and computes a digest that shows whether
 * the folder has changed. ReadChartFolder and ChartFolderDigest share the same file list, sorted
 * by name, so both see the same files in the same order. Loading parses each file and converts its
 * cells, while the digest works on raw names and bytes and needs no valid CSV.
 */
#include "backend/ChartImport.h"

#include "backend/ChartCsv.h"
#include "backend/JsonChecks.h"

#include <nlohmann/json.hpp>
#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace backend {

namespace {

// The chart files of a folder in name order; false when the folder cannot be read.
bool ChartFiles(const std::filesystem::path& folder, std::vector<std::filesystem::path>& files, std::error_code& error) {
    // If the folder cannot be opened, the iterator starts at its end and the loop does nothing, so
    // the error is checked after it. The extension must be exactly ".csv"; "A.CSV" is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    }
    if (error) return false;
    // Directories list files in no fixed order, and without the sort the same folder could give
    // different digests.
    std::sort(files.begin(), files.end());
    return true;
}

std::optional<std::string> FileText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on disk, line ends included.
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every cell stays text, numbers too: with columns Id and Name, the row 7,Tom becomes
// {"Id":{"S":"7"},"Name":{"S":"Tom"}}. Indexing the cells by column relies on ParseChartCsv having
// checked each row's width.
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

// A bad file adds a fault and the loop goes on, so one pass reports the first fault of each file.
// Charts that parsed are returned all the same, so the caller must look at the faults before using
// them.
ChartFolder ReadChartFolder(const std::filesystem::path& folder) {
    ChartFolder result;
    std::error_code error;
    std::vector<std::filesystem::path> files;
    if (!ChartFiles(folder, files, error)) {
        result.faults.push_back(folder.string() + ": cannot be read (" + error.message() + ")");
        return result;
    }
    for (const auto& file : files) {
        std::string name = file.filename().string();
        const auto text = FileText(file);
        if (!text) {
            result.faults.push_back(name + ": cannot be read");
            continue;
        }
        ChartTable table;
        ChartCsvError csvError;
        if (!ParseChartCsv(*text, table, csvError)) {
            result.faults.push_back(name + " line " + std::to_string(csvError.line) + ": " + csvError.reason);
            continue;
        }
        result.charts.push_back({file.stem().string(), TypedRows(table).dump()});
    }
    return result;
}

std::string ChartFolderDigest(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    if (!ChartFiles(folder, files, error)) return {};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    const auto add = [&state](const std::string& bytes) {
        // Each part is preceded by its length, so that no two folders run together the same.
        const std::string length = std::to_string(bytes.size()) + ":";
        // The names "ab" and "c" are hashed as 2:ab1:c, while "a" and "bc" become 1:a2:bc.
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(length.data()), length.size());
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    for (const auto& file : files) {
        const auto text = FileText(file);
        // One unreadable file gives an empty digest for the whole folder, so a partial one is
        // never returned.
        if (!text) return {};
        add(file.filename().string());
        add(*text);
    }
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    // Two hex digits for each byte, plus the closing zero that sodium_bin2hex writes.
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace backend
