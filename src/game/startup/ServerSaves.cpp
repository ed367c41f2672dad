#include "game/startup/Server.h"

void Server::OnApplicationQuit() {}
void Server::SaveTable(ETableName /*eTableName*/, Param /*param*/) {}
void Server::ASaveTParam(std::string /*fristTableName*/, std::string /*secondTableName*/, std::string /*indate*/,
        std::string /*indate2*/, Param /*param*/, Param /*param2*/) {}
engine::Routine Server::SaveTableTemp(ETableName /*eTableName*/, Param /*param*/) { co_return; }
engine::Routine Server::ASaveTParamTemp(std::string /*fristTableName*/, std::string /*secondTableName*/,
        std::string /*indate*/, std::string /*indate2*/, Param /*param*/, Param /*param2*/) { co_return; }
void Server::CheckResult(const Reply& /*reply*/, const Param& /*param*/) {}
void Server::CheckResult(const Reply& /*reply*/, const Transaction& /*transaction*/) {}
void Server::StratCoMikeLevel() {}
void Server::StopCoMikeLevel() {}
void Server::StratCoStageLevel() {}
void Server::StopCoStageLevel() {}
void Server::StratCoDonationBoxLevel() {}
void Server::StopCoDonationBoxLevel() {}
void Server::StratASaveCatUpgrade() {}
void Server::StopASaveCatUpgrade() {}
void Server::StratASaveAccUpgrade() {}
void Server::StopASaveAccUpgrade() {}
void Server::StratASaveCostumeUpgrade() {}
void Server::StopASaveCostumeUpgrade() {}
void Server::RepeatSeverSave() {}
void Server::RepeatSeverSave2() {}
bool Server::SaveEndData(bool /*isQuit*/) { return false; }
void Server::AddFish(int /*num*/, bool /*bAdButton*/, bool /*bActivatePopUp*/, bool /*isSave*/) {}
void Server::AddSilk(int /*num*/, bool /*bAdButton*/, bool /*bActivatePopUp*/) {}
void Server::AddJelly(int /*num*/, bool /*bAdButton*/, bool /*bActivatePopUp*/) {}
void Server::RewardAdFish() {}
void Server::ASaveFish() {}
void Server::SaveMap() {}
void Server::ASaveFeverCount() {}
void Server::ASaveAutoClickCount() {}
void Server::ASaveMission(std::string /*str*/, int /*num*/) {}
void Server::ASaveMissionList() {}
void Server::ASaveMissionClear() {}
void Server::ASaveDailyContent(Mission::EDailyMissionContent /*eDailyMissionContent*/) {}
void Server::ASaveDayilyMissionClear() {}
void Server::ASaveDayilyMissionInitialization() {}
void Server::ASaveSilk() {}
void Server::ASaveGoldStorage() {}
void Server::ASaveCatUpgrade() {}
void Server::ASaveDrawBox() {}
void Server::ASavePremiumboxTicket() {}
void Server::ASaveDataCatLayout() {}
void Server::ASaveCostumeUpgrade() {}
void Server::ASaveAccUpgrade() {}
void Server::ASaveDrawCostume() {}
void Server::ASaveDrawAcc() {}
void Server::ASaveGoldCat() {}
void Server::ASaveAutoClickLevel() {}
void Server::ASaveFeverLevel() {}
void Server::ASaveMikeLevelAndGold() {}
void Server::ASaveStageLevelAndGold() {}
void Server::ASaveDonationBoxLevelAndGold() {}
void Server::ASavePackage(bool /*isJelly*/) {}
void Server::ASaveCurrentTool() {}
void Server::ASaveTemp() {}
void Server::SaveTemp() {}
void Server::ASaveEquimentLayout() {}
void Server::ASaveEquimentInformation(bool /*isAcc*/) {}
void Server::ASaveVersion() {}
void Server::ASave_Temp_Version_Time() {}

void Server::RegisterSaves(engine::Registry::Entry& entry) {
    entry.Field("saveCount", saveCount);
    entry.Field("isSavingMikeLevel", isSavingMikeLevel);
    entry.Field("isSavingStageLevel", isSavingStageLevel);
    entry.Field("isSavingDonationBoxLevel", isSavingDonationBoxLevel);
    entry.Field("saveNum", saveNum);
    entry.Field("bQuitCheck", bQuitCheck);
    entry.Field("saveAmout", saveAmout);
    entry.Field("bDisableBG", bDisableBG);
    entry.Op("StratCoMikeLevel", [this] { StratCoMikeLevel(); });
    entry.Op("StopCoMikeLevel", [this] { StopCoMikeLevel(); });
    entry.Op("StratCoStageLevel", [this] { StratCoStageLevel(); });
    entry.Op("StopCoStageLevel", [this] { StopCoStageLevel(); });
    entry.Op("StratCoDonationBoxLevel", [this] { StratCoDonationBoxLevel(); });
    entry.Op("StopCoDonationBoxLevel", [this] { StopCoDonationBoxLevel(); });
    entry.Op("StratASaveCatUpgrade", [this] { StratASaveCatUpgrade(); });
    entry.Op("StopASaveCatUpgrade", [this] { StopASaveCatUpgrade(); });
    entry.Op("StratASaveAccUpgrade", [this] { StratASaveAccUpgrade(); });
    entry.Op("StopASaveAccUpgrade", [this] { StopASaveAccUpgrade(); });
    entry.Op("StratASaveCostumeUpgrade", [this] { StratASaveCostumeUpgrade(); });
    entry.Op("StopASaveCostumeUpgrade", [this] { StopASaveCostumeUpgrade(); });
    entry.Op("RepeatSeverSave", [this] { RepeatSeverSave(); });
    entry.Op("RepeatSeverSave2", [this] { RepeatSeverSave2(); });
    entry.Op("SaveEndData", [this](bool isQuit) { return SaveEndData(isQuit); });
    entry.Op("AddFish",
             [this](int num, bool bAdButton, bool bActivatePopUp, bool isSave) {
                 AddFish(num, bAdButton, bActivatePopUp, isSave);
             });
    entry.Op("AddSilk",
             [this](int num, bool bAdButton, bool bActivatePopUp) { AddSilk(num, bAdButton, bActivatePopUp); });
    entry.Op("AddJelly",
             [this](int num, bool bAdButton, bool bActivatePopUp) { AddJelly(num, bAdButton, bActivatePopUp); });
    entry.Op("RewardAdFish", [this] { RewardAdFish(); });
    entry.Op("ASaveFish", [this] { ASaveFish(); });
    entry.Op("SaveMap", [this] { SaveMap(); });
    entry.Op("ASaveFeverCount", [this] { ASaveFeverCount(); });
    entry.Op("ASaveAutoClickCount", [this] { ASaveAutoClickCount(); });
    entry.Op("ASaveMission", [this](std::string str, int num) { ASaveMission(str, num); });
    entry.Op("ASaveMissionList", [this] { ASaveMissionList(); });
    entry.Op("ASaveMissionClear", [this] { ASaveMissionClear(); });
    entry.Op("ASaveDailyContent",
             [this](Mission::EDailyMissionContent eDailyMissionContent) { ASaveDailyContent(eDailyMissionContent); });
    entry.Op("ASaveDayilyMissionClear", [this] { ASaveDayilyMissionClear(); });
    entry.Op("ASaveDayilyMissionInitialization", [this] { ASaveDayilyMissionInitialization(); });
    entry.Op("ASaveSilk", [this] { ASaveSilk(); });
    entry.Op("ASaveGoldStorage", [this] { ASaveGoldStorage(); });
    entry.Op("ASaveCatUpgrade", [this] { ASaveCatUpgrade(); });
    entry.Op("ASaveDrawBox", [this] { ASaveDrawBox(); });
    entry.Op("ASavePremiumboxTicket", [this] { ASavePremiumboxTicket(); });
    entry.Op("ASaveDataCatLayout", [this] { ASaveDataCatLayout(); });
    entry.Op("ASaveCostumeUpgrade", [this] { ASaveCostumeUpgrade(); });
    entry.Op("ASaveAccUpgrade", [this] { ASaveAccUpgrade(); });
    entry.Op("ASaveDrawCostume", [this] { ASaveDrawCostume(); });
    entry.Op("ASaveDrawAcc", [this] { ASaveDrawAcc(); });
    entry.Op("ASaveGoldCat", [this] { ASaveGoldCat(); });
    entry.Op("ASaveAutoClickLevel", [this] { ASaveAutoClickLevel(); });
    entry.Op("ASaveFeverLevel", [this] { ASaveFeverLevel(); });
    entry.Op("ASaveMikeLevelAndGold", [this] { ASaveMikeLevelAndGold(); });
    entry.Op("ASaveStageLevelAndGold", [this] { ASaveStageLevelAndGold(); });
    entry.Op("ASaveDonationBoxLevelAndGold", [this] { ASaveDonationBoxLevelAndGold(); });
    entry.Op("ASavePackage", [this](bool isJelly) { ASavePackage(isJelly); });
    entry.Op("ASaveCurrentTool", [this] { ASaveCurrentTool(); });
    entry.Op("ASaveTemp", [this] { ASaveTemp(); });
    entry.Op("SaveTemp", [this] { SaveTemp(); });
    entry.Op("ASaveEquimentLayout", [this] { ASaveEquimentLayout(); });
    entry.Op("ASaveEquimentInformation", [this](bool isAcc) { ASaveEquimentInformation(isAcc); });
    entry.Op("ASaveVersion", [this] { ASaveVersion(); });
    entry.Op("ASave_Temp_Version_Time", [this] { ASave_Temp_Version_Time(); });
}
