#include "backend/Service.h"

namespace backend {

PublishedVersion Service::LatestVersion() {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.version;
}

void Service::PublishVersion(const PublishedVersion& version) {
    std::lock_guard<std::mutex> lock(mutex_);
    config_.version = version;
}

std::vector<CouponConfig> Service::Coupons() {
    std::lock_guard<std::mutex> lock(mutex_);
    return config_.coupons;
}

bool Service::AddCoupon(const CouponConfig& coupon) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& existing : config_.coupons) {
        if (existing.code == coupon.code) return false;
    }
    config_.coupons.push_back(coupon);
    return true;
}

}  // namespace backend
