// The gold earned while away, claimed plain or doubled by a video.
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/GoldManager.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;

void BuildOfflineReward(const MainSceneRoots& roots, const GameManagers& m) {
    engine::GameObject& offline = Popup(roots.popups, "OffLineRewardPopUp", {860, 700});
    m.uIManager->offLineRewardPopUp = &offline;
    // The rules write the amount; the title and the coin say what it is.
    engine::Text& amount = Label(offline, "Text", {0, 10}, {760, 100}, "", theme::kTitleFont);
    amount.color = theme::kInk;
    m.uIManager->offLineRewardPopUp_TEXT = &amount;
    engine::Button& normal = TextButton(offline, "NormalButton", {0, 0}, theme::kFootButtonSize, "받기",
                                        [gold = m.goldManager] { gold->GetNormalOfflineReward(); });
    engine::Button& doubled = TextButton(offline, "AdButton", {0, 0}, theme::kFootButtonSize, "2배 받기",
            [ads = m.ads] { ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::OffLineReward)); },
            theme::kVideoIcon);
    FootButtons(offline, {&normal, &doubled});
    Title(offline, "쉬는 동안 모은 골드");
    Picture(offline, "Icon", {0, 150}, {130, 130}, theme::kGoldIcon).raycastTarget = false;
}
