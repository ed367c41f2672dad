#pragma once
#include "backend/ServiceConfig.h"
#include "backend/Sqlite.h"

#include <cstdint>
#include <map>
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
// the console looks, the service writes.
class ConsoleData {
public:
    explicit ConsoleData(const std::string& databasePath);  // throws backend::StoreError

    // Players whose band name contains `text` or whose handle is `text`, at most `limit`.
    std::vector<PlayerSummary> FindPlayers(const std::string& text, int limit = 50);
    std::optional<PlayerSummary> PlayerByHandle(const std::string& handle);
    std::vector<PlayerRow> RowsOf(int64_t accountId);
    std::vector<GameLogEntry> Logs(const LogFilter& filter);
    std::map<std::string, int64_t> CouponUses();  // by code
    std::vector<RankLine> TopOf(const std::string& rankingUuid, int limit);

private:
    backend::SqliteDatabase db_;
};

}  // namespace server
