/*
 * Keeps the gold balance as base-10,000 digits, lowest first, and feeds it from taps, a one-second
 * timer and offline rewards, which all pay through ConvertToSuitably. The bonus methods store
 * factors and sums that CalculateGoldPerSecond combines. Taps also push the donation slider up
 * while Update drains it, and CheckSliderIsMax turns a full or empty slider into a level change.
 * At the top level ReachTop sets isDecrease, and taps stop filling the slider until it has drained
 * to 0 at level 1. The tap, timer and bonus methods need their managers wired first.
 */
#include "game/economy/GoldManager.h"
#include "game/progress/PlayStatistics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/cats/CatCaching.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/CatManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/NumberText.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/Mission.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace {

constexpr int kFloatingTexts = 5;
const engine::Color kSpectatorTint{1, 0.8705f, 0.33f, 1};

float Alpha(const engine::Text& text) { return text.color.a; }

// Halves go to the even neighbour (the default rounding mode of the floating-point unit).
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

// ---------------------------------------------------------------- gold ledger

void GoldManager::ConvertToSuitably(double numberToAdd) {
    std::uint64_t rest = numbertext::WholeAmount(numberToAdd);
    // The statistics get the amount as passed in, before it is split. A null server or statistics
    // object skips only the counting, not the payment.
    if (server && server->playStatistics) server->playStatistics->CountGold(numberToAdd);
    // A balance that was never loaded still has a ones digit to add to.
    if (goldStorageList.empty()) goldStorageList.push_back(0);
    // The groups of four decimal characters from the right are the base-10,000 digits of the
    // amount; they are taken from the number itself (writing it out as text first cost a third of
    // every addition), added without carrying, and CheckExcess carries afterwards.
    index = 0;
    // 123456789 adds 6789, 2345 and 1 to digits 0, 1 and 2 and leaves index at 3. The list grows
    // when the amount has more groups than the balance, and an amount of 0 still makes one pass.
    do {
        if (index >= static_cast<int>(goldStorageList.size())) goldStorageList.push_back(0);
        goldStorageList[index] += static_cast<float>(rest % 10000);
        rest /= 10000;
        ++index;
    } while (rest > 0);
    CheckExcess();
}

// Works from the lowest digit up, so a carry lands in a digit that is still to be checked. [12000,
// 9999] becomes [2000, 10000], then [2000, 0, 1]. The list size is read again on each pass, so a
// digit appended by a carry is checked too.
void GoldManager::CheckExcess() {
    for (size_t k = 0; k < goldStorageList.size(); ++k) {
        if (goldStorageList[k] <= 9999) continue;
        float carry = 0;
        while (goldStorageList[k] > 9999) {
            goldStorageList[k] -= 10000;
            ++carry;
        }
        if (k + 1 < goldStorageList.size())
            goldStorageList[k + 1] += carry;
        else
            goldStorageList.push_back(carry);
    }
    while (goldStorageList.size() > 1 && goldStorageList.back() == 0) goldStorageList.pop_back();
    // The trimming above stops at one digit, so a zero balance stays [0]; this line covers a list
    // that was empty from the start.
    if (goldStorageList.empty()) goldStorageList.push_back(0);
    RefreshGold();
}

void GoldManager::RefreshGold() {
    // Without a text only the display is skipped; the digits already hold the new balance.
    if (!goldText) return;
    numbertext::ShortText text;
    numbertext::AppendBalance(text, goldStorageList);
    text.WriteTo(goldText->text);
}

std::string GoldManager::ReturnCountryUnit(int unit) {
    numbertext::ShortText name;
    name.AppendUnitName(unit);
    return std::string(name.view());
}

// Units count from 1, like spreadsheet columns. Unit 28 joins entry 27 / 26 - 1 = 0 with entry 27
// % 26 = 1. Zero and negative numbers also give an empty string.
std::string GoldManager::UintNumberToString(int curruntUnit) {
    if (curruntUnit >= 1 && curruntUnit <= 26) return unitStorageArray[curruntUnit - 1];
    if (curruntUnit >= 27 && curruntUnit <= 702)
        return unitStorageArray[(curruntUnit - 1) / 26 - 1] + unitStorageArray[(curruntUnit - 1) % 26];
    return {};  // units beyond ZZ have no name
}

// Reads one or two capital letters as a unit number: "AB" gives 26 * 1 + 2 = 28. Empty text, more
// than two letters or any other character gives 0, which is no valid unit.
int GoldManager::UintStringToNumber(std::string curruntUnit) {
    const auto position = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : -1; };
    if (curruntUnit.size() == 1) return std::max(0, position(curruntUnit[0]));
    if (curruntUnit.size() == 2) {
        const int first = position(curruntUnit[0]);
        const int second = position(curruntUnit[1]);
        return first < 0 || second < 0 ? 0 : 26 * first + second;
    }
    return 0;
}

// ---------------------------------------------------------------- gold income

void GoldManager::GoldManagerStart() {
    if (backGroundGoldClick) backGroundGoldClick->SetActive(true);
    // A tap advances textNumber before using it, so the first tap after this takes text 1.
    textNumber = 0;
}

// Starts the income timer with no delay and a period of one second. It may run during the
// tutorial, because AddGoldPerSecond itself pays nothing while tutorialCheck is set.
void GoldManager::GoldManagerStart2() {
    InvokeRepeating("AddGoldPerSecond", 0, 1, [this] { AddGoldPerSecond(); });
}

void GoldManager::ClickAddGoldPerClick() { AddGoldPerClick(false, true); }

// The order matters: CheckCombo refreshes gaugeFigures, RefreshTotalGoldPerClick turns it into an
// amount, and only then are the ledger, the statistics and the floating text given that amount. A
// spectator tap skips the combo because its amount comes from spectatorGold alone.
void GoldManager::AddGoldPerClick(bool spectatorCat, bool sound) {
    catCaching->CheckTouchCount();
    // While the gauge drains from the top, taps still pay but no longer lift the slider.
    if (!gaugeManager->isDecrease) donationBoxSlider->SetValue(donationBoxSlider->value() + 1);
    if (spectatorCat) {
        if (soundManger->donationBoxFullGetSound) soundManger->donationBoxFullGetSound->Play();
        RefreshTotalGoldPerClick(true);
    } else {
        gaugeManager->CheckCombo();
        if (sound) soundManger->PlayCoinSound();
        RefreshTotalGoldPerClick(false);
    }
    ConvertToSuitably(totalGoldPerClick);
    if (server->playStatistics) server->playStatistics->CountTap(totalGoldPerClick);
    // Cycles through 0 to 4, so quick taps in a row use different texts. PlusSpectatorFigure works
    // out the same step in advance, so the two must change together.
    textNumber = textNumber >= kFloatingTexts - 1 ? 0 : textNumber + 1;
    if (textNumber < static_cast<int>(goldAmountPerClick_Fade.size()))
        StartRoutine("FloatTapText", FloatTapText(goldAmountPerClick_Fade[textNumber], totalGoldPerClick));
    mission->AddDailyClickCount();
}

engine::Routine GoldManager::FloatTapText(engine::Text* text, double amount) {
    engine::GameObject& obj = text->gameObject();
    obj.SetAnchoredPosition({2, 240});
    obj.SetActive(true);
    // The amount has to be loaded first, since the conversion is handed only the text to write to.
    upgradeManager->LoadGoldAmount(numbertext::WholeAmount(amount));
    upgradeManager->ConvertToSuitably(text);
    co_await engine::Wait(0.1f);
    // This routine does not lower the alpha itself; it lifts the text by 1.5 units a second,
    // scaled by frame time, until the alpha has fallen to 0.01.
    while (Alpha(*text) > 0.01f) {
        const engine::Vector2 at = obj.AnchoredPosition();
        obj.SetAnchoredPosition({at.x, at.y + 1.5f * engine::Time::deltaTime()});
        co_await engine::NextFrame();
    }
    // Removes the spectator tint, so the next ordinary tap to reuse this text shows it in white.
    if (text->color.r != 1 || text->color.g != 1 || text->color.b != 1) text->color = engine::Color::White();
    obj.SetActive(false);
}

void GoldManager::AddGoldPerSecond() {
    if (server->tutorialCheck) return;
    // Computed afresh instead of read from goldPerSecond, so the payment follows the current
    // bonuses even when SetPerSecondText has not run since they changed.
    const double perSecond = CalculateGoldPerSecond();
    ConvertToSuitably(perSecond);
    if (server->playStatistics) server->playStatistics->CountSecondGold(perSecond);
    if (goldAmountPerSecond_Fade_Text) StartRoutine("FloatPerSecondText", FloatPerSecondText());
}

engine::Routine GoldManager::FloatPerSecondText() {
    engine::Text* text = goldAmountPerSecond_Fade_Text;
    text->gameObject().SetActive(true);
    // Shows what SetPerSecondText last wrote, not the amount just paid.
    text->text = goldAmountPerSecond_Text->text;
    co_await engine::Wait(0.1f);
    while (Alpha(*text) > 0.01f) co_await engine::NextFrame();
    text->gameObject().SetActive(false);
}

// The multiplier comes from row 0 of the spectator table; silver cats use row 1. ShowGold has to
// follow PlusSpectatorFigure, because the tap inside it moves textNumber on to the text that is
// then placed at the cat.
void GoldManager::ClickNormalCat(engine::GameObject* transform2) {
    PlusSpectatorFigure(chart::Float(server->spectatorData, 0, "Spectator_Gold_Per"));
    if (engine::GameObject* mark = transform2->GetChild(3)) mark->SetActive(false);
    ShowGold(transform2);
}

void GoldManager::ClickSilverCat(engine::GameObject* transform2) {
    mission->AddClickSilverCatCount();
    PlusSpectatorFigure(chart::Float(server->spectatorData, 1, "Spectator_Gold_Per"));
    ShowGold(transform2);
}

// Pays in fish, so neither the gold ledger nor the tap statistics are touched here.
void GoldManager::ClickGoldCat() {
    Ads::etc = "생선 주는 냥이";
    const int fish = engine::Random::Range(3, 11);
    mission->AddDailyClickGoldCatCount();
    server->AddFish(fish, true, true, false);
    server->ASaveGoldCat();
    soundManger->PlayFullGetSound();
    server->bDisableBG = true;
}

// Scales spectatorGold for a single tap: with 40 and a multiplier of 2.5 the tap pays 100, and
// then 40 is put back. Without the restore, the multipliers of successive clicks would compound.
void GoldManager::PlusSpectatorFigure(float multiply) {
    const double kept = spectatorGold;
    spectatorGold *= multiply;
    // The tap below advances textNumber, so the text it will pick is worked out here and tinted
    // beforehand. A list too short for that index goes without a tint.
    const int next = textNumber >= kFloatingTexts - 1 ? 0 : textNumber + 1;
    if (next < static_cast<int>(goldAmountPerClick_Fade.size())) goldAmountPerClick_Fade[next]->color = kSpectatorTint;
    AddGoldPerClick(true, true);
    spectatorGold = kept;
}

void GoldManager::ShowGold(engine::GameObject* transform3) {
    if (textNumber >= static_cast<int>(goldAmountPerClick_Fade.size())) return;
    goldAmountPerClick_Fade[textNumber]->gameObject().SetWorldPosition(transform3->WorldPosition() +
                                                                       engine::Vector3{-0.2f, 0.7f, 0});
}

// Spectator taps pay spectatorGold without the combo or fever factor. An ordinary tap is rounded
// once, after both factors: goldPerClick 10 with gaugeFigures 1.3 and feverFigures 2 gives 26.
void GoldManager::RefreshTotalGoldPerClick(bool isSpecialCat) {
    if (isSpecialCat) {
        totalGoldPerClick = RoundHalfEven(spectatorGold);
        return;
    }
    const float multiplier = gaugeFigures * catManager->feverFigures;
    totalGoldPerClick = RoundHalfEven(goldPerClick * multiplier);
}

// Only the product of the cat and accessory factors is rounded; the fixed sums are added
// afterwards. A catBonus of 3 and an accBonus of 1.4 give 4.2, rounded to 4, and a fixedGold of
// 100 makes it 104.
double GoldManager::CalculateGoldPerSecond() {
    const float p = catBonus * accBonus * 10.0f * 0.1f;
    const float r = std::nearbyint(p);
    return static_cast<double>(r) + fixedGold + costumeBonus + stageBonus;
}

// Needed after a bonus field changes, since neither goldPerSecond nor its text follows by itself.
void GoldManager::SetPerSecondText() {
    goldPerSecond = CalculateGoldPerSecond();
    upgradeManager->LoadGoldAmount(numbertext::WholeAmount(goldPerSecond));
    upgradeManager->ConvertToSuitably(goldAmountPerSecond_Text);
}

void GoldManager::CalculateCatBonus() {
    // With at most one cat held the factor is 1 and the level table is not read.
    if (catCaching->holdingCat.size() <= 1) {
        catBonus = 1;
        return;
    }
    const int leadLevel = catCaching->catMap["c0"].level;
    // Assigned, not added, so the total restarts from the lead cat on each call. The loop then
    // adds the stage cats to both the fixed gold and the factor.
    fixedGold = chart::UInt(server->levelData, leadLevel, "Level_Gold");
    float c = static_cast<float>(chart::Int(server->levelData, leadLevel, "Level_Gold_Per") + 1);
    for (int cat : catCaching->catLayout) {
        if (cat < 0) continue;
        const int level = catCaching->catMap["c" + std::to_string(cat)].level;
        // Stage cats take their row from ReturnTemp, whereas the lead cat's level is the row
        // itself.
        const int row = uIManager->ReturnTemp(true, level, cat);
        c += chart::Float(server->levelData, row, "Level_Gold_Per");
        fixedGold += chart::UInt(server->levelData, row, "Level_Gold");
    }
    catBonus = c;
    SetPerSecondText();
}

namespace {

// Walks the wearer slots: owned items add their row's bonus, anything else empties the slot.
template <class AddBonus>
bool WalkWearerSlots(std::vector<int>& layout, const std::vector<int>& holding, AddBonus add) {
    // Becomes true when any slot ends up empty, including one that already held -1. A layout of
    // {4, 7} with only 4 owned adds the bonus of 4, becomes {4, -1} and returns true.
    bool cleared = false;
    for (int& item : layout) {
        if (item >= 0 && std::find(holding.begin(), holding.end(), item) != holding.end()) {
            add(item);
        } else {
            item = -1;
            cleared = true;
        }
    }
    return cleared;
}

// These offsets are added to an item's level to find its row in the shared level table: level 2
// reads row 30 for a costume and row 41 for an accessory.
constexpr int kCostumeRows = 28;
constexpr int kAccessoryRows = 39;

}  // namespace

// Costumes give a flat sum, so it restarts at 0 and is added after rounding in
// CalculateGoldPerSecond. The walk also edits costumeLayout, dropping costumes that are no longer
// owned.
bool GoldManager::CalculateCostumeBonus() {
    uIManager->isAcc = false;
    costumeBonus = 0;
    const bool cleared = WalkWearerSlots(catCaching->costumeLayout, catCaching->holdingCostume, [this](int costume) {
        const int level = catCaching->costumeMap["c" + std::to_string(costume)].level;
        costumeBonus += chart::Float(server->levelData, level + kCostumeRows, "Level_Gold");
    });
    SetPerSecondText();
    return cleared;
}

// Accessories act as a factor, so the sum starts at 1: with no owned accessory worn, the cat bonus
// is left unchanged. Two accessories worth 0.2 and 0.3 give 1.5, not 1.2 * 1.3.
bool GoldManager::CalculateAccBonus() {
    uIManager->isAcc = true;
    accBonus = 1;
    const bool cleared = WalkWearerSlots(catCaching->accessoryLayout, catCaching->holdingAccessory, [this](int acc) {
        const int level = catCaching->accessoryMap["a" + std::to_string(acc)].level;
        accBonus += chart::Float(server->levelData, level + kAccessoryRows, "Level_Gold_Per");
    });
    SetPerSecondText();
    return cleared;
}

// Only stores and displays the reward; GetOffLineReward pays it later from offlineRewardGold.
void GoldManager::calculateMultiplication(double gold, float MultiplyNumber) {
    offlineRewardGold = MultiplyNumber * gold;
    upgradeManager->LoadGoldAmount(numbertext::WholeAmount(offlineRewardGold));
    upgradeManager->ConvertToSuitably(uIManager->offLineRewardPopUp_TEXT);
}

void GoldManager::GetNormalOfflineReward() { GetOffLineReward(false); }
void GoldManager::GetAdOfflineReward() { GetOffLineReward(true); }

void GoldManager::GetOffLineReward(bool isAd) {
    if (isAd) offlineRewardGold *= 2;
    // Kept in a local because the field is cleared below, while the log entry still needs the
    // amount.
    const double granted = offlineRewardGold;
    ConvertToSuitably(granted);
    if (server->playStatistics) server->playStatistics->CountOfflineReward();
    soundManger->PlayFullGetSound();
    if (uIManager->offLineRewardPopUp) uIManager->offLineRewardPopUp->SetActive(false);
    if (server->popUpBG) server->popUpBG->SetActive(false);
    // Clearing the field leaves nothing for a repeated call to pay out again.
    offlineRewardGold = 0;
    // Only rewards for an ad are logged; without a backend the gold has still been paid by this
    // point.
    if (!isAd || !backend) return;
    nlohmann::json digits = nlohmann::json::array();
    // Taken after the payment, so the log holds the new balance, lowest digit first.
    for (float digit : goldStorageList) digits.push_back(static_cast<int>(digit));
    const nlohmann::json fields = {
        {"광고 종류", "오프라인 보상"}, {"광고로 받은 골드", granted}, {"광고 후 골드", digits}};
    backend->InsertLogAsync("AD", fields, WhileAlive([this, fields](const platform::BackendReply& reply) {
        server->CheckResult(reply, fields);
    }));
}

// Sets the third digit to 99, which is 99 times 100,000,000, whatever stood there. A one-digit
// balance also gets 999 as its second digit; an empty list stays empty.
void GoldManager::AddTestGold() {
    if (goldStorageList.size() == 1) {
        goldStorageList.push_back(999);
        goldStorageList.push_back(99);
    } else if (goldStorageList.size() == 2) {
        goldStorageList.push_back(99);
    } else if (goldStorageList.size() > 2) {
        goldStorageList[2] = 99;
    }
    server->AddFish(9999, false, true, true);
}

// ---------------------------------------------------------------- donation gauge

namespace {

struct GaugeLevel {
    engine::Color fill;
    engine::Color previous;  // the colour of the level below, under the fill
};

// Indexed directly by level, with entry 0 as padding. From level 2 on, previous repeats the fill
// of the row above, so a changed fill must be changed in the next row too.
const GaugeLevel kGaugeLevels[8] = {
    {},
    {{1, 0.36f, 0.145f, 1}, {}},
    {{0.439f, 1, 0.145f, 1}, {1, 0.36f, 0.145f, 1}},
    {{0.145f, 0.937f, 1, 1}, {0.439f, 1, 0.145f, 1}},
    {{1, 1, 0.145f, 1}, {0.145f, 0.937f, 1, 1}},
    {{1, 0.145f, 0.88f, 1}, {1, 1, 0.145f, 1}},
    {{0.643f, 0.145f, 1, 1}, {1, 0.145f, 0.88f, 1}},
    {{1, 1, 1, 1}, {0.643f, 0.145f, 1, 1}},
};

}  // namespace

void GoldManager::Update() {
    if (!server || !server->isLogin || !donationBoxSlider) return;
    const float rate = gaugeManager->isDecrease ? 15.0f : 1.5f;
    // The drain grows with the level: level 3 loses 4.5 a second, or 45 while isDecrease is set.
    const float drop = rate * static_cast<float>(gaugeManager->currrentLevel) * engine::Time::deltaTime();
    // Stopping at exactly 0 matters, because CheckSliderIsMax compares the value with 0 to step
    // down or end the draining.
    donationBoxSlider->SetValue(std::max(0.0f, donationBoxSlider->value() - drop));
}

std::string GoldManager::MultiplierText(int level) {
    // Tenths counted whole, so level 7 reads "1.6" as the gauge's table has it, not 1.5999999.
    return "x " + numbertext::Shortest(static_cast<float>(level + 9) / 10.0f);
}

void GoldManager::ShowMultiplierText(int level) {
    gaugeManager->bonusGold->gameObject().SetActive(true);
    gaugeManager->bonusGold->text = MultiplierText(level);
}

// Plays the first filled slot from fromSlot on, skipping empty ones; if none is left, nobody
// sings. The note index is one higher than the slot because note 0 belongs to the lead cat.
void GoldManager::SingOneCat(int fromSlot) {
    const std::vector<int>& layout = catCaching->catLayout;
    for (int s = std::max(0, fromSlot); s < static_cast<int>(layout.size()); ++s) {
        if (layout[s] < 0) continue;
        engine::AudioSource* voice = soundManger->catSoundSources[s];
        voice->clip = soundManger->catsound[layout[s]];
        voice->Play();
        gaugeManager->musicNotes[s + 1]->Play();
        return;
    }
}

// Starts the draining phase. Callers pass the top level plus one, which matches CheckCombo: with a
// top of 4 the text for 5 reads 1.4, and the draining factor is 1 + 0.1 * 4. A level of 0 leaves
// the text as it is.
void GoldManager::ReachTop(int shownLevel) {
    donationBoxSliderCoin->SetActive(true);
    gaugeManager->isDecrease = true;
    if (shownLevel > 0) ShowMultiplierText(shownLevel);
    StartRoutine("PlayAllCatSound", PlayAllCatSound());
}

// Moves at most one level per call. Level 1 is handled first because its lower end resets the
// gauge instead of stepping down; for higher levels an empty slider steps down and a full one
// steps up or starts the draining.
void GoldManager::CheckSliderIsMax() {
    GaugeManager& gauge = *gaugeManager;
    engine::Slider& slider = *donationBoxSlider;
    const std::vector<engine::GameObject*>& piles = uIManager->moneys;
    const float v = slider.value();
    const bool full = v >= slider.maxValue();
    const int level = gauge.currrentLevel;

    if (level == 1 && !full) {
        if (v > 30) {
            if (!piles[1]->activeSelf()) piles[1]->SetActive(true);
        } else if (v > 15) {
            if (!piles[0]->activeSelf()) piles[0]->SetActive(true);
        } else if (v == 0) {
            for (int i = 2; i >= 0; --i) piles[i]->SetActive(false);
            gauge.isDecrease = false;
            donationBoxSliderCoin->SetActive(false);
            gauge.bonusGold->gameObject().SetActive(false);
            for (int n = 0; n <= 5; ++n) gauge.ActiveGaugeEffect(n, false);
            if (gauge.gaugeEffect[4]->activeSelf()) {
                gauge.gaugeEffect[4]->SetActive(false);
                gauge.gaugeEffect[5]->SetActive(false);
            }
        }
        return;
    }

    if (level == 1) {
        // With no stage cat counted, level 1 is already the top, so draining starts without a
        // multiplier text.
        if (gauge.gaugeMaxLevel == 1) ReachTop(0);
        if (gauge.gaugeMaxLevel < 2) return;
        piles[2]->SetActive(true);
        gauge.currrentLevel = 2;
        SetMaxValueAndColor(2);
        // Starts just above 0, because an empty slider at level 2 would drop straight back. At
        // this level's drain of 3 a second, 0.3 lasts a tenth of a second without a tap.
        slider.SetValue(0.3f);
        donationBoxSliderFill2->fillAmount = 1;
        donationBoxSliderFill->color = kGaugeLevels[2].fill;
        if (soundManger->donationBoxFullGetSound) soundManger->donationBoxFullGetSound->Play();
        gauge.ActiveGaugeEffect(0, true);
        ShowMultiplierText(2);
        soundManger->PlayVocalCatSound();
        gauge.musicNotes[0]->Play();
        return;
    }

    if (!full) {
        if (v != 0) return;
        if (level == 2) {
            // The fill colour is set here because SetMaxValueAndColor(1) changes only the maximum.
            donationBoxSliderFill->color = kGaugeLevels[1].fill;
            donationBoxSliderFill2->fillAmount = 0;
            SetMaxValueAndColor(1);
            if (!gauge.isDecrease) gauge.bonusGold->gameObject().SetActive(false);
        } else if (level <= 6) {
            SetMaxValueAndColor(level - 1);
        } else {
            SetMaxValueAndColor(6);
            donationBoxSliderFill->sprite = gauge.normalGauge;
        }
        gauge.currrentLevel = level - 1;
        // The maximum must already belong to the lower level. From level 3 to 2 it is 50, so the
        // slider restarts at 49.7, just short of counting as full again.
        slider.SetValue(slider.maxValue() - 0.3f);
        // Written but not shown again: back at level 1 outside the draining phase it stays hidden.
        gauge.bonusGold->text = MultiplierText(gauge.currrentLevel);
        return;
    }

    // At the top level this starts the draining, and the next line returns before any step up.
    if (level == gauge.gaugeMaxLevel) ReachTop(level + 1);
    if (level > 6 || level >= gauge.gaugeMaxLevel) return;
    if (soundManger->donationBoxFullGetSound) soundManger->donationBoxFullGetSound->Play();
    slider.SetValue(1.5f);
    switch (level) {
        case 2:
            SetMaxValueAndColor(3);
            gauge.ActiveGaugeEffect(1, true);
            break;
        case 3:
            gauge.ActiveGaugeEffect(2, true);
            SetMaxValueAndColor(4);
            break;
        case 4:
            gauge.ActiveGaugeEffect(3, true);
            SetMaxValueAndColor(5);
            break;
        case 5:
            gauge.ActiveGaugeEffect(4, true);
            gauge.ActiveGaugeEffect(5, true);
            SetMaxValueAndColor(6);
            break;
        // Only level 6 gets here: level 1 and levels above 6 have already returned.
        default:
            donationBoxSliderFill->sprite = gauge.rainbowGauge;
            SetMaxValueAndColor(7);
            break;
    }
    gauge.currrentLevel = level + 1;
    // Level 3 brings in the cat of slot 0, level 4 that of slot 1, and so on; the lead cat sang on
    // reaching level 2.
    SingOneCat(gauge.currrentLevel - 3);
    ShowMultiplierText(gauge.currrentLevel);
}

// Each level needs 5 more than the one below: 45 at level 1, 50 at level 2, up to 75 at level 7.
// Levels outside 1 to 7 get 999 and keep the present colours.
void GoldManager::SetMaxValueAndColor(int level) {
    if (level == 1) {
        donationBoxSlider->SetMaxValue(45);
        return;
    }
    if (level < 2 || level > 7) {
        donationBoxSlider->SetMaxValue(999);
        return;
    }
    donationBoxSlider->SetMaxValue(static_cast<float>(40 + 5 * level));
    donationBoxSliderFill->color = kGaugeLevels[level].fill;
    donationBoxSliderFill2->color = kGaugeLevels[level].previous;
}

// The lead cat starts at once and each filled slot follows after 0.6 seconds, so three cats sing
// at 0.6, 1.2 and 1.8. Empty slots cost no wait. The layout must have at least six slots.
engine::Routine GoldManager::PlayAllCatSound() {
    soundManger->PlayVocalCatSound();
    gaugeManager->musicNotes[0]->Play();
    for (int s = 0; s < 6; ++s) {
        if (catCaching->catLayout[s] < 0) continue;
        co_await engine::Wait(0.6f);
        const int cat = catCaching->catLayout[s];  // read again: the band may have changed meanwhile
        if (cat < 0) continue;
        engine::AudioSource* voice = soundManger->catSoundSources[s];
        voice->clip = soundManger->catsound[cat];
        voice->Play();
        gaugeManager->musicNotes[s + 1]->Play();
    }
}

void GoldManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("GoldManager", *this);
    entry.Field("goldStorageList", goldStorageList);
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
    // Goes through StartRoutine because PlayAllCatSound waits between voices and has to run as a
    // routine.
    entry.Op("PlayAllCatSound", [this] { StartRoutine("PlayAllCatSound", PlayAllCatSound()); });
}
