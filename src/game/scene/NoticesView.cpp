/*
 * Builds the short refusal notice, the reward popup and the quit question on the overlay, and
 * stores their objects in UIManager, whose rules drive them later. It has to run before
 * BuildMenuViews, which looks up the notice's animator through these fields to add the fade, and
 * gives the reward popup its close button.
 */
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

void BuildNoticesAndDialogs(const MainSceneRoots& roots, const GameManagers& m) {
    UIManager& ui = *m.uIManager;
    ui.popUpBG = &roots.popUpBG;

    // The short notice of every refusal; its fade animation hides it.
    engine::Image& notice = NoticeBar(roots.overlay, "PuchaseFailedPopup", {0, 200}, {900, 160});
    // The animator has no states yet; BuildMenuViews finds it on this object and adds "Fade".
    notice.gameObject().AddComponent<engine::Animator>();
    ui.puchaseFailedPopup = &notice;
    ui.puchaseFailedText = &NoticeText(notice, {0, 0}, {860, 140});
    Hidden(notice.gameObject());

    // The reward popup for jelly, silk and fish, with the video that doubles it.
    engine::GameObject& reward = Popup(roots.overlay, "RewardPopup", {860, 700});
    ui.popUp = &reward;
    ui.normalRewardPopUpTitle = &Label(reward, "Title", {0, 270}, {700, 80});
    ui.popupRewardIcon = &Picture(reward, "Icon", {0, 80}, {200, 200});
    ui.popUpText = &Label(reward, "Text", {0, -80}, {700, 80});
    // The {0, 0} is a placeholder: FootButtons in BuildMenuViews moves this button into the row at
    // the popup's foot.
    ui.popUpAdButton = &Control(reward, "AdButton", {0, 0}, theme::kFootButtonSize, theme::kButton, [ads = m.ads] {
                            ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::AdFish));
                        }).gameObject();
    Caption(*ui.popUpAdButton, "광고 보고 2배");
    ui.popupRewardSprite = {theme::kFishIcon};

    engine::GameObject& quit = Popup(roots.overlay, "GameEndPopUp", {800, 500});
    ui.gameEndPopUp = &quit;
    Label(quit, "Text", {0, 100}, {700, 120}, "게임을 종료하시겠습니까?");
    TextButton(quit, "QuitButton", {-180, -150}, {320, 110}, "종료", [&ui] { ui.Quit(); });
    // The dimmed background is a separate object, so it must be switched off along with the
    // window.
    TextButton(quit, "CancelButton", {180, -150}, {320, 110}, "취소", [&quit, &ui] {
        quit.SetActive(false);
        ui.popUpBG->SetActive(false);
    });
}
