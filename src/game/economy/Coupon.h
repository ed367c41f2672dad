#pragma once
#include "platform/backend/BackendClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"

class Server;
class Shop;

// Redeems coupon codes typed on the options screen.
class Coupon : public engine::Behaviour {
public:
    // Coupons
    engine::InputField* couponInputField = nullptr;
    engine::Text* warningText = nullptr;

    // The platform services this one calls, handed over by the scene.
    platform::BackendClient* backend = nullptr;

    // The managers this one calls, wired by the scene.
    Shop* shop = nullptr;
    Server* server = nullptr;

    void CheckCoupon();
    void GetReward(int uuid);

protected:
    void Register(engine::Registry& registry) override;
};
