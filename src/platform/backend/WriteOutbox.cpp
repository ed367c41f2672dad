/*
 * Keeps a list of pending JSON writes in memory and mirrors it to a file. Keeps decides whether a
 * call has the shape the rest of the code indexes without checking. Add breaks a new write into
 * cells of table, inDate and column, has Forget strip each cell from the older writes, then
 * appends the new one; Remove drops a write by its id. Whatever touches the list takes the mutex,
 * except Load, which runs inside the constructor, and Persist, which relies on its caller holding
 * it.
 */
#include "platform/backend/WriteOutbox.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Debug.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

using nlohmann::json;

bool IsText(const json& request, const char* key) {
    const auto member = request.find(key);
    return member != request.end() && member->is_string();
}

// Empty values are refused because Forget takes a row without columns to mean that nothing is left
// to send.
bool IsRowUpdate(const json& write) {
    if (!write.is_object() || !IsText(write, "table") || !IsText(write, "inDate")) return false;
    const auto values = write.find("values");
    return values != write.end() && values->is_object() && !values->empty();
}

bool Matches(const json& write, const std::string& table, const std::string& inDate) {
    return write["table"] == table && write["inDate"] == inDate;
}

// Takes one column of one row out of an older write; true while the write still sets something.
bool Forget(PendingWrite& older, const std::string& table, const std::string& inDate, const std::string& column) {
    json& request = older.request;
    // A ranked update sets a single column, so it is either superseded whole or left as it was.
    if (older.operation == "UpdateRankedColumn")
        return !(Matches(request, table, inDate) && request["column"] == column);
    if (older.operation == "UpdateRow") {
        if (Matches(request, table, inDate)) request["values"].erase(column);
        return !request["values"].empty();
    }
    // Rows of a transaction are stripped one by one: those left without columns go, the others
    // stay in their order, and the transaction is dropped only when no row remains.
    json& writes = request["writes"];
    json kept = json::array();
    for (json& write : writes) {
        if (Matches(write, table, inDate)) write["values"].erase(column);
        if (!write["values"].empty()) kept.push_back(std::move(write));
    }
    writes = std::move(kept);
    return !writes.empty();
}

struct Cell {
    std::string table, inDate, column;
};

// Lists what a write sets, one cell per column: an UpdateRow with the values fish and gold gives
// two cells of the same row. The request must have passed Keeps, since members are read here
// without a check and any operation not named is read as a transaction.
std::vector<Cell> CellsOf(const PendingWrite& write) {
    const json& request = write.request;
    if (write.operation == "UpdateRankedColumn") return {{request["table"], request["inDate"], request["column"]}};
    std::vector<Cell> cells;
    auto add = [&cells](const json& row) {
        for (const auto& [column, value] : row["values"].items()) cells.push_back({row["table"], row["inDate"], column});
    };
    if (write.operation == "UpdateRow") {
        add(request);
    } else {
        for (const json& row : request["writes"]) add(row);
    }
    return cells;
}

}  // namespace

WriteOutbox::WriteOutbox(std::filesystem::path file, Mode mode) : file_(std::move(file)), mode_(mode) {
    if (!file_.empty()) Load();
    fileHoldsWrites_ = !writes_.empty();
}

bool WriteOutbox::Keeps(const std::string& operation, const json& request) {
    if (!request.is_object()) return false;
    if (operation == "UpdateRow") return IsRowUpdate(request);
    if (operation == "UpdateRankedColumn")
        return IsText(request, "table") && IsText(request, "inDate") && IsText(request, "column") &&
               request.contains("value");
    if (operation != "Transaction" || !request.contains("writes") || !request["writes"].is_array() ||
        request["writes"].empty())
        return false;
    // One insert among the updates disqualifies the whole transaction, as its rows are kept or
    // refused together.
    return std::all_of(request["writes"].begin(), request["writes"].end(), [](const json& write) {
        return IsRowUpdate(write) && write.value("action", json()) == "update";
    });
}

uint64_t WriteOutbox::Add(std::string faultName, std::string operation, json request, int64_t nowMicros) {
    std::lock_guard<std::mutex> lock(mutex_);
    PendingWrite write{nextId_++, std::move(faultName), std::move(operation), std::move(request), nowMicros};
    // Progress carried over from an older write has waited since that one was made.
    for (const Cell& cell : CellsOf(write)) {
        // Example: an older write made at 100 sets fish and gold, and a new one at 200 sets fish.
        // The older keeps gold and its 100, the new one stays at 200. Had the older set fish
        // alone, it would be dropped and the new one would take over 100.
        std::erase_if(writes_, [&](PendingWrite& older) {
            const bool kept = Forget(older, cell.table, cell.inDate, cell.column);
            if (!kept) write.madeAtMicros = std::min(write.madeAtMicros, older.madeAtMicros);
            return !kept;
        });
    }
    writes_.push_back(std::move(write));
    if (mode_ == Mode::WriteAhead || fileHoldsWrites_) Persist();
    return writes_.back().id;
}

void WriteOutbox::Remove(uint64_t id) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto removed = std::erase_if(writes_, [id](const PendingWrite& write) { return write.id == id; });
    // Removing the last write stores an empty list, without which the next run would load and
    // replay a write already acknowledged.
    if (removed > 0 && (mode_ == Mode::WriteAhead || fileHoldsWrites_)) Persist();
}

void WriteOutbox::Keep() {
    std::lock_guard<std::mutex> lock(mutex_);
    Persist();
}

std::vector<PendingWrite> WriteOutbox::Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // A copy, so a caller can go through it while calling Remove.
    return writes_;
}

bool WriteOutbox::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return writes_.empty();
}

std::optional<int64_t> WriteOutbox::OldestMicros() const {
    std::lock_guard<std::mutex> lock(mutex_);
    if (writes_.empty()) return std::nullopt;
    // The first entry need not be the oldest: with fish made at 100 and gold at 150, a new fish
    // write at 200 replaces the first and is appended with time 100, behind gold.
    return std::min_element(writes_.begin(), writes_.end(), [](const auto& a, const auto& b) {
               return a.madeAtMicros < b.madeAtMicros;
           })->madeAtMicros;
}

std::string WriteOutbox::FileError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return fileError_;
}

void WriteOutbox::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    const json stored = json::parse(text.str(), nullptr, false);
    bool readable = stored.is_object() && stored.contains("writes") && stored["writes"].is_array();
    std::vector<PendingWrite> writes;
    if (readable) {
        for (const json& entry : stored["writes"]) {
            if (!entry.is_object() || !IsText(entry, "faultName") || !IsText(entry, "operation") ||
                !entry.contains("request") || !entry.contains("madeAtMicros") ||
                !entry["madeAtMicros"].is_number_integer() ||
                !Keeps(entry["operation"].get<std::string>(), entry["request"])) {
                // One bad entry rejects the whole file, so no part of a damaged list is replayed.
                readable = false;
                break;
            }
            // Ids are not stored; each run numbers the loaded writes afresh, in file order, and
            // Add goes on from there.
            writes.push_back({nextId_++, entry["faultName"], entry["operation"], entry["request"],
                              entry["madeAtMicros"].get<int64_t>()});
        }
    }
    if (readable) {
        writes_ = std::move(writes);
        return;
    }
    // Kept for a person to look at; the file itself starts afresh.
    std::filesystem::path aside = file_;
    aside += ".damaged";
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    loadError_ = file_.string() + " could not be read; it was moved to " + aside.string();
    engine::Debug::LogWarning(loadError_);
}

void WriteOutbox::Persist() {
    if (file_.empty()) return;
    json list = json::array();
    for (const PendingWrite& write : writes_) {
        list.push_back({{"faultName", write.faultName},
                        {"operation", write.operation},
                        {"request", write.request},
                        {"madeAtMicros", write.madeAtMicros}});
    }
    const std::string text = json{{"writes", std::move(list)}}.dump(-1, ' ', false, json::error_handler_t::replace);
    fileError_ = engine::WriteFileAtomically(file_, text, 0600);
    if (fileError_.empty()) {
        // Once an empty list is on disk, KeepOnFailure mode stops writing the file until the next
        // Keep.
        fileHoldsWrites_ = !writes_.empty();
    } else {
        fileHoldsWrites_ = true;  // whatever it holds now, the next change must try again
        engine::Debug::LogWarning("unsent writes are kept in memory only: " + fileError_);
    }
}

}  // namespace platform
