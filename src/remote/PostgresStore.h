#pragma once
#include "backend/Store.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace backend {

// The store on a PostgreSQL database, for several server nodes sharing one system of record.
// Each unit of work (Begin .. Commit) runs on a connection taken from a pool, as one SERIALIZABLE
// transaction, so it behaves as the SQLite store's single writer does; a unit that loses a race
// with another node's fails with RetryableStoreError and the caller runs it again. Every
// statement is prepared. The schema is versioned and migrated under an advisory lock, so nodes
// that start together migrate once. Units on different threads run at once on their own
// connections, so the store is its own Reader.
class PostgresStore : public Store {
public:
    static int LatestSchemaVersion();

    // `url` is a libpq connection URI (postgresql://user:password@host:port/db?options=...).
    explicit PostgresStore(const std::string& url, int poolSize = 4);  // throws StoreError
    ~PostgresStore() override;

    void Begin() override;
    void Commit() override;
    void Rollback() override;
    void Savepoint() override;
    void ReleaseSavepoint() override;
    void RollbackToSavepoint() override;
    Store* Reader() override { return this; }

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

    struct Connection;  // one open connection with every statement prepared
    struct Unit;

private:
    std::unique_ptr<Connection> Connect();
    std::unique_ptr<Connection> Acquire();
    void Release(std::unique_ptr<Connection> connection);
    void Migrate();
    Unit& Current();  // the calling thread's open unit of work; throws StoreError if none
    void EndUnit(bool commit);

    std::string url_;
    int poolSize_;

    std::mutex poolMutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int openConnections_ = 0;

    std::mutex unitsMutex_;
    std::map<std::thread::id, std::unique_ptr<Unit>> units_;
};

}  // namespace backend
