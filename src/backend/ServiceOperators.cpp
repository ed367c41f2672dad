#include "backend/Service.h"

namespace backend {

PublishedVersion Service::LatestVersion() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return config_.version;
}

void Service::PublishVersion(const PublishedVersion& version) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    config_.version = version;
}

std::vector<CouponConfig> Service::Coupons() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return config_.coupons;
}

bool Service::AddCoupon(const CouponConfig& coupon) {
    std::lock_guard<std::mutex> lock(stateMutex_);
    for (const auto& existing : config_.coupons) {
        if (existing.code == coupon.code) return false;
    }
    config_.coupons.push_back(coupon);
    return true;
}

bool Service::LockAccount(const std::string& gamerInDate) {
    std::scoped_lock lock(writerMutex_, stateMutex_);
    store_ = writer_.get();
    StoreTransaction transaction(*store_);
    auto account = store_->FindAccountByHandle(gamerInDate);
    if (!account) return false;
    store_->LockAccount(account->id, Now());
    transaction.Commit();
    lockedAccounts_.insert(account->id);
    // Remembered tokens are checked no more against the store: forget the locked account's.
    std::erase_if(verifiedTokens_, [&](const auto& entry) { return entry.second.accountId == account->id; });
    return true;
}

bool Service::IsLocked(const std::string& gamerInDate) {
    ReadAccess access(*this);
    StoreTransaction transaction(*store_, StoreTransaction::Access::ReadOnly);
    auto account = store_->FindAccountByHandle(gamerInDate);
    transaction.Commit();
    return account && lockedAccounts_.contains(account->id);
}

nlohmann::json Service::ChatSnapshot() {
    std::lock_guard<std::mutex> lock(stateMutex_);
    return chat_.Snapshot();
}

}  // namespace backend
