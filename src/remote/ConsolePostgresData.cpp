/*
 * Answers the operators' console from PostgreSQL. The queries pass through Read, which binds their
 * values and wraps each in its own read-only transaction, on the connection that Connection
 * supplies. Fields are then picked from the rows by position, so a SELECT list and the code that
 * unpacks it must change together.
 */
#include "remote/ConsolePostgresData.h"

#include "backend/Store.h"

#include <pqxx/pqxx>

namespace server {

namespace {

// Runs `sql` with `params` in a read-only transaction; the driver's failures become the store's,
// which name no connection URI (it may hold a password).
template <typename... Params>
pqxx::result Read(pqxx::connection& connection, const char* sql, Params&&... params) {
    try {
        pqxx::read_transaction reading(connection);
        // The values travel apart from the SQL text, as $1, $2 and so on in argument order, so
        // quotes in a search text cannot alter the statement.
        pqxx::result rows = reading.exec_params(sql, std::forward<Params>(params)...);
        reading.commit();
        return rows;
    } catch (const pqxx::failure& failure) {
        throw backend::StoreError(std::string("the console could not read the PostgreSQL store: ") + failure.what());
    }
}

// Expects id, handle and nickname in this order. The queries turn a NULL nickname into an empty
// string, because converting NULL to a string would throw.
PlayerSummary Summary(const pqxx::row& row) {
    return {row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<std::string>()};
}

}  // namespace

// Connecting here makes an unreachable database fail at construction instead of at the first
// query.
ConsolePostgresData::ConsolePostgresData(std::string url) : url_(std::move(url)) { Connection(); }

ConsolePostgresData::~ConsolePostgresData() = default;

pqxx::connection& ConsolePostgresData::Connection() {
    // A lost connection shows as closed once a query has failed on it, so that query throws and
    // the next one reconnects. If reconnecting fails too, the old object stays and a later call
    // tries again.
    if (!connection_ || !connection_->is_open()) {
        try {
            connection_ = std::make_unique<pqxx::connection>(url_);
        } catch (const pqxx::failure& failure) {
            throw backend::StoreError(std::string("the console cannot reach the PostgreSQL store: ") + failure.what());
        }
    }
    return *connection_;
}

std::vector<PlayerSummary> ConsolePostgresData::FindPlayers(const std::string& text, int limit) {
    // ILIKE, as SQLite's LIKE ignores the case of Latin letters.
    std::vector<PlayerSummary> players;
    // The handle must match exactly while the nickname is matched by pattern. The SQL receives a
    // single backslash as its escape character, which LikeContaining's pattern has to agree with.
    for (const auto& row : Read(Connection(),
                                "SELECT id, gamer_in_date, COALESCE(nickname, '') FROM accounts "
                                "WHERE gamer_in_date = $1 OR nickname ILIKE $2 ESCAPE '\\' ORDER BY id LIMIT $3",
                                text, LikeContaining(text), limit)) {
        players.push_back(Summary(row));
    }
    return players;
}

std::optional<PlayerSummary> ConsolePostgresData::PlayerByHandle(const std::string& handle) {
    auto rows = Read(Connection(), "SELECT id, gamer_in_date, COALESCE(nickname, '') FROM accounts WHERE gamer_in_date = $1",
                     handle);
    if (rows.empty()) return std::nullopt;
    return Summary(rows[0]);
}

std::vector<PlayerRow> ConsolePostgresData::RowsOf(int64_t accountId) {
    std::vector<PlayerRow> result;
    // The "C" collation orders by bytes, so the listing does not depend on the database's locale.
    for (const auto& row : Read(Connection(),
                                "SELECT table_name, in_date, data, updated_at FROM player_rows WHERE owner_id = $1 "
                                "ORDER BY table_name COLLATE \"C\"",
                                accountId)) {
        result.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<int64_t>()});
    }
    return result;
}

std::vector<GameLogEntry> ConsolePostgresData::Logs(const LogFilter& filter) {
    // Every filter is a bound value; an empty one matches everything.
    std::vector<GameLogEntry> entries;
    // The start is inclusive and the end exclusive: from 100 to 200 admits an entry at 199 but not
    // one at 200, so adjoining ranges share no entry. The casts are needed because a comparison
    // with the literal 0 would make PostgreSQL take the parameter for a 32-bit integer. Descending
    // ids put the newest entries first.
    for (const auto& row : Read(Connection(),
                                "SELECT l.created_at, a.gamer_in_date, COALESCE(a.nickname, ''), l.type, l.fields "
                                "FROM game_logs l JOIN accounts a ON a.id = l.account_id "
                                "WHERE ($1 = '' OR l.type = $1) AND ($2 = '' OR a.gamer_in_date = $2 OR a.nickname = $2) "
                                "AND ($3::BIGINT = 0 OR l.created_at >= $3::BIGINT) AND ($4::BIGINT = 0 OR l.created_at < $4::BIGINT) "
                                "ORDER BY l.id DESC LIMIT $5",
                                filter.type, filter.player, filter.from, filter.to, filter.limit)) {
        entries.push_back({row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<std::string>(),
                           row[3].as<std::string>(), row[4].as<std::string>()});
    }
    return entries;
}

std::map<std::string, int64_t> ConsolePostgresData::CouponUses() {
    std::map<std::string, int64_t> uses;
    // A code nobody has used has no group here and so is absent from the map, not present with 0.
    for (const auto& row : Read(Connection(), "SELECT code, COUNT(*) FROM coupon_uses GROUP BY code")) {
        uses[row[0].as<std::string>()] = row[1].as<int64_t>();
    }
    return uses;
}

std::vector<RankLine> ConsolePostgresData::TopOf(const std::string& rankingUuid, int limit) {
    // The order the service ranks by: higher score, then who reached it first, then older account.
    std::vector<RankLine> lines;
    for (const auto& row : Read(Connection(),
                                "SELECT a.nickname, a.gamer_in_date, r.score FROM ranking_entries r "
                                "JOIN accounts a ON a.id = r.account_id "
                                "WHERE r.ranking_uuid = $1 AND a.nickname IS NOT NULL "
                                "ORDER BY r.score DESC, r.reached_at, r.account_id LIMIT $2",
                                rankingUuid, limit)) {
        // The rank is the row's position: with two lines collected, the next gets 3. Equal scores
        // therefore still get different ranks.
        lines.push_back({static_cast<int64_t>(lines.size()) + 1, row[0].as<std::string>(), row[1].as<std::string>(),
                         row[2].as<int64_t>()});
    }
    return lines;
}

}  // namespace server
