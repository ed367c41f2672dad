#pragma once
#include "backend/ServiceConfig.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace backend {

// Where the service keeps its state. Every call either does all it says or throws StoreError;
// Begin/Commit/Rollback group calls into one atomic, durable unit (see StoreTransaction);
// BeginRead opens a unit that only reads: it sees one consistent state and blocks no writer.
// Inside a unit, a savepoint marks where one service call starts, so that a unit can hold the
// writes of many calls and undo one call's alone.
// Callers validate; a store only enforces what its constraints say (unique nicknames, one row
// per player and table, one use of a coupon per account).

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The unit of work failed as a whole and changed nothing, for a reason that may pass: it lost a
// race with another writer (a serialization failure) or the database could not be reached.
// Running the same unit again is safe.
class RetryableStoreError : public StoreError {
public:
    using StoreError::StoreError;
};

struct AccountRecord {
    int64_t id = 0;
    std::string gamerInDate;  // the player's public handle
    std::optional<std::string> nickname;
};

struct CustomCredential {
    std::string loginId;
    int64_t accountId = 0;
    std::string passwordHash;
    int failedLogins = 0;
    int64_t lockedUntil = 0;  // micros; 0 = not locked
};

struct TokenRecord {
    std::string digest;
    int64_t accountId = 0;
    bool isRefresh = false;
    int64_t expiresAt = 0;
    // Every token that descends from one sign-in by refreshes shares its family.
    std::string family;
    bool used = false;  // a refresh token already exchanged, kept until it expires to catch reuse
};

struct RowRecord {
    std::string inDate;
    std::string table;
    int64_t ownerId = 0;
    std::string data;  // the row's columns as one JSON object, plain values
    int64_t createdAt = 0;
    int64_t updatedAt = 0;
};

struct ColumnWrite {
    std::string column;
    std::string json;  // the column's new value as JSON text
};

struct RankingEntry {
    std::string rankingUuid;
    int64_t accountId = 0;
    int64_t score = 0;
    int64_t reachedAt = 0;  // when the score last changed; earlier ranks first among equals
};

struct RankedPlayer {
    int64_t rank = 0;
    std::string nickname;
    std::string gamerInDate;
    int64_t score = 0;
};

// An operator's lock on an account. Lifting it keeps the row (and its time), so that a node can
// tell a lock that came and went since it last looked from no lock at all.
struct AccountLock {
    int64_t accountId = 0;
    int64_t lockedAt = 0;
    bool lifted = false;
};

// A signed-in operator of the console, shared by every node of the store.
struct ConsoleSessionRecord {
    std::string digest;  // of the session cookie: the cookie itself is never stored
    std::string operatorName;
    int64_t expiresAt = 0;
};

// An operator of the console, shared by every node of the store.
struct OperatorRecord {
    std::string name;
    std::string passwordHash;  // argon2id, never the password
    int64_t createdAt = 0;     // UTC micros
};

// One thing an operator did, on whichever node.
struct AuditEntry {
    int64_t at = 0;  // UTC micros
    std::string operatorName;
    std::string action;
    std::string detail;
};

struct ChartFile {
    std::string name;
    std::string contents;  // {"rows":[...]} in typed notation
};

struct ChartListing {
    std::string name;
    int64_t fileId = 0;
};

class Store {
public:
    virtual ~Store() = default;

    virtual void Begin() = 0;
    virtual void BeginRead() { Begin(); }
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual void Savepoint() = 0;
    virtual void ReleaseSavepoint() = 0;     // keeps what was written since the savepoint
    virtual void RollbackToSavepoint() = 0;  // undoes it; the unit stays open

    // Where calls that only read can run their own units while a unit of work is open here (one
    // thread at a time): it sees committed state only. Nothing when the store has no second
    // connection (a private in-memory database): reads then wait for the unit of work.
    virtual Store* Reader() = 0;

    virtual int64_t CreateAccount(const std::string& gamerInDate, int64_t now) = 0;
    virtual std::optional<AccountRecord> FindAccount(int64_t id) = 0;
    virtual std::optional<AccountRecord> FindAccountByHandle(const std::string& gamerInDate) = 0;
    virtual bool SetNickname(int64_t accountId, const std::string& nickname) = 0;  // false: taken

    virtual std::optional<int64_t> FindFederatedAccount(const std::string& provider, const std::string& subjectDigest) = 0;
    virtual void LinkFederation(const std::string& provider, const std::string& subjectDigest, int64_t accountId) = 0;

    virtual std::optional<CustomCredential> FindCustomCredential(const std::string& loginId) = 0;
    virtual bool AddCustomCredential(const CustomCredential& credential) = 0;  // false: id taken
    virtual void SetLoginFailures(const std::string& loginId, int failedLogins, int64_t lockedUntil) = 0;

    virtual void AddToken(const TokenRecord& token) = 0;
    virtual std::optional<TokenRecord> FindToken(const std::string& digest) = 0;
    virtual bool DeleteToken(const std::string& digest) = 0;  // false: there was none
    virtual void DeleteExpiredTokens(int64_t now) = 0;
    virtual void MarkTokenUsed(const std::string& digest) = 0;
    // Deletes the family's access tokens, or all its tokens.
    virtual void DeleteTokenFamily(const std::string& family, bool accessTokensOnly) = 0;

    virtual std::optional<RowRecord> FindRow(const std::string& inDate) = 0;
    virtual std::optional<RowRecord> FindRowOf(int64_t ownerId, const std::string& table) = 0;
    virtual std::vector<RowRecord> RowsOf(int64_t ownerId) = 0;
    virtual bool InsertRow(const RowRecord& row) = 0;  // false: the owner has a row in that table
    virtual void UpdateRow(const std::string& inDate, const std::string& data, int64_t updatedAt) = 0;
    // Sets `columns` of the row `inDate` if `ownerId` owns it in `table`, leaving its other
    // columns as they are: the row's new size in bytes, or nothing when there is no such row.
    virtual std::optional<size_t> SetRowColumns(const std::string& inDate, int64_t ownerId, const std::string& table,
                                                const std::vector<ColumnWrite>& columns, int64_t updatedAt) = 0;

    virtual std::optional<RankingEntry> FindRankingEntry(const std::string& rankingUuid, int64_t accountId) = 0;
    virtual void PutRankingEntry(const RankingEntry& entry) = 0;
    // Players with a nickname only, best first: higher score, then earlier reachedAt, then
    // earlier account.
    virtual std::vector<RankedPlayer> TopOfRanking(const std::string& rankingUuid, int limit) = 0;
    virtual std::optional<RankedPlayer> RankOf(const std::string& rankingUuid, int64_t accountId) = 0;
    // Every entry of a player with a nickname, in no particular order: what a rank index is
    // rebuilt from.
    virtual std::vector<RankingEntry> RankedEntries(const std::string& rankingUuid) = 0;

    // Makes the stored charts exactly `charts`: a chart keeps its file id while its name stays.
    // Replaces every chart and notes `digest`, the digest of the folder they came from, among the
    // folders the store has held (at `now`).
    virtual void ReplaceCharts(const std::vector<ChartFile>& charts, const std::string& digest, int64_t now) = 0;
    // Whether a ReplaceCharts ever noted `digest`.
    virtual bool HeldChartFolder(const std::string& digest) = 0;
    virtual std::vector<ChartListing> ListCharts() = 0;
    virtual std::optional<std::string> ChartContents(int64_t fileId) = 0;

    virtual void InsertLog(int64_t accountId, const std::string& type, const std::string& fields, int64_t now) = 0;
    // Deletes at most `limit` of the game log's entries made before `before`, oldest first: how
    // many it deleted.
    virtual int64_t DeleteLogsBefore(int64_t before, int limit) = 0;
    virtual bool RecordCouponUse(int64_t accountId, const std::string& code, int64_t now) = 0;  // false: used

    // Accounts an operator locked: they sign in no more and their tokens stop working.
    virtual void LockAccount(int64_t accountId, int64_t now) = 0;  // locks again a lifted lock
    virtual bool LiftLock(int64_t accountId) = 0;                   // false: it was not locked
    virtual std::vector<AccountLock> AccountLocks() = 0;
    virtual void DeleteTokensOf(int64_t accountId) = 0;

    virtual void AddConsoleSession(const ConsoleSessionRecord& session) = 0;
    virtual std::optional<ConsoleSessionRecord> FindConsoleSession(const std::string& digest) = 0;
    virtual void DeleteConsoleSession(const std::string& digest) = 0;
    virtual void DeleteConsoleSessionsOf(const std::string& operatorName) = 0;
    virtual void DeleteExpiredConsoleSessions(int64_t now) = 0;

    // What operators publish to every player: the latest app version (one row, there from the
    // first start on) and the coupons that can be redeemed.
    virtual std::optional<PublishedVersion> FindPublishedVersion() = 0;
    virtual void SetPublishedVersion(const PublishedVersion& version) = 0;
    virtual std::vector<CouponConfig> Coupons() = 0;  // by code
    virtual std::optional<CouponConfig> FindCoupon(const std::string& code) = 0;
    virtual bool AddCoupon(const CouponConfig& coupon) = 0;     // false: the code is taken
    virtual bool RemoveCoupon(const std::string& code) = 0;     // false: there was none

    virtual bool AddOperator(const OperatorRecord& record) = 0;  // false: the name is taken
    virtual std::optional<OperatorRecord> FindOperator(const std::string& name) = 0;
    virtual bool SetOperatorPasswordHash(const std::string& name, const std::string& hash) = 0;  // false: none
    virtual bool RemoveOperator(const std::string& name) = 0;                                     // false: none
    virtual std::vector<OperatorRecord> Operators() = 0;                                          // by name
    virtual void AddAuditEntry(const AuditEntry& entry) = 0;
    virtual std::vector<AuditEntry> RecentAudit(int limit) = 0;  // newest first
};

// Begins a unit of work; rolls it back unless Commit() was reached (also when a refusal or a
// store error unwinds through it).
class StoreTransaction {
public:
    enum class Access { Write, ReadOnly };

    explicit StoreTransaction(Store& store, Access access = Access::Write) : store_(store) {
        if (access == Access::Write) {
            store_.Begin();
        } else {
            store_.BeginRead();
        }
    }
    ~StoreTransaction() {
        if (!done_) {
            try {
                store_.Rollback();
            } catch (...) {
                // the connection is gone; nothing was committed
            }
        }
    }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    void Commit() {
        store_.Commit();
        done_ = true;
    }
    void Rollback() {
        done_ = true;
        store_.Rollback();
    }

private:
    Store& store_;
    bool done_ = false;
};

}  // namespace backend
