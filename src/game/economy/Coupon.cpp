/*
 * Redeems a typed coupon through the backend and pays its reward in fish. CheckCoupon sends the
 * text, and on success turns the reply into a number that GetReward maps to an amount held here. A
 * refusal becomes a warning that a named routine clears after a few seconds. Both the backend and
 * the shop must be set before a coupon is sent.
 */
#include "game/economy/Coupon.h"

#include <charconv>
#include <string>

#include "game/cats/Shop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Registry.h"

namespace {

constexpr float kWarningSeconds = 4;

// The service names the coupon by a whole number in text form; 0 (no reward) when it does not.
int CouponIdentifier(const nlohmann::json& body) {
    // Three shapes are accepted: 743, "743" and {"S": "743"}; the next line unwraps the last one
    // into one of the first two.
    const nlohmann::json* uuid = body.is_object() && body.contains("uuid") ? &body["uuid"] : nullptr;
    if (uuid != nullptr && uuid->is_object() && uuid->contains("S")) uuid = &(*uuid)["S"];
    if (uuid == nullptr) return 0;
    if (uuid->is_number_integer()) return uuid->get<int>();
    if (!uuid->is_string()) return 0;
    const std::string& text = uuid->get_ref<const std::string&>();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "743x", an empty text or a number too large for int all
    // give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

// Only the first sentence of the service's message is shown.
std::string FirstSentence(const std::string& message) {
    const auto period = message.find('.');
    return period == std::string::npos ? std::string{} : message.substr(0, period + 1);
}

// What the player reads when the service's message has no sentence to show (a refusal of the
// request itself, or no service at all): every refusal says something.
std::string RefusalText(const platform::BackendReply& reply) {
    if (std::string sentence = FirstSentence(reply.Message()); !sentence.empty()) return sentence;
    const std::string& status = reply.StatusCode();
    if (status == "404") return "없는 쿠폰 번호예요.";
    if (status == "409") return "이미 사용한 쿠폰이에요.";
    if (status == "400" || status == "413") return "쿠폰 번호를 다시 확인해 주세요.";
    return "지금은 쿠폰을 확인할 수 없어요.";
}

// An accepted coupon with an unlisted number is worth 0, which GetReward treats as nothing to pay.
int CouponFish(int uuid) {
    switch (uuid) {
        case 743:
        case 756: return 500;
        case 752: return 200;
        default: return 0;
    }
}

}  // namespace

void Coupon::CheckCoupon() {
    if (couponInputField->text().empty()) {
        warningText->text = "쿠폰 번호를 입력해주세요.";
    } else {
        const platform::BackendReply reply = backend->UseCoupon(couponInputField->text());
        couponInputField->SetText("");
        if (reply.IsSuccess()) {
            if (engine::GameObject* popup = couponInputField->gameObject().parent()) popup->SetActive(false);
            warningText->text.clear();
            const int uuid = CouponIdentifier(reply.Body());
            GetReward(uuid);
            // Logged even when the number is 0 and no fish was paid. The return that follows keeps
            // a success from starting the warning timer.
            backend->InsertLogAsync("Coupon", {{"uuid", uuid}}, {});
            return;
        }
        warningText->text = RefusalText(reply);
    }
    // Stops the timer of an earlier warning first. With warnings at seconds 0 and 3, the old timer
    // would otherwise clear the second one at second 4 instead of 7.
    StopRoutine("WarningTimer");
    StartRoutine("WarningTimer", WarningTimer());
}

engine::Routine Coupon::WarningTimer() {
    co_await engine::Wait(kWarningSeconds);
    warningText->text.clear();
}

void Coupon::GetReward(int uuid) {
    const int fish = CouponFish(uuid);
    if (fish == 0) return;
    shop->AddShopFish(fish, false);
    if (shop->PurchaseCompletionPopupTitle != nullptr) shop->PurchaseCompletionPopupTitle->text = "쿠폰 보상!";
}

void Coupon::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Coupon", *this);
    entry.Object("couponInputField", couponInputField);
    entry.Object("warningText", warningText);
    entry.Op("CheckCoupon", [this] { CheckCoupon(); });
    entry.Op("GetReward", [this](int uuid) { GetReward(uuid); });
}
