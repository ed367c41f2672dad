#include "backend/Sqlite.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backend {

namespace {

[[noreturn]] void Fail(sqlite3* db, int code, std::string_view what) {
    std::string message = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    if ((code & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(message);
    throw StoreError(message);
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
    int code = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                  &statement_, nullptr);
    if (code != SQLITE_OK) Fail(db, code, "prepare");
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    int code = sqlite3_bind_int64(statement_, index, value);
    if (code != SQLITE_OK) Fail(db_, code, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindUncopied(int index, std::string_view text) {
    int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK) Fail(db_, code, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text) {
    int code = sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK) Fail(db_, code, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int index) {
    int code = sqlite3_bind_null(statement_, index);
    if (code != SQLITE_OK) Fail(db_, code, "bind");
    return *this;
}

bool SqliteStatement::Step() {
    int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    sqlite3_reset(statement_);
    Fail(db_, code, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

int64_t SqliteStatement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    int size = sqlite3_column_bytes(statement_, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

bool SqliteStatement::IsNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

void SqliteStatement::Reset() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

SqliteDatabase::SqliteDatabase(const std::string& path) {
    // The file holds password digests and every player's rows: its owner only may read it. SQLite
    // gives its journal files the database file's mode, so creating it private is enough. A file
    // that exists is never opened here: closing a descriptor of it would drop every POSIX lock
    // this process holds on it, and another connection of this process (the console's, beside the
    // store's) would then look to other processes as if it were gone, so that the last of them to
    // close would take the write-ahead log away from under it.
    if (path != ":memory:" && !path.starts_with("file:")) {
        if (const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
        ::chmod(path.c_str(), 0600);
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        std::string message = "cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreError(message);
    }
    sqlite3_extended_result_codes(db_, 1);
    if (path != ":memory:" && !path.starts_with("file:")) KeepTheLogFiles();
}

void SqliteDatabase::KeepTheLogFiles() {
    // The write-ahead log and its index stay when the last connection closes, emptied, instead of
    // being deleted and made again at the next start: making two files was the larger part of
    // opening the database on a busy file system. A size limit is what makes SQLite empty the log
    // at that close, so that nothing in it could ever be replayed onto another file put in the
    // database's place; it is set far above the log's working size (about half a megabyte
    // between checkpoints), so that the log is not cut short and grown again while the game runs.
    int persist = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    Execute("PRAGMA journal_size_limit = 67108864");
}

void SqliteDatabase::CopyTo(const std::string& to) {
    SqliteDatabase target(to);
    sqlite3_backup* backup = sqlite3_backup_init(target.db_, "main", db_, "main");
    if (!backup) throw StoreError("cannot copy into " + to + ": " + sqlite3_errmsg(target.db_));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw StoreError("cannot copy into " + to + ": " + sqlite3_errmsg(target.db_));
}

SqliteDatabase::~SqliteDatabase() {
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteDatabase::Execute(std::string_view sql) {
    char* error = nullptr;
    int code = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(code);
        sqlite3_free(error);
        if ((code & 0xff) == SQLITE_CONSTRAINT) throw ConstraintError(message);
        throw StoreError(message);
    }
}

std::string SqliteDatabase::QueryText(std::string_view sql) {
    SqliteStatement statement(db_, sql);
    return statement.Step() ? statement.Text(0) : std::string();
}

SqliteQuery SqliteDatabase::Prepare(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it == statements_.end()) {
        it = statements_.emplace(std::string(sql), std::make_unique<SqliteStatement>(db_, sql)).first;
    }
    return SqliteQuery(*it->second);
}

int64_t SqliteDatabase::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

int SqliteDatabase::Changes() const { return sqlite3_changes(db_); }

}  // namespace backend
