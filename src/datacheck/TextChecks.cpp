/*
 * Checks the text tables by splitting them with the game's CSVReader, so the fields judged here
 * are the ones the reader sees. CheckTextTables lists the tables with their columns and needed
 * rows, and CheckTable goes over each twice: line by line for faults that belong to one line, then
 * through the full parse to count the rows that come out. A file that cannot be read ends the
 * check of that table only.
 */
#include "datacheck/TextChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datacheck/GameShape.h"
#include "game/startup/CSVReader.h"

namespace datacheck {

namespace {

struct TextTable {
    std::string_view name;
    std::vector<std::string_view> columns;
    size_t rows;  // rows the game reads by number; 0 for a plain list
    std::string_view rowsReason;
};

// A nickname is 1 to 8 Latin letters, digits or complete Hangul syllables; a forbidden word
// that is not one can never equal a nickname.
bool CouldBeNickname(std::string_view word) {
    // In UTF-8 the bytes after a character's first have the form 10xxxxxx.
    auto continuation = [&](size_t i) { return (static_cast<unsigned char>(word[i]) & 0xC0u) == 0x80u; };
    // Counts characters, not bytes: it grows by one per pass while i advances by 1 or 3, so eight
    // Hangul syllables are 24 bytes but count as 8.
    size_t count = 0;
    for (size_t i = 0; i < word.size(); ++count) {
        unsigned char c = static_cast<unsigned char>(word[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            ++i;
            continue;
        }
        // Hangul syllables U+AC00..U+D7A3 take three bytes in UTF-8.
        if ((c & 0xF0u) != 0xE0u || i + 2 >= word.size() || !continuation(i + 1) || !continuation(i + 2))
            return false;
        // Joins 4 + 6 + 6 payload bits: the bytes EA B0 80 give 0xA000 + 0xC00 + 0 = 0xAC00, the
        // first syllable.
        unsigned code = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(word[i + 1]) & 0x3Fu) << 6 |
                        (static_cast<unsigned char>(word[i + 2]) & 0x3Fu);
        if (code < 0xAC00 || code > 0xD7A3) return false;
        i += 3;
    }
    return count >= 1 && count <= 8;
}

// The reader trims every double quote from both ends of a field and drops every backslash.
std::string_view Unquoted(std::string_view raw) {
    // The result is a view into `raw`. An empty or all-quote field gives an empty view, and
    // returning early keeps npos out of the arithmetic below.
    size_t begin = raw.find_first_not_of('"');
    if (begin == std::string_view::npos) return {};
    return raw.substr(begin, raw.find_last_not_of('"') - begin + 1);
}

std::string FieldProblem(std::string_view raw) {
    if (raw.find('\\') != std::string_view::npos) return "holds a backslash, which the reader drops";
    // The outer quotes are taken off first, so a field wrapped in quotes passes and only a quote
    // left within the text counts.
    if (Unquoted(raw).find('"') != std::string_view::npos)
        return "holds a double quote inside the text; quotes may only wrap a whole field";
    return {};
}

void CheckTable(const TextTable& table, const std::filesystem::path& textDir, FaultList& faults) {
    std::string file = "text/" + std::string(table.name) + ".csv";
    auto text = ReadFile(textDir / (std::string(table.name) + ".csv"));
    if (!text) {
        faults.Add(file, 0, "-", "missing: the game reads this table");
        return;
    }
    auto lines = CSVReader::SplitLines(*text);
    auto header = CSVReader::SplitFields(lines[0]);
    std::vector<int> index;
    for (auto column : table.columns) {
        auto it = std::find(header.begin(), header.end(), column);
        // -1 marks a missing column: it is reported once here and skipped on every line below.
        index.push_back(it == header.end() ? -1 : static_cast<int>(it - header.begin()));
        if (it == header.end()) faults.Add(file, 1, std::string(column), "column missing");
    }
    for (size_t n = 1; n < lines.size(); ++n) {
        int lineNo = static_cast<int>(n) + 1;
        auto fields = CSVReader::SplitFields(lines[n]);
        if (fields[0].empty()) {
            if (!lines[n].empty())
                faults.Add(file, lineNo, std::string(header[0]),
                           "is empty, so the reader skips this line and every later row moves up by one");
            continue;
        }
        if (fields.size() > header.size())
            faults.Add(file, lineNo, "-",
                       "has " + std::to_string(fields.size()) + " fields for " + std::to_string(header.size()) +
                           " columns: wrap a text holding a comma in double quotes");
        for (size_t c = 0; c < table.columns.size(); ++c) {
            if (index[c] < 0) continue;
            std::string column(table.columns[c]);
            size_t j = static_cast<size_t>(index[c]);
            // A line with too few fields yields an empty text here and is reported as an empty
            // cell.
            std::string_view raw = j < fields.size() ? fields[j] : std::string_view();
            std::string problem = FieldProblem(raw);
            if (!problem.empty()) faults.Add(file, lineNo, column, problem);
            if (Unquoted(raw).empty())
                faults.Add(file, lineNo, column, "is empty");
            else if (table.name == "forbiddenNickname" && problem.empty() && !CouldBeNickname(Unquoted(raw)))
                faults.Add(file, lineNo, column,
                           "can never match: a nickname is 1-8 letters, digits or Hangul syllables and must equal "
                           "the word exactly");
        }
    }
    // Counts what the reader yields and not the lines, so lines it skips are not taken for rows. A
    // table with `rows` 0 cannot fail this test, as the count is unsigned.
    size_t rows = CSVReader::Parse(*text).size();
    if (rows < table.rows)
        faults.Add(file, 0, "-",
                   "has " + std::to_string(rows) + " rows; the game reads " + std::to_string(table.rows) + " (" +
                       std::string(table.rowsReason) + ")");
}

}  // namespace

void CheckTextTables(const std::filesystem::path& textDir, FaultList& faults) {
    using namespace shape;
    const TextTable tables[] = {
        {"AccData", {"name", "explanation"}, kAccessories, "one per accessory"},
        {"CatData", {"name", "explanation"}, kCats, "one per cat"},
        {"CostumeData", {"name", "explanation"}, kCostumes, "one per costume"},
        {"forbiddenNickname", {"word"}, 0, ""},
    };
    for (const auto& table : tables) CheckTable(table, textDir, faults);
}

}  // namespace datacheck
