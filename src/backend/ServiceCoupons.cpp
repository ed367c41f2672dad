#include "backend/JsonChecks.h"
#include "backend/Service.h"

namespace backend {

Reply Service::UseCoupon(const Caller& caller, const nlohmann::json& request) {
    std::string code = RequireString(request, "code", 64);
    // Read in the call's own unit of work: a coupon an operator adds or deletes on any node
    // counts from the next redemption on, everywhere.
    auto coupon = store_->FindCoupon(code);
    if (!coupon) throw RequestError("404", config_.couponMessages.unknownCode);
    // One use per account and code: the store's key refuses a second one.
    if (!store_->RecordCouponUse(caller.accountId, code, Now())) {
        throw RequestError("409", config_.couponMessages.alreadyUsed);
    }
    return Reply::Ok({{"uuid", coupon->uuid}});
}

}  // namespace backend
