#pragma once
#include "backend/Store.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace backend {

// The rows a store wrote last, each kept as its stored JSON text and as the text of each of its
// columns, so that an update of a few columns can write the whole row without SQLite parsing the
// stored JSON again (what makes a large row's save slower than a small one's). An entry is only a
// guess: it is written under the condition that the stored text is still the one it was made
// from, so a write by anyone else, or one rolled back, makes the next update miss, never wrong.
class RowTextCache {
public:
    struct Update {
        std::string_view storedText;  // what the row must still hold: the cache's own, until it changes
        std::string nextText;         // the row with the update applied
    };

    // Row `inDate` with `columns` set, from the cached row; nothing when it is not cached.
    std::optional<Update> Prepare(const std::string& inDate, const std::vector<ColumnWrite>& columns) const;
    // Row `inDate` now holds `nextText`, prepared from `columns` and written.
    void Took(const std::string& inDate, const std::vector<ColumnWrite>& columns, std::string nextText);
    // Row `inDate` now holds `text`, JSON this store wrote; text that is not an object is not kept.
    void Remember(const std::string& inDate, const std::string& text);

private:
    struct Column {
        std::string name;   // as JSON, quoted
        std::string value;  // as JSON
    };
    struct Row {
        std::string text;                       // the whole row, as stored
        std::map<std::string, Column> columns;  // by column name
    };

    static constexpr size_t kMostRows = 256;  // far beyond one player's rows; a server's stay bounded
    std::unordered_map<std::string, Row> rows_;
};

}  // namespace backend
