/*
 * Fills and drives the cat and equipment upgrade popups. Opening one puts a cat or item in focus
 * through the temporary numbers in CatCaching and the isAcc flag, and the later calls read that
 * focus instead of taking it as an argument. Levels and progress sit in per-item records keyed by
 * a letter and a number, while costs and bonuses come from the server's chart tables. An upgrade
 * spends one jelly or silk, updates the record, restarts its save and refills the popup. The
 * dress-up entry points at the end share one gate, which isWear and isZero control.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/FigureLook.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Balance.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "game/progress/Mission.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ParticleSystem.h"

namespace {

constexpr float kStageScale = 75.1148f;
constexpr engine::Color kMaxGrey{0.6f, 0.6f, 0.6f, 1};

// Gives the fewest digits that read back as the same float, so 1.5 prints as "1.5" where
// std::to_string would print "1.500000". The 32-byte buffer is ample for a float in this form,
// hence no check of the error code.
std::string Shortest(float value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return {buffer, end};
}

// An unknown row or column yields blank text, so a popup still opens when its table lacks an
// entry.
std::string RowText(const std::vector<CSVReader::Row>& table, int row, const char* column) {
    if (row < 0 || row >= static_cast<int>(table.size())) return {};
    const auto found = table[row].find(column);
    return found == table[row].end() ? std::string{} : found->second;
}

// Bounds-checked lookup that turns a bad index, negative ones included, into null. OnClicked
// relies on this when it passes catNumber - 1 for cat 0.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}

// Level marks: the first `max` shown, the first `level` of them filled.
void ShowLevelMarks(const std::vector<engine::Image*>& marks, const std::vector<engine::SpriteId>& faces, int max,
                    int level) {
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        marks[i]->gameObject().SetActive(i < max);
        // With max 5 and level 2, marks 0 and 1 get faces[1] and marks 2 to 4 get faces[0]. With
        // fewer than two faces the sprites stay as they are and only visibility changes.
        if (i < max && faces.size() >= 2) marks[i]->sprite = i < level ? faces[1] : faces[0];
    }
}

// The upgrade button's faces: the currency (first child) below the top level, the max face at it.
void ShowUpgradeButton(engine::Image& button, bool atMax) {
    button.color = atMax ? kMaxGrey : engine::Color::White();
    // Children are picked by position, so reordering them under the button swaps the two faces.
    if (auto* currency = button.gameObject().GetChild(0)) currency->SetActive(!atMax);
    if (auto* maxFace = button.gameObject().GetChild(1)) maxFace->SetActive(atMax);
}

// The experience part of a popup: the bar, its text and the next-level block.
void ShowExperience(engine::Image& bar, engine::Text& barText, engine::Text& next, bool atMax, int progress,
                    int needed, const std::string& nextText) {
    // The block to hide is the grandparent of the next-level text; a shallower hierarchy gives
    // null and the block is left alone.
    engine::GameObject* block = next.gameObject().parent() ? next.gameObject().parent()->parent() : nullptr;
    if (atMax) {
        bar.fillAmount = 1;
        barText.gameObject().SetActive(false);
        if (block) block->SetActive(false);
        return;
    }
    // Both objects are switched back on because the same popup may last have shown an entry at its
    // top level, which hid them.
    if (block) block->SetActive(true);
    barText.gameObject().SetActive(true);
    // Progress 3 of 4 fills 0.75 of the bar and reads "3/4". A requirement of zero gives an empty
    // bar instead of a division by zero.
    bar.fillAmount = needed > 0 ? static_cast<float>(progress) / static_cast<float>(needed) : 0.0f;
    barText.text = std::to_string(progress) + "/" + std::to_string(needed);
    next.text = nextText;
}

}  // namespace

// Maps a level to its row in the shared level table, where each kind starts at its own offset:
// level 2 is row 13 for a Normal cat, 19 for Premium, 30 for a costume and 41 for an accessory.
// The level is not clamped, so callers must stay inside a block: Normal level 6 already lands on
// row 17, where Premium begins. A DrawNum of -1 means the cat in focus; for equipment, isAcc must
// be set beforehand.
int UIManager::ReturnTemp(bool isCat, int level, int DrawNum) {
    if (!isCat) return level + (isAcc ? 39 : 28);
    const int catNumber = DrawNum == -1 ? catCaching->temporaryCatNumber : DrawNum;
    const std::string type = chart::Text(server->catData, catNumber, "Cat_type");
    if (type == "Normal") return level + 11;
    if (type == "Premium") return level + 17;
    return level;
}

int UIManager::ReturnLevelEXP(int level, bool isCat) {
    return chart::Int(server->levelData, ReturnTemp(isCat, level, -1), "Level_EXP");
}

// The table holds the bonus part only, so 1 is added to show a full multiplier: 0.5 becomes " x
// 1.5". Cat 0 shows no multiplier.
std::string UIManager::ReturnLevelGoldPer(int level, bool isCat, int /*catNum*/) {
    if (isCat && catCaching->temporaryCatNumber == 0) return {};
    return " x " + Shortest(chart::Float(server->levelData, ReturnTemp(isCat, level, -1), "Level_Gold_Per") + 1);
}

std::string UIManager::ReturnLevelGold(int level, bool isCat) {
    const std::string gold = chart::Text(server->levelData, ReturnTemp(isCat, level, -1), "Level_Gold");
    // A cat without flat gold drops this part of the line; equipment still shows a zero.
    if (isCat && gold == "0") return {};
    return " + " + gold + "원";
}

// Shows as many marks as the cat in focus has levels and returns that maximum, which SetCatInfo
// needs for filling the marks and for its top-level test.
int UIManager::SetCatLevelJellyImage() {
    const int max = chart::Int(server->catData, catCaching->temporaryCatNumber, "Cat_Max_Level");
    for (int i = 0; i < static_cast<int>(superJellyImages.size()); ++i) superJellyImages[i]->gameObject().SetActive(i < max);
    return max;
}

int UIManager::SetEquipmentLevelSilkImage(int tempNum, std::string _MaxLevel) {
    const int max = chart::Int(server->equipmentData, tempNum, _MaxLevel);
    for (int i = 0; i < static_cast<int>(supersilkImages.size()); ++i) supersilkImages[i]->gameObject().SetActive(i < max);
    return max;
}

void UIManager::OnClicked(int catNumber) {
    const auto& holding = catCaching->holdingCat;
    // Cats the player does not hold are ignored before any state changes.
    if (std::find(holding.begin(), holding.end(), catNumber) == holding.end()) return;
    engine::GameObject* figure = At(catCaching->cat, catNumber);
    if (!figure) return;
    catCaching->temporaryCatNumber = catNumber;
    figure->SetActive(true);
    const engine::Vector3 at = figure->WorldPosition();
    // The position is taken before the figure moves under a popup, since reparenting and the new
    // local position replace where it stood.
    catCaching->temporaryXY = {at.x, at.y};

    popUpBG->SetActive(true);
    ChangeSortingLayer("UI");

    // While the box result popup is open the figure and texts go there, and the new mark and
    // upgrade details are left untouched.
    const bool inBoxResult = shop->boxResultPopup && shop->boxResultPopup->activeSelf();
    float scale = 0;
    engine::Vector3 local{};
    if (inBoxResult) {
        figure->SetParent(shop->boxResultPopup);
        shop->boxResultcatName->text = RowText(catData, catNumber, "name");
        shop->boxResultcatExplanation->text = RowText(catData, catNumber, "explanation");
        scale = catNumber == 0 ? 148 : 177.2f;
        local = catNumber == 0 ? engine::Vector3{-6, 58.4f, 0}
                : catNumber == 1 ? engine::Vector3{-33, -33, 0}
                                 : engine::Vector3{6, -145.2f, 0};
    } else {
        figure->SetParent(CatSettingPopup);
        catName->text = RowText(catData, catNumber, "name");
        catExplanation->text = RowText(catData, catNumber, "explanation");
        CatSettingPopup->SetActive(true);
        scale = catNumber == 0 ? 131.1073f : 157.6132f;
        local = catNumber == 0 ? engine::Vector3{-321, 114, 0}
                : catNumber == 1 ? engine::Vector3{-329, 42, 0}
                                 : engine::Vector3{-301, 17.32f, 0};
    }
    // Scale and position are local, so they are set after SetParent, relative to the popup now
    // holding the figure. Cats 0 and 1 have their own offsets and the others share one.
    figure->transform.localScale = {scale, scale, scale};
    figure->transform.localPosition = local;
    if (!inBoxResult) {
        // Marks start at cat 1, so cat n uses entry n - 1 and cat 0 has none.
        if (engine::GameObject* newMark = At(catNewIcon, catNumber - 1)) newMark->SetActive(false);
        SetCatInfo();
    }

    // Cat 0 gets no perform button in the settings popup, though the button does show over a box
    // result.
    catSettingButton->SetActive(catNumber != 0 || inBoxResult);
    const auto& layout = catCaching->catLayout;
    catSettingButtonText->text =
        std::find(layout.begin(), layout.end(), catNumber) != layout.end() ? "공연중" : "공연하기";

    if (soundManger->catSoundSource && catNumber < static_cast<int>(soundManger->catsound.size())) {
        soundManger->catSoundSource->clip = soundManger->catsound[catNumber];
        soundManger->catSoundSource->Play();
    }
}

void UIManager::SetCatInfo() {
    soundManger->PlayMenuButtonSound();
    const int max = SetCatLevelJellyImage();
    // The leading :: selects the record type; inside this class the bare name means the UpgradeCat
    // method.
    const ::UpgradeCat& record = catCaching->catMap["c" + std::to_string(catCaching->temporaryCatNumber)];
    ShowLevelMarks(superJellyImages, superJellyAndNone, max, record.level);
    ablity->text = "초당 골드" + ReturnLevelGoldPer(record.level, true, -1) + ReturnLevelGold(record.level, true);
    const bool atMax = record.level >= max;
    ShowUpgradeButton(*catUpgradeButton, atMax);
    // The next-level text is built even at the top level, but ShowExperience returns before using
    // it.
    ShowExperience(*progress, *progress_Text, *NextAblity, atMax, record.progress,
                   atMax ? 0 : ReturnLevelEXP(record.level, true),
                   "초당 골드" + ReturnLevelGoldPer(record.level + 1, true, -1) + ReturnLevelGold(record.level + 1, true));
}

void UIManager::UpgradeCat() {
    ::UpgradeCat& record = catCaching->catMap["c" + std::to_string(catCaching->temporaryCatNumber)];
    // Checked before the jelly, so a cat at its top level costs nothing and raises no notice.
    if (record.level >= chart::Int(server->catData, catCaching->temporaryCatNumber, "Cat_Max_Level")) return;
    if (server->jelly <= 0) {
        ActivePuchaseFailedPopup(5, "냥젤리가 부족합니다.");
        return;
    }
    RefreshJelly(-1);
    record.progress += 1;
    // Progress restarts from zero on a level-up. With 5 needed, the fifth jelly takes progress
    // from 4 to 5, then sets it to 0 and raises the level by one.
    if (record.progress >= ReturnLevelEXP(record.level, true)) {
        record.progress = 0;
        record.level += 1;
        mission->CheckCatHaveLevelMission();
    }
    server->StopASaveCatUpgrade();
    server->StratASaveCatUpgrade();
    SetCatInfo();
}

namespace {

// What the equipment popup differs in between the two kinds.
struct ItemKind {
    const std::vector<int>& holding;
    std::map<std::string, Upgrade>& map;
    const std::vector<engine::Text*>& labels;
    const std::vector<engine::SpriteId>& sprites;
    const std::vector<CSVReader::Row>& texts;
    const char* letter;
    const char* maxColumn;
};

// Fills and opens the equipment popup for item `number` at `index` of the kind in focus.
void ShowEquipmentPopup(UIManager& ui, int index, int number) {
    CatCaching* catCaching = ui.catCaching;
    const bool isAcc = ui.isAcc;
    const ItemKind kind = isAcc ? ItemKind{catCaching->holdingAccessory, catCaching->accessoryMap,
                                           catCaching->accessoryCount, catCaching->accessorys, catCaching->AccData,
                                           "a", "Accessory_Max_Level"}
                                : ItemKind{catCaching->holdingCostume, catCaching->costumeMap,
                                           catCaching->costumeCount, catCaching->costumes, catCaching->CostumeData,
                                           "c", "Costume_Max_Level"};
    // Two indexes are in play: `index` is the place in the holding list and picks the count label,
    // while `number` is the item itself and picks the sprite, texts and record. If the held
    // accessories are {0, 4}, index 1 uses label 1 but record "a4".
    const int max = ui.SetEquipmentLevelSilkImage(number, kind.maxColumn);
    engine::Text* label = At(kind.labels, index);
    const std::string freeCopies = label ? label->text : std::string{};
    // The count label is the source for whether a copy is free; a missing label does not count as
    // zero.
    ui.isZero = freeCopies == "0";
    ui.equipmentPopupButton->color = ui.isZero ? kMaxGrey : engine::Color::White();

    ui.soundManger->PlayMenuButtonSound();
    if (number >= 0 && number < static_cast<int>(kind.sprites.size())) ui.equipmentSettingImage->sprite = kind.sprites[number];
    ui.equipmentSetting->SetActive(true);
    ui.equipmentSettingTitle->text = RowText(kind.texts, number, "name");
    ui.equipmentSettingContent->text = RowText(kind.texts, number, "explanation");
    ui.equipmentCount->text = freeCopies;
    ui.isWear = true;

    // Accessories show their multiplier, costumes their flat gold.
    const auto abilityAt = [&ui, isAcc](int level) {
        return "초당 골드" + (isAcc ? ui.ReturnLevelGoldPer(level, false, -1) : ui.ReturnLevelGold(level, false));
    };
    // Indexing the map adds a default record for an item that has none yet.
    const Upgrade& record = kind.map[kind.letter + std::to_string(number)];
    ShowLevelMarks(ui.supersilkImages, ui.supersilkAndNone, max, record.level);
    ui.equipmentAblity->text = abilityAt(record.level);
    const bool atMax = record.level >= max;
    ShowUpgradeButton(*ui.equipmentUpgradeButton, atMax);
    ShowExperience(*ui.equipmentProgress, *ui.equipmentProgress_Text, *ui.equipmentNextAblity, atMax, record.progress,
                   atMax ? 0 : ui.ReturnLevelEXP(record.level, false), abilityAt(record.level + 1));
    ui.popUpBG->SetActive(true);
}

}  // namespace

void UIManager::MoveAccToUi(int index) {
    if (index < 0 || index >= static_cast<int>(catCaching->holdingAccessory.size())) return;
    // Set before the popup is filled, because ReturnTemp picks the accessory or costume rows from
    // it.
    isAcc = true;
    equipmentSettingNum = index;
    setEquipment->unclothingCheck = false;
    catCaching->temporaryAccessoryNumber = catCaching->holdingAccessory[index];
    ShowEquipmentPopup(*this, index, catCaching->temporaryAccessoryNumber);
}

void UIManager::MoveCostumeToUi(int index) {
    if (index < 0 || index >= static_cast<int>(catCaching->holdingCostume.size())) return;
    isAcc = false;
    equipmentSettingNum = index;
    setEquipment->unclothingCheck = false;
    catCaching->temporaryCostumeNumber = catCaching->holdingCostume[index];
    // Over an equipment box result, only the focus and the dimmed background are set and the popup
    // stays unfilled. The focus is stored first, so later calls still act on this costume.
    if (shop->equipmentBoxResultPopup && shop->equipmentBoxResultPopup->activeSelf()) {
        popUpBG->SetActive(true);
        return;
    }
    ShowEquipmentPopup(*this, index, catCaching->temporaryCostumeNumber);
}

void UIManager::UpgradeEquipment() {
    const int number = isAcc ? catCaching->temporaryAccessoryNumber : catCaching->temporaryCostumeNumber;
    // The reference stays valid through the refill below, since std::map does not move its entries
    // when others are added.
    Upgrade& record = isAcc ? catCaching->accessoryMap["a" + std::to_string(number)]
                            : catCaching->costumeMap["c" + std::to_string(number)];
    const int max = chart::Int(server->equipmentData, number, isAcc ? "Accessory_Max_Level" : "Costume_Max_Level");
    if (record.level >= max) return;
    if (server->silk <= 0) {
        ActivePuchaseFailedPopup(6, "실크가 부족합니다.");
        return;
    }
    server->silk -= 1;
    if (server->silkText) server->silkText->text = std::to_string(server->silk);
    record.progress += 1;
    if (record.progress >= ReturnLevelEXP(record.level, false)) {
        record.progress = 0;
        record.level += 1;
        if (isAcc)
            mission->CheckAccHaveLevelMission();
        else
            mission->CheckCostumeHaveLevelMission();
    }
    if (isAcc) {
        // Reopening by list index, not item number, refills the popup with the new level and
        // progress.
        MoveAccToUi(equipmentSettingNum);
        server->StopASaveAccUpgrade();
        server->StratASaveAccUpgrade();
    } else {
        MoveCostumeToUi(equipmentSettingNum);
        server->StopASaveCostumeUpgrade();
        server->StratASaveCostumeUpgrade();
    }
}

// Takes a signed change, so spending passes a negative amount, as UpgradeCat does with -1. The
// balance is updated even when there is no label to show it.
void UIManager::RefreshJelly(int amount) {
    server->jelly = AddToBalance(server->jelly, amount);
    if (server->jellyText) server->jellyText->text = std::to_string(server->jelly);
}

void UIManager::ClickEquipmentSetButton() {
    // Passes only after ShowEquipmentPopup or Unclothing has set isWear. An item with no free copy
    // is refused before the screens switch.
    if (!isWear) return;
    if (isZero) {
        ActivePuchaseFailedPopup(3, "전부 착용 중 입니다.");
        return;
    }
    equipmentSetting->SetActive(false);
    // Entries 0 to 2 must exist, as they are indexed without a check.
    setAbleGameObj[0]->SetActive(true);
    setAbleGameObj[1]->SetActive(false);
    setAbleGameObj[2]->SetActive(false);
    figurelook::ShowTargetsForCatLimit(gaugeManager->ReturnMapCatLimit(), setEquipment->CatEquipmentShadows);
}

void UIManager::UnclothingAccessory() {
    isAcc = true;
    Unclothing();
}

void UIManager::UnclothingCostume() {
    isAcc = false;
    Unclothing();
}

// Reuses the dress-up screen for taking items off. isZero is cleared because removal needs no free
// copy and would otherwise be refused, and unclothingCheck marks the mode until MoveAccToUi or
// MoveCostumeToUi resets it. Callers set isAcc first to choose the kind.
void UIManager::Unclothing() {
    soundManger->PlayMenuButtonSound();
    isWear = true;
    isZero = false;
    setEquipment->unclothingCheck = true;
    ClickEquipmentSetButton();
}
