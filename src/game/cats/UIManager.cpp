/*
 * Runs the menu layer: popups, sliding panels, the short fading notice, the back key and quitting.
 * Opening a popup through one of the Active methods puts it in floatingObject, and the back key or
 * CloseFloatingPopup later hides that whole group at once. The sliding panels are handled apart
 * from this list: CloseUI sets isAnimationPlay and InactiveParents clears it when the slide is
 * over, so one panel closes at a time. Quitting goes through a save and is tried again while that
 * fails.
 */
#include "game/cats/UIManager.h"

#include "game/cats/MenuButton.h"
#include "game/economy/CatManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/progress/Mission.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Registry.h"

#include <algorithm>

namespace {
constexpr float kPanelEndX = 1250;  // a sliding panel is out of sight past this local x
// Lies just past the codes 0 to 6 that have a text in ActivePuchaseFailedPopup, so it does not
// pick one of those by mistake.
constexpr int kQuitUnsavedNotice = 7;  // a notice with its own text
constexpr float kQuitRetrySeconds = 1.0f;
}

// Sets the frame rate, lets the game go on in the background and reads the cat table, so catData
// is there before later steps use it. The version label is optional.
void UIManager::Awake() {
    engine::Application::SetTargetFrameRate(60);
    engine::Application::SetRunInBackground(true);
    catData = CSVReader::Read("CatData");
    if (settingVersionText) settingVersionText->text = "현재 버전 : " + engine::Application::version();
}

// Handles the back key, one step per press. The order of the checks decides what closes: a sliding
// panel first, then the main menu, then the listed popups, and with nothing open the quit dialog
// appears.
void UIManager::Update() {
    if (!engine::Input::BackKeyDown()) return;
    // The key is ignored during the tutorial and while the title screen is visible. The title
    // counts as visible only if its parents are active too.
    if (server && (server->tutorialCheck || (server->titleBG && server->titleBG->ActiveInHierarchy()))) return;

    // An open menu panel closes first; a press while one is still sliding out changes nothing.
    for (engine::Animator* panel : {waitingRoomAnimator, shopAnimator}) {
        // The waiting room is looked at before the shop. The first open panel ends the method in
        // either case, so one press does not reach what lies behind it.
        if (!panel || !panel->gameObject().activeSelf()) continue;
        if (isAnimationPlay) return;
        menuButton->ClcikMainMenuXButton();
        CloseUI(panel);
        return;
    }
    // A panel on the menu's backdrop closes as its close button closes it.
    if (menuButton->mainMenuBG && menuButton->mainMenuBG->activeSelf()) {
        menuButton->ClcikMainMenuXButton();
        return;
    }

    // An empty list means no popup was opened through the Active methods, so the press is taken as
    // a wish to leave the game.
    if (floatingObject.empty()) {
        gameEndPopUp->SetActive(true);
        popUpBG->SetActive(true);
        soundManger->PlayQuitSound();
        return;
    }
    // The first entry's name stands for the whole group, so the order in which a group is added
    // matters. The map must be added first to be closed by mapManager rather than merely hidden.
    const std::string& first = floatingObject.front()->name();
    if (first == "[Popup] Map") {
        mapManager->CloseMapUI();
    } else {
        for (engine::GameObject* obj : floatingObject) obj->SetActive(false);
    }
    // This group goes back to a black backdrop at 0.533 opacity, so the next popup that uses the
    // backdrop finds it that way.
    if (first == "IntroRanking")
        if (auto* bg = popUpBG->GetComponent<engine::Image>()) bg->color = {0, 0, 0, 0.533f};
    floatingObject.clear();
    soundManger->PlayMenuButtonSound();
}

// Clearing the list just forgets the earlier group; it does not hide it. Here the map is the sole
// entry, and so the first one, which the back key looks for.
void UIManager::ActiveMapPopup() {
    floatingObject.clear();
    ActiveAndAddFloatList(mapPopUp);
    soundManger->PlayWaitingRoomButtonSound();
}

void UIManager::ActiveShopPopup() {
    floatingObject.clear();
    ActiveAndAddFloatList(menuButton->popUpShop);
    soundManger->PlayMenuButtonSound();
}

// Backdrop and window go into one group, so a single press of the back key takes both away.
void UIManager::ActiveRemainingTimePopup() {
    floatingObject.clear();
    ActiveAndAddFloatList(catManager->RemainingTimePopup);
    ActiveAndAddFloatList(popUpBG);
    soundManger->PlayMenuButtonSound();
}

// The backdrop is added first and so becomes the group's first entry; Update then hides the
// entries one by one, with no special handling.
void UIManager::ActiveAttendance() {
    floatingObject.clear();
    ActiveAndAddFloatList(popUpBG);
    ActiveAndAddFloatList(server->AttendancePopup);
    soundManger->PlayMenuButtonSound();
}

void UIManager::ActiveMission() {
    floatingObject.clear();
    ActiveAndAddFloatList(popUpBG);
    ActiveAndAddFloatList(missionPopUp);
    soundManger->PlayMenuButtonSound();
}

void UIManager::ActiveSetting() {
    floatingObject.clear();
    ActiveAndAddFloatList(popUpBG);
    ActiveAndAddFloatList(settingPopUp);
    soundManger->PlayMenuButtonSound();
}

// Opens the ranking window with its backdrop and then asks the server for the ranking, so the
// window can be on screen before new figures are in.
void UIManager::ActiveRanking() {
    floatingObject.clear();
    ActiveAndAddFloatList(popUpBG);
    ActiveAndAddFloatList(rankingPopUp);
    server->CheckRanking();
    soundManger->PlayMenuButtonSound();
}

// A null object is left out of the list, because Update and CloseFloatingPopup use the entries
// without checking them.
void UIManager::ActiveAndAddFloatList(engine::GameObject* obj) {
    if (!obj) return;
    obj->SetActive(true);
    floatingObject.push_back(obj);
}

// Closing one member closes its group: if the list holds the backdrop and the mission window,
// closing the window takes the backdrop along. A popup that is not in the list is hidden alone,
// and the group that is open stays as it was.
void UIManager::CloseFloatingPopup(engine::GameObject* popup) {
    if (!popup) return;
    popup->SetActive(false);
    if (std::find(floatingObject.begin(), floatingObject.end(), popup) == floatingObject.end()) return;
    for (engine::GameObject* obj : floatingObject) obj->SetActive(false);
    floatingObject.clear();
}

// Shows the reward popup with the icon for the kind of item and remembers that kind in ePopUpItem.
// The indices differ per list: jelly is entry 1, silk entry 2 and fish entry 0. A list that is too
// short makes at() throw before the popup is shown.
void UIManager::ActivatePopUp(std::string text, EPopUpItem popUpItem) {
    ePopUpItem = popUpItem;
    switch (popUpItem) {
        case EPopUpItem::Jelly: popupRewardIcon->sprite = superJellyAndNone.at(1); break;
        case EPopUpItem::Silk: popupRewardIcon->sprite = supersilkAndNone.at(2); break;
        case EPopUpItem::Fish: popupRewardIcon->sprite = popupRewardSprite.at(0); break;
    }
    popUp->SetActive(true);
    popUpText->text = std::move(text);
}

// If the popup was opened over the mission window, just the mission's own backdrop goes off, since
// the shared one still belongs to the window underneath. Otherwise the shared backdrop goes off.
// The popup object itself is not hidden here.
void UIManager::ClosePopUp() {
    if (missionPopUp && missionPopUp->activeSelf())
        mission->missionBG->SetActive(false);
    else
        popUpBG->SetActive(false);
    server->bDisableBG = false;
    soundManger->PlayMenuButtonSound();
}

// Shows a short notice that fades out. A text that is passed in wins over the code; otherwise
// codes 0 to 6 pick an entry of the table, so code 1 with an empty text says that fish are short.
// Any other code with an empty text keeps the previous wording.
void UIManager::ActivePuchaseFailedPopup(int code, std::string text) {
    static const char* const kTexts[] = {"냥코인이 부족합니다.", "생선이 부족합니다.",        "전부 보유 중 입니다.",
                                         "전부 착용 중 입니다.", "1렙 이상 착용 가능합니다.", "냥젤리가 부족합니다.",
                                         "실크가 부족합니다."};
    // Off and on again restarts the fade from the start, fully opaque.
    engine::GameObject& notice = puchaseFailedPopup->gameObject();
    notice.SetActive(false);
    notice.SetActive(true);
    puchaseFailedPopup->color = engine::Color::White();
    // The watch of an earlier notice is stopped, so that a single one is left to decide when the
    // notice goes off.
    StopRoutine("PuchaseFailed");

    // For these three codes the shared backdrop is switched off as well; the others leave it to
    // the window that is open.
    if (code >= 0 && code <= 2) popUpBG->SetActive(false);
    if (!text.empty())
        puchaseFailedText->text = std::move(text);
    else if (code >= 0 && code <= 6)
        puchaseFailedText->text = kTexts[code];
    StartRoutine("PuchaseFailed", PuchaseFailed());
}

// Each call adds one reason for the mark on the menu, so calls have to be balanced by lowering
// MenuNewIconCount.
void UIManager::ActiveMenuNewIcon() {
    MenuNewIcon->SetActive(true);
    MenuNewIconCount += 1;
}

// Hides the mark when no reason is left. It does not lower the count itself, so that has to happen
// before the call: with two reasons and one cleared, the mark stays.
void UIManager::CheckMenuNewIconCount() {
    if (MenuNewIconCount <= 0) MenuNewIcon->SetActive(false);
}

// Greys the two button pictures and the icon by colour alone; it does not stop clicks.
void UIManager::DeactivateAttendanceButton() {
    const engine::Color grey{0.678f, 0.678f, 0.678f, 1};
    attendanceLeftButton->color = grey;
    attendanceRightButton->color = grey;
    attendanceRightButton_Icon->color = grey;
}

// The chosen button gets sprite 0 and the other sprite 1. ChangeTopButton uses its sprites the
// other way round, so the two lists are not interchangeable.
void UIManager::ActiveCostumeButton() {
    waitingRoomButton.at(0)->sprite = waitingRoomButtonSprite.at(0);
    waitingRoomButton.at(1)->sprite = waitingRoomButtonSprite.at(1);
    soundManger->PlayMenuButtonSound();
}

void UIManager::ActiveAccessoryButton() {
    waitingRoomButton.at(1)->sprite = waitingRoomButtonSprite.at(0);
    waitingRoomButton.at(0)->sprite = waitingRoomButtonSprite.at(1);
    soundManger->PlayMenuButtonSound();
}

// Marks the chosen tab with sprite 1 and the others with sprite 0, and shows the content of that
// tab alone. There may be fewer contents than buttons; the surplus buttons then change just their
// picture.
void UIManager::ChangeTopButton(int tab) {
    for (int i = 0; i < static_cast<int>(topButtons.size()); ++i) {
        topButtons[i]->sprite = topButtonSprites.at(i == tab ? 1 : 0);
        if (i < static_cast<int>(shopContent.size())) shopContent[i]->SetActive(i == tab);
    }
    static constexpr float kHeights[] = {3845.0f, 2155.4f, 3188.1f};
    // Fits the scroll area to the length of the tab's content: tab 1 makes it 2155.4 high. A tab
    // outside 0 to 2 keeps the old height.
    if (tab >= 0 && tab < 3) scrollRectTransform->transform.sizeDelta.y = kHeights[tab];
    soundManger->PlayMenuButtonSound();
}

// Ties the child's position and the waiting room's height to the vertical position of Parents. At
// y 0 the child sits at -863 and the height is 1963.1; at y 100 they are -763 and 1881.1.
void UIManager::FollowParents() {
    const float y = Parents->AnchoredPosition().y;
    child->SetAnchoredPosition({0, y - 863});
    waitingRoom->transform.sizeDelta = {1086.6f, 1963.1f - 0.82f * y};
}

// Starts a panel's slide out and returns at once; InactiveParents waits for the end and switches
// the panel off. A call during a slide is dropped, not queued, so the caller has to ask again
// later.
void UIManager::CloseUI(engine::Animator* animator) {
    if (isAnimationPlay) return;
    isAnimationPlay = true;
    leftRightMoveUI = animator;
    animator->SetTrigger("Close");
    engine::GameObject* panel = &animator->gameObject();
    StartRoutine("InactiveParents", InactiveParents(panel));
    // The waiting room has a second part with its own animator, which must be triggered along with
    // the first. InactiveParents hides it together with the panel.
    if (panel->name() == "[Popup]WaitingRoom")
        if (auto* second = menuButton->WaitingRoomPopup2->GetComponent<engine::Animator>()) second->SetTrigger("Close");
}

// Hides the object after ten seconds. The timer keeps the bare pointer, so the object must still
// exist then.
void UIManager::RemoveObjectTimer(engine::GameObject* obj) {
    Invoke("RemoveObjectTimer", 10, [obj] { obj->SetActive(false); });
}

// The game closes only once its progress is stored. While the save cannot be written the player is
// told so, and it is tried again every second for as long as the quit dialog stays open.
void UIManager::Quit() {
    if (SaveAndQuit()) return;
    ActivePuchaseFailedPopup(kQuitUnsavedNotice, "아직 저장하지 못했어요. 다시 저장하는 중이에요.");
    puchaseFailedPopup->gameObject().SetAsLastSibling();  // over the quit dialog, not behind it
    Invoke("RetryQuit", kQuitRetrySeconds, [this] { RetryQuit(); });
}

// Runs once a second after a failed save. The dialog is checked before the save, so closing it
// ends the attempts without another save and the game goes on. The notice is not shown again.
void UIManager::RetryQuit() {
    if (!gameEndPopUp->activeSelf() || SaveAndQuit()) return;
    Invoke("RetryQuit", kQuitRetrySeconds, [this] { RetryQuit(); });
}

// Tries the save and leaves the game only if it worked. On a failure it returns false with
// bQuitCheck untouched, so the caller can try again later.
bool UIManager::SaveAndQuit() {
    if (!server->SaveEndData(true)) return false;
    server->bQuitCheck = true;
    engine::Application::Quit();
    return true;
}

// Nothing waits on the popups at start-up; the last manager start is kept for the loader's order.
void UIManager::StartUIManager() {}

engine::Routine UIManager::InactiveParents(engine::GameObject* panel) {
    // The shop slides out to the right, every other panel to the left. A panel that something
    // else switched off mid-slide stops sliding; waiting on would hold every later close back.
    const bool slidesRight = panel->name() == "[Popup] Shop";
    // Polls the panel's position, as the animator moves it: the shop is done at x 1250 or more,
    // other panels at -1250 or less.
    co_await engine::WaitUntil([panel, slidesRight] {
        const float x = panel->transform.localPosition.x;
        return !panel->activeSelf() || (slidesRight ? x >= kPanelEndX : x <= -kPanelEndX);
    });
    // From here on CloseUI accepts the next panel. This is reached as well when the panel was
    // switched off early, so the flag does not stay set.
    isAnimationPlay = false;
    panel->SetActive(false);
    if (panel->name() == "[Popup]WaitingRoom") menuButton->WaitingRoomPopup2->SetActive(false);
}

engine::Routine UIManager::PuchaseFailed() {
    // The notice's own fade animation writes the alpha; the watch only switches it off at the end.
    while (true) {
        // Looks at the opacity about three times a second instead of every frame. A notice that
        // has faded out can thus stay active, unseen, for up to one more interval.
        co_await engine::Wait(0.3f);
        if (puchaseFailedPopup->color.a <= 0) break;
    }
    puchaseFailedPopup->gameObject().SetActive(false);
}

// Darkens the picture of a bought package. The enum value is the index into packages, and at()
// throws if there is no such picture.
void UIManager::ChangePackageColor(EPackages package) {
    packages.at(static_cast<int>(package))->color = {0.3f, 0.3f, 0.3f, 1};
}

// Publishes state, scene objects and operations under fixed text names. The keys are separate from
// the member names in the code, so whoever looks one up depends on the text staying the same. The
// lambdas hold this and must not outlive the manager.
void UIManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("UIManager", *this);
    entry.Field("isAnimationPlay", isAnimationPlay);
    entry.Field("MenuNewIconCount", MenuNewIconCount);
    entry.Field("ePopUpItem", ePopUpItem);
    entry.Field("isAcc", isAcc);
    entry.Field("equipmentSettingNum", equipmentSettingNum);
    entry.Field("isWear", isWear);
    entry.Field("isZero", isZero);
    // Gives out the number of rows and not the table, and counts them anew at each request.
    entry.Computed("catData", [this] { return catData.size(); });
    entry.Object("floatingObject", floatingObject);
    entry.Object("leftRightMoveUI", leftRightMoveUI);
    entry.Object("puchaseFailedPopup", puchaseFailedPopup);
    entry.Object("puchaseFailedText", puchaseFailedText);
    entry.Object("popUp", popUp);
    entry.Object("popUpText", popUpText);
    entry.Object("popupRewardIcon", popupRewardIcon);
    entry.Object("popUpBG", popUpBG);
    entry.Object("gameEndPopUp", gameEndPopUp);
    entry.Object("mapPopUp", mapPopUp);
    entry.Object("missionPopUp", missionPopUp);
    entry.Object("settingPopUp", settingPopUp);
    entry.Object("rankingPopUp", rankingPopUp);
    entry.Object("waitingRoomAnimator", waitingRoomAnimator);
    entry.Object("shopAnimator", shopAnimator);
    entry.Object("MenuNewIcon", MenuNewIcon);
    entry.Object("AttendanceNewIcon", AttendanceNewIcon);
    entry.Object("attendanceLeftButton", attendanceLeftButton);
    entry.Object("attendanceRightButton", attendanceRightButton);
    entry.Object("attendanceRightButton_Icon", attendanceRightButton_Icon);
    entry.Object("waitingRoomButton", waitingRoomButton);
    entry.Object("topButtons", topButtons);
    entry.Object("shopContent", shopContent);
    entry.Object("scrollRectTransform", scrollRectTransform);
    entry.Object("Parents", Parents);
    entry.Object("child", child);
    entry.Object("waitingRoom", waitingRoom);
    entry.Object("settingVersionText", settingVersionText);
    entry.Object("normalRewardPopUpTitle", normalRewardPopUpTitle);
    entry.Object("popUpAdButton", popUpAdButton);
    entry.Object("offLineRewardPopUp", offLineRewardPopUp);
    entry.Object("offLineRewardPopUp_TEXT", offLineRewardPopUp_TEXT);
    entry.Object("moneys", moneys);
    entry.Object("rankingTop10_Nickname", rankingTop10_Nickname);
    entry.Object("rankingTop10_Score", rankingTop10_Score);
    entry.Object("rankingMyRTRank_Rank", rankingMyRTRank_Rank);
    entry.Object("rankingMyRTRank_Nickname", rankingMyRTRank_Nickname);
    entry.Object("rankingMyRTRank_Score", rankingMyRTRank_Score);
    entry.Object("rankingButton", rankingButton);
    entry.Object("CatSettingPopup", CatSettingPopup);
    entry.Object("catName", catName);
    entry.Object("catExplanation", catExplanation);
    entry.Object("catNewIcon", catNewIcon);
    entry.Object("waitingRoomNewIcon", waitingRoomNewIcon);
    entry.Object("catSettingButton", catSettingButton);
    entry.Object("catSettingButtonText", catSettingButtonText);
    entry.Object("superJellyImages", superJellyImages);
    entry.Object("ablity", ablity);
    entry.Object("progress", progress);
    entry.Object("progress_Text", progress_Text);
    entry.Object("NextAblity", NextAblity);
    entry.Object("catUpgradeButton", catUpgradeButton);
    entry.Object("supersilkImages", supersilkImages);
    entry.Object("equipmentSetting", equipmentSetting);
    entry.Object("equipmentPopupButton", equipmentPopupButton);
    entry.Object("equipmentSettingImage", equipmentSettingImage);
    entry.Object("equipmentSettingTitle", equipmentSettingTitle);
    entry.Object("equipmentSettingContent", equipmentSettingContent);
    entry.Object("equipmentCount", equipmentCount);
    entry.Object("equipmentAblity", equipmentAblity);
    entry.Object("equipmentProgress", equipmentProgress);
    entry.Object("equipmentProgress_Text", equipmentProgress_Text);
    entry.Object("equipmentNextAblity", equipmentNextAblity);
    entry.Object("equipmentUpgradeButton", equipmentUpgradeButton);
    entry.Object("setAbleGameObj", setAbleGameObj);
    entry.Object("selection", selection);
    entry.Object("packages", packages);
    entry.Op("ActiveMapPopup", [this] { ActiveMapPopup(); });
    entry.Op("ActiveShopPopup", [this] { ActiveShopPopup(); });
    entry.Op("ActiveRemainingTimePopup", [this] { ActiveRemainingTimePopup(); });
    entry.Op("ActiveAttendance", [this] { ActiveAttendance(); });
    entry.Op("ActiveMission", [this] { ActiveMission(); });
    entry.Op("ActiveSetting", [this] { ActiveSetting(); });
    entry.Op("ActiveRanking", [this] { ActiveRanking(); });
    entry.Op("ActivatePopUp", [this](std::string text, EPopUpItem popUpItem) { ActivatePopUp(text, popUpItem); });
    entry.Op("ClosePopUp", [this] { ClosePopUp(); });
    entry.Op("ActivePuchaseFailedPopup", [this](int code, std::string text) { ActivePuchaseFailedPopup(code, text); });
    entry.Op("ActiveMenuNewIcon", [this] { ActiveMenuNewIcon(); });
    entry.Op("CheckMenuNewIconCount", [this] { CheckMenuNewIconCount(); });
    entry.Op("DeactivateAttendanceButton", [this] { DeactivateAttendanceButton(); });
    entry.Op("ActiveCostumeButton", [this] { ActiveCostumeButton(); });
    entry.Op("ActiveAccessoryButton", [this] { ActiveAccessoryButton(); });
    entry.Op("ChangeTopButton", [this](int tab) { ChangeTopButton(tab); });
    entry.Op("FollowParents", [this] { FollowParents(); });
    entry.Op("Quit", [this] { Quit(); });
    entry.Op("StartUIManager", [this] { StartUIManager(); });
    // Started under the same name as in ActivePuchaseFailedPopup, so the StopRoutine there also
    // ends a watch that was started from here.
    entry.Op("PuchaseFailed", [this] { StartRoutine("PuchaseFailed", PuchaseFailed()); });
    entry.Op("ReturnTemp", [this](bool isCat, int level, int DrawNum) { return ReturnTemp(isCat, level, DrawNum); });
    entry.Op("ReturnLevelEXP", [this](int level, bool isCat) { return ReturnLevelEXP(level, isCat); });
    entry.Op("ReturnLevelGoldPer",
             [this](int level, bool isCat, int catNum) { return ReturnLevelGoldPer(level, isCat, catNum); });
    entry.Op("ReturnLevelGold", [this](int level, bool isCat) { return ReturnLevelGold(level, isCat); });
    entry.Op("SetCatLevelJellyImage", [this] { return SetCatLevelJellyImage(); });
    entry.Op("SetEquipmentLevelSilkImage",
             [this](int tempNum, std::string _MaxLevel) { return SetEquipmentLevelSilkImage(tempNum, _MaxLevel); });
    entry.Op("OnClicked", [this](int catNumber) { OnClicked(catNumber); });
    entry.Op("SetCatInfo", [this] { SetCatInfo(); });
    entry.Op("UpgradeCat", [this] { UpgradeCat(); });
    entry.Op("MoveAccToUi", [this](int index) { MoveAccToUi(index); });
    entry.Op("MoveCostumeToUi", [this](int index) { MoveCostumeToUi(index); });
    entry.Op("UpgradeEquipment", [this] { UpgradeEquipment(); });
    entry.Op("RefreshJelly", [this](int amount) { RefreshJelly(amount); });
    entry.Op("ClickEquipmentSetButton", [this] { ClickEquipmentSetButton(); });
    entry.Op("UnclothingAccessory", [this] { UnclothingAccessory(); });
    entry.Op("UnclothingCostume", [this] { UnclothingCostume(); });
    entry.Op("Unclothing", [this] { Unclothing(); });
    entry.Op("ChangeSortingLayer", [this](std::string layerName) { ChangeSortingLayer(layerName); });
    entry.Op("ChangeSortingLayerBackCat", [this] { ChangeSortingLayerBackCat(); });
    entry.Op("OnCatPositioning", [this] { OnCatPositioning(); });
    entry.Op("RemovePreCat", [this](int slot, int catNumber) { RemovePreCat(slot, catNumber); });
    entry.Op("PlayCatLayoutSound", [this](int slot) { PlayCatLayoutSound(slot); });
    entry.Op("ChangePackageColor", [this](EPackages package) { ChangePackageColor(package); });
}
