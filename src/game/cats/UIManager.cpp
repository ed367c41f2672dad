#include "game/cats/UIManager.h"

#include "platform/engine/Registry.h"

void UIManager::Awake() {}
void UIManager::Update() {}
void UIManager::ActiveMapPopup() {}
void UIManager::ActiveShopPopup() {}
void UIManager::ActiveRemainingTimePopup() {}
void UIManager::ActiveAttendance() {}
void UIManager::ActiveMission() {}
void UIManager::ActiveSetting() {}
void UIManager::ActiveRanking() {}
void UIManager::ActiveAndAddFloatList(engine::GameObject* /*obj*/) {}
void UIManager::ActivatePopUp(std::string /*text*/, EPopUpItem /*popUpItem*/) {}
void UIManager::ClosePopUp() {}
void UIManager::ActivePuchaseFailedPopup(int /*code*/, std::string /*text*/) {}
void UIManager::ActiveMenuNewIcon() {}
void UIManager::CheckMenuNewIconCount() {}
void UIManager::DeactivateAttendanceButton() {}
void UIManager::ActiveCostumeButton() {}
void UIManager::ActiveAccessoryButton() {}
void UIManager::ChangeTopButton(int /*tab*/) {}
void UIManager::FollowParents() {}
void UIManager::CloseUI(engine::Animator* /*animator*/) {}
void UIManager::RemoveObjectTimer(engine::GameObject* /*obj*/) {}
void UIManager::Quit() {}
void UIManager::StartUIManager() {}
engine::Routine UIManager::InactiveParents(engine::GameObject* /*panel*/) { co_return; }
engine::Routine UIManager::PuchaseFailed() { co_return; }
void UIManager::ChangePackageColor(EPackages /*package*/) {}

void UIManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("UIManager", *this);
    entry.Field("isAnimationPlay", isAnimationPlay);
    entry.Field("MenuNewIconCount", MenuNewIconCount);
    entry.Field("ePopUpItem", ePopUpItem);
    entry.Field("isAcc", isAcc);
    entry.Field("equipmentSettingNum", equipmentSettingNum);
    entry.Field("isWear", isWear);
    entry.Field("isZero", isZero);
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
