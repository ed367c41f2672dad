/*
 * Places cats on a stage of six slots and plays the sound for a tapped slot. Placement works on
 * the cat in catCaching->temporaryCatNumber: ChangeSortingLayerBackCat returns its figure to the
 * roster, OnClickShadow previews it at a target, and OnCatPositioning confirms the choice. The
 * chosen slot travels between the last two in the selection marker's name. RemovePreCat then
 * rewrites catLayout, accessoryLayout and costumeLayout together, and this must happen before the
 * layouts are saved. The two equipment arrays are indexed one higher than catLayout, so slot 0
 * uses entry 1.
 */
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/FigureLook.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/Server.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ParticleSystem.h"

namespace {

constexpr float kStageScale = 75.1148f;
constexpr int kStageSlots = 6;

// The stage slot cat `n` stands in (the last one when several hold it), or -1.
int StageSlotOf(const CatCaching& roster, int n) {
    int found = -1;
    for (int s = 0; s < static_cast<int>(roster.catLayout.size()); ++s)
        if (roster.catLayout[s] == n) found = s;
    return found;
}

// Parts are looked up by child name, and a figure lacking one of them is simply skipped.
void HideEquipment(engine::GameObject& equipment) {
    for (const char* part : {"AccFront", "Accback", "Costume"})
        if (engine::GameObject* sprite = equipment.Find(part)) sprite->SetActive(false);
}

}  // namespace

// Acts on the cat currently being handled, not on a parameter, so temporaryCatNumber has to be set
// first. An index outside the roster changes nothing.
void UIManager::ChangeSortingLayer(std::string layerName) {
    const int n = catCaching->temporaryCatNumber;
    if (n < 0 || n >= static_cast<int>(catCaching->cat.size())) return;
    figurelook::SetSortingLayer(*catCaching->cat[n], layerName);
}

void UIManager::ChangeSortingLayerBackCat() {
    const int n = catCaching->temporaryCatNumber;
    if (n < 0 || n >= static_cast<int>(catCaching->cat.size())) return;
    engine::GameObject& figure = *catCaching->cat[n];
    if (soundManger->catSoundSource) soundManger->catSoundSource->Stop();
    const bool boxResultOpen = shop->boxResultPopup && shop->boxResultPopup->activeSelf();
    // Cat 0 gets its own layer, BackCat0, when no box result is showing. A later branch may still
    // overwrite this with a slot layer if cat 0 stands on the stage.
    if (n == 0 && !boxResultOpen) {
        if (engine::GameObject* secondLast = CatSettingPopup->GetChild(CatSettingPopup->childCount() - 2))
            secondLast->SetActive(true);
        ChangeSortingLayer("BackCat0");
    }

    // The parent is set first because the local scale below is relative to it.
    figure.SetParent(catCaching->catRoster);
    figure.transform.localScale = {kStageScale, kStageScale, 0};
    figure.SetWorldPosition({catCaching->temporaryXY[0], catCaching->temporaryXY[1], 0});
    // The world position just set also determines local z, so z is flattened afterwards; in the
    // other order it would be overwritten.
    figure.transform.localPosition.z = 0;
    figurelook::ShowTargetsForCatLimit(gaugeManager->ReturnMapCatLimit(), catCaching->catShadows);

    const bool popupOpen = CatSettingPopup->activeSelf() || boxResultOpen;
    // With a popup open outside the tutorial, the cat only goes back to where it belongs. On slot
    // 2 it gets layer BackCat3; off the stage it is hidden, except cat 0, which stays visible. No
    // slot choice begins in this case.
    if (popupOpen && !server->tutorialCheck) {
        const int slot = StageSlotOf(*catCaching, n);
        if (slot != -1)
            ChangeSortingLayer("BackCat" + std::to_string(slot + 1));
        else if (n != 0)
            figure.SetActive(false);
        return;
    }
    // Preselecting the first target gives the selection marker a name, which OnCatPositioning
    // needs if the player confirms without tapping another target.
    if (!catCaching->catShadows.empty()) OnClickShadow(catCaching->catShadows[0]);
    if (server->tutorialCheck) typeEffect->NextText();
}

void UIManager::OnClickShadow(engine::GameObject* target) {
    const int n = catCaching->temporaryCatNumber;
    if (!target || n < 0 || n >= static_cast<int>(catCaching->cat.size())) return;
    ChangeSortingLayer("UI");
    soundManger->PlayMenuButtonSound();
    const engine::Vector3 at = target->WorldPosition();
    // The marker floats above the target and the figure stands slightly below it: for a target at
    // y = 2, the marker is at 3.7 and the figure at 1.7. The figure keeps its own z.
    selection->SetWorldPosition({at.x, at.y + 1.7f, at.z});
    // This name is how the chosen slot reaches OnCatPositioning.
    selection->SetName(target->name());
    selection->SetActive(true);  // however the slot choice began (cat popup, box result, tutorial)
    engine::GameObject& figure = *catCaching->cat[n];
    figure.SetActive(true);
    const engine::Vector3 current = figure.WorldPosition();
    figure.SetWorldPosition({selection->WorldPosition().x, at.y - 0.3f, current.z});
}

void UIManager::OnCatPositioning() {
    const int s = figurelook::LabelNumber(selection->name());
    const int c = catCaching->temporaryCatNumber;
    if (c < 0 || c >= static_cast<int>(catCaching->cat.size())) return;
    soundManger->PlayMenuButtonSound();
    engine::GameObject& figure = *catCaching->cat[c];
    const bool validSlot = s >= 0 && s < kStageSlots;

    // Confirming the slot the cat already stands in only puts it back where it was.
    const bool sameSlot = validSlot && catCaching->catLayout[s] == c;
    if (!sameSlot) RemovePreCat(s, c);

    figure.SetActive(true);
    // The waiting-room picture turns grey and its parent's second child is switched on to mark the
    // cat as placed; RemovePreCat undoes both for a cat that is displaced.
    if (engine::GameObject* waiting = catCaching->waitingRoom_Cat[c]) {
        figurelook::SetColor(*waiting, figurelook::kOnStageGrey);
        if (engine::GameObject* onStage = waiting->parent()->GetChild(1)) onStage->SetActive(true);
    }
    if (validSlot) figure.SetWorldPosition(catCaching->catPoistions[s]->WorldPosition());
    ChangeSortingLayer("BackCat" + std::to_string(s + 1));
    // No layout entry changed on this path, so there is nothing to save and no bonus to
    // recalculate.
    if (sameSlot) return;

    gaugeManager->gaugeMaxLevel = 1;
    gaugeManager->SetGaugeMaxLevel();
    server->ASaveDataCatLayout();
    server->ASaveEquimentLayout();
    if (server->tutorialCheck) typeEffect->NextText();
    goldManager->CalculateCatBonus();
}

// Also seats the new cat, besides clearing the old one. Example: cat 4 moves from slot 1 to slot
// 3, held by cat 7. Cat 7 is hidden and the items in equipment entry 4 are released; catLayout[3]
// becomes 4, entry 2 is copied to entry 4, and slot 1 and entry 2 become -1. The cat must not
// already be in the target slot, or the final clearing would empty it; the caller checks this.
void UIManager::RemovePreCat(int slot, int catNumber) {
    if (slot < 0 || slot >= kStageSlots) return;
    CatCaching& roster = *catCaching;
    // Looked up before catLayout[slot] is overwritten, since afterwards the search could find the
    // new slot instead of the old one.
    const int from = StageSlotOf(roster, catNumber);
    const int displaced = roster.catLayout[slot];
    if (displaced != -1 && displaced < static_cast<int>(roster.cat.size())) {
        // The cat standing there leaves the stage; its costume and accessory go back to the pool.
        if (engine::GameObject* waiting = roster.waitingRoom_Cat[displaced]) {
            figurelook::SetColor(*waiting, engine::Color::White());
            if (engine::GameObject* onStage = waiting->parent()->GetChild(1)) onStage->SetActive(false);
        }
        roster.cat[displaced]->SetActive(false);
        HideEquipment(*roster.catEquipmentParent[displaced]);
        // The displaced cat's items have to be released now, because the entries are overwritten
        // further down. The flag is true for an accessory and false for a costume.
        if (const int accessory = roster.accessoryLayout[slot + 1]; accessory != -1)
            setEquipment->ActiveWaitingRoomEquipment(roster.ReturnAccNum(accessory), true);
        if (const int costume = roster.costumeLayout[slot + 1]; costume != -1)
            setEquipment->ActiveWaitingRoomEquipment(roster.ReturnCostumeNum(costume), false);
    }

    roster.catLayout[slot] = catNumber;
    // A cat arriving from off the stage starts without equipment, so it does not inherit the
    // entries of the cat it replaced.
    if (from == -1) {
        roster.accessoryLayout[slot + 1] = -1;
        roster.costumeLayout[slot + 1] = -1;
        return;
    }
    // A cat moving along the stage takes what it wears with it.
    roster.accessoryLayout[slot + 1] = roster.accessoryLayout[from + 1];
    roster.costumeLayout[slot + 1] = roster.costumeLayout[from + 1];
    roster.catLayout[from] = -1;
    roster.accessoryLayout[from + 1] = -1;
    roster.costumeLayout[from + 1] = -1;
}

// Slot -1 plays the vocal sound and note 0. For slot 2 holding cat 5, source 2 plays clip 5
// together with note 3, as notes are shifted by one. Gold is added for a slot of any value.
void UIManager::PlayCatLayoutSound(int slot) {
    const auto playNotes = [this](int index) {
        if (index < static_cast<int>(gaugeManager->musicNotes.size()) && gaugeManager->musicNotes[index])
            gaugeManager->musicNotes[index]->Play();
    };
    if (slot == -1) {
        soundManger->PlayVocalCatSound();
        playNotes(0);
    } else if (slot >= 0 && slot < kStageSlots) {
        const int n = catCaching->catLayout[slot];
        // A cat listed in the layout but currently hidden counts as an empty slot, which plays the
        // coin sound instead.
        if (n == -1 || n >= static_cast<int>(catCaching->cat.size()) || !catCaching->cat[n]->activeSelf()) {
            soundManger->PlayCoinSound();
            coinMoveManager->SetCoin();
        } else {
            if (slot < static_cast<int>(soundManger->catSoundSources.size()) &&
                n < static_cast<int>(soundManger->catsound.size())) {
                soundManger->catSoundSources[slot]->clip = soundManger->catsound[n];
                soundManger->catSoundSources[slot]->Play();
            }
            playNotes(slot + 1);
        }
    }
    goldManager->AddGoldPerClick(false, false);
}
