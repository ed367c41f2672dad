/*
 * Drives the coupon popup the way a player does: it types a code, taps the confirm button, then
 * reads the warning text, the input field and the popup's visibility. SetUp signs a player up and
 * opens the popup, so each case starts on a fresh harness. Refusals must leave the popup open with
 * a message, while an accepted code closes it and sets the title of the shop's completion popup.
 * The last case calls GetReward directly, without the popup or the service.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cats/Shop.h"
#include "game/economy/Coupon.h"
#include "game/scene/GameManagers.h"
#include "support/GameHarness.h"

namespace {

// The coupon popup of a signed-in player (the shipped codes come from data/backend/coupons.json).
class CouponTest : public testing::Test {
protected:
    void SetUp() override {
        game.Frames(1);
        m = FindGameManagers(game.scene());
        coupon = m.coupon;
        game.host()->backend().CustomSignUpAsync("coupon-player", "correct horse battery", {});
        game.Frames(1);
        popup().SetActive(true);
    }
    engine::GameObject& popup() { return *coupon->couponInputField->gameObject().parent(); }
    std::string Warning() const { return coupon->warningText->text; }
    void Confirm(const std::string& code) {
        // An empty code types nothing, so the tap confirms whatever the field already holds.
        if (!code.empty()) game.Type("@Coupon.couponInputField", code);
        game.Tap("Canvas/Popups/CouponPopup/ConfirmButton");
    }

    GameHarness game;
    GameManagers m;
    Coupon* coupon = nullptr;
};

TEST_F(CouponTest, EmptyFieldWarnsForFourSecondsFromTheLastConfirm) {
    Confirm("");
    EXPECT_EQ(Warning(), "쿠폰 번호를 입력해주세요.");
    game.Advance(3);
    Confirm("");  // starts the four seconds again
    // By now 6.9 s have passed since the first confirm but only 3.9 s since the second, so the
    // warning survives only if the second one restarted the timer. The next 0.2 s passes the limit
    // at 4.1 s.
    game.Advance(3.9);
    EXPECT_EQ(Warning(), "쿠폰 번호를 입력해주세요.");
    game.Advance(0.2);
    EXPECT_EQ(Warning(), "");
}

TEST_F(CouponTest, ValidCodeClosesThePopupAndShowsTheCouponReward) {
    Confirm("NYANGFISH200");  // identifier 752
    EXPECT_FALSE(popup().activeSelf());
    EXPECT_EQ(Warning(), "");
    EXPECT_EQ(coupon->couponInputField->text(), "");
    EXPECT_EQ(m.shop->PurchaseCompletionPopupTitle->text, "쿠폰 보상!");
}

TEST_F(CouponTest, RefusalsShowTheFirstSentenceOfTheServiceMessage) {
    struct Case {
        const char* code;
        const char* warning;
    };
    // The first use succeeds and closes the popup, which is why it is opened again; the same code
    // in the loop is then a repeat.
    Confirm("PAWSTREETOPEN");
    popup().SetActive(true);
    for (const Case& c : {Case{"PAWSTREETOPEN", "이미 사용한 쿠폰입니다."}, Case{"NOSUCHCODE", "존재하지 않는 쿠폰입니다."}}) {
        SCOPED_TRACE(c.code);
        Confirm(c.code);
        EXPECT_EQ(Warning(), c.warning);
        EXPECT_TRUE(popup().activeSelf());
        EXPECT_EQ(coupon->couponInputField->text(), "");
    }
}

TEST_F(CouponTest, ARefusalWithoutASentenceStillSaysSomething) {
    struct Case {
        const char* name;
        std::string code;
        std::string failure;  // a status to inject; empty: the service answers
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"unreachable", "BUSKINGCATS", "503", "지금은 쿠폰을 확인할 수 없어요."},
        {"storage_failure", "BUSKINGCATS", "500", "지금은 쿠폰을 확인할 수 없어요."},
        {"code_over_64_bytes", std::string(65, 'A'), "", "쿠폰 번호를 다시 확인해 주세요."},
        {"not_utf8", "CAT\xff", "", "쿠폰 번호를 다시 확인해 주세요."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The status is injected for one call, so the next case is not affected by it.
        if (!c.failure.empty()) game.host()->backend().FailNext("UseCoupon", 1, c.failure);
        Confirm(c.code);
        EXPECT_EQ(Warning(), c.warning);
        EXPECT_TRUE(popup().activeSelf());
    }
}

TEST_F(CouponTest, OnlyKnownIdentifiersGrantAReward) {
    m.shop->PurchaseCompletionPopupTitle->text = "before";
    coupon->GetReward(999);
    EXPECT_EQ(m.shop->PurchaseCompletionPopupTitle->text, "before");
    for (int uuid : {743, 756, 752}) {
        // Put back each time, otherwise the title left by the previous identifier would pass for
        // this one.
        m.shop->PurchaseCompletionPopupTitle->text = "before";
        coupon->GetReward(uuid);
        EXPECT_EQ(m.shop->PurchaseCompletionPopupTitle->text, "쿠폰 보상!") << uuid;
    }
}

}  // namespace
