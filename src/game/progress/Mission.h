/*
 * Declares the behaviour that keeps progress on two sets of goals, together with the interface
 * objects that show them. The levelled goals sit in vectors read by list position, where
 * missionListIndex names the content at each position; the daily goals are read by slot number. In
 * both sets entry 0 of the clear vector is a running count of claims, not a flag, so code that
 * walks the flags starts at 1. The goals of each level come from missiontable, whose entries carry
 * the EMissionContent values declared here.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class CatCaching;
class MapManager;
class Server;
class SoundManger;
class UIManager;
class UpgradeManager;

// The levelled missions and the daily missions: progress, claims, rewards and new marks.
class Mission : public engine::Behaviour {
public:
    // missiontable::Name has one case per enumerator, so a value added here without a case there
    // gets an empty name.
    enum class EMissionContent {
        TotalClearCount = 0,
        Mic = 1,
        Foothold = 2,
        SupportBox = 3,
        Cat_Have_Level = 4,
        Costume_Have_Level = 5,
        Accessory_Have_Level = 6,
        BurnningSong_On = 7,
        NyannyanMode_On = 8,
    };
    enum class EDailyMissionContent {
        DailyMissionClear = 0,
        DailyClick = 1,
        DailyFeverTimeActivation = 2,
        DailyAutoClickActivation = 3,
        DailyClickSilverCat = 4,
        DailyClickGoldCat = 5,
    };

    // Missions
    int missionLevel = 1;
    // Matches the nine lists in missiontable, which returns an empty list for level 10, so raising
    // this number alone gives a level without goals.
    int maxMissionLevel = 9;
    std::vector<int> missionClear;  // 0: claims of this level; 1..: 0 open, 1 claimed
    // Holds the text that missiontable::Name returns, so a comparison must use the same spelling,
    // down to BurnningSong_On.
    std::vector<std::string> missionListIndex;  // EMissionContent member name per list position
    int feverTimeCount = 0;
    int autoClickCount = 0;
    std::vector<int> missionMicIndexs;
    std::vector<int> missionStageIndexs;
    std::vector<int> missionDonationBoxIndexs;
    // Holds one result at a time, so it has to be read before the next search replaces it.
    int temp = 0;  // index order of the tool mission found last
    int missionNewCount = 0;
    std::vector<engine::GameObject*> missionList;
    std::vector<engine::Text*> missionName;
    std::vector<engine::Slider*> missionSlider;
    std::vector<engine::Button*> missionButton;
    std::vector<engine::Image*> missionIcons;
    std::vector<engine::GameObject*> missionCompletionBG;
    std::vector<engine::SpriteId> missionSprite;  // 0 fever, 1 auto-click, 2 cat, 3 accessory, 4 costume
    engine::Text* levelText = nullptr;
    engine::GameObject* MissionNewIcon = nullptr;
    engine::GameObject* normalMissionNewIcon = nullptr;
    engine::GameObject* MissionPopup = nullptr;
    engine::GameObject* missionBG = nullptr;
    std::vector<engine::GameObject*> mapNewIcon;

    // Daily missions
    std::vector<int> dailyMissionClear;  // 0: claims today (6 once slot 0 is claimed); 1..5: claimed
    // The five daily counters follow the order of EDailyMissionContent values 1 to 5; value 0 has
    // none, since its count is dailyMissionClear[0].
    int dailyClickCount = 0;
    int dailyFeverTimeCount = 0;
    int dailyAutoClickCount = 0;
    int dailySilverCatClickCount = 0;
    int dailyGoldCatClickCount = 0;
    int dailyMissionNewCount = 0;
    std::vector<engine::Slider*> dailyMissionSlider;
    std::vector<engine::Button*> dailyMissionButton;
    std::vector<engine::Text*> dailyMissionExplain;
    std::vector<engine::GameObject*> dailyMissionCompletionBG;
    engine::GameObject* dailyMissionNewIcon = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    CatCaching* catCaching = nullptr;
    MapManager* mapManager = nullptr;
    UIManager* uIManager = nullptr;
    SoundManger* soundManger = nullptr;

    // Missions
    void SetMission();
    void StartMission();
    void CheckMicUpgradeMission(int tool);
    void CheckStageUpgradeMission(int tool);
    void CheckDonationBoxUpgradeMission(int tool);
    void CheckCatHaveLevelMission();
    void CheckCostumeHaveLevelMission();
    void CheckAccHaveLevelMission();
    void AddFeverTimeCount();
    void AddAutoClickCount();
    void CheckMissionClear(int n);
    void CheckMaxLevel();
    void ActiveNormalMissionNewIcon();
    void CheckNormalMissionNewIcon();
    void CheckMissionNewCount();
    // indexOrder separates entries that share a content: level 3 lists Mic in rows 14 and 15, so
    // the content alone does not pick a row.
    int LoadGoalCount(EMissionContent content, int indexOrder);
    // Takes a list position, which at levels 3 and 4 does not always lead to the goal's own row:
    // the cat goal of level 3 is at position 7, which counts to row 13 + 7 = 20, while its goal is
    // in row 22.
    int LoadReward(int position);
    int ReturnTotalIndex(int level);
    void SetMissionList();
    void SetMissionReward();
    void AddMissionCount(int position, EMissionContent content, int value);
    int ReturnMissionListIndex(EMissionContent content, int tool);
    void CheckNormalMissionClaer(int n);
    void AddTotalClearCount();
    void ClickMission_0();
    void IncreaseMissionLevel();

    // Daily missions
    void AddDailyClickCount();
    void AddClickSilverCatCount();
    void AddDailyClickGoldCatCount();
    void ClearDailyMission(int slot);
    // The counter is a non-const reference, so a caller passes the field to be changed and cannot
    // pass a temporary.
    void AddDailyMissionClearCount(int slot, EDailyMissionContent kind, int& counter);
    int LoadDailyGoalCount(EDailyMissionContent kind);
    int LoadDailyReward(int slot);
    // A new day began while playing: every daily slot back to unclaimed, then the usual looks.
    void ShowNewDailyMissions();
    void ActiveDailyMissionNewIcon();
    void CheckDailyMissionNewIcon();
    void ClickDailyMission_0();
    void ClickDailyMission(int slot, int counter, int goal);
    void GetDailyReward(int slot);
    std::string ReturnDailyRewardType(int slot);

    // Adds list position `position` (one entry of SetMissionList).
    void SetMissionList(int position, EMissionContent content, int value, int indexOrder);

protected:
    void Register(engine::Registry& registry) override;

private:
    std::vector<int>& ToolRows(EMissionContent content);
    int GoalRow(EMissionContent content, int indexOrder);
    int ToolLevel(EMissionContent content, int tool) const;
    int HaveLevelCount(EMissionContent content);
    int CountedValue(EMissionContent content, int indexOrder);
    std::string MissionTitle(EMissionContent content, int indexOrder, int goal);
    engine::SpriteId MissionPicture(EMissionContent content, int indexOrder);
    void CheckToolMission(EMissionContent content, int tool);
    void CheckHaveLevelMission(EMissionContent content);
    void SetDailyMission();
    // Returns a reference so that the result can be passed on as the counter of
    // AddDailyMissionClearCount, which a plain int result could not.
    int& DailyCounter(int slot);
};
