/*
 * Tracks column writes that are not yet confirmed, so that a retry never sends a value a newer
 * write has replaced. writes_ keeps each issued batch, and latest_ names the newest write of each
 * table and column; Remaining combines the two.
 */
#include "game/startup/UnsavedColumns.h"

#include <algorithm>

UnsavedColumns::WriteId UnsavedColumns::Issue(Writes writes) {
    const WriteId id = next_++;
    for (const auto& write : writes)
        for (const auto& [column, value] : write.values.items()) latest_[{write.table, column}] = id;
    writes_[id] = std::move(writes);
    return id;
}

UnsavedColumns::Writes UnsavedColumns::Remaining(WriteId id) const {
    Writes remaining;
    auto found = writes_.find(id);
    if (found == writes_.end()) return remaining;
    for (const auto& write : found->second) {
        auto kept = platform::TransactionWrite::Update(write.table, write.inDate, nlohmann::json::object());
        for (const auto& [column, value] : write.values.items()) {
            auto owner = latest_.find({write.table, column});
            // If write 1 sets a column and write 2 sets it again, only write 2 still owns it.
            if (owner != latest_.end() && owner->second == id) kept.values[column] = value;
        }
        if (!kept.values.empty()) remaining.push_back(std::move(kept));
    }
    return remaining;
}

void UnsavedColumns::Stored(WriteId id) {
    // Columns reissued since then belong to a newer id and stay pending.
    std::erase_if(latest_, [id](const auto& entry) { return entry.second == id; });
    writes_.erase(id);
}

UnsavedColumns::Writes UnsavedColumns::All() const {
    Writes all;
    for (const auto& [id, writes] : writes_) {
        for (auto& write : Remaining(id)) {
            auto row = std::find_if(all.begin(), all.end(), [&](const auto& w) { return w.table == write.table; });
            if (row == all.end()) {
                all.push_back(std::move(write));
            } else {
                // No values collide here, because Remaining leaves a column only to its newest
                // write.
                row->values.update(write.values);
            }
        }
    }
    return all;
}

void UnsavedColumns::StoredColumns(const Writes& writes) {
    for (const auto& write : writes)
        for (const auto& [column, value] : write.values.items()) latest_.erase({write.table, column});
    // Ownership has to be erased first, as Remaining judges by it.
    std::erase_if(writes_, [this](const auto& entry) { return Remaining(entry.first).empty(); });
}
