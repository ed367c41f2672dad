/*
 * Builds a row's next JSON text from cached pieces instead of parsing the stored text. Remember
 * fills an entry from a whole row, Prepare merges column writes into it without changing the
 * cache, and Took records the result once it is written. A row's text and its columns must
 * describe the same state, or later merges would start from the wrong values.
 */
#include "backend/RowTextCache.h"

#include "backend/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace backend {

namespace {

std::string Quoted(const std::string& name) { return JsonText(name); }

}  // namespace

// The members in name order, as nlohmann writes an object: the stored columns merged with the
// written ones, both taken in name order.
std::optional<RowTextCache::Update> RowTextCache::Prepare(const std::string& inDate,
                                                          const std::vector<ColumnWrite>& columns) const {
    auto cached = rows_.find(inDate);
    if (cached == rows_.end()) return std::nullopt;
    // The service sends the columns in name order already; others are put in it.
    const auto byName = [](const ColumnWrite& a, const ColumnWrite& b) { return a.column < b.column; };
    std::vector<ColumnWrite> sorted;
    if (!std::is_sorted(columns.begin(), columns.end(), byName)) {
        sorted = columns;
        std::sort(sorted.begin(), sorted.end(), byName);
    }
    // An unsorted list has at least two writes, so an empty `sorted` means the caller's order is
    // already right.
    const std::vector<ColumnWrite>& writes = sorted.empty() ? columns : sorted;

    const auto& stored = cached->second.columns;
    std::string text;
    text.reserve(cached->second.text.size() + 64);
    text += '{';
    const auto add = [&text](const std::string& quotedName, const std::string& value) {
        // A size above 1 means a member already follows the opening brace.
        if (text.size() > 1) text += ',';
        text += quotedName;
        text += ':';
        text += value;
    };
    auto write = writes.begin();
    // Takes the smaller name of the two lists at each step; on a tie the written value wins and
    // both advance. Stored {"a":1,"c":3} with writes b=2 and c=4 gives {"a":1,"b":2,"c":4}.
    for (auto column = stored.begin(); column != stored.end() || write != writes.end();) {
        if (write == writes.end() || (column != stored.end() && column->first < write->column)) {
            add(column->second.name, column->second.value);
            ++column;
            continue;
        }
        if (column != stored.end() && column->first == write->column) {
            add(column->second.name, write->json);
            ++column;
        } else {
            add(Quoted(write->column), write->json);
        }
        ++write;
    }
    text += '}';
    // The stored text is a view into the cached row, so it must be used before Took or Remember
    // changes that row.
    return Update{cached->second.text, std::move(text)};
}

// Belongs after a Prepare that found the row: for an uncached one, this would create an entry with
// only the written columns.
void RowTextCache::Took(const std::string& inDate, const std::vector<ColumnWrite>& columns, std::string nextText) {
    Row& row = rows_[inDate];
    for (const auto& write : columns) {
        auto [column, added] = row.columns.try_emplace(write.column);
        if (added) column->second.name = Quoted(write.column);
        column->second.value = write.json;
    }
    row.text = std::move(nextText);
}

void RowTextCache::Remember(const std::string& inDate, const std::string& text) {
    // With exceptions off, text that does not parse gives a discarded value, which is no object,
    // so the old entry is dropped below.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) {
        rows_.erase(inDate);
        return;
    }
    // At the limit the whole cache is emptied; the rows lost only miss in Prepare until they are
    // remembered again.
    if (rows_.size() >= kMostRows) rows_.clear();
    Row row{text, {}};
    for (const auto& [column, value] : parsed.items()) row.columns[column] = {Quoted(column), JsonText(value)};
    rows_[inDate] = std::move(row);
}

}  // namespace backend
