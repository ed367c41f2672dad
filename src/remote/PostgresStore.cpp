/*
 * Keeps the backend's records in PostgreSQL, in units of work bound to the calling thread. Begin
 * takes a connection from a bounded pool and opens a serializable transaction on it; the data
 * methods find that unit through Current and run prepared statements in it; Commit or Rollback
 * ends it and gives the connection back. The pool and the map of units each have their own mutex.
 * Driver errors pass through Translated, which tells callers whether running the unit again makes
 * sense. The constructor brings the schema up to date before any unit can begin.
 */
#include "remote/PostgresStore.h"

#include <nlohmann/json.hpp>

#include <pqxx/pqxx>

#include <set>
#include <utility>

namespace backend {

using Serializable = pqxx::transaction<pqxx::isolation_level::serializable>;

struct PostgresStore::Connection {
    explicit Connection(const std::string& url) : db(url) {}
    pqxx::connection db;
};

// What one thread holds between Begin and the end of its unit. Members are destroyed in reverse
// order, so the transaction goes before the connection it refers to.
struct PostgresStore::Unit {
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Serializable> work;
    bool broken = false;  // the connection failed; it goes back to nobody
};

namespace {

// Every statement the store runs, prepared on each connection as it opens. Texts compare in
// byte order (COLLATE "C") so that listings come out as the SQLite store gives them.
const std::vector<std::pair<const char*, const char*>>& Statements() {
    // Methods refer to these by name and read the results by column position, so a renamed
    // statement or a reordered SELECT list needs the same change in its method.
    static const std::vector<std::pair<const char*, const char*>> statements = {
        {"create_account", "INSERT INTO accounts(gamer_in_date, created_at) VALUES($1, $2) RETURNING id"},
        {"find_account", "SELECT id, gamer_in_date, nickname FROM accounts WHERE id = $1"},
        {"find_account_by_handle", "SELECT id, gamer_in_date, nickname FROM accounts WHERE gamer_in_date = $1"},
        {"set_nickname",
         "UPDATE accounts SET nickname = $2 WHERE id = $1 "
         "AND NOT EXISTS (SELECT 1 FROM accounts WHERE nickname = $2 AND id <> $1)"},
        {"find_federation", "SELECT account_id FROM federations WHERE provider = $1 AND subject_digest = $2"},
        {"link_federation", "INSERT INTO federations(provider, subject_digest, account_id) VALUES($1, $2, $3)"},
        {"find_credential",
         "SELECT account_id, password_hash, failed_logins, locked_until FROM custom_credentials WHERE login_id = $1"},
        {"add_credential",
         "INSERT INTO custom_credentials(login_id, account_id, password_hash) VALUES($1, $2, $3) "
         "ON CONFLICT DO NOTHING"},
        {"set_login_failures",
         "UPDATE custom_credentials SET failed_logins = $2, locked_until = $3 WHERE login_id = $1"},
        {"add_token",
         "INSERT INTO tokens(digest, account_id, is_refresh, expires_at, family) VALUES($1, $2, $3, $4, $5)"},
        {"find_token", "SELECT account_id, is_refresh, expires_at, family, used FROM tokens WHERE digest = $1"},
        {"mark_token_used", "UPDATE tokens SET used = TRUE WHERE digest = $1"},
        {"delete_token_family", "DELETE FROM tokens WHERE family = $1 AND (NOT $2 OR NOT is_refresh)"},
        {"delete_token", "DELETE FROM tokens WHERE digest = $1"},
        {"delete_expired_tokens", "DELETE FROM tokens WHERE expires_at <= $1"},
        {"find_row",
         "SELECT in_date, table_name, owner_id, data, created_at, updated_at FROM player_rows WHERE in_date = $1"},
        {"find_row_of",
         "SELECT in_date, table_name, owner_id, data, created_at, updated_at FROM player_rows "
         "WHERE owner_id = $1 AND table_name = $2"},
        {"rows_of",
         "SELECT in_date, table_name, owner_id, data, created_at, updated_at FROM player_rows "
         "WHERE owner_id = $1 ORDER BY table_name COLLATE \"C\""},
        {"insert_row",
         "INSERT INTO player_rows(in_date, table_name, owner_id, data, created_at, updated_at) "
         "VALUES($1, $2, $3, $4, $5, $6) ON CONFLICT DO NOTHING"},
        {"update_row", "UPDATE player_rows SET data = $2, updated_at = $3 WHERE in_date = $1"},
        // The changed columns merged over the stored ones (jsonb's || replaces the members it
        // names and keeps the rest), so a save of two columns sends only those two.
        {"set_row_columns",
         "UPDATE player_rows SET data = (data::jsonb || $4::jsonb)::text, updated_at = $5 "
         "WHERE in_date = $1 AND owner_id = $2 AND table_name = $3 RETURNING octet_length(data)"},
        {"find_ranking_entry",
         "SELECT score, reached_at FROM ranking_entries WHERE ranking_uuid = $1 AND account_id = $2"},
        {"put_ranking_entry",
         "INSERT INTO ranking_entries(ranking_uuid, account_id, score, reached_at) VALUES($1, $2, $3, $4) "
         "ON CONFLICT(ranking_uuid, account_id) DO UPDATE SET score = excluded.score, reached_at = excluded.reached_at"},
        {"top_of_ranking",
         "SELECT a.nickname, a.gamer_in_date, e.score FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
         "WHERE e.ranking_uuid = $1 AND a.nickname IS NOT NULL "
         "ORDER BY e.score DESC, e.reached_at, e.account_id LIMIT $2"},
        {"count_ahead",
         "SELECT COUNT(*) FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
         "WHERE e.ranking_uuid = $1 AND a.nickname IS NOT NULL AND (e.score > $2 OR (e.score = $2 AND "
         "(e.reached_at < $3 OR (e.reached_at = $3 AND e.account_id < $4))))"},
        {"ranked_entries",
         "SELECT e.account_id, e.score, e.reached_at FROM ranking_entries e JOIN accounts a ON a.id = e.account_id "
         "WHERE e.ranking_uuid = $1 AND a.nickname IS NOT NULL"},
        {"delete_chart", "DELETE FROM charts WHERE name = $1"},
        {"put_chart",
         "INSERT INTO charts(name, contents) VALUES($1, $2) "
         "ON CONFLICT(name) DO UPDATE SET contents = excluded.contents WHERE charts.contents <> excluded.contents"},
        {"keep_charts_digest",
         "INSERT INTO chart_folders(digest, held_at) VALUES($1, $2) ON CONFLICT(digest) DO UPDATE SET held_at = excluded.held_at"},
        {"held_chart_folder", "SELECT 1 FROM chart_folders WHERE digest = $1"},
        {"delete_logs_before",
         "DELETE FROM game_logs WHERE id IN (SELECT id FROM game_logs WHERE created_at < $1 ORDER BY created_at LIMIT $2)"},
        {"list_charts", "SELECT name, file_id FROM charts ORDER BY name COLLATE \"C\""},
        {"chart_contents", "SELECT contents FROM charts WHERE file_id = $1"},
        {"insert_log", "INSERT INTO game_logs(account_id, type, fields, created_at) VALUES($1, $2, $3, $4)"},
        {"lock_account",
         "INSERT INTO locked_accounts(account_id, locked_at) VALUES($1, $2) "
         "ON CONFLICT(account_id) DO UPDATE SET locked_at = excluded.locked_at, lifted = FALSE "
         "WHERE locked_accounts.lifted"},
        {"lift_lock", "UPDATE locked_accounts SET lifted = TRUE WHERE account_id = $1 AND NOT lifted"},
        {"account_locks", "SELECT account_id, locked_at, lifted FROM locked_accounts ORDER BY account_id"},
        {"delete_tokens_of", "DELETE FROM tokens WHERE account_id = $1"},
        {"add_console_session", "INSERT INTO console_sessions(digest, operator, expires_at) VALUES($1, $2, $3)"},
        {"find_console_session", "SELECT operator, expires_at FROM console_sessions WHERE digest = $1"},
        {"delete_console_session", "DELETE FROM console_sessions WHERE digest = $1"},
        {"delete_console_sessions_of", "DELETE FROM console_sessions WHERE operator = $1"},
        {"delete_expired_console_sessions", "DELETE FROM console_sessions WHERE expires_at <= $1"},
        {"find_published_version", "SELECT version, type FROM published_version"},
        {"set_published_version",
         "INSERT INTO published_version(id, version, type) VALUES(1, $1, $2) "
         "ON CONFLICT(id) DO UPDATE SET version = excluded.version, type = excluded.type"},
        {"coupons", "SELECT code, uuid FROM coupons ORDER BY code COLLATE \"C\""},
        {"find_coupon", "SELECT uuid FROM coupons WHERE code = $1"},
        {"add_coupon", "INSERT INTO coupons(code, uuid) VALUES($1, $2) ON CONFLICT DO NOTHING"},
        {"remove_coupon", "DELETE FROM coupons WHERE code = $1"},
        {"add_operator",
         "INSERT INTO operators(name, password_hash, created_at) VALUES($1, $2, $3) ON CONFLICT DO NOTHING"},
        {"find_operator", "SELECT password_hash, created_at FROM operators WHERE name = $1"},
        {"set_operator_password_hash", "UPDATE operators SET password_hash = $2 WHERE name = $1"},
        {"remove_operator", "DELETE FROM operators WHERE name = $1"},
        {"operators", "SELECT name, password_hash, created_at FROM operators ORDER BY name COLLATE \"C\""},
        {"add_audit_entry", "INSERT INTO audit_log(at, operator, action, detail) VALUES($1, $2, $3, $4)"},
        {"recent_audit", "SELECT at, operator, action, detail FROM audit_log ORDER BY id DESC LIMIT $1"},
        {"record_coupon_use",
         "INSERT INTO coupon_uses(account_id, code, used_at) VALUES($1, $2, $3) ON CONFLICT DO NOTHING"},
    };
    return statements;
}

// Migration n brings the schema from version n - 1 to n. Never edit a released one: add the next.
const std::vector<const char*>& Migrations() {
    // The position is the version: entry 0 makes version 1, and with these seven entries the
    // newest schema is version 7. Inserting or reordering entries would give existing databases
    // the wrong steps.
    static const std::vector<const char*> migrations = {
        R"sql(
CREATE TABLE accounts(
    id BIGSERIAL PRIMARY KEY,
    gamer_in_date TEXT NOT NULL UNIQUE,
    nickname TEXT UNIQUE,
    created_at BIGINT NOT NULL);
CREATE TABLE federations(
    provider TEXT NOT NULL,
    subject_digest TEXT NOT NULL,
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    PRIMARY KEY(provider, subject_digest));
CREATE TABLE custom_credentials(
    login_id TEXT PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    password_hash TEXT NOT NULL,
    failed_logins INTEGER NOT NULL DEFAULT 0,
    locked_until BIGINT NOT NULL DEFAULT 0);
CREATE TABLE tokens(
    digest TEXT PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    is_refresh BOOLEAN NOT NULL,
    expires_at BIGINT NOT NULL);
CREATE INDEX tokens_by_expiry ON tokens(expires_at);
CREATE TABLE player_rows(
    in_date TEXT PRIMARY KEY,
    table_name TEXT NOT NULL,
    owner_id BIGINT NOT NULL REFERENCES accounts(id),
    data TEXT NOT NULL,
    created_at BIGINT NOT NULL,
    updated_at BIGINT NOT NULL,
    UNIQUE(owner_id, table_name));
CREATE TABLE ranking_entries(
    ranking_uuid TEXT NOT NULL,
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    score BIGINT NOT NULL,
    reached_at BIGINT NOT NULL,
    PRIMARY KEY(ranking_uuid, account_id));
CREATE INDEX ranking_order ON ranking_entries(ranking_uuid, score DESC, reached_at, account_id);
CREATE TABLE charts(
    file_id BIGSERIAL PRIMARY KEY,
    name TEXT NOT NULL UNIQUE,
    contents TEXT NOT NULL);
CREATE TABLE game_logs(
    id BIGSERIAL PRIMARY KEY,
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    type TEXT NOT NULL,
    fields TEXT NOT NULL,
    created_at BIGINT NOT NULL);
CREATE TABLE coupon_uses(
    account_id BIGINT NOT NULL REFERENCES accounts(id),
    code TEXT NOT NULL,
    used_at BIGINT NOT NULL,
    PRIMARY KEY(account_id, code));
)sql",
        // A sign-in's tokens share a family, so that a refresh can end the older access tokens and
        // a reused refresh token can end the whole sign-in.
        R"sql(
ALTER TABLE tokens ADD COLUMN family TEXT NOT NULL DEFAULT '';
ALTER TABLE tokens ADD COLUMN used BOOLEAN NOT NULL DEFAULT FALSE;
CREATE INDEX tokens_by_family ON tokens(family);
)sql",
        // Accounts an operator locked: every call and sign-in of theirs is refused.
        R"sql(
CREATE TABLE locked_accounts(
    account_id BIGINT PRIMARY KEY REFERENCES accounts(id),
    locked_at BIGINT NOT NULL);
)sql",
        // A lifted lock keeps its row, so that nodes see that it came and went; the operators'
        // console's sessions live here so that they outlast a restart and reach every node.
        R"sql(
ALTER TABLE locked_accounts ADD COLUMN lifted BOOLEAN NOT NULL DEFAULT FALSE;
CREATE TABLE console_sessions(
    digest TEXT PRIMARY KEY,
    operator TEXT NOT NULL,
    expires_at BIGINT NOT NULL);
CREATE INDEX console_sessions_by_operator ON console_sessions(operator);
CREATE INDEX console_sessions_by_expiry ON console_sessions(expires_at);
)sql",
        // What operators publish and who they are, in the store every node shares: the published
        // version (one row), the coupons, the console's operators and its audit log.
        R"sql(
CREATE TABLE published_version(
    id INTEGER PRIMARY KEY CHECK (id = 1),
    version TEXT NOT NULL,
    type TEXT NOT NULL);
CREATE TABLE coupons(
    code TEXT PRIMARY KEY,
    uuid TEXT NOT NULL);
CREATE TABLE operators(
    name TEXT PRIMARY KEY,
    password_hash TEXT NOT NULL,
    created_at BIGINT NOT NULL);
CREATE TABLE audit_log(
    id BIGSERIAL PRIMARY KEY,
    at BIGINT NOT NULL,
    operator TEXT NOT NULL,
    action TEXT NOT NULL,
    detail TEXT NOT NULL);
)sql",
        // The digest of the chart folder last imported: a start whose shipped charts match it
        // neither checks nor imports them again.
        R"sql(
CREATE TABLE chart_import(
    id INTEGER PRIMARY KEY CHECK(id = 1),
    digest TEXT NOT NULL);
)sql",
        // Chart folders the store has held, by digest: a node imports its folder only when the
        // store never held it, so a node restarting on an older folder than the charts served
        // (another node's new release, an operator's upload) leaves them as they are. The game
        // log is trimmed by age, which an index of its times keeps cheap.
        R"sql(
CREATE TABLE chart_folders(
    digest TEXT PRIMARY KEY,
    held_at BIGINT NOT NULL);
INSERT INTO chart_folders(digest, held_at) SELECT digest, 0 FROM chart_import;
DROP TABLE chart_import;
CREATE INDEX game_logs_by_time ON game_logs(created_at);
)sql",
    };
    return migrations;
}

// Any constant of ours: the key of the advisory lock under which nodes migrate one at a time.
constexpr int64_t kMigrationLock = 0x70617773;  // "paws"

// Turns the driver's failures into the store's: races and lost connections may be retried, a
// commit whose outcome is unknown may not (it may have landed), everything else is final.
template <typename F>
auto Translated(F&& f) -> decltype(f()) {
    // The specific handlers must stay ahead of the one for std::exception, which would otherwise
    // swallow them and make a retryable failure final. A StoreError thrown inside f keeps its own
    // type and text, as Migrate's refusal of a newer schema does.
    try {
        return f();
    } catch (const pqxx::in_doubt_error& e) {
        throw StoreError(std::string("the outcome of the commit is unknown: ") + e.what());
    } catch (const pqxx::transaction_rollback& e) {
        throw RetryableStoreError(e.what());  // serialization failure or deadlock: nothing was written
    } catch (const pqxx::unique_violation& e) {
        // Two units inserted the same key at once; run again, the loser sees the winner's row.
        throw RetryableStoreError(e.what());
    } catch (const pqxx::broken_connection& e) {
        throw RetryableStoreError(std::string("the database cannot be reached: ") + e.what());
    } catch (const StoreError&) {
        throw;
    } catch (const std::exception& e) {
        throw StoreError(e.what());
    }
}

// Expects id, handle and nickname, at most one row, since both lookups use a unique column. A NULL
// nickname stays an empty optional, which RankOf relies on to tell unnamed players apart.
std::optional<AccountRecord> ReadAccount(const pqxx::result& r) {
    if (r.empty()) return std::nullopt;
    AccountRecord account{r[0][0].as<int64_t>(), r[0][1].as<std::string>(), std::nullopt};
    if (!r[0][2].is_null()) account.nickname = r[0][2].as<std::string>();
    return account;
}

// Fits the column order shared by "find_row", "find_row_of" and "rows_of".
RowRecord ReadRow(const pqxx::row& r) {
    return RowRecord{r[0].as<std::string>(), r[1].as<std::string>(), r[2].as<int64_t>(),
                     r[3].as<std::string>(), r[4].as<int64_t>(), r[5].as<int64_t>()};
}

}  // namespace

int PostgresStore::LatestSchemaVersion() { return static_cast<int>(Migrations().size()); }

// A pool of 0 would make Acquire wait forever, with nothing idle and no slot to open, so the size
// is at least 1. The connection Migrate uses is not counted in the pool and closes when it is
// done.
PostgresStore::PostgresStore(const std::string& url, int poolSize) : url_(url), poolSize_(poolSize < 1 ? 1 : poolSize) {
    Migrate();
}

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PostgresStore::Connection> PostgresStore::Connect() {
    return Translated([&] {
        auto connection = std::make_unique<Connection>(url_);
        // Prepared statements belong to a single connection in PostgreSQL, so each new one needs
        // the whole set before Run can use it.
        for (const auto& [name, sql] : Statements()) connection->db.prepare(name, sql);
        return connection;
    });
}

// Gives out an idle connection or opens a new one while the limit allows, and otherwise blocks.
// With a pool of 2 and both in use, a third thread waits here until Release is called. The caller
// owes one Release for each connection it gets.
std::unique_ptr<PostgresStore::Connection> PostgresStore::Acquire() {
    std::unique_lock<std::mutex> lock(poolMutex_);
    // The condition is checked again after each wake-up, since another thread may have taken the
    // connection first.
    returned_.wait(lock, [&] { return !idle_.empty() || openConnections_ < poolSize_; });
    if (!idle_.empty()) {
        // The connection returned last is reused first.
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return connection;
    }
    // The slot is claimed before the mutex is let go, so threads arriving meanwhile cannot exceed
    // the limit. Connecting itself runs unlocked, as it may be slow and others must be able to
    // return connections during it.
    ++openConnections_;
    lock.unlock();
    try {
        return Connect();
    } catch (...) {
        // The claimed slot is given up again and one waiter woken; without this each failed
        // connect would shrink the pool for good.
        lock.lock();
        --openConnections_;
        returned_.notify_one();
        throw;
    }
}

// Takes back a connection from Acquire; null stands for one that must not be reused. Such a
// connection lowers the count, say from 2 to 1, which lets Acquire open another.
void PostgresStore::Release(std::unique_ptr<Connection> connection) {
    std::lock_guard<std::mutex> lock(poolMutex_);
    if (connection && connection->db.is_open()) {
        idle_.push_back(std::move(connection));
    } else {
        --openConnections_;  // dropped: the next Acquire opens a fresh one
    }
    // Both branches satisfy Acquire's condition, one with an idle connection and one with a free
    // slot, so a waiter is woken either way.
    returned_.notify_one();
}

// Runs the pending migrations and the new version number in one transaction. PostgreSQL rolls back
// schema changes too, so a failing step leaves the database at its former version.
void PostgresStore::Migrate() {
    auto connection = Connect();
    Translated([&] {
        pqxx::work work(connection->db);
        // The lock lasts until this transaction ends. A second node starting at the same time
        // waits here, then reads the version the first one committed and finds nothing left to
        // run.
        work.exec("SELECT pg_advisory_xact_lock(" + std::to_string(kMigrationLock) + ")");  // our constant
        work.exec("CREATE TABLE IF NOT EXISTS schema_version(version INTEGER NOT NULL)");
        pqxx::result current = work.exec("SELECT version FROM schema_version");
        // An empty table means a new database, so the loop below starts from the first migration.
        int version = current.empty() ? 0 : current[0][0].as<int>();
        // An older program must not work on a schema it does not know, so it stops here before
        // changing anything.
        if (version > LatestSchemaVersion()) {
            throw StoreError("the database has schema version " + std::to_string(version) +
                             ", newer than this program's " + std::to_string(LatestSchemaVersion()));
        }
        // From version 5 with seven migrations, this runs entries 5 and 6, which bring versions 6
        // and 7.
        for (int next = version + 1; next <= LatestSchemaVersion(); ++next) {
            work.exec(Migrations()[static_cast<size_t>(next - 1)]);
        }
        // Replacing the row keeps the table at a single one, which is what the read above expects.
        work.exec("DELETE FROM schema_version");
        work.exec("INSERT INTO schema_version VALUES(" + std::to_string(LatestSchemaVersion()) + ")");  // ours
        work.commit();
    });
}

// The mutex guards the map, not the unit. The reference stays good after unlocking because the
// unit lives on the heap and is taken out of the map by its own thread, in EndUnit.
PostgresStore::Unit& PostgresStore::Current() {
    std::lock_guard<std::mutex> lock(unitsMutex_);
    auto found = units_.find(std::this_thread::get_id());
    if (found == units_.end()) throw StoreError("no unit of work was begun on this thread");
    return *found->second;
}

// Starts the calling thread's unit, waiting in Acquire if the pool is used up. A thread must end
// its unit before it begins another, as the map holds one per thread.
void PostgresStore::Begin() {
    auto unit = std::make_unique<Unit>();
    unit->connection = Acquire();
    try {
        Translated([&] { unit->work = std::make_unique<Serializable>(unit->connection->db); });
    } catch (...) {
        // Passing null frees the pool slot; the connection itself is closed together with the
        // unit. The unit has not entered the map yet, so the thread is left without one.
        Release(nullptr);
        throw;
    }
    std::lock_guard<std::mutex> lock(unitsMutex_);
    units_[std::this_thread::get_id()] = std::move(unit);
}

// Ends the thread's unit in either direction. It leaves the map before the commit is tried, so
// after a failure, too, the thread has no unit, and a retry starts with Begin.
void PostgresStore::EndUnit(bool commit) {
    std::unique_ptr<Unit> unit;
    {
        std::lock_guard<std::mutex> lock(unitsMutex_);
        auto found = units_.find(std::this_thread::get_id());
        if (found == units_.end()) throw StoreError("no unit of work was begun on this thread");
        unit = std::move(found->second);
        units_.erase(found);
    }
    auto giveBack = [&] {
        // The transaction object must be gone before another thread can get the connection,
        // because libpqxx allows one active transaction per connection.
        unit->work.reset();
        Release(unit->broken ? nullptr : std::move(unit->connection));
    };
    try {
        Translated([&] {
            if (commit) {
                unit->work->commit();
            } else {
                unit->work->abort();
            }
        });
    } catch (...) {
        // A commit refused for a serialization conflict leaves the connection open and fit for
        // reuse; a dead connection is dropped instead.
        unit->broken = !unit->connection->db.is_open();
        giveBack();
        throw;
    }
    giveBack();
}

void PostgresStore::Commit() { EndUnit(true); }
void PostgresStore::Rollback() { EndUnit(false); }

namespace {

// Sends the text as it stands, without parameters, so it is meant for fixed statements like the
// savepoint commands below.
void RunPlain(PostgresStore::Unit& unit, const char* sql) {
    Translated([&] { unit.work->exec(sql); });
}

}  // namespace

// After a failed statement PostgreSQL refuses further ones in the transaction until a rollback. A
// savepoint lets a caller undo just the part since it was set and carry on with the unit.
void PostgresStore::Savepoint() { RunPlain(Current(), "SAVEPOINT call"); }
void PostgresStore::ReleaseSavepoint() { RunPlain(Current(), "RELEASE SAVEPOINT call"); }
void PostgresStore::RollbackToSavepoint() {
    auto& unit = Current();
    // Rolling back to a savepoint undoes the work but keeps the savepoint itself, so it is
    // released as well. Either way of ending it then leaves the same state behind.
    RunPlain(unit, "ROLLBACK TO SAVEPOINT call");
    RunPlain(unit, "RELEASE SAVEPOINT call");
}

namespace {

// Runs one prepared statement in the calling thread's unit of work.
template <typename... Args>
pqxx::result Run(PostgresStore::Unit& unit, const char* statement, Args&&... args) {
    // Arguments fill $1, $2 and so on in order, and their number must match the statement's. When
    // this throws, the unit's transaction is in a failed state and needs a rollback, to the
    // savepoint or of the whole unit.
    return Translated([&] { return unit.work->exec_prepared(statement, std::forward<Args>(args)...); });
}

}  // namespace

int64_t PostgresStore::CreateAccount(const std::string& gamerInDate, int64_t now) {
    // RETURNING hands back the id the database generated, without a second query. A handle already
    // in use breaks the UNIQUE rule and surfaces as a retryable error.
    return Run(Current(), "create_account", gamerInDate, now)[0][0].as<int64_t>();
}

std::optional<AccountRecord> PostgresStore::FindAccount(int64_t id) {
    return ReadAccount(Run(Current(), "find_account", id));
}

std::optional<AccountRecord> PostgresStore::FindAccountByHandle(const std::string& gamerInDate) {
    return ReadAccount(Run(Current(), "find_account_by_handle", gamerInDate));
}

bool PostgresStore::SetNickname(int64_t accountId, const std::string& nickname) {
    // False means that the account does not exist or that another account holds the name. Setting
    // the name an account already has still counts as a changed row and gives true. If two units
    // claim a name at once, the UNIQUE column stops one with a retryable error, and its next run
    // gets false.
    return Run(Current(), "set_nickname", accountId, nickname).affected_rows() > 0;
}

std::optional<int64_t> PostgresStore::FindFederatedAccount(const std::string& provider,
                                                           const std::string& subjectDigest) {
    auto r = Run(Current(), "find_federation", provider, subjectDigest);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<int64_t>();
}

void PostgresStore::LinkFederation(const std::string& provider, const std::string& subjectDigest, int64_t accountId) {
    // A plain insert: linking the same provider and digest twice is an error here, unlike the
    // methods below that answer false to a duplicate.
    Run(Current(), "link_federation", provider, subjectDigest, accountId);
}

std::optional<CustomCredential> PostgresStore::FindCustomCredential(const std::string& loginId) {
    auto r = Run(Current(), "find_credential", loginId);
    if (r.empty()) return std::nullopt;
    return CustomCredential{loginId, r[0][0].as<int64_t>(), r[0][1].as<std::string>(), r[0][2].as<int>(),
                            r[0][3].as<int64_t>()};
}

bool PostgresStore::AddCustomCredential(const CustomCredential& credential) {
    // False when the login id is taken, leaving the stored credential untouched. The failure count
    // and lock time in the argument are not written; a new row starts with both at 0.
    return Run(Current(), "add_credential", credential.loginId, credential.accountId, credential.passwordHash)
               .affected_rows() > 0;
}

void PostgresStore::SetLoginFailures(const std::string& loginId, int failedLogins, int64_t lockedUntil) {
    // Stores the values as given instead of adding to them, so the caller works out the new count.
    // An unknown login id changes nothing and is not reported.
    Run(Current(), "set_login_failures", loginId, failedLogins, lockedUntil);
}

void PostgresStore::AddToken(const TokenRecord& token) {
    // The used mark is not among the inserted columns, so a new token starts unused by the
    // column's default.
    Run(Current(), "add_token", token.digest, token.accountId, token.isRefresh, token.expiresAt, token.family);
}

std::optional<TokenRecord> PostgresStore::FindToken(const std::string& digest) {
    // An expired or used token is returned like any other; the caller has to look at those two
    // fields.
    auto r = Run(Current(), "find_token", digest);
    if (r.empty()) return std::nullopt;
    return TokenRecord{digest,           r[0][0].as<int64_t>(), r[0][1].as<bool>(), r[0][2].as<int64_t>(),
                       r[0][3].as<std::string>(), r[0][4].as<bool>()};
}

// The row is marked and not deleted, so that a second use of the token can still be recognized and
// traced to its family.
void PostgresStore::MarkTokenUsed(const std::string& digest) { Run(Current(), "mark_token_used", digest); }

void PostgresStore::DeleteTokenFamily(const std::string& family, bool accessTokensOnly) {
    // With accessTokensOnly true the condition comes down to NOT is_refresh, which spares the
    // refresh tokens; with false it holds for the whole family.
    Run(Current(), "delete_token_family", family, accessTokensOnly);
}

bool PostgresStore::DeleteToken(const std::string& digest) {
    return Run(Current(), "delete_token", digest).affected_rows() > 0;
}

// The limit is inclusive: a token expiring at 100 is deleted when now is 100.
void PostgresStore::DeleteExpiredTokens(int64_t now) { Run(Current(), "delete_expired_tokens", now); }

std::optional<RowRecord> PostgresStore::FindRow(const std::string& inDate) {
    auto r = Run(Current(), "find_row", inDate);
    if (r.empty()) return std::nullopt;
    return ReadRow(r[0]);
}

std::optional<RowRecord> PostgresStore::FindRowOf(int64_t ownerId, const std::string& table) {
    // An owner has at most one row per table by the UNIQUE rule, so the first row is the only one.
    auto r = Run(Current(), "find_row_of", ownerId, table);
    if (r.empty()) return std::nullopt;
    return ReadRow(r[0]);
}

std::vector<RowRecord> PostgresStore::RowsOf(int64_t ownerId) {
    std::vector<RowRecord> rows;
    for (const auto& r : Run(Current(), "rows_of", ownerId)) rows.push_back(ReadRow(r));
    return rows;
}

bool PostgresStore::InsertRow(const RowRecord& row) {
    // False either when the inDate exists or when the owner already has a row in that table, as
    // the conflict clause covers both unique keys.
    return Run(Current(), "insert_row", row.inDate, row.table, row.ownerId, row.data, row.createdAt, row.updatedAt)
               .affected_rows() > 0;
}

void PostgresStore::UpdateRow(const std::string& inDate, const std::string& data, int64_t updatedAt) {
    // Replaces the whole data text and matches on inDate alone, so ownership has to be settled by
    // the caller. SetRowColumns, in contrast, checks owner and table itself.
    Run(Current(), "update_row", inDate, data, updatedAt);
}

// Merges the given columns into the stored row: {"a":1,"b":2} with b written as 3 becomes
// {"a":1,"b":3}. The merge is shallow, so a nested object is replaced as a whole. The answer is
// the new data's size in bytes, or nothing when no row has this inDate, owner and table together.
std::optional<size_t> PostgresStore::SetRowColumns(const std::string& inDate, int64_t ownerId, const std::string& table,
                                                   const std::vector<ColumnWrite>& columns, int64_t updatedAt) {
    nlohmann::json patch = nlohmann::json::object();
    // Each value arrives as JSON text and is parsed so that it enters the patch as a value, not as
    // a quoted string. Malformed text throws here, before the statement runs. A column given twice
    // keeps its last value.
    for (const auto& column : columns) patch[column.column] = nlohmann::json::parse(column.json);
    auto r = Run(Current(), "set_row_columns", inDate, ownerId, table, patch.dump(), updatedAt);
    if (r.empty()) return std::nullopt;
    return static_cast<size_t>(r[0][0].as<int64_t>());
}

std::optional<RankingEntry> PostgresStore::FindRankingEntry(const std::string& rankingUuid, int64_t accountId) {
    auto r = Run(Current(), "find_ranking_entry", rankingUuid, accountId);
    if (r.empty()) return std::nullopt;
    return RankingEntry{rankingUuid, accountId, r[0][0].as<int64_t>(), r[0][1].as<int64_t>()};
}

void PostgresStore::PutRankingEntry(const RankingEntry& entry) {
    // The new score and time replace the old ones even when the score is lower; whether an entry
    // deserves replacing is for the caller to decide.
    Run(Current(), "put_ranking_entry", entry.rankingUuid, entry.accountId, entry.score, entry.reachedAt);
}

std::vector<RankedPlayer> PostgresStore::TopOfRanking(const std::string& rankingUuid, int limit) {
    std::vector<RankedPlayer> players;
    for (const auto& r : Run(Current(), "top_of_ranking", rankingUuid, limit)) {
        // The size before the push gives the rank, so the first row gets 1 and tied scores still
        // get consecutive ranks.
        players.push_back({static_cast<int64_t>(players.size()) + 1, r[0].as<std::string>(), r[1].as<std::string>(),
                           r[2].as<int64_t>()});
    }
    return players;
}

std::optional<RankedPlayer> PostgresStore::RankOf(const std::string& rankingUuid, int64_t accountId) {
    auto entry = FindRankingEntry(rankingUuid, accountId);
    auto account = FindAccount(accountId);
    // Players without a nickname have no rank, in step with TopOfRanking and "count_ahead", which
    // leave them out.
    if (!entry || !account || !account->nickname) return std::nullopt;
    // Counts the entries strictly ahead by the same order as TopOfRanking: score, then earlier
    // time, then lower account id. With 50, a 40 reached at 5 and a 40 reached at 9, the last has
    // two ahead and ranks third. A change to either query's order must be made in both, or the two
    // would disagree.
    auto r = Run(Current(), "count_ahead", rankingUuid, entry->score, entry->reachedAt, accountId);
    return RankedPlayer{r[0][0].as<int64_t>() + 1, *account->nickname, account->gamerInDate, entry->score};
}

std::vector<RankingEntry> PostgresStore::RankedEntries(const std::string& rankingUuid) {
    std::vector<RankingEntry> entries;
    // The query sets no order, so callers must not take the position of an entry for its rank.
    for (const auto& r : Run(Current(), "ranked_entries", rankingUuid)) {
        entries.push_back({rankingUuid, r[0].as<int64_t>(), r[1].as<int64_t>(), r[2].as<int64_t>()});
    }
    return entries;
}

// Makes the stored charts equal to the given ones and records the folder's digest. All of it
// happens in the caller's unit, so the digest cannot be kept without the charts it stands for.
void PostgresStore::ReplaceCharts(const std::vector<ChartFile>& charts, const std::string& digest, int64_t now) {
    std::set<std::string> keep;
    for (const auto& chart : charts) keep.insert(chart.name);
    for (const auto& listed : ListCharts()) {
        // ListCharts has already copied its rows into a vector, so deleting during the loop does
        // not disturb it.
        if (!keep.count(listed.name)) Run(Current(), "delete_chart", listed.name);
    }
    // A chart whose name exists keeps its file_id, even with new contents, and unchanged contents
    // are not written again. One that was deleted and comes back later gets a new id.
    for (const auto& chart : charts) Run(Current(), "put_chart", chart.name, chart.contents);
    Run(Current(), "keep_charts_digest", digest, now);
}

bool PostgresStore::HeldChartFolder(const std::string& digest) { return !Run(Current(), "held_chart_folder", digest).empty(); }

std::vector<ChartListing> PostgresStore::ListCharts() {
    std::vector<ChartListing> charts;
    for (const auto& r : Run(Current(), "list_charts")) charts.push_back({r[0].as<std::string>(), r[1].as<int64_t>()});
    return charts;
}

std::optional<std::string> PostgresStore::ChartContents(int64_t fileId) {
    auto r = Run(Current(), "chart_contents", fileId);
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::string>();
}

void PostgresStore::InsertLog(int64_t accountId, const std::string& type, const std::string& fields, int64_t now) {
    Run(Current(), "insert_log", accountId, type, fields, now);
}

int64_t PostgresStore::DeleteLogsBefore(int64_t before, int limit) {
    // PostgreSQL's DELETE has no LIMIT, so a subquery picks the oldest ids first. A result equal
    // to the limit means that older entries may remain; a smaller one means that this unit sees no
    // more of them.
    return static_cast<int64_t>(Run(Current(), "delete_logs_before", before, limit).affected_rows());
}

bool PostgresStore::RecordCouponUse(int64_t accountId, const std::string& code, int64_t now) {
    // The key of account and code makes this true for the first use alone, so the answer can
    // decide whether a reward is due.
    return Run(Current(), "record_coupon_use", accountId, code, now).affected_rows() > 0;
}

// Locking an account that is already locked keeps the original time. After a lift the same row is
// used again, with the new time and the lifted mark cleared.
void PostgresStore::LockAccount(int64_t accountId, int64_t now) { Run(Current(), "lock_account", accountId, now); }

// True when a standing lock was lifted; an account never locked, or lifted before, gives false.
bool PostgresStore::LiftLock(int64_t accountId) { return Run(Current(), "lift_lock", accountId).affected_rows() > 0; }

std::vector<AccountLock> PostgresStore::AccountLocks() {
    std::vector<AccountLock> locks;
    // Lifted locks are listed too, so the third field must be checked before an account is treated
    // as locked.
    for (const auto& row : Run(Current(), "account_locks")) {
        locks.push_back({row[0].as<int64_t>(), row[1].as<int64_t>(), row[2].as<bool>()});
    }
    return locks;
}

void PostgresStore::DeleteTokensOf(int64_t accountId) { Run(Current(), "delete_tokens_of", accountId); }

void PostgresStore::AddConsoleSession(const ConsoleSessionRecord& session) {
    Run(Current(), "add_console_session", session.digest, session.operatorName, session.expiresAt);
}

std::optional<ConsoleSessionRecord> PostgresStore::FindConsoleSession(const std::string& digest) {
    // An expired session is still found until it is deleted, so the caller compares the expiry
    // itself.
    auto r = Run(Current(), "find_console_session", digest);
    if (r.empty()) return std::nullopt;
    return ConsoleSessionRecord{digest, r[0][0].as<std::string>(), r[0][1].as<int64_t>()};
}

void PostgresStore::DeleteConsoleSession(const std::string& digest) { Run(Current(), "delete_console_session", digest); }

void PostgresStore::DeleteConsoleSessionsOf(const std::string& operatorName) {
    Run(Current(), "delete_console_sessions_of", operatorName);
}

void PostgresStore::DeleteExpiredConsoleSessions(int64_t now) { Run(Current(), "delete_expired_console_sessions", now); }

std::optional<PublishedVersion> PostgresStore::FindPublishedVersion() {
    // The table's CHECK on id = 1 allows a single row, which is why the query needs no condition.
    auto r = Run(Current(), "find_published_version");
    if (r.empty()) return std::nullopt;
    return PublishedVersion{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
}

void PostgresStore::SetPublishedVersion(const PublishedVersion& version) {
    Run(Current(), "set_published_version", version.version, version.type);
}

std::vector<CouponConfig> PostgresStore::Coupons() {
    std::vector<CouponConfig> coupons;
    for (const auto& row : Run(Current(), "coupons")) coupons.push_back({row[0].as<std::string>(), row[1].as<std::string>()});
    return coupons;
}

std::optional<CouponConfig> PostgresStore::FindCoupon(const std::string& code) {
    auto r = Run(Current(), "find_coupon", code);
    if (r.empty()) return std::nullopt;
    return CouponConfig{code, r[0][0].as<std::string>()};
}

bool PostgresStore::AddCoupon(const CouponConfig& coupon) {
    // An existing code keeps its uuid and gives false; changing one takes a removal first.
    return Run(Current(), "add_coupon", coupon.code, coupon.uuid).affected_rows() > 0;
}

// Recorded uses are not tied to this table and stay, so accounts that used the code still count as
// having used it if it is added again.
bool PostgresStore::RemoveCoupon(const std::string& code) { return Run(Current(), "remove_coupon", code).affected_rows() > 0; }

bool PostgresStore::AddOperator(const OperatorRecord& record) {
    // False when the name is taken; the stored password hash is then left alone.
    return Run(Current(), "add_operator", record.name, record.passwordHash, record.createdAt).affected_rows() > 0;
}

std::optional<OperatorRecord> PostgresStore::FindOperator(const std::string& name) {
    auto r = Run(Current(), "find_operator", name);
    if (r.empty()) return std::nullopt;
    return OperatorRecord{name, r[0][0].as<std::string>(), r[0][1].as<int64_t>()};
}

bool PostgresStore::SetOperatorPasswordHash(const std::string& name, const std::string& hash) {
    return Run(Current(), "set_operator_password_hash", name, hash).affected_rows() > 0;
}

bool PostgresStore::RemoveOperator(const std::string& name) {
    // Sessions hold the operator's name without a reference to this table, so they outlive the
    // removal until DeleteConsoleSessionsOf ends them.
    return Run(Current(), "remove_operator", name).affected_rows() > 0;
}

std::vector<OperatorRecord> PostgresStore::Operators() {
    std::vector<OperatorRecord> operators;
    for (const auto& row : Run(Current(), "operators")) {
        operators.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<int64_t>()});
    }
    return operators;
}

void PostgresStore::AddAuditEntry(const AuditEntry& entry) {
    Run(Current(), "add_audit_entry", entry.at, entry.operatorName, entry.action, entry.detail);
}

std::vector<AuditEntry> PostgresStore::RecentAudit(int limit) {
    std::vector<AuditEntry> entries;
    // Newest first by insertion id, not by the recorded time, so entries with equal times still
    // come in a fixed order.
    for (const auto& row : Run(Current(), "recent_audit", limit)) {
        entries.push_back({row[0].as<int64_t>(), row[1].as<std::string>(), row[2].as<std::string>(), row[3].as<std::string>()});
    }
    return entries;
}

}  // namespace backend
