/*
 * Runs the three kinds of busking tools on one set of code: Views picks a kind's lists, and chart
 * rows are found by kind and item number. A purchase checks the limit, loads the price into temps,
 * works out the new balance in tempsCopy and commits it, then raises the level and redraws rate,
 * content and price. The buffer temps is shared by prices and income texts, so it must be loaded
 * right before it is read. Levels have to be filled before UpgrageManagerStart, which draws
 * everything and only then lets a choice of item save.
 */
#include "game/economy/UpgradeManager.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string_view>

#include "game/cats/UIManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/NumberText.h"
#include "game/economy/SoundManger.h"
#include "game/progress/Mission.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Button.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Text.h"

namespace {

// Both the row stride in buskingItemData and the number of entries UnLockBuskingTools walks, so
// the chart and the scene lists must agree with it.
constexpr int kItemsPerKind = 31;
constexpr int kNotEnoughGold = 0;
constexpr int kNotBought = 4;
const engine::Color kFinishedGrey{0.725f, 0.725f, 0.725f, 1};
const engine::Color kContentColour{0.364f, 0.345f, 0.33f, 1};
// ChooseInUse tells a free button from the one in use by a red of exactly 1, so this tint's red
// must stay different from 1.
const engine::Color kInUseGrey{0.6f, 0.6f, 0.6f, 1};
const engine::Color kTabTan{0.792f, 0.721f, 0.596f, 1};

// The list's bottom edge, measured from its anchor, moves; its top edge stays where it is.
void SetBottomOffset(engine::GameObject& list, float bottom) {
    engine::Transform& t = list.transform;
    const engine::Vector2 at = list.AnchoredPosition();
    // The top is taken before the height changes, and the position is then rebuilt from the new
    // height. With y 0, height 100 and pivot 1 the top is 0; a bottom of -311 gives height 311 and
    // y -311 + 311 = 0.
    const float top = at.y + t.sizeDelta.y * (1 - t.pivot.y);
    t.sizeDelta.y = top - bottom;
    list.SetAnchoredPosition({at.x, bottom + t.sizeDelta.y * t.pivot.y});
}

// Item numbers also come from scripts (invoke ... 99): one beyond the list is no item at all.
// The "in use" button says which item is in use, beside its grey tint.
void SayInUse(engine::Image& button, bool inUse) {
    if (engine::GameObject* caption = button.gameObject().Find("Caption"))
        if (auto* text = caption->GetComponent<engine::Text>()) text->text = inUse ? "사용 중" : "사용";
}

// An empty level list has no items, so every number is refused until the levels are filled.
bool HasItem(const std::vector<int>& levels, int num) { return num >= 0 && num < static_cast<int>(levels.size()); }

// HasItem comes first so that levels[num] is read only for a number inside the list.
bool Bought(const std::vector<int>& levels, int num) { return HasItem(levels, num) && levels[num] > 0; }


}  // namespace

// ---------------------------------------------------------------- price buffer

void UpgradeManager::ConvertGoldUnit(std::string _gold) { temps = numbertext::GoldDigits(std::move(_gold)); }

// Splits the amount into base-10,000 digits, lowest first: 1234567 becomes {4567, 123}. The loop
// body runs once even for 0, so the buffer then holds {0} and not nothing. Whatever price was in
// temps is lost.
void UpgradeManager::LoadGoldAmount(std::uint64_t amount) {
    temps.clear();
    do {
        temps.push_back(static_cast<int>(amount % 10000));
        amount /= 10000;
    } while (amount > 0);
}

// Writes temps in short form, with at most its two highest digits; lower ones are dropped, not
// rounded. For {5, 0, 3} the second digit is 0, so the text is 3, the unit name for place 3 and
// the closing won sign, and the 5 is not shown. A null text is skipped.
void UpgradeManager::ConvertToSuitably(engine::Text* needGoldText) {
    if (!needGoldText) return;
    const int c = static_cast<int>(temps.size());
    numbertext::ShortText text;
    if (c == 0) {
        text.Append("0원");
    } else if (c == 1) {
        text.AppendInt(temps[0]);
        text.Append("원");
    } else {
        text.AppendInt(temps[c - 1]);
        text.AppendUnitName(c);
        if (temps[c - 2] != 0) {
            text.AppendInt(temps[c - 2]);
            text.AppendUnitName(c - 1);
            // With exactly two digits the text ends on the unit name of place 1, so the won sign
            // is added here only from three digits up.
            if (c >= 3) text.Append("원");
        } else {
            text.Append("원");
        }
    }
    text.WriteTo(needGoldText->text);
}

// Subtracts temps from a copy of the balance, leaving the ledger itself untouched. The result in
// tempsCopy is a usable balance only when this returns true; after a refusal it may be half worked
// out.
bool UpgradeManager::CheckGold() {
    tempsCopy = goldManager->goldStorageList;
    // A price with more digits than the balance is refused by length alone, which also keeps the
    // index i inside tempsCopy below.
    if (tempsCopy.size() < temps.size()) return false;
    for (size_t i = 0; i < temps.size(); ++i) {
        tempsCopy[i] -= static_cast<float>(temps[i]);
        // Borrows from the next digit and carries on while that one drops below zero. Balance
        // {100, 2} less price {300, 1}: 100 - 300 = -200 borrows to give {9800, 1}, then 1 - 1
        // leaves {9800, 0}, that is 20100 - 10300 = 9800.
        for (size_t j = i; tempsCopy[j] < 0 && j + 1 < tempsCopy.size(); ++j) {
            tempsCopy[j + 1] -= 1;
            tempsCopy[j] += 10000;
        }
    }
    // The top digit has nothing above it to borrow from, so it stays negative exactly when the
    // price is more than the balance.
    return tempsCopy.back() >= 0;
}

// Pays the price that is in temps at this moment, so the caller must load it first. The balance
// worked out by CheckGold replaces the ledger whole, and a refusal leaves the ledger as it was.
bool UpgradeManager::CheckAndDecreaseGold() {
    if (!CheckGold()) return false;
    soundManger->PlayFullGetSound();
    goldManager->goldStorageList = tempsCopy;
    goldManager->RefreshGold();
    return true;
}

// ---------------------------------------------------------------- income rates

namespace {

// Sum over the bought items of one kind: base + level × step, in whole numbers.
int ToolIncome(const nlohmann::json& items, int offset, const std::vector<int>& levels, const char* baseColumn) {
    int sum = 0;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        // Without this skip an item that was never bought would still add its base income. An item
        // with base 10 and step 5 adds 25 at level 3 and nothing at level 0.
        if (levels[i] == 0) continue;
        sum += chart::Int(items, offset + i, baseColumn) + levels[i] * chart::Int(items, offset + i, "Item_Upgrade_Gold");
    }
    return sum;
}

}  // namespace

// Recomputes the tap income from all microphone levels instead of adding a difference, so repeated
// calls give the same result. Showing it goes through temps, so a price loaded earlier must be
// loaded again before it is paid or printed.
void UpgradeManager::UpdateGoldPerClick() {
    goldManager->goldPerClick =
        ToolIncome(server->buskingItemData, ReturnBuskingItemIndex(EBuskingTool::Mike), mikeLevels,
                   "Item_Upgrade_Click_Gold");
    LoadGoldAmount(numbertext::WholeAmount(goldManager->goldPerClick));
    ConvertToSuitably(goldManager->goldAmountPerClick_Text);
}

// Stages feed only stageBonus; the per-second text is left to GoldManager, unlike the other two
// rates, which are written through temps here.
void UpgradeManager::UpdateGoldPerSecond() {
    goldManager->stageBonus = static_cast<float>(ToolIncome(
        server->buskingItemData, ReturnBuskingItemIndex(EBuskingTool::Stage), stageLevels, "Item_Upgrade_Sec_Gold"));
    goldManager->SetPerSecondText();
}

// Like the tap income, this overwrites temps with the rate it prints.
void UpgradeManager::UpdateSpectatorGold() {
    goldManager->spectatorGold =
        ToolIncome(server->buskingItemData, ReturnBuskingItemIndex(EBuskingTool::DonationBox), donationBoxLevels,
                   "Item_Upgrade_Spectator_Gold");
    LoadGoldAmount(numbertext::WholeAmount(goldManager->spectatorGold));
    ConvertToSuitably(goldManager->goldAmountSpectator_Text);
}

// ---------------------------------------------------------------- busking tools

UpgradeManager::ToolViews UpgradeManager::Views(EBuskingTool kind) {
    // The returned struct holds references, so writing through it changes the manager's own lists.
    // The default branch serves the donation boxes, so a new kind would get their lists unless it
    // is given a case of its own.
    switch (kind) {
        case EBuskingTool::Mike:
            return {mikeLevels, mikeLevelText, mikeContentText, mikeNeedGoldText, mikeNeedGoldButton, mikeLock,
                    micButtonImage, "Item_Upgrade_Click_Gold", "클릭당"};
        case EBuskingTool::Stage:
            return {stageLevels, stageLevelText, stageContentText, stageNeedGoldText, stageNeedGoldButton, stageLock,
                    stageButtonImage, "Item_Upgrade_Sec_Gold", "초당"};
        default:
            return {donationBoxLevels, donationBoxLevelText, donationBoxContentText, donationBoxNeedGoldText,
                    donationBoxNeedGoldButton, donationBoxLock, donationBoxButtonImage,
                    "Item_Upgrade_Spectator_Gold", "관중"};
    }
}

// Draws prices and rates from the levels already in the lists; an empty list simply draws no rows.
// The item choices run while firstCheck is still false, so on the first pass they set sprites and
// mark buttons without particles, sound or a save. Setting the flag last is what keeps that pass
// silent.
void UpgradeManager::UpgrageManagerStart() {
    for (int i = 0; i < static_cast<int>(mikeLevels.size()); ++i) UpdatePrice(EBuskingTool::Mike, i);
    UpdateGoldPerClick();
    for (int i = 0; i < static_cast<int>(stageLevels.size()); ++i) UpdatePrice(EBuskingTool::Stage, i);
    UpdateGoldPerSecond();
    for (int i = 0; i < static_cast<int>(donationBoxLevels.size()); ++i) UpdatePrice(EBuskingTool::DonationBox, i);
    UpdateSpectatorGold();
    ChangeMic(currentMic);
    ChangeStage(currentStage);
    ChangeDonationBox(currentDonationBox);
    UnLockBuskingTools(MapManager::mapLevel);
    firstCheck = true;
}

// The limit check comes first because it also refuses numbers outside the list; CalculatePrice
// would return early for those and leave an older price in temps to be paid. Only a lack of gold
// opens a notice; an item that is locked or at its maximum is refused silently.
bool UpgradeManager::PayForUpgrade(EBuskingTool kind, int num) {
    if (!CheckUpgradeLimit(num, kind)) return false;
    CalculatePrice(kind, num);
    if (!CheckAndDecreaseGold()) {
        uIManager->ActivePuchaseFailedPopup(kNotEnoughGold, "");
        return false;
    }
    return true;
}

void UpgradeManager::ClickUpgradePerClick(int num) {
    if (server->tutorialCheck) {
        // During the tutorial, taps past text 14 are ignored before any gold is granted.
        if (typeEffect->textNumber > 14) return;
        tutorial->PassMike();
        if (goldManager->goldStorageList.empty()) goldManager->goldStorageList.push_back(0);
        // Grants the amount from row 1 of the F column, the same cell CalculatePrice reads for a
        // grade F item at level 1. It goes into the lowest digit, which is why an empty ledger
        // gets a 0 first, and it comes before the payment so that the payment can use it.
        goldManager->goldStorageList[0] += static_cast<float>(chart::Int(server->upgradeData, 1, "Upgrade_F_Gold"));
        goldManager->RefreshGold();
    }
    if (!PayForUpgrade(EBuskingTool::Mike, num)) return;
    UpgradePerClick(num);
    server->StopCoMikeLevel();
    server->StratCoMikeLevel();
    mission->CheckMicUpgradeMission(num);
    // Run again for its drawing, with the result ignored: UpgradePerClick has just written a
    // price, and an item that has now reached its maximum needs that replaced by MAX.
    CheckUpgradeLimit(num, EBuskingTool::Mike);
}

void UpgradeManager::ClickUpgradeStage(int num) {
    // The tutorial step is passed before payment, so it is reported even when the purchase is then
    // refused. No gold is granted here, unlike in ClickUpgradePerClick.
    if (server->tutorialCheck) tutorial->PassStage();
    if (!PayForUpgrade(EBuskingTool::Stage, num)) return;
    UpgradePerSecond(num);
    server->StopCoStageLevel();
    server->StratCoStageLevel();
    mission->CheckStageUpgradeMission(num);
    CheckUpgradeLimit(num, EBuskingTool::Stage);
}

// Follows the same order as the other two purchases, pay, raise, restart the server's level
// routine, report to the mission, redraw the limit, but has no tutorial step.
void UpgradeManager::ClickUpgradeSpectatorGold(int num) {
    if (!PayForUpgrade(EBuskingTool::DonationBox, num)) return;
    UpgradeSpectatorGold(num);
    server->StopCoDonationBoxLevel();
    server->StratCoDonationBoxLevel();
    mission->CheckDonationBoxUpgradeMission(num);
    CheckUpgradeLimit(num, EBuskingTool::DonationBox);
}

// Raises the level without asking for payment or checking the maximum; PayForUpgrade does both for
// the click path. The level goes up first because the content text, the rate and the next price
// are all read from it.
void UpgradeManager::UpgradePerClick(int num) {
    if (!HasItem(mikeLevels, num)) return;
    ++mikeLevels[num];
    UpdateContentText(EBuskingTool::Mike, num);
    UpdateGoldPerClick();
    goldManager->RefreshTotalGoldPerClick(false);
    UpdatePrice(EBuskingTool::Mike, num);
}

void UpgradeManager::UpgradePerSecond(int num) {
    if (!HasItem(stageLevels, num)) return;
    ++stageLevels[num];
    UpdateContentText(EBuskingTool::Stage, num);
    // Refreshes the stage income from the raised level; there is no separate total to refresh as
    // there is for taps.
    UpdateGoldPerSecond();
    UpdatePrice(EBuskingTool::Stage, num);
}

void UpgradeManager::UpgradeSpectatorGold(int num) {
    if (!HasItem(donationBoxLevels, num)) return;
    ++donationBoxLevels[num];
    UpdateContentText(EBuskingTool::DonationBox, num);
    UpdateSpectatorGold();
    // UpdateSpectatorGold has left the rate in temps, and UpdatePrice loads the next price over it
    // before printing.
    UpdatePrice(EBuskingTool::DonationBox, num);
}

// Returns true only for an existing item that is below its maximum level and whose opening map has
// been reached. It also draws: at the maximum it greys the price button, hides the coin and writes
// MAX. With a maximum of 10, level 9 leaves the row alone and level 10 repaints it. An item
// stopped only by the map is not repainted.
bool UpgradeManager::CheckUpgradeLimit(int num, EBuskingTool eBuskingTool) {
    ToolViews views = Views(eBuskingTool);
    if (num < 0 || num >= static_cast<int>(views.levels.size())) return false;  // no such item
    const int row = ReturnBuskingItemIndex(eBuskingTool) + num;
    const int level = views.levels[num];
    if (level < chart::Int(server->buskingItemData, row, "Item_Max_Level"))
        return MapManager::mapLevel >= chart::Int(server->buskingItemData, row, "Item_Open_Stage");
    views.priceButton[num]->color = kFinishedGrey;
    engine::Text& price = *views.price[num];
    if (engine::GameObject* coin = price.gameObject().GetChild(0)) coin->SetActive(false);
    price.gameObject().SetAnchoredPosition({0, 3});
    price.text = "MAX";
    return false;
}

// Loads the price of the next level into temps. The current level is the row in upgradeData and
// the item's grade picks the column: a grade F item at level 0 reads row 0 of Upgrade_F_Gold, the
// cost of getting it at all. An unknown item returns early and leaves temps unchanged.
void UpgradeManager::CalculatePrice(EBuskingTool eBuskingTool, int buskingToolIndex) {
    if (!HasItem(Views(eBuskingTool).levels, buskingToolIndex)) return;
    const int row = ReturnBuskingItemIndex(eBuskingTool) + buskingToolIndex;
    const std::string grade = chart::Text(server->buskingItemData, row, "Item_Grade");
    ConvertGoldUnit(chart::Text(server->upgradeData, Views(eBuskingTool).levels[buskingToolIndex],
                                "Upgrade_" + grade + "_Gold"));
}

void UpgradeManager::UpdatePrice(EBuskingTool eBuskingTool, int num) {
    ToolViews views = Views(eBuskingTool);
    if (!HasItem(views.levels, num)) return;
    // ChangeUi prints whatever temps holds, so this item's price has to be loaded just before it.
    CalculatePrice(eBuskingTool, num);
    ChangeUi(num, views.levels[num], views.level, views.price);
    // An item not bought yet has nothing to use: its row offers only the price of buying it.
    if (num < static_cast<int>(views.inUse.size())) views.inUse[num]->gameObject().SetActive(views.levels[num] > 0);
}

void UpgradeManager::ChangeUi(int levelIndex, int level, std::vector<engine::Text*>& levelText,
        std::vector<engine::Text*>& needGoldText) {
    // Level 0 means the item is not owned, so a word stands there instead of a level number. The
    // two lists are checked separately, so a short one loses only its own text.
    if (levelIndex < static_cast<int>(levelText.size()))
        levelText[levelIndex]->text = level == 0 ? "미획득" : "Lv." + std::to_string(level);
    if (levelIndex < static_cast<int>(needGoldText.size())) ConvertToSuitably(needGoldText[levelIndex]);
}

void UpgradeManager::UpdateContentText(EBuskingTool eBuskingTool, int index) {
    ToolViews views = Views(eBuskingTool);
    // An item beyond the level list (not loaded yet) has nothing to show.
    if (index < 0 || index >= static_cast<int>(views.content.size()) || index >= static_cast<int>(views.levels.size()))
        return;
    const int level = views.levels[index];
    // An item not owned shows a dash, in line with ToolIncome, which counts nothing for level 0.
    if (level <= 0) {
        views.content[index]->text = "-";
        return;
    }
    const int row = ReturnBuskingItemIndex(eBuskingTool) + index;
    // The same sum ToolIncome makes for one item, so the texts of a kind add up to its rate. A
    // microphone with base 5, step 2 and level 3 shows +11. A change to the formula must be made
    // in both places.
    const int amount = chart::Int(server->buskingItemData, row, views.baseColumn) +
                       level * chart::Int(server->buskingItemData, row, "Item_Upgrade_Gold");
    views.content[index]->text = std::string(views.contentLabel) + " +" + std::to_string(amount) + "원";
}

// Opens each kind's items in order up to the first one whose opening map lies beyond mapLevel.
// Because the walk stops there, the chart must list each kind's items by rising Item_Open_Stage.
// It never locks anything again, so a lower mapLevel leaves opened rows open.
void UpgradeManager::UnLockBuskingTools(int mapLevel) {
    for (EBuskingTool kind : {EBuskingTool::Mike, EBuskingTool::Stage, EBuskingTool::DonationBox}) {
        ToolViews views = Views(kind);
        engine::GameObject* list = buskingToolLayouts[static_cast<int>(kind)];
        const auto entry = [list](int i) { return list->GetChild(i); };
        bool allOpen = true;
        for (int i = 0; i < kItemsPerKind; ++i) {
            const int row = ReturnBuskingItemIndex(kind) + i;
            if (mapLevel < chart::Int(server->buskingItemData, row, "Item_Open_Stage")) {
                // The list is cut according to the first locked item: i = 3 puts the bottom edge
                // at -(3 * 92 + 35) = -311.
                SetBottomOffset(*list, -(i * 92.0f + 35));
                // The first locked entry and the two after it are shown as well; near the end of
                // the list a missing child is skipped.
                for (int j = i; j <= i + 2; ++j)
                    if (engine::GameObject* shown = entry(j)) shown->SetActive(true);
                allOpen = false;
                break;
            }
            views.price[i]->gameObject().SetActive(true);
            // White comes before the CheckUpgradeLimit call below, which turns the button grey
            // again for an item at its maximum; the other way round that grey would be lost.
            views.priceButton[i]->color = engine::Color::White();
            UpdateContentText(kind, i);
            views.content[i]->color = kContentColour;
            views.lock[i]->SetActive(false);
            CheckUpgradeLimit(i, kind);
            if (engine::GameObject* shown = entry(i)) shown->SetActive(true);
        }
        if (allOpen) SetBottomOffset(*list, -2619);
    }
}

void UpgradeManager::ChooseInUse(int num, std::vector<engine::Image*>& buttons, int& marked,
                                 int& inUse, engine::Vector2 particleAt) {
    // A red of 1 means the button is free. Both tests must hold for a real change of item; the
    // start-up pass and a press on the item already in use go to the other branch, which only
    // marks the button and neither plays nor saves.
    if (firstCheck && buttons[num]->color.r == 1) {
        // The old button is released while marked still names it. Both marked and inUse are
        // references to the manager's fields, so assigning them updates the kind's own pre and
        // current numbers.
        buttons[marked]->color = engine::Color::White();
        SayInUse(*buttons[marked], false);
        buttons[num]->color = kInUseGrey;
        SayInUse(*buttons[num], true);
        marked = num;
        ChangeToolParticle->gameObject().transform.localPosition = {particleAt.x, particleAt.y, 0};
        ChangeToolParticle->Play();
        soundManger->PlayMenuButtonSound();
        // Set before the save call, so the current field already holds the new item when saving
        // starts.
        inUse = num;
        server->ASaveCurrentTool();
    } else {
        buttons[num]->color = kInUseGrey;
        SayInUse(*buttons[num], true);
        marked = num;
    }
}

// Bought also covers numbers outside the list, so a bad number ends in the notice and never
// reaches catMics or the button list. Those lists need an entry for each item that can be owned.
void UpgradeManager::ChangeMic(int num) {
    if (!Bought(mikeLevels, num)) {
        uIManager->ActivePuchaseFailedPopup(kNotBought, "");
        return;
    }
    catMic->sprite = catMics[num];
    ChooseInUse(num, micButtonImage, preMicButtonNum, currentMic, {0.448f, 1.285f});
}

void UpgradeManager::ChangeStage(int num) {
    if (!Bought(stageLevels, num)) {
        uIManager->ActivePuchaseFailedPopup(kNotBought, "");
        return;
    }
    // The sprite changes on every accepted call, start-up included; only the effects and the save
    // depend on ChooseInUse.
    catStage->sprite = catStages[num];
    ChooseInUse(num, stageButtonImage, preStageButtonNum, currentStage, {0.069f, 0.645f});
}

void UpgradeManager::ChangeDonationBox(int num) {
    if (!Bought(donationBoxLevels, num)) {
        uIManager->ActivePuchaseFailedPopup(kNotBought, "");
        return;
    }
    donationBox->sprite = donationBoxs[num];
    engine::Vector2 at{-5.7891f, -12.9f};
    float scale = 1.101f;
    // Position and scale are set for each box, so nothing carries over from the one before. Boxes
    // 0 to 3 and box 6 replace both defaults, while 15 to 18 change only the scale: box 16 stays
    // at (-5.7891, -12.9) with scale 1.7.
    if (num <= 3) {
        at = {-43.8f, -25};
        scale = 1.891016f;
    } else if (num == 6) {
        at = {-5.7891f, -14.6f};
        scale = 1.288f;
    } else if (num >= 15 && num <= 18) {
        scale = 1.7f;
    }
    donationBox->gameObject().SetAnchoredPosition(at);
    donationBox->gameObject().transform.localScale = {scale, scale, scale};
    ChooseInUse(num, donationBoxButtonImage, preDonationBoxButtonNum, currentDonationBox,
                {0.082f, -0.34f});
}

void UpgradeManager::OnBuskingToolButton(int num) {
    soundManger->PlayMenuButtonSound();
    // Buttons count from 1 and kinds from 0, so 2 opens the stages. A number outside 1 to 3 still
    // plays the sound but changes no tab.
    const int kind = num - 1;
    if (kind < 0 || kind > 2) return;
    // Each kind owns two neighbouring images, hence i / 2: for kind 1 images 2 and 3 turn white
    // and the others tan.
    for (int i = 0; i < static_cast<int>(buskingToolButton.size()); ++i)
        buskingToolButton[i]->color = i / 2 == kind ? engine::Color::White() : kTabTan;
    for (int i = 0; i < static_cast<int>(buskingToolLayouts.size()); ++i) buskingToolLayouts[i]->SetActive(i == kind);
    buskingToolScrollRect->content = buskingToolLayouts[kind];
    // Opening the stages moves the tutorial text on once; clearing the flag keeps later visits to
    // this tab from doing it again.
    if (kind == 1 && typeEffect->stageCheck) {
        typeEffect->NextText();
        typeEffect->stageCheck = false;
    }
}

// Reads back the edge that SetBottomOffset sets: y 0, height 311 and pivot 1 give -311.
float UpgradeManager::BottomOffset(const engine::GameObject& list) {
    return list.AnchoredPosition().y - list.transform.sizeDelta.y * list.transform.pivot.y;
}

// First chart row of a kind: microphones take rows 0 to 30, stages 31 to 61 and donation boxes 62
// to 92. The enum's values are part of this sum, so reordering them would point at other rows.
int UpgradeManager::ReturnBuskingItemIndex(EBuskingTool eBuskingTool) {
    return static_cast<int>(eBuskingTool) * kItemsPerKind;
}

// Publishes state, scene objects and calls under fixed names. Ops reach the methods directly, so
// item numbers may arrive from outside the buttons, which is why the methods check them.
// UpgradePerClick and its two siblings are listed too and raise a level without payment.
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
    // The answer comes with the same drawing as a direct call: asking about an item at its maximum
    // repaints its row.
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
