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

    engine::GameObject& popup = Popup(roots.popups, "ConnectionTimePopup", {860, 800});
    server.ConnectionTimePopup = &popup;
    server.ConnectionTimePopupText = &Label(popup, "Text", {0, 190}, {760, 200});
    // The reward reads as the other rewards' popups do, its picture over its amount, and the
    // badge that marks the amount as doubled sits on the picture's corner, by the amount. Every
    // piece is centred on the amount, whatever its width: a number, or the words that stand in
    // for it once the day's rewards are all taken.
    server.connectionTimeFishAmount = &Label(popup, "FishAmount", {0, -90}, {600, 80}, "", theme::kTitleFont);
    server.connectionTimeFishAmount->color = theme::kInk;
    Picture(server.connectionTimeFishAmount->gameObject(), "DoubleBadge", {64, 60}, {64, 52}, Sprite("icon", 12));
    Picture(server.connectionTimeFishAmount->gameObject(), "FishIcon", {0, 81}, {100, 100}, theme::kFishIcon);
    engine::Button& claim = TextButton(popup, "ClaimButton", {0, 0}, theme::kFootButtonSize, "받기",
                                       [&server] { server.ClcikConnectionTimeButton(false); });
    engine::Button& adClaim = TextButton(popup, "AdClaimButton", {0, 0}, theme::kFootButtonSize, "광고 보고 2배",
                                         [&server] { server.ClcikConnectionTimeButton(true); }, theme::kVideoIcon);
    FootButtons(popup, {&claim, &adClaim});
    server.ConnectionTimeButton = {claim.gameObject().GetComponent<engine::Image>(),
                                   adClaim.gameObject().GetComponent<engine::Image>()};
    CloseButton(popup, [&popup] { popup.SetActive(false); });
}
