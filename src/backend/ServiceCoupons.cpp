#include "backend/JsonChecks.h"
#include "backend/Service.h"

namespace backend {

Reply Service::UseCoupon(const Caller& caller, const nlohmann::json& request) {
    std::string code = RequireString(request, "code", 64);
    for (const auto& coupon : config_.coupons) {
        if (coupon.code != code) continue;
        // One use per account and code: the store's key refuses a second one.
        if (!store_->RecordCouponUse(caller.accountId, code, Now())) {
            throw RequestError("409", config_.couponMessages.alreadyUsed);
        }
        return Reply::Ok({{"uuid", coupon.uuid}});
    }
    throw RequestError("404", config_.couponMessages.unknownCode);
}

}  // namespace backend
