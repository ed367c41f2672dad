#pragma once
#include "server/console/ConsoleData.h"

#include <pqxx/connection>

#include <memory>

namespace server {

// The console's reads of a PostgreSQL store, each in a read-only transaction on a connection of
// the console's own (opened again when it was lost).
class ConsolePostgresData : public ConsoleData {
public:
    explicit ConsolePostgresData(std::string url);  // throws backend::StoreError
    ~ConsolePostgresData() override;

    std::vector<PlayerSummary> FindPlayers(const std::string& text, int limit) override;
    std::optional<PlayerSummary> PlayerByHandle(const std::string& handle) override;
    std::vector<PlayerRow> RowsOf(int64_t accountId) override;
    std::vector<GameLogEntry> Logs(const LogFilter& filter) override;
    std::map<std::string, int64_t> CouponUses() override;
    std::vector<RankLine> TopOf(const std::string& rankingUuid, int limit) override;

private:
    pqxx::connection& Connection();

    std::string url_;
    std::unique_ptr<pqxx::connection> connection_;
};

}  // namespace server
