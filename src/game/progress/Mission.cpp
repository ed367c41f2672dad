#include "game/progress/Mission.h"

#include "platform/engine/Registry.h"

void Mission::SetMission() {}
void Mission::StartMission() {}
void Mission::CheckMicUpgradeMission(int /*tool*/) {}
void Mission::CheckStageUpgradeMission(int /*tool*/) {}
void Mission::CheckDonationBoxUpgradeMission(int /*tool*/) {}
void Mission::CheckCatHaveLevelMission() {}
void Mission::CheckCostumeHaveLevelMission() {}
void Mission::CheckAccHaveLevelMission() {}
void Mission::AddFeverTimeCount() {}
void Mission::AddAutoClickCount() {}
void Mission::CheckMissionClear(int /*n*/) {}
void Mission::CheckMaxLevel() {}
void Mission::ActiveNormalMissionNewIcon() {}
void Mission::CheckNormalMissionNewIcon() {}
void Mission::CheckMissionNewCount() {}
int Mission::LoadGoalCount(EMissionContent /*content*/, int /*indexOrder*/) { return 0; }
int Mission::LoadReward(int /*position*/) { return 0; }
int Mission::ReturnTotalIndex(int /*level*/) { return 0; }
void Mission::SetMissionList() {}
void Mission::SetMissionReward() {}
void Mission::AddMissionCount(int /*position*/, EMissionContent /*content*/, int /*value*/) {}
int Mission::ReturnMissionListIndex(EMissionContent /*content*/, int /*tool*/) { return 0; }
void Mission::CheckNormalMissionClaer(int /*n*/) {}
void Mission::AddTotalClearCount() {}
void Mission::ClickMission_0() {}
void Mission::IncreaseMissionLevel() {}
void Mission::AddDailyClickCount() {}
void Mission::AddClickSilverCatCount() {}
void Mission::AddDailyClickGoldCatCount() {}
void Mission::ClearDailyMission(int /*slot*/) {}
void Mission::AddDailyMissionClearCount(int /*slot*/, EDailyMissionContent /*kind*/, int& /*counter*/) {}
int Mission::LoadDailyGoalCount(EDailyMissionContent /*kind*/) { return 0; }
int Mission::LoadDailyReward(int /*slot*/) { return 0; }
void Mission::ActiveDailyMissionNewIcon() {}
void Mission::CheckDailyMissionNewIcon() {}
void Mission::ClickDailyMission_0() {}
void Mission::ClickDailyMission(int /*slot*/, int /*counter*/, int /*goal*/) {}
void Mission::GetDailyReward(int /*slot*/) {}
std::string Mission::ReturnDailyRewardType(int /*slot*/) { return {}; }

void Mission::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Mission", *this);
    entry.Field("missionLevel", missionLevel);
    entry.Field("maxMissionLevel", maxMissionLevel);
    entry.Field("missionClear", missionClear);
    entry.Field("missionListIndex", missionListIndex);
    entry.Field("feverTimeCount", feverTimeCount);
    entry.Field("autoClickCount", autoClickCount);
    entry.Field("missionMicIndexs", missionMicIndexs);
    entry.Field("missionStageIndexs", missionStageIndexs);
    entry.Field("missionDonationBoxIndexs", missionDonationBoxIndexs);
    entry.Field("temp", temp);
    entry.Field("missionNewCount", missionNewCount);
    entry.Field("dailyMissionClear", dailyMissionClear);
    entry.Field("dailyClickCount", dailyClickCount);
    entry.Field("dailyFeverTimeCount", dailyFeverTimeCount);
    entry.Field("dailyAutoClickCount", dailyAutoClickCount);
    entry.Field("dailySilverCatClickCount", dailySilverCatClickCount);
    entry.Field("dailyGoldCatClickCount", dailyGoldCatClickCount);
    entry.Field("dailyMissionNewCount", dailyMissionNewCount);
    entry.Object("missionList", missionList);
    entry.Object("missionName", missionName);
    entry.Object("missionSlider", missionSlider);
    entry.Object("missionButton", missionButton);
    entry.Object("missionIcons", missionIcons);
    entry.Object("missionCompletionBG", missionCompletionBG);
    entry.Object("levelText", levelText);
    entry.Object("MissionNewIcon", MissionNewIcon);
    entry.Object("normalMissionNewIcon", normalMissionNewIcon);
    entry.Object("MissionPopup", MissionPopup);
    entry.Object("missionBG", missionBG);
    entry.Object("mapNewIcon", mapNewIcon);
    entry.Object("dailyMissionSlider", dailyMissionSlider);
    entry.Object("dailyMissionButton", dailyMissionButton);
    entry.Object("dailyMissionExplain", dailyMissionExplain);
    entry.Object("dailyMissionCompletionBG", dailyMissionCompletionBG);
    entry.Object("dailyMissionNewIcon", dailyMissionNewIcon);
    entry.Op("SetMission", [this] { SetMission(); });
    entry.Op("StartMission", [this] { StartMission(); });
    entry.Op("CheckMicUpgradeMission", [this](int tool) { CheckMicUpgradeMission(tool); });
    entry.Op("CheckStageUpgradeMission", [this](int tool) { CheckStageUpgradeMission(tool); });
    entry.Op("CheckDonationBoxUpgradeMission", [this](int tool) { CheckDonationBoxUpgradeMission(tool); });
    entry.Op("CheckCatHaveLevelMission", [this] { CheckCatHaveLevelMission(); });
    entry.Op("CheckCostumeHaveLevelMission", [this] { CheckCostumeHaveLevelMission(); });
    entry.Op("CheckAccHaveLevelMission", [this] { CheckAccHaveLevelMission(); });
    entry.Op("AddFeverTimeCount", [this] { AddFeverTimeCount(); });
    entry.Op("AddAutoClickCount", [this] { AddAutoClickCount(); });
    entry.Op("CheckMissionClear", [this](int n) { CheckMissionClear(n); });
    entry.Op("CheckMaxLevel", [this] { CheckMaxLevel(); });
    entry.Op("ActiveNormalMissionNewIcon", [this] { ActiveNormalMissionNewIcon(); });
    entry.Op("CheckNormalMissionNewIcon", [this] { CheckNormalMissionNewIcon(); });
    entry.Op("CheckMissionNewCount", [this] { CheckMissionNewCount(); });
    entry.Op("LoadGoalCount",
             [this](EMissionContent content, int indexOrder) { return LoadGoalCount(content, indexOrder); });
    entry.Op("LoadReward", [this](int position) { return LoadReward(position); });
    entry.Op("ReturnTotalIndex", [this](int level) { return ReturnTotalIndex(level); });
    entry.Op("SetMissionList", [this] { SetMissionList(); });
    entry.Op("SetMissionReward", [this] { SetMissionReward(); });
    entry.Op("AddMissionCount",
             [this](int position, EMissionContent content, int value) { AddMissionCount(position, content, value); });
    entry.Op("ReturnMissionListIndex",
             [this](EMissionContent content, int tool) { return ReturnMissionListIndex(content, tool); });
    entry.Op("CheckNormalMissionClaer", [this](int n) { CheckNormalMissionClaer(n); });
    entry.Op("AddTotalClearCount", [this] { AddTotalClearCount(); });
    entry.Op("ClickMission_0", [this] { ClickMission_0(); });
    entry.Op("IncreaseMissionLevel", [this] { IncreaseMissionLevel(); });
    entry.Op("AddDailyClickCount", [this] { AddDailyClickCount(); });
    entry.Op("AddClickSilverCatCount", [this] { AddClickSilverCatCount(); });
    entry.Op("AddDailyClickGoldCatCount", [this] { AddDailyClickGoldCatCount(); });
    entry.Op("ClearDailyMission", [this](int slot) { ClearDailyMission(slot); });
    entry.Op("LoadDailyGoalCount", [this](EDailyMissionContent kind) { return LoadDailyGoalCount(kind); });
    entry.Op("LoadDailyReward", [this](int slot) { return LoadDailyReward(slot); });
    entry.Op("ActiveDailyMissionNewIcon", [this] { ActiveDailyMissionNewIcon(); });
    entry.Op("CheckDailyMissionNewIcon", [this] { CheckDailyMissionNewIcon(); });
    entry.Op("ClickDailyMission_0", [this] { ClickDailyMission_0(); });
    entry.Op("ClickDailyMission", [this](int slot, int counter, int goal) { ClickDailyMission(slot, counter, goal); });
    entry.Op("GetDailyReward", [this](int slot) { GetDailyReward(slot); });
    entry.Op("ReturnDailyRewardType", [this](int slot) { return ReturnDailyRewardType(slot); });
}
