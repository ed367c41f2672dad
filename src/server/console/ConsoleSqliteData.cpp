/*
 * Answers the console's questions with SQL on its own connection to the store's database. Each
 * method prepares a statement, binds its inputs as values and copies the rows out, so nothing
 * returned depends on the statement afterwards.
 */
#include "server/console/ConsoleSqliteData.h"

namespace server {

ConsoleSqliteData::ConsoleSqliteData(const std::string& databasePath) : db_(databasePath) {
    // Waits up to 5 seconds for another connection's lock before a read fails as busy.
    db_.Execute("PRAGMA busy_timeout = 5000");
    db_.Execute("PRAGMA query_only = ON");
}

std::vector<PlayerSummary> ConsoleSqliteData::FindPlayers(const std::string& text, int limit) {
    // A handle must match whole, while a nickname matches by pattern. The ESCAPE clause lets a
    // backslash make % and _ literal. An account without a nickname can be found by handle only.
    auto q = db_.Prepare(
        "SELECT id, gamer_in_date, COALESCE(nickname, '') FROM accounts "
        "WHERE gamer_in_date = ?1 OR nickname LIKE ?2 ESCAPE '\\' ORDER BY id LIMIT ?3");
    q->Bind(1, text).Bind(2, LikeContaining(text)).Bind(3, static_cast<int64_t>(limit));
    std::vector<PlayerSummary> players;
    while (q->Step()) players.push_back({q->Integer(0), q->Text(1), q->Text(2)});
    return players;
}

std::optional<PlayerSummary> ConsoleSqliteData::PlayerByHandle(const std::string& handle) {
    auto q = db_.Prepare("SELECT id, gamer_in_date, COALESCE(nickname, '') FROM accounts WHERE gamer_in_date = ?1");
    q->Bind(1, handle);
    if (!q->Step()) return std::nullopt;
    return PlayerSummary{q->Integer(0), q->Text(1), q->Text(2)};
}

std::vector<PlayerRow> ConsoleSqliteData::RowsOf(int64_t accountId) {
    auto q = db_.Prepare(
        "SELECT table_name, in_date, data, updated_at FROM player_rows WHERE owner_id = ?1 ORDER BY table_name");
    q->Bind(1, accountId);
    std::vector<PlayerRow> rows;
    while (q->Step()) rows.push_back({q->Text(0), q->Text(1), q->Text(2), q->Integer(3)});
    return rows;
}

std::vector<GameLogEntry> ConsoleSqliteData::Logs(const LogFilter& filter) {
    // Every filter is a bound value; an empty one matches everything.
    auto q = db_.Prepare(
        "SELECT l.created_at, a.gamer_in_date, COALESCE(a.nickname, ''), l.type, l.fields "
        "FROM game_logs l JOIN accounts a ON a.id = l.account_id "
        "WHERE (?1 = '' OR l.type = ?1) AND (?2 = '' OR a.gamer_in_date = ?2 OR a.nickname = ?2) "
        "AND (?3 = 0 OR l.created_at >= ?3) AND (?4 = 0 OR l.created_at < ?4) "
        "ORDER BY l.id DESC LIMIT ?5");
    // Numbered parameters are bound once though used several times. A time of 0 leaves that end
    // open; otherwise `from` is included and `to` is not, so adjoining ranges share no entry. The
    // player must match a handle or nickname exactly.
    q->Bind(1, filter.type).Bind(2, filter.player).Bind(3, filter.from).Bind(4, filter.to);
    q->Bind(5, static_cast<int64_t>(filter.limit));
    std::vector<GameLogEntry> entries;
    while (q->Step()) entries.push_back({q->Integer(0), q->Text(1), q->Text(2), q->Text(3), q->Text(4)});
    return entries;
}

std::map<std::string, int64_t> ConsoleSqliteData::CouponUses() {
    // A code nobody has used yields no group and so is missing from the map.
    auto q = db_.Prepare("SELECT code, COUNT(*) FROM coupon_uses GROUP BY code");
    std::map<std::string, int64_t> uses;
    while (q->Step()) uses[q->Text(0)] = q->Integer(1);
    return uses;
}

std::vector<RankLine> ConsoleSqliteData::TopOf(const std::string& rankingUuid, int limit) {
    // The order the service ranks by: higher score, then who reached it first, then older account.
    auto q = db_.Prepare(
        "SELECT a.nickname, a.gamer_in_date, r.score FROM ranking_entries r JOIN accounts a ON a.id = r.account_id "
        "WHERE r.ranking_uuid = ?1 AND a.nickname IS NOT NULL "
        "ORDER BY r.score DESC, r.reached_at, r.account_id LIMIT ?2");
    q->Bind(1, rankingUuid).Bind(2, static_cast<int64_t>(limit));
    // A rank is the number of lines already collected plus one, so equal scores still get
    // different ranks. Accounts without a nickname are filtered out in the query and take up no
    // rank.
    std::vector<RankLine> lines;
    while (q->Step()) lines.push_back({static_cast<int64_t>(lines.size()) + 1, q->Text(0), q->Text(1), q->Integer(2)});
    return lines;
}

}  // namespace server
