#include "backend/SqliteStore.h"

#include <string>
#include <vector>

namespace backend {

namespace {

// Migration n brings the schema from version n - 1 to n. Never edit a released one: add the next.
const std::vector<const char*>& Migrations() {
    static const std::vector<const char*> migrations = {
        R"sql(
CREATE TABLE accounts(
    id INTEGER PRIMARY KEY,
    gamer_in_date TEXT NOT NULL UNIQUE,
    nickname TEXT UNIQUE,
    created_at INTEGER NOT NULL);
CREATE TABLE federations(
    provider TEXT NOT NULL,
    subject_digest TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    PRIMARY KEY(provider, subject_digest));
CREATE TABLE custom_credentials(
    login_id TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    password_hash TEXT NOT NULL,
    failed_logins INTEGER NOT NULL DEFAULT 0,
    locked_until INTEGER NOT NULL DEFAULT 0);
CREATE TABLE tokens(
    digest TEXT PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    is_refresh INTEGER NOT NULL,
    expires_at INTEGER NOT NULL);
CREATE INDEX tokens_by_expiry ON tokens(expires_at);
CREATE TABLE player_rows(
    in_date TEXT PRIMARY KEY,
    table_name TEXT NOT NULL,
    owner_id INTEGER NOT NULL REFERENCES accounts(id),
    data TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL,
    UNIQUE(owner_id, table_name));
CREATE TABLE ranking_entries(
    ranking_uuid TEXT NOT NULL,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    score INTEGER NOT NULL,
    reached_at INTEGER NOT NULL,
    PRIMARY KEY(ranking_uuid, account_id));
CREATE INDEX ranking_order ON ranking_entries(ranking_uuid, score DESC, reached_at, account_id);
CREATE TABLE charts(
    file_id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL UNIQUE,
    contents TEXT NOT NULL);
CREATE TABLE game_logs(
    id INTEGER PRIMARY KEY,
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    type TEXT NOT NULL,
    fields TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE TABLE coupon_uses(
    account_id INTEGER NOT NULL REFERENCES accounts(id),
    code TEXT NOT NULL,
    used_at INTEGER NOT NULL,
    PRIMARY KEY(account_id, code));
)sql",
        // Token families: a refresh revokes the family's older access tokens, and a refresh token
        // presented twice revokes the whole family. Tokens issued before get a family of their own.
        R"sql(
ALTER TABLE tokens ADD COLUMN family TEXT NOT NULL DEFAULT '';
ALTER TABLE tokens ADD COLUMN used INTEGER NOT NULL DEFAULT 0;
UPDATE tokens SET family = digest;
CREATE INDEX tokens_by_family ON tokens(family);
)sql",
        // Accounts an operator locked: every call and sign-in of theirs is refused.
        R"sql(
CREATE TABLE locked_accounts(
    account_id INTEGER PRIMARY KEY REFERENCES accounts(id),
    locked_at INTEGER NOT NULL);
)sql",
        // A lifted lock keeps its row, so that nodes see that it came and went; the operators'
        // console's sessions live here so that they outlast a restart and reach every node.
        R"sql(
ALTER TABLE locked_accounts ADD COLUMN lifted INTEGER NOT NULL DEFAULT 0;
CREATE TABLE console_sessions(
    digest TEXT PRIMARY KEY,
    operator TEXT NOT NULL,
    expires_at INTEGER NOT NULL);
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
    created_at INTEGER NOT NULL);
CREATE TABLE audit_log(
    id INTEGER PRIMARY KEY,
    at INTEGER NOT NULL,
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
    held_at INTEGER NOT NULL);
INSERT INTO chart_folders(digest, held_at) SELECT digest, 0 FROM chart_import;
DROP TABLE chart_import;
CREATE INDEX game_logs_by_time ON game_logs(created_at);
)sql",
    };
    return migrations;
}

}  // namespace

int SqliteStore::LatestSchemaVersion() { return static_cast<int>(Migrations().size()); }

void SqliteStore::Migrate() {
    int version = std::stoi(db_.QueryText("PRAGMA user_version"));
    if (version > LatestSchemaVersion()) {
        throw StoreError("the database has schema version " + std::to_string(version) + ", newer than this program's " +
                         std::to_string(LatestSchemaVersion()));
    }
    for (int next = version + 1; next <= LatestSchemaVersion(); ++next) {
        db_.Execute("BEGIN IMMEDIATE");
        try {
            db_.Execute(Migrations()[static_cast<size_t>(next - 1)]);
            db_.Execute("PRAGMA user_version = " + std::to_string(next));  // a number of ours, not input
            db_.Execute("COMMIT");
        } catch (...) {
            db_.Execute("ROLLBACK");
            throw;
        }
    }
}

}  // namespace backend
