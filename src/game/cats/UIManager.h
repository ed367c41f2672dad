#pragma once
#include <string>
#include <vector>

#include "game/startup/CSVReader.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class CatCaching;
class CatManager;
class CoinMoveManager;
class GaugeManager;
class GoldManager;
class MapManager;
class MenuButton;
class Mission;
class Server;
class SetEquipment;
class Shop;
class SoundManger;
class TypeEffect;

// Popups and their dimmed background, the notice used for every refusal, the reward popup, the cat
// and equipment info popups, placement on the stage, the back key and the quit dialog.
class UIManager : public engine::Behaviour {
public:
    enum class EPopUpItem { Jelly = 0, Silk = 1, Fish = 2 };
    enum class EPackages {
        NangJellyClub = 0,
        NangJellyIndie = 1,
        NangJellyPro = 2,
        SilkClub = 3,
        SilkIndie = 4,
        SilkPro = 5,
    };

    // Menus and popups
    std::vector<engine::GameObject*> floatingObject;  // popups opened from the main screen, closed together by back
    bool isAnimationPlay = false;
    engine::Animator* leftRightMoveUI = nullptr;
    int MenuNewIconCount = 0;
    EPopUpItem ePopUpItem = EPopUpItem::Jelly;
    engine::Image* puchaseFailedPopup = nullptr;
    engine::Text* puchaseFailedText = nullptr;
    engine::GameObject* popUp = nullptr;
    engine::Text* popUpText = nullptr;
    engine::Image* popupRewardIcon = nullptr;
    std::vector<engine::SpriteId> popupRewardSprite;
    engine::GameObject* popUpBG = nullptr;
    engine::GameObject* gameEndPopUp = nullptr;
    engine::GameObject* mapPopUp = nullptr;
    engine::GameObject* missionPopUp = nullptr;
    engine::GameObject* settingPopUp = nullptr;
    engine::GameObject* rankingPopUp = nullptr;
    engine::Animator* waitingRoomAnimator = nullptr;
    engine::Animator* shopAnimator = nullptr;
    engine::GameObject* MenuNewIcon = nullptr;
    engine::GameObject* AttendanceNewIcon = nullptr;
    engine::Image* attendanceLeftButton = nullptr;
    engine::Image* attendanceRightButton = nullptr;
    engine::Image* attendanceRightButton_Icon = nullptr;
    std::vector<engine::Image*> waitingRoomButton;
    std::vector<engine::SpriteId> waitingRoomButtonSprite;
    std::vector<engine::Image*> topButtons;  // the shop's tab buttons
    std::vector<engine::SpriteId> topButtonSprites;
    std::vector<engine::GameObject*> shopContent;
    engine::GameObject* scrollRectTransform = nullptr;
    engine::GameObject* Parents = nullptr;
    engine::GameObject* child = nullptr;
    engine::GameObject* waitingRoom = nullptr;
    engine::Text* settingVersionText = nullptr;
    engine::Text* normalRewardPopUpTitle = nullptr;
    engine::GameObject* popUpAdButton = nullptr;
    engine::GameObject* offLineRewardPopUp = nullptr;
    engine::Text* offLineRewardPopUp_TEXT = nullptr;
    std::vector<engine::GameObject*> moneys;  // the three coin piles on the street
    std::vector<engine::Text*> rankingTop10_Nickname;
    std::vector<engine::Text*> rankingTop10_Score;
    engine::Text* rankingMyRTRank_Rank = nullptr;
    engine::Text* rankingMyRTRank_Nickname = nullptr;
    engine::Text* rankingMyRTRank_Score = nullptr;
    std::vector<engine::Image*> rankingButton;

    // Cat and equipment upgrades
    bool isAcc = false;  // the equipment in focus is an accessory (else a costume)
    int equipmentSettingNum = 0;
    bool isWear = false;
    bool isZero = false;
    std::vector<CSVReader::Row> catData;
    engine::GameObject* CatSettingPopup = nullptr;
    engine::Text* catName = nullptr;
    engine::Text* catExplanation = nullptr;
    std::vector<engine::GameObject*> catNewIcon;  // waiting-room new mark of cat n at n - 1
    engine::GameObject* waitingRoomNewIcon = nullptr;
    engine::GameObject* catSettingButton = nullptr;
    engine::Text* catSettingButtonText = nullptr;
    std::vector<engine::Image*> superJellyImages;
    std::vector<engine::SpriteId> superJellyAndNone;
    engine::Text* ablity = nullptr;
    engine::Image* progress = nullptr;  // experience bar (fill amount)
    engine::Text* progress_Text = nullptr;
    engine::Text* NextAblity = nullptr;
    engine::Image* catUpgradeButton = nullptr;
    std::vector<engine::Image*> supersilkImages;
    std::vector<engine::SpriteId> supersilkAndNone;
    engine::GameObject* equipmentSetting = nullptr;
    engine::Image* equipmentPopupButton = nullptr;
    engine::Image* equipmentSettingImage = nullptr;
    engine::Text* equipmentSettingTitle = nullptr;
    engine::Text* equipmentSettingContent = nullptr;
    engine::Text* equipmentCount = nullptr;
    engine::Text* equipmentAblity = nullptr;
    engine::Image* equipmentProgress = nullptr;
    engine::Text* equipmentProgress_Text = nullptr;
    engine::Text* equipmentNextAblity = nullptr;
    engine::Image* equipmentUpgradeButton = nullptr;

    // Costumes and accessories
    std::vector<engine::GameObject*> setAbleGameObj;  // 0 the dress-up screen; 1 and 2 hidden while it is open

    // Cat placement
    engine::GameObject* selection = nullptr;  // the slot selection marker; named by the chosen slot

    // Gacha shop
    std::vector<engine::Image*> packages;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    CatCaching* catCaching = nullptr;
    GoldManager* goldManager = nullptr;
    GaugeManager* gaugeManager = nullptr;
    CatManager* catManager = nullptr;
    MapManager* mapManager = nullptr;
    Mission* mission = nullptr;
    Shop* shop = nullptr;
    MenuButton* menuButton = nullptr;
    SetEquipment* setEquipment = nullptr;
    SoundManger* soundManger = nullptr;
    TypeEffect* typeEffect = nullptr;
    CoinMoveManager* coinMoveManager = nullptr;

    // Menus and popups
    void ActiveMapPopup();
    void ActiveShopPopup();
    void ActiveRemainingTimePopup();
    void ActiveAttendance();
    void ActiveMission();
    void ActiveSetting();
    void ActiveRanking();
    void ActiveAndAddFloatList(engine::GameObject* obj);
    // A popup's own close button: the popup goes, and when it was opened from the main screen,
    // everything opened with it (the dimmed background) goes too, as the back key would close it.
    void CloseFloatingPopup(engine::GameObject* popup);
    void ActivatePopUp(std::string text, EPopUpItem popUpItem);
    void ClosePopUp();
    void ActivePuchaseFailedPopup(int code, std::string text);
    void ActiveMenuNewIcon();
    void CheckMenuNewIconCount();
    void DeactivateAttendanceButton();
    void ActiveCostumeButton();
    void ActiveAccessoryButton();
    void ChangeTopButton(int tab);
    void FollowParents();
    void CloseUI(engine::Animator* animator);
    void RemoveObjectTimer(engine::GameObject* obj);
    void Quit();
    void StartUIManager();
    engine::Routine InactiveParents(engine::GameObject* panel);
    engine::Routine PuchaseFailed();

    // Cat and equipment upgrades
    int ReturnTemp(bool isCat, int level, int DrawNum);
    int ReturnLevelEXP(int level, bool isCat);
    std::string ReturnLevelGoldPer(int level, bool isCat, int catNum);
    std::string ReturnLevelGold(int level, bool isCat);
    int SetCatLevelJellyImage();
    int SetEquipmentLevelSilkImage(int tempNum, std::string _MaxLevel);
    void OnClicked(int catNumber);
    void SetCatInfo();
    void UpgradeCat();
    void MoveAccToUi(int index);
    void MoveCostumeToUi(int index);
    void UpgradeEquipment();
    void RefreshJelly(int amount);

    // Costumes and accessories
    void ClickEquipmentSetButton();
    void UnclothingAccessory();
    void UnclothingCostume();
    void Unclothing();

    // Cat placement
    void ChangeSortingLayer(std::string layerName);
    void ChangeSortingLayerBackCat();
    void OnClickShadow(engine::GameObject* target);
    void OnCatPositioning();
    void RemovePreCat(int slot, int catNumber);
    void PlayCatLayoutSound(int slot);

    // Gacha shop
    void ChangePackageColor(EPackages package);

protected:
    void Awake() override;
    void Update() override;
    void Register(engine::Registry& registry) override;

private:
    void RetryQuit();
    bool SaveAndQuit();
};
