/*
 * Turns a text table into one map per data line, keyed by the cells of the first line. Text passes
 * through SplitLines, each line through SplitFields, and data cells last through CleanField;
 * header cells stay raw. Both splitters return views into the caller's text, so it must outlive
 * them, while the finished rows own their strings.
 */
#include "game/startup/CSVReader.h"

#include "platform/engine/Resources.h"

std::vector<CSVReader::Row> CSVReader::Read(const std::string& file) {
    auto text = engine::Resources::LoadText(file);
    if (!text) return {};
    return Parse(*text);
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    // Same result as splitting on LINE_SPLIT_RE: alternatives tried left to right at each point.
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // Two different break characters in a row are one break, two equal ones are two: "a\r\nb"
        // gives two lines, "a\n\nb" three with an empty one between.
        bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') || (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string_view> CSVReader::SplitFields(std::string_view line) {
    // A comma splits when the quotes after it pair up; count them from the end in one pass.
    std::vector<bool> evenAfter(line.size() + 1);
    int quotes = 0;
    for (size_t i = line.size(); i-- > 0;) {
        // Stored before the character itself is counted. In a,"b,c" the first comma has two quotes
        // after it and splits, the second has one and stays in its field.
        evenAfter[i] = quotes % 2 == 0;
        if (line[i] == '"') ++quotes;
    }
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ',' && evenAfter[i]) {
            fields.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    }
    fields.push_back(line.substr(start));
    return fields;
}

namespace {
std::string CleanField(std::string_view field) {
    size_t begin = field.find_first_not_of(CSVReader::TRIM_CHARS);
    if (begin == std::string_view::npos) return {};
    size_t end = field.find_last_not_of(CSVReader::TRIM_CHARS);
    std::string out;
    // Quotes are already trimmed from both ends here; those inside the field are kept.
    for (char c : field.substr(begin, end - begin + 1))
        if (c != '\\') out.push_back(c);
    return out;
}
}  // namespace

std::vector<CSVReader::Row> CSVReader::Parse(std::string_view text) {
    std::vector<Row> rows;
    auto lines = SplitLines(text);
    if (lines.size() <= 1) return rows;
    auto header = SplitFields(lines[0]);
    for (size_t n = 1; n < lines.size(); ++n) {
        auto fields = SplitFields(lines[n]);
        // A blank line, such as the one after a final line break, splits into one empty field and
        // is dropped here.
        if (fields.empty() || fields[0].empty()) continue;
        Row row;
        for (size_t j = 0; j < header.size() && j < fields.size(); ++j)
            row[std::string(header[j])] = CleanField(fields[j]);
        rows.push_back(std::move(row));
    }
    return rows;
}
