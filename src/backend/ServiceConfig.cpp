/*
 * Reads the service's set-up from six JSON files into one ConfigLoad. LoadServiceConfig opens them
 * in turn, and each Load function draws its values through a ConfigFile, which checks them and
 * adds faults to a shared list instead of throwing, so one start reports the faults of all files
 * together. Reading goes on after a fault with a stand-by value, so the config may be used only
 * when that list is empty. Tables have to be read before rankings, which are checked against them.
 */
#include "backend/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>

namespace backend {

namespace {

using nlohmann::json;

// One file's reading: every fault is recorded with the file name and the place inside it.
class ConfigFile {
public:
    // An unreadable file leaves the root an empty object, so the loader still runs and may add
    // faults for the required members it misses.
    ConfigFile(const std::filesystem::path& folder, const char* name, std::vector<std::string>& errors)
        : name_(name), errors_(errors) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) {
            Fault("", "cannot be read");
            return;
        }
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, malformed text comes back as a discarded value and is
        // reported below like well-formed JSON that is not an object.
        root_ = json::parse(text.str(), nullptr, false);
        if (root_.is_discarded() || !root_.is_object()) {
            Fault("", "is not a JSON object");
            root_ = json::object();
        }
    }

    const json& root() const { return root_; }

    // An empty `where` means the file as a whole: "chat.json: needs at least one channel", against
    // "tables.json table 2: must be an object".
    void Fault(const std::string& where, const std::string& what) {
        errors_.push_back(name_ + (where.empty() ? "" : " " + where) + ": " + what);
    }

    // A missing key, another type and an empty text are one and the same fault. An empty result
    // therefore tells the caller that the fault is already recorded.
    std::string String(const json& object, const char* key, const std::string& where) {
        auto it = object.find(key);
        if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
            Fault(where, std::string("\"") + key + "\" must be a non-empty string");
            return "";
        }
        return *it;
    }

    // A missing key is no fault and gives the fallback, which is not held to the range; a caller
    // that needs the key must check for it itself. A number written as 30.0 is refused, being no
    // integer to the parser.
    int64_t Integer(const json& object, const char* key, const std::string& where, int64_t minimum, int64_t maximum,
                    int64_t fallback) {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        // An unsigned number too large for int64_t turns negative in get, so it fails any minimum
        // of 0 or more.
        if (!it->is_number_integer() || it->get<int64_t>() < minimum || it->get<int64_t>() > maximum) {
            Fault(where, std::string("\"") + key + "\" must be a whole number from " + std::to_string(minimum) +
                             " to " + std::to_string(maximum));
            return fallback;
        }
        return it->get<int64_t>();
    }

    // The result points into the parsed file, so it must not be used after the ConfigFile is gone.
    const json& List(const json& object, const char* key) {
        // Static because it is returned by reference; callers can loop over it without a check of
        // their own.
        static const json empty = json::array();
        auto it = object.find(key);
        if (it == object.end() || !it->is_array()) {
            Fault("", std::string("\"") + key + "\" must be a list");
            return empty;
        }
        return *it;
    }

private:
    std::string name_;
    // Belongs to the ConfigLoad being filled, which must outlive this object.
    std::vector<std::string>& errors_;
    json root_ = json::object();
};

// Counts from 1 for the reader: index 0 of the tables becomes "table 1".
std::string At(const char* what, size_t index) { return std::string(what) + " " + std::to_string(index + 1); }

void LoadTables(ConfigFile& file, ServiceConfig& config) {
    std::set<std::string> names;
    const json& tables = file.List(file.root(), "tables");
    for (size_t i = 0; i < tables.size(); ++i) {
        const json& entry = tables[i];
        std::string where = At("table", i);
        if (!entry.is_object()) {
            file.Fault(where, "must be an object");
            continue;
        }
        TableConfig table;
        table.name = file.String(entry, "name", where);
        // A table without a name is already reported by String, so it is kept out of the check for
        // duplicates.
        if (!table.name.empty() && !names.insert(table.name).second) file.Fault(where, "\"" + table.name + "\" twice");
        std::string visibility = file.String(entry, "visibility", where);
        if (visibility != "public" && visibility != "private") file.Fault(where, "visibility must be public or private");
        // Any value but "public" makes the table private, a faulty one included.
        table.isPublic = visibility == "public";
        auto columns = entry.find("columns");
        if (columns == entry.end() || !columns->is_object() || columns->empty()) {
            file.Fault(where, "\"columns\" must map each column name to its type");
        } else {
            for (const auto& [column, type] : columns->items()) {
                // A type that is not text takes the same path as an unknown name; dump() can print
                // either in the message.
                auto parsed = type.is_string() ? ColumnType::Parse(type.get<std::string>()) : std::nullopt;
                if (!parsed) {
                    file.Fault(where, "column \"" + column + "\" has an unknown type " + type.dump());
                } else if (IsReservedColumn(column)) {
                    file.Fault(where, "column \"" + column + "\" is a name the service sets itself");
                } else {
                    table.columns.emplace(column, *parsed);
                }
            }
        }
        // Kept even when it has faults, so a ranking that names this table is not reported for an
        // unknown table as well.
        config.tables.push_back(std::move(table));
    }
}

// Needs config.tables to be filled already, since each ranking must name a table and an int column
// in it.
void LoadRankings(ConfigFile& file, ServiceConfig& config) {
    std::set<std::string> titles, uuids;
    const json& rankings = file.List(file.root(), "rankings");
    for (size_t i = 0; i < rankings.size(); ++i) {
        const json& entry = rankings[i];
        std::string where = At("ranking", i);
        if (!entry.is_object()) {
            file.Fault(where, "must be an object");
            continue;
        }
        // Braces evaluate their members from left to right, so faults are listed in the order
        // title, uuid, table, column.
        RankingConfig ranking{file.String(entry, "title", where), file.String(entry, "uuid", where),
                              file.String(entry, "table", where), file.String(entry, "column", where)};
        if (!titles.insert(ranking.title).second) file.Fault(where, "title \"" + ranking.title + "\" twice");
        if (!uuids.insert(ranking.uuid).second) file.Fault(where, "uuid \"" + ranking.uuid + "\" twice");
        const TableConfig* table = config.FindTable(ranking.table);
        if (!table) {
            file.Fault(where, "unknown table \"" + ranking.table + "\"");
        } else {
            auto column = table->columns.find(ranking.column);
            // A column that LoadTables refused was never added to its table, so a ranking on it is
            // reported here too.
            if (column == table->columns.end() || column->second.kind() != ColumnType::Kind::Int) {
                file.Fault(where, "\"" + ranking.column + "\" is not an int column of \"" + ranking.table + "\"");
            }
        }
        config.rankings.push_back(std::move(ranking));
    }
}

void LoadCoupons(ConfigFile& file, ServiceConfig& config) {
    std::set<std::string> codes;
    const json& coupons = file.List(file.root(), "coupons");
    for (size_t i = 0; i < coupons.size(); ++i) {
        const json& entry = coupons[i];
        std::string where = At("coupon", i);
        if (!entry.is_object()) {
            file.Fault(where, "must be an object");
            continue;
        }
        CouponConfig coupon{file.String(entry, "code", where), file.String(entry, "uuid", where)};
        if (!codes.insert(coupon.code).second) file.Fault(where, "code \"" + coupon.code + "\" twice");
        // Only digits pass, so "-5" and "1.5" are refused while "007" is accepted. An empty uuid
        // gets through here but was reported by String.
        if (coupon.uuid.find_first_not_of("0123456789") != std::string::npos) {
            file.Fault(where, "uuid must be a whole number written as text");
        }
        config.coupons.push_back(std::move(coupon));
    }
    // Required even when the list of coupons is empty.
    auto messages = file.root().find("messages");
    if (messages == file.root().end() || !messages->is_object()) {
        file.Fault("", "\"messages\" must hold \"unknownCode\" and \"alreadyUsed\"");
        return;
    }
    config.couponMessages.unknownCode = file.String(*messages, "unknownCode", "messages");
    config.couponMessages.alreadyUsed = file.String(*messages, "alreadyUsed", "messages");
}

void LoadVersion(ConfigFile& file, ServiceConfig& config) {
    config.version.version = file.String(file.root(), "version", "");
    config.version.type = file.String(file.root(), "type", "");
    // The type is text in the file as well: a bare 2 is refused by String, and the empty result
    // then fails here too.
    if (config.version.type != "1" && config.version.type != "2") file.Fault("", "\"type\" must be \"1\" or \"2\"");
}

void LoadChat(ConfigFile& file, ServiceConfig& config) {
    std::set<std::string> uuids;
    const json& channels = file.List(file.root(), "channels");
    // Also reached when "channels" is missing, because List then returns an empty list.
    if (channels.empty()) file.Fault("", "needs at least one channel");
    for (size_t i = 0; i < channels.size(); ++i) {
        const json& entry = channels[i];
        std::string where = At("channel", i);
        if (!entry.is_object()) {
            file.Fault(where, "must be an object");
            continue;
        }
        ChatChannelConfig channel;
        channel.uuid = file.String(entry, "uuid", where);
        channel.serverHostName = file.String(entry, "serverHostName", where);
        // The fallback 0 lies outside the range and marks a missing number. Integer does not
        // report a missing key, so the check below does. The upper bounds keep both casts to int
        // lossless.
        channel.serverPort = static_cast<int>(file.Integer(entry, "serverPort", where, 1, 65535, 0));
        channel.maxUserCount = static_cast<int>(file.Integer(entry, "maxUserCount", where, 1, 100000, 0));
        if (!entry.contains("serverPort") || !entry.contains("maxUserCount")) {
            file.Fault(where, "needs \"serverPort\" and \"maxUserCount\"");
        }
        if (!uuids.insert(channel.uuid).second) file.Fault(where, "uuid \"" + channel.uuid + "\" twice");
        config.chat.channels.push_back(std::move(channel));
    }
    config.chat.offlineAfterSeconds = file.Integer(file.root(), "offlineAfterSeconds", "", 1, 86400, 30);
    // The list must be present, though it may be empty; a faulty word is left out and the others
    // are still read.
    for (const auto& word : file.List(file.root(), "filteredWords")) {
        if (!word.is_string() || word.get_ref<const std::string&>().empty()) {
            file.Fault("filteredWords", "every word must be a non-empty string");
        } else {
            config.chat.filteredWords.push_back(word);
        }
    }
}

// Each current value is passed as its own fallback, so a key left out of the file keeps the
// default from ServiceSettings. The file itself must still exist and hold an object.
void LoadSettings(ConfigFile& file, ServiceConfig& config) {
    ServiceSettings& s = config.settings;
    const json& root = file.root();
    s.accessTokenSeconds = file.Integer(root, "accessTokenSeconds", "", 60, 7 * 24 * 3600, s.accessTokenSeconds);
    s.refreshTokenSeconds = file.Integer(root, "refreshTokenSeconds", "", 60, 365 * 24 * 3600, s.refreshTokenSeconds);
    s.maxFailedLogins = static_cast<int>(file.Integer(root, "maxFailedLogins", "", 1, 100, s.maxFailedLogins));
    s.lockoutSeconds = file.Integer(root, "lockoutSeconds", "", 1, 24 * 3600, s.lockoutSeconds);
    s.gameLogDays = static_cast<int>(file.Integer(root, "gameLogDays", "", 0, 100 * 366, s.gameLogDays));
    auto cost = root.find("passwordHash");
    // Without this member the default cost stays in place.
    if (cost != root.end()) {
        if (!cost->is_object()) {
            file.Fault("passwordHash", "must be an object");
            return;
        }
        // Never below OWASP's argon2id minimum (2 passes over 19 MiB); tests that want speed set
        // a cheaper cost in code, never through this file.
        s.passwordCost.opsLimit =
            static_cast<unsigned long long>(file.Integer(*cost, "opsLimit", "passwordHash", 2, 16, 2));
        // The file gives KiB and the setting holds bytes: 65536 KiB becomes 67108864 bytes, which
        // is 64 MiB. The cast comes before the multiplication, so that is done in size_t.
        s.passwordCost.memLimitBytes =
            static_cast<size_t>(file.Integer(*cost, "memLimitKiB", "passwordHash", 19 * 1024, 1024 * 1024, 64 * 1024)) *
            1024;
    }
}

}  // namespace

// Returns the first table with exactly this name, or null. The pointer leads into `tables` and is
// lost when that vector grows or the config is moved or destroyed in a way that ends its elements.
const TableConfig* ServiceConfig::FindTable(const std::string& name) const {
    for (const auto& table : tables) {
        if (table.name == name) return &table;
    }
    return nullptr;
}

bool IsReservedColumn(const std::string& name) {
    return name == "inDate" || name == "updatedAt" || name == "gamerInDate";
}

ConfigLoad LoadServiceConfig(const std::filesystem::path& folder) {
    ConfigLoad load;
    {
        // Each block ends its ConfigFile before the next file is opened, so a loader must copy
        // what it keeps out of the parsed text.
        ConfigFile file(folder, "tables.json", load.errors);
        LoadTables(file, load.config);
    }
    {
        ConfigFile file(folder, "rankings.json", load.errors);
        LoadRankings(file, load.config);
    }
    {
        ConfigFile file(folder, "coupons.json", load.errors);
        LoadCoupons(file, load.config);
    }
    {
        ConfigFile file(folder, "version.json", load.errors);
        LoadVersion(file, load.config);
    }
    {
        ConfigFile file(folder, "chat.json", load.errors);
        LoadChat(file, load.config);
    }
    {
        ConfigFile file(folder, "service.json", load.errors);
        LoadSettings(file, load.config);
    }
    // Returned with whatever could be read even after faults; the caller has to look at `errors`
    // first.
    return load;
}

}  // namespace backend
