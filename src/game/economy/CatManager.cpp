#include "game/economy/CatManager.h"

#include "platform/engine/Registry.h"

void CatManager::CatManagerStart() {}
float CatManager::CalculateFeverFigures(int /*Level*/) { return 0.0f; }
int CatManager::CalculateAutoClickTime(int /*Level*/) { return 0; }
std::string CatManager::ReturnMinAndSecFormat(int /*RemainingTime*/) { return {}; }
void CatManager::UpdateFeverText(std::string /*needFish*/) {}
void CatManager::UpdateAutoClickText(std::string /*needFish*/) {}
void CatManager::AcitveFeverPopup() {}
void CatManager::AcitveAutoClickPopup() {}
void CatManager::ActiveRemainingTimePopup(bool /*isProceeding*/) {}
void CatManager::InactiveRemainingTimePopup() {}
bool CatManager::CheckSkillReady() { return false; }
void CatManager::ActivateSkill(bool /*isAD*/) {}
void CatManager::ActivateFever() {}
void CatManager::ActivateAutoClick() {}
void CatManager::FeverTimer() {}
void CatManager::AutoClickTimer() {}
void CatManager::EndFiver() {}
void CatManager::FeverCooldownTimer() {}
void CatManager::AutoClickCooldownTimer() {}
void CatManager::UpgradeFeverTime() {}
void CatManager::UpgradeAutoClick() {}
void CatManager::InitializeTimeRemaining(bool /*isAd*/) {}

void CatManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CatManager", *this);
    entry.Field("eFieverState", eFieverState);
    entry.Field("eAutoClickState", eAutoClickState);
    entry.Field("feverLevel", feverLevel);
    entry.Field("autoclickLevel", autoclickLevel);
    entry.Field("feverDuration", feverDuration);
    entry.Field("autoClickDuration", autoClickDuration);
    entry.Field("feverRemainingTime", feverRemainingTime);
    entry.Field("autoClickRemainingTime", autoClickRemainingTime);
    entry.Field("feverCooldownTime", feverCooldownTime);
    entry.Field("autoClickCooldownTime", autoClickCooldownTime);
    entry.Field("feverFigures", feverFigures);
    entry.Field("isFever", isFever);
    entry.Field("timeOff", timeOff);
    entry.Object("feverIcon", feverIcon);
    entry.Object("autoclickIcon", autoclickIcon);
    entry.Object("feverTimeImage", feverTimeImage);
    entry.Object("AutoClickTimeImage", AutoClickTimeImage);
    entry.Object("feverTimeText", feverTimeText);
    entry.Object("AutoClickTimeText", AutoClickTimeText);
    entry.Object("cooltimeIcon", cooltimeIcon);
    entry.Object("feverTimeParticle", feverTimeParticle);
    entry.Object("AutoClickCatFoot", AutoClickCatFoot);
    entry.Object("FeverLevel", FeverLevel);
    entry.Object("autoClickLevelText", autoClickLevelText);
    entry.Object("FeverUpgradeNeedFish", FeverUpgradeNeedFish);
    entry.Object("autoClickUpgradeNeedFish", autoClickUpgradeNeedFish);
    entry.Object("upgradeNextLevelContent", upgradeNextLevelContent);
    entry.Object("upgradeAutoClcikText", upgradeAutoClcikText);
    entry.Object("autoClickNextText", autoClickNextText);
    entry.Object("feverUpgradeButton", feverUpgradeButton);
    entry.Object("autoClickUpgradeButton", autoClickUpgradeButton);
    entry.Object("RemainingTimePopup", RemainingTimePopup);
    entry.Object("skillExplainText", skillExplainText);
    entry.Object("popupRemainingTime", popupRemainingTime);
    entry.Object("popupSkillImage", popupSkillImage);
    entry.Object("skillAdButton", skillAdButton);
    entry.Object("InitializeButton", InitializeButton);
    entry.Op("CatManagerStart", [this] { CatManagerStart(); });
    entry.Op("CalculateFeverFigures", [this](int Level) { return CalculateFeverFigures(Level); });
    entry.Op("CalculateAutoClickTime", [this](int Level) { return CalculateAutoClickTime(Level); });
    entry.Op("ReturnMinAndSecFormat", [this](int RemainingTime) { return ReturnMinAndSecFormat(RemainingTime); });
    entry.Op("UpdateFeverText", [this](std::string needFish) { UpdateFeverText(needFish); });
    entry.Op("UpdateAutoClickText", [this](std::string needFish) { UpdateAutoClickText(needFish); });
    entry.Op("AcitveFeverPopup", [this] { AcitveFeverPopup(); });
    entry.Op("AcitveAutoClickPopup", [this] { AcitveAutoClickPopup(); });
    entry.Op("ActiveRemainingTimePopup", [this](bool isProceeding) { ActiveRemainingTimePopup(isProceeding); });
    entry.Op("InactiveRemainingTimePopup", [this] { InactiveRemainingTimePopup(); });
    entry.Op("CheckSkillReady", [this] { return CheckSkillReady(); });
    entry.Op("ActivateSkill", [this](bool isAD) { ActivateSkill(isAD); });
    entry.Op("ActivateFever", [this] { ActivateFever(); });
    entry.Op("ActivateAutoClick", [this] { ActivateAutoClick(); });
    entry.Op("FeverTimer", [this] { FeverTimer(); });
    entry.Op("AutoClickTimer", [this] { AutoClickTimer(); });
    entry.Op("EndFiver", [this] { EndFiver(); });
    entry.Op("FeverCooldownTimer", [this] { FeverCooldownTimer(); });
    entry.Op("AutoClickCooldownTimer", [this] { AutoClickCooldownTimer(); });
    entry.Op("UpgradeFeverTime", [this] { UpgradeFeverTime(); });
    entry.Op("UpgradeAutoClick", [this] { UpgradeAutoClick(); });
    entry.Op("InitializeTimeRemaining", [this](bool isAd) { InitializeTimeRemaining(isAd); });
}
