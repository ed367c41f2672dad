// The play-time reward: its countdown on the main screen and its popup.
#include "game/scene/SceneKit.h"
#include "game/scene/ScreenViews.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

void BuildPlayTime(const MainSceneRoots& roots, Server& server) {
    // The play-time reward label on the main screen: it counts down, then invites a tap.
    // Under the skills on the left: the right-hand column holds the popup buttons.
    engine::Button& label = Control(roots.main, "PlayTime", {-400, 130}, {200, 200}, Sprite("icon", 11),
                                    [&server] { server.ActiveConnectionTimePopUp(); });
    server.currentTimeAnimator = &label.gameObject().AddComponent<engine::Animator>();
    server.timeText = &Label(label.gameObject(), "TimeText", {0, -80}, {200, 50});
    server.GameTimenewIcon =
        &Hidden(Picture(label.gameObject(), "NewIcon", {70, 70}, {50, 50}, theme::kNewBadge).gameObject());

    engine::GameObject& popup = Popup(roots.popups, "ConnectionTimePopup", {860, 900});
    server.ConnectionTimePopup = &popup;
    server.ConnectionTimePopupText = &Label(popup, "Text", {0, 200}, {760, 260});
    // The badge stands by the amount's last digit, the fish before its first.
    server.connectionTimeFishAmount = &Label(popup, "FishAmount", {0, -20}, {240, 80});
    Picture(server.connectionTimeFishAmount->gameObject(), "DoubleBadge", {140, 30}, {80, 60}, Sprite("icon", 12));
    Picture(server.connectionTimeFishAmount->gameObject(), "FishIcon", {-90, 0}, {70, 70}, theme::kFishIcon);
    engine::Button& claim = TextButton(popup, "ClaimButton", {0, 0}, theme::kFootButtonSize, "받기",
                                       [&server] { server.ClcikConnectionTimeButton(false); });
    engine::Button& adClaim = TextButton(popup, "AdClaimButton", {0, 0}, theme::kFootButtonSize, "광고 보고 2배",
                                         [&server] { server.ClcikConnectionTimeButton(true); }, theme::kVideoIcon);
    FootButtons(popup, {&claim, &adClaim});
    server.ConnectionTimeButton = {claim.gameObject().GetComponent<engine::Image>(),
                                   adClaim.gameObject().GetComponent<engine::Image>()};
    CloseButton(popup, [&popup] { popup.SetActive(false); });
}
