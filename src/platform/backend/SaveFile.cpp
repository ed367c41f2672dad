/*
 * Turns a player's rows and band name into a sealed JSON file and puts such a file back into an
 * account. Export() reads the rows through the client, strips them to plain values and seals them
 * with a digest; Check() tests a file against the table configuration; Import() checks again and
 * then writes all rows in one transaction. SaveFiles wraps these for files on disk: it reads and
 * checks the file, backs up the current progress, and only then imports. A refusal travels as an
 * Outcome whose message is shown to the player.
 */
#include "platform/backend/SaveFile.h"

#include "backend/ServiceConfig.h"
#include "backend/TypedValue.h"

#include <sodium.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <chrono>
#include <thread>

namespace platform::savefile {

namespace {

using nlohmann::json;

// Whole numbers the game keeps are 32-bit; -1 marks an empty slot in the slot arrays, and a gold
// digit is a base-10,000 place. Anything outside is not a value the game could have written.
struct Range {
    // Both ends are allowed values.
    int64_t low;
    int64_t high;
};
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr Range kAnyWhole{-1, kIntMax};
// Keys are "table.column", as Check() builds them. For a column that holds an array the range
// applies to each element: in item.goldStorageArray 9999 passes and 10000 is refused. Columns not
// listed here get kAnyWhole.
const std::map<std::string, Range>& ColumnRanges() {
    static const std::map<std::string, Range> ranges = {
        {"item.fish", {0, kIntMax}},
        {"item.jelly", {0, kIntMax}},
        {"item.silk", {0, kIntMax}},
        {"item.premiuBoxTicketCount", {0, kIntMax}},
        {"item.goldStorageArray", {0, 9999}},
        {"item.catLayout", {-1, 99}},
        {"item.holdingCat", {0, 99}},
        {"equipment.accessoryLayout", {-1, 63}},
        {"equipment.holdingAccessory", {0, 63}},
        {"equipment.costumeLayout", {-1, 51}},
        {"equipment.holdingCostume", {0, 51}},
    };
    return ranges;
}
// Counted in bytes of UTF-8, not characters: a Hangul syllable takes three, so 85 of them (255
// bytes) fit and 86 do not.
constexpr size_t kLongestText = 256;

// Rows a player may not have yet, written a while after the first start: a file without one is
// whole, and its import leaves that row as it is.
bool IsOptionalTable(const std::string& name) { return name == "statistics"; }

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < size; ++i) {
        // The high four bits come first, so the byte 0x3f gives "3f".
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
    return out;
}

// Over the rows and the band name as nlohmann writes them (object members sorted), so the
// digest does not depend on how the file was indented.
std::string Digest(const json& file) {
    // A missing nickname counts as null, so both give the same digest. at() throws without "rows",
    // which is why Check() looks for them before it calls this.
    const std::string text = json{{"nickname", file.value("nickname", json())}, {"rows", file.at("rows")}}.dump();
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return Hex(digest, sizeof digest);
}

// The first value inside `value` (itself included) that is out of `range`, as text.
std::optional<std::string> OutOfRange(const json& value, const Range& range) {
    if (value.is_number_integer()) {
        const int64_t whole = value.get<int64_t>();
        if (whole < range.low || whole > range.high) return value.dump();
    } else if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > static_cast<uint64_t>(range.high)) return value.dump();
    } else if (value.is_number_float()) {
        // Fractions are not held to the column's range, only to being finite and of a sane size.
        if (!std::isfinite(value.get<double>()) || std::fabs(value.get<double>()) > 1e300) return value.dump();
    } else if (value.is_string()) {
        if (value.get_ref<const std::string&>().size() > kLongestText) return "a text of " + std::to_string(value.get_ref<const std::string&>().size()) + " bytes";
    } else if (value.is_structured()) {
        // Walks arrays and the values of objects to any depth and stops at the first fault: [0,
        // 100, 200] under a limit of 99 reports "100".
        for (const auto& element : value)
            if (auto fault = OutOfRange(element, range)) return fault;
    }
    return std::nullopt;
}

Outcome Refuse(std::string message) { return {false, std::move(message)}; }

// The account's user info ({"nickname":null|text,...}). The call only answers inside Poll(), so
// this polls for it, for a bounded time.
std::optional<json> UserInfo(BackendClient& client) {
    std::optional<BackendReply> answer;
    client.GetUserInfoAsync([&answer](const BackendReply& reply) { answer = reply; });
    // Sleeps a millisecond after each poll without an answer, so it gives up after ten seconds or
    // a little more.
    for (int polls = 0; !answer && polls < 10000; ++polls) {
        client.Poll();
        if (!answer) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!answer || !answer->IsSuccess() || !answer->Body().contains("row") || !answer->Body()["row"].is_object())
        return std::nullopt;
    return answer->Body()["row"];
}

}  // namespace

// All or nothing: one failed read or one missing required row gives no file, and `error` says why.
std::optional<json> Export(BackendClient& client, const std::vector<backend::TableConfig>& tables,
                           std::string& error) {
    json rows = json::object();
    for (const auto& table : tables) {
        const BackendReply reply = client.GetMyRow(table.name);
        if (!reply.IsSuccess()) {
            error = "the " + table.name + " row could not be read (" + reply.StatusCode() + " " + reply.Message() + ")";
            return std::nullopt;
        }
        // The conditional yields a temporary, which the reference keeps alive to the end of the
        // loop body. A reply without "rows" is treated like an empty list.
        const json& found = reply.Body().contains("rows") ? reply.Body()["rows"] : json::array();
        if (!found.is_array() || found.empty()) {
            if (IsOptionalTable(table.name)) continue;
            error = "this player has no " + table.name + " row yet: play past the start first";
            return std::nullopt;
        }
        json plain = json::object();
        for (const auto& [column, typed] : found[0].items()) {
            // Reserved columns stay out of the file; Import() takes the inDate it needs from the
            // account it writes to.
            if (backend::IsReservedColumn(column)) continue;
            plain[column] = backend::FromTyped(typed);
        }
        rows[table.name] = std::move(plain);
    }
    // The band name is the account's, not a row's: the user info carries it.
    const auto info = UserInfo(client);
    if (!info) {
        error = "the band name could not be read";
        return std::nullopt;
    }
    const json nickname = info->value("nickname", json());
    json file = {{"format", kFormat}, {"version", kVersion}, {"nickname", nickname}, {"rows", std::move(rows)}};
    // Must come after the nickname and rows are in place, because the digest covers both.
    Seal(file);
    return file;
}

// The order matters: the shape is tested first so that the digest can be computed, and the values
// are looked at only once the digest matches. The rows are then compared both ways, configuration
// against file and file against configuration, so neither a missing table nor an unknown table or
// column gets through.
Outcome Check(const json& file, const std::vector<backend::TableConfig>& tables) {
    if (!file.is_object() || file.value("format", "") != kFormat) return Refuse("이 파일은 포스트리트 저장 파일이 아니에요.");
    if (!file.contains("version") || !file["version"].is_number_integer() || file["version"].get<int>() != kVersion)
        return Refuse("지원하지 않는 저장 파일 버전이에요.");
    if (!file.contains("rows") || !file["rows"].is_object() || !file.contains("sha256") || !file["sha256"].is_string())
        return Refuse("저장 파일이 손상되었어요.");
    if (file.contains("nickname") && !file["nickname"].is_null() && !file["nickname"].is_string())
        return Refuse("저장 파일이 손상되었어요.");
    if (Digest(file) != file["sha256"].get<std::string>()) return Refuse("저장 파일이 손상되었어요. (검사 값이 맞지 않아요)");
    const json& rows = file["rows"];
    for (const auto& table : tables) {
        if (!rows.contains(table.name) && IsOptionalTable(table.name)) continue;
        if (!rows.contains(table.name) || !rows[table.name].is_object())
            return Refuse("저장 파일에 " + table.name + " 기록이 없어요.");
        const json& row = rows[table.name];
        for (const auto& [column, type] : table.columns) {
            const std::string where = table.name + "." + column;
            // A column the game has not written yet is absent from its row, and from the file.
            if (!row.contains(column)) continue;
            try {
                // Conform() reports a wrong type by throwing; here that becomes an ordinary
                // refusal that names the column.
                type.Conform(row[column], where);
            } catch (const std::exception&) {
                return Refuse("저장 파일의 " + where + " 값이 올바르지 않아요.");
            }
            const auto ranged = ColumnRanges().find(where);
            if (auto fault = OutOfRange(row[column], ranged != ColumnRanges().end() ? ranged->second : kAnyWhole))
                return Refuse("저장 파일의 " + where + " 값이 범위를 벗어났어요: " + *fault);
        }
        for (const auto& [column, value] : row.items())
            if (!table.columns.contains(column)) return Refuse("저장 파일에 모르는 값 " + table.name + "." + column + " 이(가) 있어요.");
    }
    for (const auto& [name, row] : rows.items()) {
        bool known = false;
        for (const auto& table : tables) known = known || table.name == name;
        if (!known) return Refuse("저장 파일에 모르는 기록 " + name + " 이(가) 있어요.");
    }
    return {true, ""};
}

// Gathers the writes for all tables before sending any, so a refusal or a failed read on the way
// leaves the account as it was.
Outcome Import(BackendClient& client, const std::vector<backend::TableConfig>& tables, const json& file) {
    if (Outcome checked = Check(file, tables); !checked.ok) return checked;
    std::vector<TransactionWrite> writes;
    for (const auto& table : tables) {
        const BackendReply reply = client.GetMyRow(table.name);
        if (!reply.IsSuccess()) return Refuse("지금은 진행 상황을 바꿀 수 없어요. 잠시 후 다시 해 주세요. (" + reply.StatusCode() + ")");
        const json& found = reply.Body().contains("rows") ? reply.Body()["rows"] : json::array();
        if (!file["rows"].contains(table.name)) continue;
        const json& values = file["rows"][table.name];
        // A row the account already has is updated under its own inDate, whatever account the file
        // came from; otherwise a new row is inserted.
        if (found.is_array() && !found.empty() && found[0].contains("inDate"))
            writes.push_back(TransactionWrite::Update(table.name, backend::FromTyped(found[0]["inDate"]).get<std::string>(), values));
        else
            writes.push_back(TransactionWrite::Insert(table.name, values));
    }
    // One transaction for all rows is what lets the message below say that nothing was changed.
    const BackendReply written = client.Transaction(writes);
    if (!written.IsSuccess())
        return Refuse("진행 상황을 저장하지 못했어요. 아무것도 바뀌지 않았어요. (" + written.StatusCode() + ")");
    // A device that had no band yet takes the saved band's name; one that has a name keeps it.
    const auto info = UserInfo(client);
    if (info && info->value("nickname", json()).is_null() && file["nickname"].is_string()) {
        const BackendReply named = client.CreateNickname(file["nickname"].get<std::string>());
        // The rows are already written by now, so a refused name still returns ok, with a message
        // that asks the player to choose another.
        if (!named.IsSuccess())
            return {true, "진행 상황은 가져왔지만 밴드 이름 '" + file["nickname"].get<std::string>() +
                              "'은(는) 쓸 수 없어요. 게임에서 새 이름을 정해 주세요."};
    }
    return {true, ""};
}

// The digest does not cover "sha256" itself, so sealing a file again with the same content gives
// the same value.
void Seal(json& file) { file["sha256"] = Digest(file); }

std::string Text(const json& file) { return file.dump(2) + "\n"; }

std::optional<json> Parse(const std::string& text, std::string& error) {
    // With exceptions off, a syntax error gives a discarded value. Any valid JSON passes, even a
    // lone number; its shape is left to Check().
    json file = json::parse(text, nullptr, false);
    if (file.is_discarded()) {
        error = "저장 파일을 읽을 수 없어요. (JSON이 아니에요)";
        return std::nullopt;
    }
    return file;
}

}  // namespace platform::savefile

namespace platform {

namespace {

// Writes to a neighbouring ".partial" file and renames it over the target, so a write that fails
// midway leaves an earlier file intact. The inner block closes the stream before the rename.
bool WriteWhole(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code failure;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), failure);
    const auto partial = std::filesystem::path(file.string() + ".partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out errors that buffering would hide, such as a full disk, while the old
        // file is still in place.
        if (!out.flush()) {
            error = "파일을 쓸 수 없어요: " + file.string();
            return false;
        }
    }
    std::filesystem::rename(partial, file, failure);
    if (failure) {
        error = "파일을 쓸 수 없어요: " + file.string();
        return false;
    }
    return true;
}

std::string BackupName() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return "before-import-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count()) + ".json";
}

}  // namespace

SaveFiles::SaveFiles(BackendClient& client, std::vector<backend::TableConfig> tables, std::filesystem::path backupFolder)
    : client_(client), tables_(std::move(tables)), backupFolder_(std::move(backupFolder)) {}

savefile::Outcome SaveFiles::ExportTo(const std::filesystem::path& file) {
    std::string error;
    const auto save = savefile::Export(client_, tables_, error);
    if (!save) return {false, "진행 상황을 읽지 못했어요. 잠시 후 다시 해 주세요. (" + error + ")"};
    if (!WriteWhole(file, savefile::Text(*save), error)) return {false, error};
    return {true, ""};
}

// The save file at `file`, read and checked; nothing (and `refusal` saying why) otherwise.
std::optional<nlohmann::json> SaveFiles::ReadChecked(const std::filesystem::path& file, savefile::Outcome& refusal) {
    std::ifstream source(file, std::ios::binary);
    if (!source) {
        refusal = {false, "파일을 열 수 없어요: " + file.string()};
        return std::nullopt;
    }
    std::stringstream text;
    text << source.rdbuf();
    std::string error;
    auto save = savefile::Parse(text.str(), error);
    if (!save) {
        refusal = {false, error};
        return std::nullopt;
    }
    // On success `refusal` is left holding the ok outcome, which CheckFile() returns as its
    // answer.
    if (refusal = savefile::Check(*save, tables_); !refusal.ok) return std::nullopt;
    return save;
}

savefile::Outcome SaveFiles::CheckFile(const std::filesystem::path& file) {
    savefile::Outcome outcome;
    ReadChecked(file, outcome);
    return outcome;
}

// The file is read and checked before anything else, so a bad one costs neither a backup nor the
// note of the last one.
savefile::Outcome SaveFiles::ImportFrom(const std::filesystem::path& file) {
    savefile::Outcome refusal;
    const auto save = ReadChecked(file, refusal);
    if (!save) return refusal;
    // What is replaced is kept first; a device with no progress yet has nothing to keep.
    lastBackup_.clear();
    std::string error;
    if (const auto current = savefile::Export(client_, tables_, error)) {
        const auto backup = backupFolder_ / BackupName();
        // If the backup cannot be written the import stops before any row is replaced. lastBackup_
        // is set only once the file exists.
        if (!WriteWhole(backup, savefile::Text(*current), error)) return {false, error};
        lastBackup_ = backup;
    }
    return savefile::Import(client_, tables_, *save);
}

void SaveFiles::RunPendingImport() {
    if (!pending_) return;
    const std::filesystem::path file = *pending_;
    // Cleared before the import runs, so one request is carried out once, whatever its outcome.
    pending_.reset();
    outcome_ = ImportFrom(file);
}

std::optional<savefile::Outcome> SaveFiles::TakeImportOutcome() {
    auto outcome = std::move(outcome_);
    // A moved-from optional still counts as holding a value; without the reset a second call would
    // hand out an emptied outcome.
    outcome_.reset();
    return outcome;
}

// With HOME set to /home/cat this gives /home/cat/Pawstreet/pawstreet-save.json; if HOME is unset
// or empty, the file goes in the current directory. The folder is not created here: WriteWhole()
// does that on export.
std::filesystem::path SaveFiles::DefaultFile() {
    const char* home = std::getenv("HOME");
    const std::filesystem::path folder = home != nullptr && *home != '\0' ? std::filesystem::path(home) / "Pawstreet"
                                                                          : std::filesystem::current_path();
    return folder / "pawstreet-save.json";
}

}  // namespace platform
