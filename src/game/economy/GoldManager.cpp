#include "game/economy/GoldManager.h"

#include "platform/engine/Registry.h"

void GoldManager::ConvertToSuitably(double /*numberToAdd*/) {}
void GoldManager::CheckExcess() {}
void GoldManager::RefreshGold() {}
std::string GoldManager::ReturnCountryUnit(int /*unit*/) { return {}; }
std::string GoldManager::UintNumberToString(int /*curruntUnit*/) { return {}; }
int GoldManager::UintStringToNumber(std::string /*curruntUnit*/) { return 0; }
void GoldManager::GoldManagerStart() {}
void GoldManager::GoldManagerStart2() {}
void GoldManager::ClickAddGoldPerClick() {}
void GoldManager::AddGoldPerClick(bool /*spectatorCat*/, bool /*sound*/) {}
void GoldManager::AddGoldPerSecond() {}
void GoldManager::ClickNormalCat(engine::GameObject* /*transform2*/) {}
void GoldManager::ClickSilverCat(engine::GameObject* /*transform2*/) {}
void GoldManager::ClickGoldCat() {}
void GoldManager::PlusSpectatorFigure(float /*multiply*/) {}
void GoldManager::ShowGold(engine::GameObject* /*transform3*/) {}
void GoldManager::RefreshTotalGoldPerClick(bool /*isSpecialCat*/) {}
double GoldManager::CalculateGoldPerSecond() { return 0.0; }
void GoldManager::SetPerSecondText() {}
void GoldManager::CalculateCatBonus() {}
bool GoldManager::CalculateAccBonus() { return false; }
bool GoldManager::CalculateCostumeBonus() { return false; }
void GoldManager::calculateMultiplication(double /*gold*/, float /*MultiplyNumber*/) {}
void GoldManager::GetNormalOfflineReward() {}
void GoldManager::GetAdOfflineReward() {}
void GoldManager::GetOffLineReward(bool /*isAd*/) {}
void GoldManager::AddTestGold() {}
void GoldManager::Update() {}
void GoldManager::CheckSliderIsMax() {}
void GoldManager::SetMaxValueAndColor(int /*level*/) {}
engine::Routine GoldManager::PlayAllCatSound() { co_return; }

void GoldManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("GoldManager", *this);
    entry.Field("goldStorageList", goldStorageList);
    entry.Field("tempStr", tempStr);
    entry.Field("index", index);
    entry.Field("unitStorageArray", unitStorageArray);
    entry.Field("goldPerClick", goldPerClick);
    entry.Field("goldPerSecond", goldPerSecond);
    entry.Field("spectatorGold", spectatorGold);
    entry.Field("totalGoldPerClick", totalGoldPerClick);
    entry.Field("gaugeFigures", gaugeFigures);
    entry.Field("catBonus", catBonus);
    entry.Field("accBonus", accBonus);
    entry.Field("costumeBonus", costumeBonus);
    entry.Field("stageBonus", stageBonus);
    entry.Field("fixedGold", fixedGold);
    entry.Field("offlineRewardGold", offlineRewardGold);
    entry.Field("textNumber", textNumber);
    entry.Field("touchCount", touchCount);
    entry.Object("goldText", goldText);
    entry.Object("goldAmountPerClick_Text", goldAmountPerClick_Text);
    entry.Object("goldAmountPerSecond_Text", goldAmountPerSecond_Text);
    entry.Object("goldAmountSpectator_Text", goldAmountSpectator_Text);
    entry.Object("goldAmountPerClick_Fade", goldAmountPerClick_Fade);
    entry.Object("goldAmountPerSecond_Fade_Text", goldAmountPerSecond_Fade_Text);
    entry.Object("backGroundGoldClick", backGroundGoldClick);
    entry.Object("donationBoxSlider", donationBoxSlider);
    entry.Object("donationBoxSliderFill", donationBoxSliderFill);
    entry.Object("donationBoxSliderFill2", donationBoxSliderFill2);
    entry.Object("donationBoxSliderCoin", donationBoxSliderCoin);
    entry.Op("ConvertToSuitably", [this](double numberToAdd) { ConvertToSuitably(numberToAdd); });
    entry.Op("CheckExcess", [this] { CheckExcess(); });
    entry.Op("RefreshGold", [this] { RefreshGold(); });
    entry.Op("ReturnCountryUnit", [this](int unit) { return ReturnCountryUnit(unit); });
    entry.Op("UintNumberToString", [this](int curruntUnit) { return UintNumberToString(curruntUnit); });
    entry.Op("UintStringToNumber", [this](std::string curruntUnit) { return UintStringToNumber(curruntUnit); });
    entry.Op("GoldManagerStart", [this] { GoldManagerStart(); });
    entry.Op("GoldManagerStart2", [this] { GoldManagerStart2(); });
    entry.Op("ClickAddGoldPerClick", [this] { ClickAddGoldPerClick(); });
    entry.Op("AddGoldPerClick", [this](bool spectatorCat, bool sound) { AddGoldPerClick(spectatorCat, sound); });
    entry.Op("AddGoldPerSecond", [this] { AddGoldPerSecond(); });
    entry.Op("ClickGoldCat", [this] { ClickGoldCat(); });
    entry.Op("PlusSpectatorFigure", [this](float multiply) { PlusSpectatorFigure(multiply); });
    entry.Op("RefreshTotalGoldPerClick", [this](bool isSpecialCat) { RefreshTotalGoldPerClick(isSpecialCat); });
    entry.Op("CalculateGoldPerSecond", [this] { return CalculateGoldPerSecond(); });
    entry.Op("SetPerSecondText", [this] { SetPerSecondText(); });
    entry.Op("CalculateCatBonus", [this] { CalculateCatBonus(); });
    entry.Op("CalculateAccBonus", [this] { return CalculateAccBonus(); });
    entry.Op("CalculateCostumeBonus", [this] { return CalculateCostumeBonus(); });
    entry.Op("calculateMultiplication",
             [this](double gold, float MultiplyNumber) { calculateMultiplication(gold, MultiplyNumber); });
    entry.Op("GetNormalOfflineReward", [this] { GetNormalOfflineReward(); });
    entry.Op("GetAdOfflineReward", [this] { GetAdOfflineReward(); });
    entry.Op("GetOffLineReward", [this](bool isAd) { GetOffLineReward(isAd); });
    entry.Op("AddTestGold", [this] { AddTestGold(); });
    entry.Op("CheckSliderIsMax", [this] { CheckSliderIsMax(); });
    entry.Op("SetMaxValueAndColor", [this](int level) { SetMaxValueAndColor(level); });
    entry.Op("PlayAllCatSound", [this] { StartRoutine("PlayAllCatSound", PlayAllCatSound()); });
}
