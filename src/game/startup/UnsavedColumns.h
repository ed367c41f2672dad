#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/BackendClient.h"

// The columns the game has written and the service has not yet stored, each with the value of the
// latest write that carries it. Writes can fail and be sent again later; a later write of the same
// column takes that column over, so a write sent again carries only what no later write replaced,
// and an older value can never land over a newer one. The exit save adds whatever is still unsaved.
class UnsavedColumns {
public:
    using WriteId = std::uint64_t;
    using Writes = std::vector<platform::TransactionWrite>;

    // Records a write of these row updates; it takes over every earlier write of the same columns.
    WriteId Issue(Writes writes);
    // The part of write `id` that no later write took over; rows with no column left are dropped.
    Writes Remaining(WriteId id) const;
    // Write `id` has been stored (or has nothing left to store).
    void Stored(WriteId id);
    // The latest value of every unsaved column, one update per row.
    Writes All() const;
    // These columns have just been stored with values at least as new as any issued before.
    void StoredColumns(const Writes& writes);

private:
    using Column = std::pair<std::string, std::string>;  // table, column
    WriteId next_ = 1;
    std::map<WriteId, Writes> writes_;
    std::map<Column, WriteId> latest_;
};
