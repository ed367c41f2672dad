/*
 * Turns the text of a chart into a header and rows of string cells, or into one error with its
 * line number. ParseChartCsv cuts the text into lines and checks each for UTF-8, then SplitRecord
 * cuts it into fields. The first line that is not blank becomes the header, and its width binds
 * all later rows. Because lines are cut before quotes are read, a quoted field cannot contain a
 * line break.
 */
#include "backend/ChartCsv.h"

#include "backend/JsonChecks.h"

#include <algorithm>

namespace backend {

namespace {

// Splits one record into fields. Returns false on an unterminated quote.
bool SplitRecord(std::string_view line, std::vector<std::string>& fields, std::string& reason) {
    // Two flags drive the loop: quoted is true between the quotes, and wasQuoted stays true until
    // the next comma, so that text after a closing quote is noticed.
    fields.clear();
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            if (c == '"') {
                // The record "a ""b"", c",d gives two fields: a "b", c and then d.
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field.push_back(c);
            }
        } else if (c == '"' && field.empty() && !wasQuoted) {
            // A quote opens a quoted field only as its first character; in 5"x it is kept as plain
            // text.
            quoted = wasQuoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            // A moved-from string has no defined content, so it is cleared before it is used
            // again.
            field.clear();
            wasQuoted = false;
        } else if (wasQuoted) {
            reason = "text after a closing quote";
            return false;
        } else {
            field.push_back(c);
        }
    }
    if (quoted) {
        reason = "unterminated quote";
        return false;
    }
    // The last field has no comma after it, so it is added here; a line ending in a comma thus
    // gives an empty last cell.
    fields.push_back(std::move(field));
    return true;
}

}  // namespace

bool ParseChartCsv(std::string_view text, ChartTable& out, ChartCsvError& error) {
    // Old content is dropped first, but after an error the table may hold the rows read so far, so
    // use it only on true.
    out = {};
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // spreadsheet exports add a BOM
    size_t lineNo = 0;
    size_t pos = 0;
    std::vector<std::string> fields;
    bool haveHeader = false;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Counted before blank lines are skipped, so the number matches what an editor shows.
        ++lineNo;
        pos = end + 1;
        if (line.empty()) continue;
        // The game shows chart texts as they are: a chart is UTF-8 throughout.
        if (!IsValidUtf8(line)) {
            error = {lineNo, "not UTF-8 text"};
            return false;
        }
        std::string reason;
        if (!SplitRecord(line, fields, reason)) {
            error = {lineNo, reason};
            return false;
        }
        if (!haveHeader) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (fields[i].empty()) {
                    error = {lineNo, "empty column name"};
                    return false;
                }
                // Searches only the columns before this one; any hit means the name was already
                // used.
                if (std::find(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(i), fields[i]) !=
                    fields.begin() + static_cast<std::ptrdiff_t>(i)) {
                    error = {lineNo, "column \"" + fields[i] + "\" twice"};
                    return false;
                }
            }
            out.columns = fields;
            haveHeader = true;
            continue;
        }
        if (fields.size() != out.columns.size()) {
            error = {lineNo, "expected " + std::to_string(out.columns.size()) + " cells, found " +
                                 std::to_string(fields.size())};
            return false;
        }
        out.rows.push_back(fields);
    }
    if (!haveHeader) {
        error = {1, "no header row"};
        return false;
    }
    return true;
}

}  // namespace backend
