#pragma once
#include "backend/ServiceConfig.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

struct PlayerSummary {
    int64_t accountId = 0;
    std::string handle;    // gamer_in_date
    std::string nickname;  // empty before the player chose one
};

struct PlayerRow {
    std::string table;
    std::string inDate;
    std::string data;  // the row's columns as JSON text
    int64_t updatedAt = 0;
};

struct GameLogEntry {
    int64_t at = 0;
    std::string handle;
    std::string nickname;
    std::string type;
    std::string fields;
};

struct LogFilter {
    std::string type;    // empty: every type
    std::string player;  // a handle or a nickname; empty: everyone
    int64_t from = 0;    // UTC micros, 0: no bound
    int64_t to = 0;
    int limit = 200;
};

struct RankLine {
    int64_t rank = 0;
    std::string nickname;
    std::string handle;
    int64_t score = 0;
};

// What the console reads of the players' store, on a connection of its own that may only read:
// the console looks, the service writes. The store is a SQLite file or a PostgreSQL database
// (nodes sharing one); both answer alike.
class ConsoleData {
public:
    virtual ~ConsoleData() = default;

    // Players whose band name contains `text` or whose handle is `text`, at most `limit`.
    virtual std::vector<PlayerSummary> FindPlayers(const std::string& text, int limit = 50) = 0;
    virtual std::optional<PlayerSummary> PlayerByHandle(const std::string& handle) = 0;
    virtual std::vector<PlayerRow> RowsOf(int64_t accountId) = 0;
    virtual std::vector<GameLogEntry> Logs(const LogFilter& filter) = 0;
    virtual std::map<std::string, int64_t> CouponUses() = 0;  // by code
    virtual std::vector<RankLine> TopOf(const std::string& rankingUuid, int limit) = 0;
};

// The reader of the store at `location` (a SQLite path or a postgresql:// URI, as
// ServiceSetup::databasePath). Throws backend::StoreError.
std::unique_ptr<ConsoleData> OpenConsoleData(const std::string& location);

// A LIKE pattern (with ESCAPE '\') that matches `text` anywhere, its own % and _ taken literally.
inline std::string LikeContaining(const std::string& text) {
    std::string pattern = "%";
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}

}  // namespace server
