#include "game/economy/Coupon.h"

#include "platform/engine/Registry.h"

void Coupon::CheckCoupon() {}
void Coupon::GetReward(int /*uuid*/) {}

void Coupon::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Coupon", *this);
    entry.Object("couponInputField", couponInputField);
    entry.Object("warningText", warningText);
    entry.Op("CheckCoupon", [this] { CheckCoupon(); });
    entry.Op("GetReward", [this](int uuid) { GetReward(uuid); });
}
