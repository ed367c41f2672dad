/*
 * Carries out the store's operations as SQL on one connection: a method takes a cached statement,
 * binds its values, steps it and copies the columns into a record, and the statement resets when
 * its query object leaves scope. Outside the migrations no method here opens a transaction for
 * itself, so one that issues several statements is atomic only between the caller's Begin and
 * Commit. Where a taken key is an ordinary outcome the method returns false; other failures reach
 * the caller as StoreError. Partial saves of player rows also share a cache of row texts, which is
 * trusted only as far as the stored data still matches it.
 */
#include "backend/SqliteStore.h"

#include <set>

namespace backend {

SqliteStore::SqliteStore(const std::string& path) : db_(path) {
    db_.Execute("PRAGMA busy_timeout = 5000");
    // An in-memory database cannot use a write-ahead log, so it keeps its own journal mode.
    if (path != kInMemory) {
        std::string mode = db_.QueryText("PRAGMA journal_mode = WAL");
        // SQLite reports no error when it cannot change the journal mode; it answers with the mode
        // still in effect, so the answer has to be compared.
        if (mode != "wal") throw StoreError("cannot switch " + path + " to write-ahead logging (" + mode + ")");
    }
    db_.Execute("PRAGMA synchronous = FULL");
    db_.Execute("PRAGMA wal_autocheckpoint = " + std::to_string(kLogPagesPerCheckpoint));
    // SQLite enforces REFERENCES per connection, and only once asked to.
    db_.Execute("PRAGMA foreign_keys = ON");
    Migrate();
    // The reader opens last, when the file already has its log mode and its newest schema. A
    // second connection to ":memory:" would be a separate, empty database, so such a store has no
    // reader and Reader() gives null.
    if (path != kInMemory) reader_.reset(new SqliteStore(path, ReadOnly{}));
}

// Opens the reading connection. The write-ahead mode is recorded in the file and the schema is
// already current, so only per-connection settings are made here; query_only makes SQLite refuse a
// write. Its own reader_ stays null, which ends the recursion.
SqliteStore::SqliteStore(const std::string& path, ReadOnly) : db_(path) {
    db_.Execute("PRAGMA busy_timeout = 5000");
    db_.Execute("PRAGMA query_only = ON");
}

// IMMEDIATE takes the write lock at once. Any wait for another writer happens here, not halfway
// through a transaction that has read and then finds it cannot write.
void SqliteStore::Begin() { db_.Prepare("BEGIN IMMEDIATE")->Run(); }
// Deferred: no lock is taken until the first read, and a read takes no write lock at all.
void SqliteStore::BeginRead() { db_.Prepare("BEGIN")->Run(); }
void SqliteStore::Commit() { db_.Prepare("COMMIT")->Run(); }
// The row text cache is not rolled back with the database. It may still hold the text of an undone
// save, which SetRowColumns notices because the stored data no longer equals it.
void SqliteStore::Rollback() { db_.Prepare("ROLLBACK")->Run(); }
// The name is fixed, so nested savepoints share it; SQLite resolves RELEASE and ROLLBACK TO to the
// innermost one of that name.
void SqliteStore::Savepoint() { db_.Prepare("SAVEPOINT call")->Run(); }
void SqliteStore::ReleaseSavepoint() { db_.Prepare("RELEASE call")->Run(); }
void SqliteStore::RollbackToSavepoint() {
    db_.Prepare("ROLLBACK TO call")->Run();
    // ROLLBACK TO undoes the work but leaves the savepoint open, so it is released as well.
    db_.Prepare("RELEASE call")->Run();
}

int64_t SqliteStore::CreateAccount(const std::string& gamerInDate, int64_t now) {
    auto q = db_.Prepare("INSERT INTO accounts(gamer_in_date, created_at) VALUES(?1, ?2)");
    q->Bind(1, gamerInDate).Bind(2, now).Run();
    // The id is the one SQLite assigned to the row just inserted on this connection, so it must be
    // read before any other insert.
    return db_.LastInsertId();
}

namespace {

// Steps the query itself and expects the columns id, gamer_in_date, nickname in that order; both
// account lookups select them so.
std::optional<AccountRecord> ReadAccount(SqliteQuery& q) {
    if (!q->Step()) return std::nullopt;
    AccountRecord account{q->Integer(0), q->Text(1), std::nullopt};
    // A NULL nickname means none was chosen yet, and stays distinct from an empty text.
    if (!q->IsNull(2)) account.nickname = q->Text(2);
    return account;
}

}  // namespace

std::optional<AccountRecord> SqliteStore::FindAccount(int64_t id) {
    auto q = db_.Prepare("SELECT id, gamer_in_date, nickname FROM accounts WHERE id = ?1");
    q->Bind(1, id);
    return ReadAccount(q);
}

std::optional<AccountRecord> SqliteStore::FindAccountByHandle(const std::string& gamerInDate) {
    auto q = db_.Prepare("SELECT id, gamer_in_date, nickname FROM accounts WHERE gamer_in_date = ?1");
    q->Bind(1, gamerInDate);
    return ReadAccount(q);
}

// The UNIQUE column decides whether the name is free, so no separate lookup can go stale before
// the write. The result speaks only of the name: an id without an account changes no row and still
// gives true.
bool SqliteStore::SetNickname(int64_t accountId, const std::string& nickname) {
    try {
        auto q = db_.Prepare("UPDATE accounts SET nickname = ?2 WHERE id = ?1");
        q->Bind(1, accountId).Bind(2, nickname).Run();
        return true;
    } catch (const ConstraintError&) {
        return false;
    }
}

std::optional<int64_t> SqliteStore::FindFederatedAccount(const std::string& provider, const std::string& subjectDigest) {
    auto q = db_.Prepare("SELECT account_id FROM federations WHERE provider = ?1 AND subject_digest = ?2");
    q->Bind(1, provider).Bind(2, subjectDigest);
    if (!q->Step()) return std::nullopt;
    return q->Integer(0);
}

// A provider and digest pair belongs to one account: linking it again throws ConstraintError to
// the caller.
void SqliteStore::LinkFederation(const std::string& provider, const std::string& subjectDigest, int64_t accountId) {
    auto q = db_.Prepare("INSERT INTO federations(provider, subject_digest, account_id) VALUES(?1, ?2, ?3)");
    q->Bind(1, provider).Bind(2, subjectDigest).Bind(3, accountId).Run();
}

std::optional<CustomCredential> SqliteStore::FindCustomCredential(const std::string& loginId) {
    auto q = db_.Prepare(
        "SELECT account_id, password_hash, failed_logins, locked_until FROM custom_credentials WHERE login_id = ?1");
    q->Bind(1, loginId);
    if (!q->Step()) return std::nullopt;
    return CustomCredential{loginId, q->Integer(0), q->Text(1), static_cast<int>(q->Integer(2)), q->Integer(3)};
}

bool SqliteStore::AddCustomCredential(const CustomCredential& credential) {
    try {
        // The failure count and lock time in the given credential are not stored; a new row starts
        // with both at zero from the column defaults.
        auto q = db_.Prepare("INSERT INTO custom_credentials(login_id, account_id, password_hash) VALUES(?1, ?2, ?3)");
        q->Bind(1, credential.loginId).Bind(2, credential.accountId).Bind(3, credential.passwordHash).Run();
        return true;
    } catch (const ConstraintError&) {
        return false;
    }
}

// Both values replace the stored ones and are not added to them, so a caller that counts up must
// read and write within one transaction.
void SqliteStore::SetLoginFailures(const std::string& loginId, int failedLogins, int64_t lockedUntil) {
    auto q = db_.Prepare("UPDATE custom_credentials SET failed_logins = ?2, locked_until = ?3 WHERE login_id = ?1");
    q->Bind(1, loginId).Bind(2, failedLogins).Bind(3, lockedUntil).Run();
}

void SqliteStore::AddToken(const TokenRecord& token) {
    auto q = db_.Prepare(
        "INSERT INTO tokens(digest, account_id, is_refresh, expires_at, family, used) VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    q->Bind(1, token.digest).Bind(2, token.accountId).Bind(3, token.isRefresh ? 1 : 0).Bind(4, token.expiresAt);
    q->Bind(5, token.family).Bind(6, token.used ? 1 : 0).Run();
}

// Expired and used tokens are returned like any other; the caller has to look at expiresAt and
// used.
std::optional<TokenRecord> SqliteStore::FindToken(const std::string& digest) {
    auto q = db_.Prepare("SELECT account_id, is_refresh, expires_at, family, used FROM tokens WHERE digest = ?1");
    q->Bind(1, digest);
    if (!q->Step()) return std::nullopt;
    return TokenRecord{digest, q->Integer(0), q->Integer(1) != 0, q->Integer(2), q->Text(3), q->Integer(4) != 0};
}

// The row stays, so that a second presentation of the token can still be recognised by FindToken.
void SqliteStore::MarkTokenUsed(const std::string& digest) {
    auto q = db_.Prepare("UPDATE tokens SET used = 1 WHERE digest = ?1");
    q->Bind(1, digest).Run();
}

// With accessTokensOnly the family's refresh tokens stay, the used ones included, so a reused one
// is still found. Each of the two SQL texts gets its own cached statement.
void SqliteStore::DeleteTokenFamily(const std::string& family, bool accessTokensOnly) {
    auto q = db_.Prepare(accessTokensOnly ? "DELETE FROM tokens WHERE family = ?1 AND is_refresh = 0"
                                          : "DELETE FROM tokens WHERE family = ?1");
    q->Bind(1, family).Run();
}

bool SqliteStore::DeleteToken(const std::string& digest) {
    auto q = db_.Prepare("DELETE FROM tokens WHERE digest = ?1");
    q->Bind(1, digest).Run();
    return db_.Changes() > 0;
}

// The bound is inclusive: a token with expires_at 100 goes when now is 100.
void SqliteStore::DeleteExpiredTokens(int64_t now) {
    auto q = db_.Prepare("DELETE FROM tokens WHERE expires_at <= ?1");
    q->Bind(1, now).Run();
}

namespace {

// ReadRow takes these columns by position, so the two must change together. The trailing space
// lets callers append their WHERE.
constexpr const char* kRowColumns = "SELECT in_date, table_name, owner_id, data, created_at, updated_at FROM player_rows ";

// The path of a top-level member, quoted so that any name is one member.
std::string JsonPathOfMember(const std::string& name) {
    // The name a.b becomes $."a.b", one member of that name, where an unquoted path would mean b
    // inside a.
    std::string path = "$.\"";
    for (char c : name) {
        if (c == '"' || c == '\\') path += '\\';
        path += c;
    }
    return path + "\"";
}

// The caller must already have stepped onto a row.
RowRecord ReadRow(SqliteQuery& q) {
    return RowRecord{q->Text(0), q->Text(1), q->Integer(2), q->Text(3), q->Integer(4), q->Integer(5)};
}

}  // namespace

std::optional<RowRecord> SqliteStore::FindRow(const std::string& inDate) {
    auto q = db_.Prepare(std::string(kRowColumns) + "WHERE in_date = ?1");
    q->Bind(1, inDate);
    if (!q->Step()) return std::nullopt;
    return ReadRow(q);
}

std::optional<RowRecord> SqliteStore::FindRowOf(int64_t ownerId, const std::string& table) {
    auto q = db_.Prepare(std::string(kRowColumns) + "WHERE owner_id = ?1 AND table_name = ?2");
    q->Bind(1, ownerId).Bind(2, table);
    if (!q->Step()) return std::nullopt;
    return ReadRow(q);
}

std::vector<RowRecord> SqliteStore::RowsOf(int64_t ownerId) {
    auto q = db_.Prepare(std::string(kRowColumns) + "WHERE owner_id = ?1 ORDER BY table_name");
    q->Bind(1, ownerId);
    std::vector<RowRecord> rows;
    while (q->Step()) rows.push_back(ReadRow(q));
    return rows;
}

// False means either that the inDate is taken or that the owner already has a row in this table.
bool SqliteStore::InsertRow(const RowRecord& row) {
    try {
        auto q = db_.Prepare(
            "INSERT INTO player_rows(in_date, table_name, owner_id, data, created_at, updated_at) "
            "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
        q->Bind(1, row.inDate).Bind(2, row.table).Bind(3, row.ownerId).Bind(4, row.data);
        q->Bind(5, row.createdAt).Bind(6, row.updatedAt).Run();
        return true;
    } catch (const ConstraintError&) {
        return false;
    }
}

// Replaces the whole text without telling rowTexts_; a cached text that no longer matches is
// caught by the comparison in SetRowColumns.
void SqliteStore::UpdateRow(const std::string& inDate, const std::string& data, int64_t updatedAt) {
    auto q = db_.Prepare("UPDATE player_rows SET data = ?2, updated_at = ?3 WHERE in_date = ?1");
    q->Bind(1, inDate).Bind(2, data).Bind(3, updatedAt).Run();
}

// Returns the size in bytes of the row's new text, or nothing when no row has this inDate, owner
// and table together. Both ways of writing below carry the same three conditions.
std::optional<size_t> SqliteStore::SetRowColumns(const std::string& inDate, int64_t ownerId, const std::string& table,
                                                 const std::vector<ColumnWrite>& columns, int64_t updatedAt) {
    // A row this store wrote last is rewritten whole from the columns it knows, if it still holds
    // what was written: no JSON is parsed at all.
    if (auto update = rowTexts_.Prepare(inDate, columns)) {
        // The last condition, data = ?6, makes this a compare and swap: if another connection, a
        // rollback or UpdateRow left different text, no row changes and the JSON edit below does
        // the work.
        auto q = db_.Prepare("UPDATE player_rows SET data = ?5, updated_at = ?4 "
                             "WHERE in_date = ?1 AND owner_id = ?2 AND table_name = ?3 AND data = ?6");
        // Every text is bound where it lies (a late-game row is kilobytes): each outlives the step.
        q->BindUncopied(1, inDate).Bind(2, ownerId).BindUncopied(3, table).Bind(4, updatedAt);
        q->BindUncopied(5, update->nextText).BindUncopied(6, update->storedText).Run();
        if (db_.Changes() == 1) {
            // The size is taken first, because the next line moves the text into the cache.
            const size_t bytes = update->nextText.size();
            rowTexts_.Took(inDate, columns, std::move(update->nextText));
            return bytes;
        }
    }
    // Otherwise SQLite edits the stored JSON in place, so a save of two columns neither parses nor
    // rewrites the rest of the row in our code. Only placeholders vary with the count of columns.
    std::string edit = "data";
    // Parameters 1 to 4 are taken by the WHERE and the time, so column i uses 5 + 2i for its path
    // and 6 + 2i for its value. Two columns give "data, ?5, json(?6), ?7, json(?8)". Without
    // json() SQLite would store each value as a quoted string. Saves with the same number of
    // columns share one cached statement.
    for (size_t i = 0; i < columns.size(); ++i) {
        const std::string path = std::to_string(5 + 2 * i), value = std::to_string(6 + 2 * i);
        edit += ", ?" + path + ", json(?" + value + ")";
    }
    auto q = db_.Prepare("UPDATE player_rows SET data = json_set(" + edit + "), updated_at = ?4 "
                         "WHERE in_date = ?1 AND owner_id = ?2 AND table_name = ?3 RETURNING data");
    q->Bind(1, inDate).Bind(2, ownerId).Bind(3, table).Bind(4, updatedAt);
    for (size_t i = 0; i < columns.size(); ++i) {
        const int index = static_cast<int>(5 + 2 * i);
        q->Bind(index, JsonPathOfMember(columns[i].column)).Bind(index + 1, columns[i].json);
    }
    // No row back means that nothing matched and nothing was written.
    if (!q->Step()) return std::nullopt;
    const std::string text = q->Text(0);
    // RETURNING hands out the row before the statement has finished, so it is stepped to its end;
    // a failure there throws before the cache learns the text.
    while (q->Step()) {
    }
    // The text is remembered exactly as SQLite wrote it, since the next save compares it with the
    // stored data as a whole.
    rowTexts_.Remember(inDate, text);
    return text.size();
}

std::optional<RankingEntry> SqliteStore::FindRankingEntry(const std::string& rankingUuid, int64_t accountId) {
    auto q = db_.Prepare(
        "SELECT score, reached_at FROM ranking_entries WHERE ranking_uuid = ?1 AND account_id = ?2");
    q->Bind(1, rankingUuid).Bind(2, accountId);
    if (!q->Step()) return std::nullopt;
    return RankingEntry{rankingUuid, accountId, q->Integer(0), q->Integer(1)};
}

// Overwrites the entry even when the new score is lower; whether a score should count is the
// caller's decision.
void SqliteStore::PutRankingEntry(const RankingEntry& entry) {
    auto q = db_.Prepare(
        "INSERT INTO ranking_entries(ranking_uuid, account_id, score, reached_at) VALUES(?1, ?2, ?3, ?4) "
        "ON CONFLICT(ranking_uuid, account_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at");
    q->Bind(1, entry.rankingUuid).Bind(2, entry.accountId).Bind(3, entry.score).Bind(4, entry.reachedAt).Run();
}

// Higher score first, then the earlier time, then the lower account id, so no two entries tie.
// RankOf must use the same order and the same nickname condition, or the two would disagree.
std::vector<RankedPlayer> SqliteStore::TopOfRanking(const std::string& rankingUuid, int limit) {
    auto q = db_.Prepare(
        "SELECT a.nickname, a.gamer_in_date, e.score FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
        "WHERE e.ranking_uuid = ?1 AND a.nickname IS NOT NULL "
        "ORDER BY e.score DESC, e.reached_at, e.account_id LIMIT ?2");
    q->Bind(1, rankingUuid).Bind(2, limit);
    std::vector<RankedPlayer> players;
    while (q->Step()) {
        // The rank comes from the players already listed: the first gets 0 + 1 = 1. Accounts
        // without a nickname are filtered out in the query and leave no gap.
        players.push_back({static_cast<int64_t>(players.size()) + 1, q->Text(0), q->Text(1), q->Integer(2)});
    }
    return players;
}

// The rank is one more than the number of named players ahead. For a score of 500 reached at 20 by
// account 7, the entries 600, 500 at 10, and 500 at 20 by account 3 are ahead, so the rank is 4.
// Three separate reads are combined, so they agree for certain only within one transaction.
std::optional<RankedPlayer> SqliteStore::RankOf(const std::string& rankingUuid, int64_t accountId) {
    auto entry = FindRankingEntry(rankingUuid, accountId);
    auto account = FindAccount(accountId);
    if (!entry || !account || !account->nickname) return std::nullopt;
    auto q = db_.Prepare(
        "SELECT COUNT(*) FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
        "WHERE e.ranking_uuid = ?1 AND a.nickname IS NOT NULL AND (e.score > ?2 OR (e.score = ?2 AND "
        "(e.reached_at < ?3 OR (e.reached_at = ?3 AND e.account_id < ?4))))");
    q->Bind(1, rankingUuid).Bind(2, entry->score).Bind(3, entry->reachedAt).Bind(4, accountId);
    // COUNT(*) yields a row even when nobody is ahead, so the result needs no check.
    q->Step();
    return RankedPlayer{q->Integer(0) + 1, *account->nickname, account->gamerInDate, entry->score};
}

// The entries come in no set order; a caller that needs ranks has to sort them.
std::vector<RankingEntry> SqliteStore::RankedEntries(const std::string& rankingUuid) {
    auto q = db_.Prepare(
        "SELECT e.account_id, e.score, e.reached_at FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
        "WHERE e.ranking_uuid = ?1 AND a.nickname IS NOT NULL");
    q->Bind(1, rankingUuid);
    std::vector<RankingEntry> entries;
    while (q->Step()) entries.push_back({rankingUuid, q->Integer(0), q->Integer(1), q->Integer(2)});
    return entries;
}

// Makes the stored charts equal to the given set, so an empty set deletes them all. It needs the
// caller's transaction: otherwise readers could see the old and new charts mixed, or a failure
// could leave them so.
void SqliteStore::ReplaceCharts(const std::vector<ChartFile>& charts, const std::string& digest, int64_t now) {
    std::set<std::string> keep;
    for (const auto& chart : charts) keep.insert(chart.name);
    // ListCharts has read its result to the end, so the deletes do not run under an open read of
    // the same table.
    for (const auto& listed : ListCharts()) {
        if (keep.count(listed.name)) continue;
        auto q = db_.Prepare("DELETE FROM charts WHERE name = ?1");
        q->Bind(1, listed.name).Run();
    }
    for (const auto& chart : charts) {
        // An existing name is updated in place and keeps its file_id, and equal contents write
        // nothing. A chart that was deleted and comes back gets a new file_id, as AUTOINCREMENT
        // does not reuse old ones.
        auto q = db_.Prepare(
            "INSERT INTO charts(name, contents) VALUES(?1, ?2) "
            "ON CONFLICT(name) DO UPDATE SET contents = excluded.contents WHERE contents <> excluded.contents");
        q->Bind(1, chart.name).Bind(2, chart.contents).Run();
    }
    // A digest held before gets a newer time instead of a constraint failure.
    auto kept = db_.Prepare("INSERT INTO chart_folders(digest, held_at) VALUES(?1, ?2) "
                            "ON CONFLICT(digest) DO UPDATE SET held_at = excluded.held_at");
    kept->Bind(1, digest).Bind(2, now).Run();
}

bool SqliteStore::HeldChartFolder(const std::string& digest) {
    auto q = db_.Prepare("SELECT 1 FROM chart_folders WHERE digest = ?1");
    q->Bind(1, digest);
    return q->Step();
}

std::vector<ChartListing> SqliteStore::ListCharts() {
    auto q = db_.Prepare("SELECT name, file_id FROM charts ORDER BY name");
    std::vector<ChartListing> charts;
    while (q->Step()) charts.push_back({q->Text(0), q->Integer(1)});
    return charts;
}

std::optional<std::string> SqliteStore::ChartContents(int64_t fileId) {
    auto q = db_.Prepare("SELECT contents FROM charts WHERE file_id = ?1");
    q->Bind(1, fileId);
    if (!q->Step()) return std::nullopt;
    return q->Text(0);
}

void SqliteStore::InsertLog(int64_t accountId, const std::string& type, const std::string& fields, int64_t now) {
    auto q = db_.Prepare("INSERT INTO game_logs(account_id, type, fields, created_at) VALUES(?1, ?2, ?3, ?4)");
    q->Bind(1, accountId).Bind(2, type).Bind(3, fields).Bind(4, now).Run();
}

// Deletes the oldest entries first, at most limit per call, which keeps each write short; an entry
// created exactly at before stays. With 250 old entries and a limit of 100, successive calls
// return 100, 100 and 50, and a count below the limit tells the caller that it is done.
int64_t SqliteStore::DeleteLogsBefore(int64_t before, int limit) {
    auto q = db_.Prepare(
        "DELETE FROM game_logs WHERE id IN (SELECT id FROM game_logs WHERE created_at < ?1 ORDER BY created_at LIMIT ?2)");
    q->Bind(1, before).Bind(2, static_cast<int64_t>(limit)).Run();
    return db_.Changes();
}

// The primary key on account and code makes the insert both the check and the record, so of two
// simultaneous uses only one gets true.
bool SqliteStore::RecordCouponUse(int64_t accountId, const std::string& code, int64_t now) {
    try {
        auto q = db_.Prepare("INSERT INTO coupon_uses(account_id, code, used_at) VALUES(?1, ?2, ?3)");
        q->Bind(1, accountId).Bind(2, code).Bind(3, now).Run();
        return true;
    } catch (const ConstraintError&) {
        return false;
    }
}

// An account without a row gets one, and a lifted lock is set again with the new time. A lock
// still in force is left alone by the final WHERE and keeps its first locked_at.
void SqliteStore::LockAccount(int64_t accountId, int64_t now) {
    auto q = db_.Prepare(
        "INSERT INTO locked_accounts(account_id, locked_at) VALUES(?1, ?2) "
        "ON CONFLICT(account_id) DO UPDATE SET locked_at = excluded.locked_at, lifted = 0 WHERE lifted");
    q->Bind(1, accountId).Bind(2, now).Run();
}

// True only for the call that actually lifts a lock; an account never locked, or already lifted,
// gives false.
bool SqliteStore::LiftLock(int64_t accountId) {
    auto q = db_.Prepare("UPDATE locked_accounts SET lifted = 1 WHERE account_id = ?1 AND NOT lifted");
    q->Bind(1, accountId).Run();
    return db_.Changes() > 0;
}

// Lifted locks are listed too, so the caller must look at the flag before treating an account as
// locked.
std::vector<AccountLock> SqliteStore::AccountLocks() {
    auto q = db_.Prepare("SELECT account_id, locked_at, lifted FROM locked_accounts");
    std::vector<AccountLock> locks;
    while (q->Step()) locks.push_back({q->Integer(0), q->Integer(1), q->Integer(2) != 0});
    return locks;
}

void SqliteStore::DeleteTokensOf(int64_t accountId) {
    auto q = db_.Prepare("DELETE FROM tokens WHERE account_id = ?1");
    q->Bind(1, accountId).Run();
}

void SqliteStore::AddConsoleSession(const ConsoleSessionRecord& session) {
    auto q = db_.Prepare("INSERT INTO console_sessions(digest, operator, expires_at) VALUES(?1, ?2, ?3)");
    q->Bind(1, session.digest).Bind(2, session.operatorName).Bind(3, session.expiresAt).Run();
}

// Expiry is not checked here: until DeleteExpiredConsoleSessions runs, an expired session is still
// returned with its expiresAt.
std::optional<ConsoleSessionRecord> SqliteStore::FindConsoleSession(const std::string& digest) {
    auto q = db_.Prepare("SELECT operator, expires_at FROM console_sessions WHERE digest = ?1");
    q->Bind(1, digest);
    if (!q->Step()) return std::nullopt;
    return ConsoleSessionRecord{digest, q->Text(0), q->Integer(1)};
}

void SqliteStore::DeleteConsoleSession(const std::string& digest) {
    auto q = db_.Prepare("DELETE FROM console_sessions WHERE digest = ?1");
    q->Bind(1, digest).Run();
}

// Ends all of one operator's sessions, on every node that shares this database.
void SqliteStore::DeleteConsoleSessionsOf(const std::string& operatorName) {
    auto q = db_.Prepare("DELETE FROM console_sessions WHERE operator = ?1");
    q->Bind(1, operatorName).Run();
}

void SqliteStore::DeleteExpiredConsoleSessions(int64_t now) {
    auto q = db_.Prepare("DELETE FROM console_sessions WHERE expires_at <= ?1");
    q->Bind(1, now).Run();
}

}  // namespace backend
