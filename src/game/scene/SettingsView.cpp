// What the busking economy puts on the options screen: the two volumes, the coupon popup, the
// share button and, in a developer's debug build, the test gold.
#include <functional>

#include "game/economy/Coupon.h"
#include "game/economy/GoldManager.h"
#include "game/economy/Share.h"
#include "game/economy/SoundManger.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Slider.h"

using namespace scenekit;

namespace {

void BuildVolumes(const MainSceneRoots& roots, SoundManger& sound) {
    // The options screen's two volume controls, 0 to 10.
    engine::GameObject& options = roots.settingPopup;
    const auto volume = [&options](const char* name, float y, std::function<void()> changed) {
        engine::Slider& slider = Bar(options, name, {120, y}, {520, 40}, theme::kFill);
        AddHandle(slider, {64, 64});
        slider.SetMaxValue(10);
        slider.onValueChanged.AddListener([changed = std::move(changed)](float) { changed(); });
        return &slider;
    };
    sound.backGoundSoundSlider = volume("BGVolume", 450, [&sound] { sound.ChangeBGSoundVolume(); });
    sound.sfxSoundSlider = volume("SfxVolume", 350, [&sound] { sound.ChangeSfxSoundVolume(); });
}

// The developer's test gold: a button on the options screen of a debug build whose device
// settings hold "DeveloperTools" = "True". A release build never has it; there the action is
// only reached through the driver (invoke GoldManager.AddTestGold).
void BuildDeveloperTools([[maybe_unused]] const MainSceneRoots& roots, [[maybe_unused]] const GameManagers& m) {
#ifndef NDEBUG
    if (engine::LocalSettings::GetString("DeveloperTools") != "True") return;
    TextButton(roots.settingPopup, "TestGoldButton", {0, -170}, {300, 100}, "테스트 골드",
            [gold = m.goldManager] { gold->AddTestGold(); });
#endif
}

}  // namespace

void BuildSettings(const MainSceneRoots& roots, const GameManagers& m) {
    BuildVolumes(roots, *m.soundManger);
    // Coupons: the field sits in a popup of its own, opened from the options screen.
    Coupon& coupon = *m.coupon;
    engine::GameObject& couponPopup = Popup(roots.popups, "CouponPopup", {800, 500});
    engine::GameObject& field = Picture(couponPopup, "CouponInput", {0, 60}, {640, 100}, theme::kInputField).gameObject();
    auto& input = field.AddComponent<engine::InputField>();
    input.textComponent = &Label(field, "Text", {0, 0}, {600, 90});
    coupon.couponInputField = &input;
    coupon.warningText = &Label(couponPopup, "WarningText", {0, -40}, {700, 60});
    TextButton(couponPopup, "ConfirmButton", {0, -160}, {300, 100}, "확인", [&coupon] { coupon.CheckCoupon(); });
    CloseButton(couponPopup, [&couponPopup] { couponPopup.SetActive(false); });
    TextButton(roots.settingPopup, "CouponButton", {-200, -300}, {300, 100}, "쿠폰",
            [&couponPopup] { couponPopup.SetActive(true); });
    TextButton(roots.settingPopup, "ShareButton", {200, -300}, {300, 100}, "공유하기",
            [share = m.share] { share->ShareURL(); });
    BuildDeveloperTools(roots, m);
}
