#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/BackendClient.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

class Ads;
class CatCaching;
class CatManager;
class GaugeManager;
class Mission;
class Server;
class SoundManger;
class UIManager;
class UpgradeManager;

// The gold balance (base-10,000 digits) and every gold income: taps, per-second gold, spectator
// cats, the offline reward; also the donation gauge's slider.
class GoldManager : public engine::Behaviour {
public:
    // Gold ledger
    std::vector<float> goldStorageList;  // digit k is the coefficient of 10,000^k; whole numbers
    int index = 0;  // scratch of ConvertToSuitably: the digit being added to
    std::array<std::string, 26> unitStorageArray{
        "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
        "W", "X", "Y", "Z"};
    engine::Text* goldText = nullptr;

    // Gold income
    double goldPerClick = 1;
    double goldPerSecond = 2;
    double spectatorGold = 1;
    double totalGoldPerClick = 0;
    float gaugeFigures = 1.0f;
    float catBonus = 1.0f;
    float accBonus = 1.0f;
    float costumeBonus = 0.0f;
    float stageBonus = 0.0f;
    uint32_t fixedGold = 0;
    double offlineRewardGold = 0;
    int textNumber = 0;
    uint32_t touchCount = 0;  // taps toward the next spectator
    engine::Text* goldAmountPerClick_Text = nullptr;
    engine::Text* goldAmountPerSecond_Text = nullptr;
    engine::Text* goldAmountSpectator_Text = nullptr;
    std::vector<engine::Text*> goldAmountPerClick_Fade;  // ring of five floating tap texts
    engine::Text* goldAmountPerSecond_Fade_Text = nullptr;
    engine::GameObject* backGroundGoldClick = nullptr;  // the stage tap area

    // Donation gauge
    engine::Slider* donationBoxSlider = nullptr;
    engine::Image* donationBoxSliderFill = nullptr;
    engine::Image* donationBoxSliderFill2 = nullptr;
    engine::GameObject* donationBoxSliderCoin = nullptr;

    // The platform services this one calls, handed over by the scene.
    platform::BackendClient* backend = nullptr;  // for the offline reward's ad log

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    GaugeManager* gaugeManager = nullptr;
    CatManager* catManager = nullptr;
    CatCaching* catCaching = nullptr;
    Mission* mission = nullptr;
    SoundManger* soundManger = nullptr;
    UIManager* uIManager = nullptr;
    Ads* ads = nullptr;

    // Gold ledger
    void ConvertToSuitably(double numberToAdd);
    void CheckExcess();
    void RefreshGold();
    std::string ReturnCountryUnit(int unit);
    std::string UintNumberToString(int curruntUnit);
    int UintStringToNumber(std::string curruntUnit);

    // Gold income
    void GoldManagerStart();
    void GoldManagerStart2();
    void ClickAddGoldPerClick();
    void AddGoldPerClick(bool spectatorCat, bool sound);
    void AddGoldPerSecond();
    void ClickNormalCat(engine::GameObject* transform2);
    void ClickSilverCat(engine::GameObject* transform2);
    void ClickGoldCat();
    void PlusSpectatorFigure(float multiply);
    void ShowGold(engine::GameObject* transform3);
    void RefreshTotalGoldPerClick(bool isSpecialCat);
    double CalculateGoldPerSecond();
    void SetPerSecondText();
    void CalculateCatBonus();
    bool CalculateAccBonus();
    bool CalculateCostumeBonus();
    void calculateMultiplication(double gold, float MultiplyNumber);
    void GetNormalOfflineReward();
    void GetAdOfflineReward();
    void GetOffLineReward(bool isAd);
    void AddTestGold();

    // Donation gauge
    void CheckSliderIsMax();
    void SetMaxValueAndColor(int level);
    engine::Routine PlayAllCatSound();

protected:
    void Update() override;

private:
    engine::Routine FloatTapText(engine::Text* text, double amount);
    engine::Routine FloatPerSecondText();
    static std::string MultiplierText(int level);
    void ShowMultiplierText(int level);
    void ReachTop(int shownLevel);  // shownLevel 0: the multiplier text is left as it is
    void SingOneCat(int fromSlot);
    void Register(engine::Registry& registry) override;
};
