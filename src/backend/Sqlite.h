#pragma once
#include "backend/Store.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

// A unique or primary-key constraint refused a write.
class ConstraintError : public StoreError {
public:
    using StoreError::StoreError;
};

// One prepared statement. Values are only ever bound, never spliced into SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, std::string_view text);
    // Binds `text` without copying it: it must stay as it is until the query is done (reset).
    SqliteStatement& BindUncopied(int index, std::string_view text);
    SqliteStatement& BindNull(int index);

    bool Step();  // true while a row is there; throws StoreError (ConstraintError) on failure
    void Run();   // steps to the end

    int64_t Integer(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

    void Reset();

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// A cached statement in use; resets it (dropping its bindings and any read it holds open) when
// it goes out of scope.
class SqliteQuery {
public:
    explicit SqliteQuery(SqliteStatement& statement) : statement_(statement) {}
    ~SqliteQuery() { statement_.Reset(); }
    SqliteQuery(const SqliteQuery&) = delete;
    SqliteQuery& operator=(const SqliteQuery&) = delete;

    SqliteStatement* operator->() { return &statement_; }

private:
    SqliteStatement& statement_;
};

class SqliteDatabase {
public:
    explicit SqliteDatabase(const std::string& path);  // ":memory:" for a private in-memory one
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    void Execute(std::string_view sql);  // statements without values: schema, pragmas, BEGIN
    std::string QueryText(std::string_view sql);  // first column of the first row

    // A cached statement, ready to bind.
    SqliteQuery Prepare(std::string_view sql);

    int64_t LastInsertId() const;
    int Changes() const;

    // Copies this database, as one consistent snapshot, into the file `to` (replacing what it
    // held) with SQLite's online backup. Throws StoreError.
    void CopyTo(const std::string& to);

private:
    void KeepTheLogFiles();

    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<SqliteStatement>, std::less<>> statements_;
};

}  // namespace backend
