#include "game/economy/UpgradeManager.h"

#include "platform/engine/Registry.h"

void UpgradeManager::ConvertGoldUnit(std::string /*_gold*/) {}
void UpgradeManager::ConvertToSuitably(engine::Text* /*needGoldText*/) {}
bool UpgradeManager::CheckGold() { return false; }
bool UpgradeManager::CheckAndDecreaseGold() { return false; }
void UpgradeManager::UpdateGoldPerClick() {}
void UpgradeManager::UpdateGoldPerSecond() {}
void UpgradeManager::UpdateSpectatorGold() {}
void UpgradeManager::UpgrageManagerStart() {}
void UpgradeManager::ClickUpgradePerClick(int /*num*/) {}
void UpgradeManager::ClickUpgradeStage(int /*num*/) {}
void UpgradeManager::ClickUpgradeSpectatorGold(int /*num*/) {}
void UpgradeManager::UpgradePerClick(int /*num*/) {}
void UpgradeManager::UpgradePerSecond(int /*num*/) {}
void UpgradeManager::UpgradeSpectatorGold(int /*num*/) {}
bool UpgradeManager::CheckUpgradeLimit(int /*num*/, EBuskingTool /*eBuskingTool*/) { return false; }
void UpgradeManager::CalculatePrice(EBuskingTool /*eBuskingTool*/, int /*buskingToolIndex*/) {}
void UpgradeManager::UpdatePrice(EBuskingTool /*eBuskingTool*/, int /*num*/) {}
void UpgradeManager::ChangeUi(int /*levelIndex*/, int /*level*/, std::vector<engine::Text*>& /*levelText*/,
        std::vector<engine::Text*>& /*needGoldText*/) {}
void UpgradeManager::UpdateContentText(EBuskingTool /*eBuskingTool*/, int /*index*/) {}
void UpgradeManager::UnLockBuskingTools(int /*mapLevel*/) {}
void UpgradeManager::ChangeMic(int /*num*/) {}
void UpgradeManager::ChangeStage(int /*num*/) {}
void UpgradeManager::ChangeDonationBox(int /*num*/) {}
void UpgradeManager::OnBuskingToolButton(int /*num*/) {}
int UpgradeManager::ReturnBuskingItemIndex(EBuskingTool /*eBuskingTool*/) { return 0; }

void UpgradeManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("UpgradeManager", *this);
    entry.Field("temps", temps);
    entry.Field("tempsCopy", tempsCopy);
    entry.Field("mikeLevels", mikeLevels);
    entry.Field("stageLevels", stageLevels);
    entry.Field("donationBoxLevels", donationBoxLevels);
    entry.Field("currentMic", currentMic);
    entry.Field("currentStage", currentStage);
    entry.Field("currentDonationBox", currentDonationBox);
    entry.Field("preMicButtonNum", preMicButtonNum);
    entry.Field("preStageButtonNum", preStageButtonNum);
    entry.Field("preDonationBoxButtonNum", preDonationBoxButtonNum);
    entry.Field("firstCheck", firstCheck);
    entry.Object("mikeLevelText", mikeLevelText);
    entry.Object("stageLevelText", stageLevelText);
    entry.Object("donationBoxLevelText", donationBoxLevelText);
    entry.Object("mikeContentText", mikeContentText);
    entry.Object("stageContentText", stageContentText);
    entry.Object("donationBoxContentText", donationBoxContentText);
    entry.Object("mikeNeedGoldText", mikeNeedGoldText);
    entry.Object("stageNeedGoldText", stageNeedGoldText);
    entry.Object("donationBoxNeedGoldText", donationBoxNeedGoldText);
    entry.Object("mikeNeedGoldButton", mikeNeedGoldButton);
    entry.Object("stageNeedGoldButton", stageNeedGoldButton);
    entry.Object("donationBoxNeedGoldButton", donationBoxNeedGoldButton);
    entry.Object("mikeLock", mikeLock);
    entry.Object("stageLock", stageLock);
    entry.Object("donationBoxLock", donationBoxLock);
    entry.Object("micButtonImage", micButtonImage);
    entry.Object("stageButtonImage", stageButtonImage);
    entry.Object("donationBoxButtonImage", donationBoxButtonImage);
    entry.Object("buskingToolLayouts", buskingToolLayouts);
    entry.Object("buskingToolScrollRect", buskingToolScrollRect);
    entry.Object("buskingToolButton", buskingToolButton);
    entry.Object("catMic", catMic);
    entry.Object("catStage", catStage);
    entry.Object("donationBox", donationBox);
    entry.Object("ChangeToolParticle", ChangeToolParticle);
    entry.Op("ConvertGoldUnit", [this](std::string _gold) { ConvertGoldUnit(_gold); });
    entry.Op("CheckGold", [this] { return CheckGold(); });
    entry.Op("CheckAndDecreaseGold", [this] { return CheckAndDecreaseGold(); });
    entry.Op("UpdateGoldPerClick", [this] { UpdateGoldPerClick(); });
    entry.Op("UpdateGoldPerSecond", [this] { UpdateGoldPerSecond(); });
    entry.Op("UpdateSpectatorGold", [this] { UpdateSpectatorGold(); });
    entry.Op("UpgrageManagerStart", [this] { UpgrageManagerStart(); });
    entry.Op("ClickUpgradePerClick", [this](int num) { ClickUpgradePerClick(num); });
    entry.Op("ClickUpgradeStage", [this](int num) { ClickUpgradeStage(num); });
    entry.Op("ClickUpgradeSpectatorGold", [this](int num) { ClickUpgradeSpectatorGold(num); });
    entry.Op("UpgradePerClick", [this](int num) { UpgradePerClick(num); });
    entry.Op("UpgradePerSecond", [this](int num) { UpgradePerSecond(num); });
    entry.Op("UpgradeSpectatorGold", [this](int num) { UpgradeSpectatorGold(num); });
    entry.Op("CheckUpgradeLimit",
             [this](int num, EBuskingTool eBuskingTool) { return CheckUpgradeLimit(num, eBuskingTool); });
    entry.Op("CalculatePrice",
             [this](EBuskingTool eBuskingTool, int buskingToolIndex) {
                 CalculatePrice(eBuskingTool, buskingToolIndex);
             });
    entry.Op("UpdatePrice", [this](EBuskingTool eBuskingTool, int num) { UpdatePrice(eBuskingTool, num); });
    entry.Op("UpdateContentText",
             [this](EBuskingTool eBuskingTool, int index) { UpdateContentText(eBuskingTool, index); });
    entry.Op("UnLockBuskingTools", [this](int mapLevel) { UnLockBuskingTools(mapLevel); });
    entry.Op("ChangeMic", [this](int num) { ChangeMic(num); });
    entry.Op("ChangeStage", [this](int num) { ChangeStage(num); });
    entry.Op("ChangeDonationBox", [this](int num) { ChangeDonationBox(num); });
    entry.Op("OnBuskingToolButton", [this](int num) { OnBuskingToolButton(num); });
    entry.Op("ReturnBuskingItemIndex",
             [this](EBuskingTool eBuskingTool) { return ReturnBuskingItemIndex(eBuskingTool); });
}
