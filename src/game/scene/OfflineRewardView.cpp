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
    m.uIManager->offLineRewardPopUp_TEXT = &Label(offline, "Text", {0, 80}, {760, 120});
    TextButton(offline, "NormalButton", {-200, -220}, {320, 110}, "받기",
            [gold = m.goldManager] { gold->GetNormalOfflineReward(); });
    TextButton(offline, "AdButton", {200, -220}, {320, 110}, "광고 보고 2배",
            [ads = m.ads] { ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::OffLineReward)); },
            theme::kVideoIcon);
}
