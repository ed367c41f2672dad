/*
 * Reads and writes players' table rows, each row kept as JSON text with its values by column.
 * Insert, update and the batched Transaction share ApplyInsert and ApplyUpdate, which conform the
 * values to the table's declared columns, write the row and then bring the rankings into step.
 * Refusals are thrown as RequestError, some of them after a write, so these methods count on
 * running inside a unit of work that rolls back. Reads return the columns as typed members, except
 * DumpMyRows, which gives plain values.
 */
#include "backend/Credentials.h"
#include "backend/JsonChecks.h"
#include "backend/JsonText.h"
#include "backend/Service.h"
#include "backend/StoredRow.h"
#include "backend/TypedValue.h"

namespace backend {

namespace {

constexpr size_t kMaxRowBytes = 64 * 1024;
// The refusal text in Transaction spells out this number, so the two must change together.
constexpr size_t kMaxTransactionWrites = 10;

// The values of a write, each conformed to its column's declared type.
nlohmann::json ConformValues(const TableConfig& table, const nlohmann::json& values) {
    if (!values.is_object()) throw RequestError("400", "\"values\" must be an object of columns");
    nlohmann::json conformed = nlohmann::json::object();
    for (const auto& [column, value] : values.items()) {
        // Reserved names are refused before the lookup, so the answer is the same even if a table
        // declares such a column.
        if (IsReservedColumn(column)) throw RequestError("400", "\"" + column + "\" is set by the service");
        auto type = table.columns.find(column);
        if (type == table.columns.end()) {
            throw RequestError("400", "table \"" + table.name + "\" has no column \"" + column + "\"");
        }
        conformed[column] = type->second.Conform(value, ValuePlace("column \"", column, "\""));
    }
    return conformed;
}

// Someone else's row is answered exactly like a row that does not exist.
RequestError NoRowOfYours(const TableConfig& table, const std::string& inDate) {
    return RequestError("404", "no row \"" + inDate + "\" of yours in \"" + table.name + "\"");
}

std::string RowText(const nlohmann::json& data) {
    std::string text = JsonText(data);
    // Measured on the text that is stored; exactly 65536 bytes still fits.
    if (text.size() > kMaxRowBytes) throw RequestError("413", "the row would be larger than 64 KiB");
    return text;
}

nlohmann::json TypedRow(const RowRecord& row, const std::string& ownerHandle) {
    nlohmann::json typed = ToTypedMembers(StoredValues(row));
    // Set after the columns, so these three replace any stored member of the same name.
    typed["inDate"] = {{"S", row.inDate}};
    typed["updatedAt"] = {{"S", FormatUtcTime(row.updatedAt)}};
    typed["gamerInDate"] = {{"S", ownerHandle}};
    return typed;
}

}  // namespace

const TableConfig& Service::TableNamed(const std::string& name) const {
    const TableConfig* table = config_.FindTable(name);
    if (!table) throw RequestError("400", "unknown table \"" + name + "\"");
    return *table;
}

RowRecord Service::OwnRow(const Caller& caller, const TableConfig& table, const std::string& inDate) {
    auto row = store_->FindRow(inDate);
    // The table is compared too: the id of the caller's own row in another table is refused, so a
    // request cannot name one table's columns and change another table's row.
    if (!row || row->ownerId != caller.accountId || row->table != table.name) throw NoRowOfYours(table, inDate);
    return *row;
}

void Service::KeepRankingsInStep(const Caller& caller, const TableConfig& table, const nlohmann::json& written) {
    for (const auto& ranking : config_.rankings) {
        if (ranking.table != table.name || !written.contains(ranking.column)) continue;
        // Relies on a ranked column being declared with a type whose conformed values are
        // integers.
        int64_t score = *AsInteger(written[ranking.column]);
        auto entry = store_->FindRankingEntry(ranking.uuid, caller.accountId);
        // An equal score keeps its entry, and with it the time it was reached. The test is for
        // equality, not for a better score: 450 written over 500 lowers the entry to 450.
        if (entry && entry->score == score) continue;
        const int64_t now = Now();
        store_->PutRankingEntry({ranking.uuid, caller.accountId, score, now});
        NoteRankMove(ranking.uuid, {score, now, caller.accountId});
    }
}

std::string Service::ApplyInsert(const Caller& caller, const TableConfig& table, const nlohmann::json& values) {
    nlohmann::json data = ConformValues(table, values);
    const int64_t now = Now();
    RowRecord row{RandomHex(16), table.name, caller.accountId, RowText(data), now, now};
    // A false result is taken to mean that the caller already holds a row in this table, so there
    // is one per account and table; GetMyRow and DumpMyRows lean on that.
    if (!store_->InsertRow(row)) throw RequestError("409", "you already have a row in \"" + table.name + "\"");
    KeepRankingsInStep(caller, table, data);
    return row.inDate;
}

void Service::ApplyUpdate(const Caller& caller, const TableConfig& table, const std::string& inDate,
                          const nlohmann::json& values) {
    nlohmann::json changes = ConformValues(table, values);
    if (changes.empty()) throw RequestError("400", "nothing to update");
    std::vector<ColumnWrite> columns;
    columns.reserve(changes.size());
    // Each column travels as its own JSON text, so the store can change those columns without this
    // method reading the row first.
    for (const auto& [column, value] : changes.items()) columns.push_back({column, JsonText(value)});
    // The owner and table go along with the id, so the check that OwnRow makes elsewhere is part
    // of the write; no result means no such row of the caller's.
    auto bytes = store_->SetRowColumns(inDate, caller.accountId, table.name, columns, Now());
    if (!bytes) throw NoRowOfYours(table, inDate);
    // Thrown after the write: the call's unit of work rolls it back.
    if (*bytes > kMaxRowBytes) throw RequestError("413", "the row would be larger than 64 KiB");
    KeepRankingsInStep(caller, table, changes);
}

Reply Service::GetMyRow(const Caller& caller, const nlohmann::json& request) {
    const TableConfig& table = TableNamed(RequireString(request, "table", 128));
    nlohmann::json rows = nlohmann::json::array();
    if (auto row = store_->FindRowOf(caller.accountId, table.name)) {
        rows.push_back(TypedRow(*row, AccountOf(caller).gamerInDate));
    }
    return Reply::Ok({{"rows", std::move(rows)}});
}

Reply Service::InsertRow(const Caller& caller, const nlohmann::json& request) {
    const TableConfig& table = TableNamed(RequireString(request, "table", 128));
    std::string inDate = ApplyInsert(caller, table, RequireMember(request, "values"));
    return Reply::Ok({{"inDate", inDate}});
}

Reply Service::UpdateRow(const Caller& caller, const nlohmann::json& request) {
    const TableConfig& table = TableNamed(RequireString(request, "table", 128));
    std::string inDate = RequireString(request, "inDate", 128);
    ApplyUpdate(caller, table, inDate, RequireMember(request, "values"));
    return Reply::Ok();
}

Reply Service::Transaction(const Caller& caller, const nlohmann::json& request) {
    const nlohmann::json& writes = RequireMember(request, "writes");
    if (!writes.is_array() || writes.empty() || writes.size() > kMaxTransactionWrites) {
        throw RequestError("400", "\"writes\" must list 1 to 10 writes");
    }
    nlohmann::json inDates = nlohmann::json::array();
    for (size_t i = 0; i < writes.size(); ++i) {
        const nlohmann::json& write = writes[i];
        // A refusal is caught per write just to add its place: a failure at i = 2 keeps its status
        // and its text starts with "write 3: ".
        try {
            if (!write.is_object()) throw RequestError("400", "must be an object");
            std::string action = RequireString(write, "action", 16);
            const TableConfig& table = TableNamed(RequireString(write, "table", 128));
            if (action == "insert") {
                inDates.push_back(ApplyInsert(caller, table, RequireMember(write, "values")));
            } else if (action == "update") {
                std::string inDate = RequireString(write, "inDate", 128);
                ApplyUpdate(caller, table, inDate, RequireMember(write, "values"));
                // An update repeats the id it was given, so inDates[i] belongs to writes[i]
                // whichever action it was.
                inDates.push_back(inDate);
            } else {
                throw RequestError("400", "\"action\" must be \"insert\" or \"update\"");
            }
        } catch (const RequestError& refusal) {
            // The call's unit of work rolls back every write before this one as well.
            throw RequestError(refusal.status(), "write " + std::to_string(i + 1) + ": " + refusal.what());
        }
    }
    return Reply::Ok({{"inDates", std::move(inDates)}});
}

Reply Service::GetPublicRow(const Caller&, const nlohmann::json& request) {
    const TableConfig& table = TableNamed(RequireString(request, "table", 128));
    std::string handle = RequireString(request, "gamerInDate", 128);
    // Decided before the handle is looked up, so a private table answers 403 whether or not the
    // player exists.
    if (!table.isPublic) throw RequestError("403", "\"" + table.name + "\" is private");
    auto owner = store_->FindAccountByHandle(handle);
    if (!owner) throw RequestError("404", "no player \"" + handle + "\"");
    nlohmann::json rows = nlohmann::json::array();
    if (auto row = store_->FindRowOf(owner->id, table.name)) rows.push_back(TypedRow(*row, owner->gamerInDate));
    return Reply::Ok({{"rows", std::move(rows)}});
}

Reply Service::DumpMyRows(const Caller& caller, const nlohmann::json&) {
    nlohmann::json tables = nlohmann::json::object();
    for (const auto& row : store_->RowsOf(caller.accountId)) {
        nlohmann::json plain = StoredValues(row);
        plain["inDate"] = row.inDate;
        plain["updatedAt"] = FormatUtcTime(row.updatedAt);
        // Keyed by table name: a second row of the same table would replace the first, which the
        // one-row rule in ApplyInsert rules out.
        tables[row.table] = std::move(plain);
    }
    return Reply::Ok({{"rows", std::move(tables)}});
}

}  // namespace backend
