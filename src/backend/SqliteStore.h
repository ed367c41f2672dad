#pragma once
#include "backend/RowTextCache.h"
#include "backend/Sqlite.h"
#include "backend/Store.h"

#include <memory>
#include <string>

namespace backend {

// The store on one SQLite file: write-ahead log, synchronous=FULL (a commit is on disk before
// it returns, so an acknowledged write survives a crash), foreign keys, a busy timeout, and a
// schema brought up to date by numbered migrations (PRAGMA user_version). A store on a file keeps
// a second connection that only reads (its Reader): in write-ahead-log mode it reads the last
// commit that reached the disk while the first connection writes.
class SqliteStore : public Store {
public:
    static constexpr const char* kInMemory = ":memory:";
    // Pages the write-ahead log takes before a checkpoint copies them into the database. A commit
    // that appends to the log costs its flush a second write, the file's new length, and one that
    // writes over space the log already has costs one; SQLite reuses the log's space after each
    // checkpoint. At 128 pages (half a megabyte, some dozens of saves) rather than SQLite's 1000,
    // most of a session's commits write over space the log has, for one more flush of the
    // database file per checkpoint.
    static constexpr int kLogPagesPerCheckpoint = 128;
    static int LatestSchemaVersion();

    explicit SqliteStore(const std::string& path);  // throws StoreError

    void Begin() override;
    void BeginRead() override;
    void Commit() override;
    void Rollback() override;
    void Savepoint() override;
    void ReleaseSavepoint() override;
    void RollbackToSavepoint() override;
    Store* Reader() override { return reader_.get(); }

    int64_t CreateAccount(const std::string& gamerInDate, int64_t now) override;
    std::optional<AccountRecord> FindAccount(int64_t id) override;
    std::optional<AccountRecord> FindAccountByHandle(const std::string& gamerInDate) override;
    bool SetNickname(int64_t accountId, const std::string& nickname) override;

    std::optional<int64_t> FindFederatedAccount(const std::string& provider, const std::string& subjectDigest) override;
    void LinkFederation(const std::string& provider, const std::string& subjectDigest, int64_t accountId) override;

    std::optional<CustomCredential> FindCustomCredential(const std::string& loginId) override;
    bool AddCustomCredential(const CustomCredential& credential) override;
    void SetLoginFailures(const std::string& loginId, int failedLogins, int64_t lockedUntil) override;

    void AddToken(const TokenRecord& token) override;
    std::optional<TokenRecord> FindToken(const std::string& digest) override;
    bool DeleteToken(const std::string& digest) override;
    void DeleteExpiredTokens(int64_t now) override;
    void MarkTokenUsed(const std::string& digest) override;
    void DeleteTokenFamily(const std::string& family, bool accessTokensOnly) override;

    std::optional<RowRecord> FindRow(const std::string& inDate) override;
    std::optional<RowRecord> FindRowOf(int64_t ownerId, const std::string& table) override;
    std::vector<RowRecord> RowsOf(int64_t ownerId) override;
    bool InsertRow(const RowRecord& row) override;
    void UpdateRow(const std::string& inDate, const std::string& data, int64_t updatedAt) override;
    std::optional<size_t> SetRowColumns(const std::string& inDate, int64_t ownerId, const std::string& table,
                                        const std::vector<ColumnWrite>& columns, int64_t updatedAt) override;

    std::optional<RankingEntry> FindRankingEntry(const std::string& rankingUuid, int64_t accountId) override;
    void PutRankingEntry(const RankingEntry& entry) override;
    std::vector<RankedPlayer> TopOfRanking(const std::string& rankingUuid, int limit) override;
    std::optional<RankedPlayer> RankOf(const std::string& rankingUuid, int64_t accountId) override;
    std::vector<RankingEntry> RankedEntries(const std::string& rankingUuid) override;

    void ReplaceCharts(const std::vector<ChartFile>& charts, const std::string& digest, int64_t now) override;
    bool HeldChartFolder(const std::string& digest) override;
    std::vector<ChartListing> ListCharts() override;
    std::optional<std::string> ChartContents(int64_t fileId) override;

    void InsertLog(int64_t accountId, const std::string& type, const std::string& fields, int64_t now) override;
    int64_t DeleteLogsBefore(int64_t before, int limit) override;
    bool RecordCouponUse(int64_t accountId, const std::string& code, int64_t now) override;
    void LockAccount(int64_t accountId, int64_t now) override;
    bool LiftLock(int64_t accountId) override;
    std::vector<AccountLock> AccountLocks() override;
    void DeleteTokensOf(int64_t accountId) override;

    void AddConsoleSession(const ConsoleSessionRecord& session) override;
    std::optional<ConsoleSessionRecord> FindConsoleSession(const std::string& digest) override;
    void DeleteConsoleSession(const std::string& digest) override;
    void DeleteConsoleSessionsOf(const std::string& operatorName) override;
    void DeleteExpiredConsoleSessions(int64_t now) override;

    std::optional<PublishedVersion> FindPublishedVersion() override;
    void SetPublishedVersion(const PublishedVersion& version) override;
    std::vector<CouponConfig> Coupons() override;
    std::optional<CouponConfig> FindCoupon(const std::string& code) override;
    bool AddCoupon(const CouponConfig& coupon) override;
    bool RemoveCoupon(const std::string& code) override;

    bool AddOperator(const OperatorRecord& record) override;
    std::optional<OperatorRecord> FindOperator(const std::string& name) override;
    bool SetOperatorPasswordHash(const std::string& name, const std::string& hash) override;
    bool RemoveOperator(const std::string& name) override;
    std::vector<OperatorRecord> Operators() override;
    void AddAuditEntry(const AuditEntry& entry) override;
    std::vector<AuditEntry> RecentAudit(int limit) override;

private:
    struct ReadOnly {};
    SqliteStore(const std::string& path, ReadOnly);
    void Migrate();

    SqliteDatabase db_;
    std::unique_ptr<SqliteStore> reader_;
    RowTextCache rowTexts_;
};

}  // namespace backend
