/*
 * Reads and changes the published version, coupons, account locks and console sessions, and hands
 * out a snapshot of the chat. Store reads go through ReadAccess and a read-only transaction, while
 * writes hold both mutexes, point store_ at writer_ and commit one transaction. Where a change
 * also touches memory, as with locks_ and the remembered tokens, memory follows the commit, so a
 * failed commit leaves it as it was.
 */
#include "backend/Service.h"

namespace backend {

PublishedVersion Service::LatestVersion() {
    ReadAccess access(*this);
    StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
    auto version = store_->FindPublishedVersion();
    transaction.Commit();
    if (!version) throw StoreError("the store has no published version");
    return *version;
}

void Service::PublishVersion(const PublishedVersion& version) {
    // scoped_lock takes both mutexes without deadlock whatever order they are named in. store_ is
    // shared, so it is repointed only once they are held.
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    store_->SetPublishedVersion(version);
    transaction.Commit();
}

std::vector<CouponConfig> Service::Coupons() {
    ReadAccess access(*this);
    StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
    auto coupons = store_->Coupons();
    transaction.Commit();
    return coupons;
}

bool Service::AddCoupon(const CouponConfig& coupon) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    const bool added = store_->AddCoupon(coupon);
    transaction.Commit();
    return added;
}

bool Service::RemoveCoupon(const std::string& code) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    const bool removed = store_->RemoveCoupon(code);
    transaction.Commit();
    return removed;
}

bool Service::LockAccount(const std::string& gamerInDate) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    auto account = store_->FindAccountByHandle(gamerInDate);
    // An unknown handle leaves before Commit, with nothing written.
    if (!account) return false;
    // One clock reading serves both the stored lock and the one in locks_, so the two are given
    // the same time.
    const int64_t now = Now();
    store_->LockAccount(account->id, now);
    transaction.Commit();
    locks_.Lock(account->id, now);
    // Remembered tokens are checked no more against the store: forget the locked account's.
    ForgetTokensOf(account->id);
    return true;
}

bool Service::UnlockAccount(const std::string& gamerInDate) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    auto account = store_->FindAccountByHandle(gamerInDate);
    // An unknown handle or a lift that reports false ends here, so the tokens of an account with
    // no lock to lift stay in place.
    if (!account || !store_->LiftLock(account->id)) return false;
    // Whoever held the account's tokens while it was locked does not get it back with them.
    store_->DeleteTokensOf(account->id);
    transaction.Commit();
    locks_.Lift(account->id);
    ForgetTokensOf(account->id);
    return true;
}

bool Service::IsLocked(const std::string& gamerInDate) {
    ReadAccess access(*this);
    StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
    auto account = store_->FindAccountByHandle(gamerInDate);
    // The account lookup and any refresh of locks_ share one read transaction; the answer then
    // comes from locks_, and an unknown handle counts as not locked.
    ReadLocksIfStale(/*inUnit=*/true);
    transaction.Commit();
    return account && locks_.Contains(account->id);
}

void Service::OpenConsoleSession(const ConsoleSessionRecord& session) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    store_->DeleteExpiredConsoleSessions(Now());
    store_->AddConsoleSession(session);
    transaction.Commit();
}

std::optional<ConsoleSessionRecord> Service::FindConsoleSession(const std::string& digest) {
    ReadAccess access(*this);
    StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
    auto session = store_->FindConsoleSession(digest);
    transaction.Commit();
    // A session ends at the very moment of expiresAt: with expiresAt equal to Now() it is already
    // gone, even while its row is still stored.
    if (!session || session->expiresAt <= Now()) return std::nullopt;
    return session;
}

void Service::CloseConsoleSession(const std::string& digest) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    store_->DeleteConsoleSession(digest);
    transaction.Commit();
}

nlohmann::json Service::ChatSnapshot() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return chat_.Snapshot();
}

}  // namespace backend
