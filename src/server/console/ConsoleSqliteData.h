#pragma once
#include "backend/Sqlite.h"
#include "server/console/ConsoleData.h"

namespace server {

// The console's reads of a SQLite store, through a connection that may only read
// (PRAGMA query_only).
class ConsoleSqliteData : public ConsoleData {
public:
    explicit ConsoleSqliteData(const std::string& databasePath);  // throws backend::StoreError

    std::vector<PlayerSummary> FindPlayers(const std::string& text, int limit) override;
    std::optional<PlayerSummary> PlayerByHandle(const std::string& handle) override;
    std::vector<PlayerRow> RowsOf(int64_t accountId) override;
    std::vector<GameLogEntry> Logs(const LogFilter& filter) override;
    std::map<std::string, int64_t> CouponUses() override;
    std::vector<RankLine> TopOf(const std::string& rankingUuid, int limit) override;

private:
    backend::SqliteDatabase db_;
};

}  // namespace server
