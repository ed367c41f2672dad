#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Reads the comma-separated text tables packaged with the game (cat, costume and accessory
// names, the forbidden nicknames). Quirks are deliberate and load-bearing for our data files:
// quotes only ever wrap a field, and backslashes are dropped everywhere.
class CSVReader {
public:
    using Row = std::map<std::string, std::string>;

    static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    static constexpr char TRIM_CHARS = '"';

    // Rows of the text resource `file`; empty when it is missing, empty or only a header.
    static std::vector<Row> Read(const std::string& file);
    // The same rules applied to a text already in memory.
    static std::vector<Row> Parse(std::string_view text);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    // Splits at every comma followed by an even number of double quotes up to the end of line.
    static std::vector<std::string_view> SplitFields(std::string_view line);
};
