/*
 * Runs the screen that puts an accessory or costume on a cat, or takes one off. Opening it copies
 * the worn layout as a snapshot and taps a wearer; each tap on an occupied slot moves the marker
 * and, when dressing, draws the chosen item on that cat without touching the layout. Confirming
 * writes the layout in CatCaching, recomputes the bonus and saves through the server, while
 * cancelling or closing redraws from the snapshot. Wearer slots run from 0, the lead cat, to 6,
 * and uIManager->isAcc decides which of the two layouts is in play.
 */
#include "game/cats/SetEquipment.h"

#include <algorithm>
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/FigureLook.h"
#include "game/cats/UIManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SoundManger.h"
#include "game/startup/Server.h"
#include "platform/engine/Registry.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// The cat of wearer slot w: the lead cat for 0, else the cat in stage slot w - 1 (-1 when empty).
int WearerCat(const CatCaching& roster, int w) {
    if (w == 0) return 0;
    if (w < 1 || w > static_cast<int>(roster.catLayout.size())) return -1;
    return roster.catLayout[w - 1];
}

// Gives null for a cat number out of range, so the -1 that WearerCat returns for an empty slot can
// be passed straight in; callers test the result.
engine::GameObject* EquipmentPart(const CatCaching& roster, int catNumber, const std::string& part) {
    if (catNumber < 0 || catNumber >= static_cast<int>(roster.catEquipmentParent.size())) return nullptr;
    return roster.catEquipmentParent[catNumber]->Find(part);
}

// Shows `sprites`[n] on a part (nothing for -1) and switches the part on.
void ShowOnPart(engine::GameObject* part, const std::vector<engine::SpriteId>& sprites, int n) {
    if (!part) return;
    auto* sprite = part->GetComponent<engine::SpriteRenderer>();
    // A number past the end of the list clears the picture just as -1 does, so the previous item's
    // sprite never lingers.
    if (sprite) sprite->sprite = n >= 0 && n < static_cast<int>(sprites.size()) ? sprites[n] : engine::SpriteId{};
    part->SetActive(true);
}

// An accessory hangs on one of two parts, and the other one must be hidden when it changes sides.
std::string OppositeAccPart(const std::string& part) { return part == "Accback" ? "AccFront" : "Accback"; }

constexpr int kAllWornNotice = 3;  // "전부 착용 중 입니다."

int WornCopies(const std::vector<int>& layout, int item) {
    return static_cast<int>(std::count(layout.begin(), layout.end(), item));
}

}  // namespace

void SetEquipment::OnEnable() {
    SetSortingLayerToBackCat7();
    // The snapshot has to be taken before the tap below, because that tap may restore another
    // wearer from it.
    FillArray();
    setEquipmentText->text = unclothingCheck ? "착용 해제 할 고양이를 골라주라냥" : "착용할 고양이를 골라주라냥";
    // The remembered stage slot may have lost its cat since the last visit: preNum 4 with
    // catLayout[3] at -1 falls back to firstTemp. Slot 0 needs no test, as the lead cat always
    // fills it.
    if (preNum != 0 && WearerCat(*catCaching, preNum) == -1) {
        preNum = 1;
        OnClickShadow(firstTemp);
    } else {
        OnClickShadow(first);
    }
}

void SetEquipment::OnClickShadow(engine::GameObject* target) {
    if (!target) return;
    const int w = figurelook::LabelNumber(target->name());
    currentShadowNum = w;
    if (!CheckLayout(w)) return;
    soundManger->PlayMenuButtonSound();
    MoveEquipmentSelection(target);
    // Taking off has no preview, so first and preNum keep the wearer last dressed.
    if (unclothingCheck) return;

    // Clears what would clash on the tapped cat, then undoes the preview on the previous wearer,
    // and only then draws the new item.
    DelAcc(w);
    if (uIManager->isAcc)
        MakePreAcc(w);
    else
        MakePreCostume(w);
    const int wearer = WearerCat(*catCaching, w);
    if (uIManager->isAcc) {
        const int item = catCaching->temporaryAccessoryNumber;
        ShowOnPart(EquipmentPart(*catCaching, wearer, catCaching->ReturnAccLocation(item)), catCaching->accessorys,
                   item);
    } else {
        ShowOnPart(EquipmentPart(*catCaching, wearer, "Costume"), catCaching->costumes,
                   catCaching->temporaryCostumeNumber);
    }
    // Updated last, because MakePreAcc and MakePreCostume compare the tapped slot with the old
    // preNum to find whose preview to undo.
    first = target;
    preNum = w;
}

// Puts back on wearer slot w what it wore when the screen opened.
void SetEquipment::RestoreFromSnapshot(int w) {
    const auto& snapshot = uIManager->isAcc ? temporaryAccessorysLayer : temporaryCostumeLayer;
    if (w < 0 || w >= static_cast<int>(snapshot.size())) return;
    const int wearer = WearerCat(*catCaching, w);
    if (uIManager->isAcc) {
        const int s = temporaryAccessorysLayer[w];
        const std::string part = catCaching->ReturnAccLocation(s);
        // The preview may have used the other side: if the worn accessory is on AccFront and the
        // preview was on Accback, Accback is hidden before AccFront is redrawn.
        if (engine::GameObject* opposite = EquipmentPart(*catCaching, wearer, OppositeAccPart(part)))
            opposite->SetActive(false);
        ShowOnPart(EquipmentPart(*catCaching, wearer, part), catCaching->accessorys, s);
    } else {
        ShowOnPart(EquipmentPart(*catCaching, wearer, "Costume"), catCaching->costumes, temporaryCostumeLayer[w]);
    }
}

void SetEquipment::ClickCancelButton() {
    if (unclothingCheck) return;
    RestoreFromSnapshot(currentShadowNum);
    unclothingCheck = false;
}

void SetEquipment::ClickButtonConfirmation() {
    // The marker carries the name of the last occupied slot tapped, which makes it the slot to
    // dress.
    const int a = figurelook::LabelNumber(equipmentSelection->name());
    const bool isAcc = uIManager->isAcc;
    // A reference to the live layout, so the writes below change the roster itself.
    std::vector<int>& layout = isAcc ? catCaching->accessoryLayout : catCaching->costumeLayout;
    // Turns an item number into the index of its waiting-room cell, which is what
    // ActiveWaitingRoomEquipment expects.
    const auto holdingIndex = [this, isAcc](int item) {
        return isAcc ? catCaching->ReturnAccNum(item) : catCaching->ReturnCostumeNum(item);
    };
    const auto recomputeBonus = [this, isAcc] {
        if (isAcc)
            goldManager->CalculateAccBonus();
        else
            goldManager->CalculateCostumeBonus();
    };
    soundManger->PlayMenuButtonSound();
    if (unclothingCheck) {
        const int w = currentShadowNum;
        // Slots outside 0 to 6 give -1, the same as wearing nothing, and both skip the removal.
        const int s = w >= 0 && w < 7 ? (isAcc ? temporaryAccessorysLayer[w] : temporaryCostumeLayer[w]) : -1;
        if (s != -1) {
            ActiveWaitingRoomEquipment(holdingIndex(s), isAcc);
            layout[w] = -1;
            recomputeBonus();
            const std::string part = isAcc ? catCaching->ReturnAccLocation(s) : "Costume";
            if (engine::GameObject* worn = EquipmentPart(*catCaching, WearerCat(*catCaching, w), part))
                worn->SetActive(false);
        }
    } else if (a >= 0 && a < 7) {
        const int item = isAcc ? catCaching->temporaryAccessoryNumber : catCaching->temporaryCostumeNumber;
        // With two copies owned and worn in slots 1 and 4, dressing slot 3 is refused since 2 >=
        // 2. Confirming an item on the slot that already wears it passes.
        if (layout[a] != item && WornCopies(layout, item) >= OwnedCopies(item, isAcc)) {
            // Every owned copy is worn already: the preview goes and nothing is saved.
            RestoreFromSnapshot(a);
            uIManager->ActivePuchaseFailedPopup(kAllWornNotice, "");
            return;
        }
        // The old item goes back to the waiting room first, while the slot still holds its number.
        if (layout[a] != -1) ActiveWaitingRoomEquipment(holdingIndex(layout[a]), isAcc);
        layout[a] = item;
        if (isAcc)
            catCaching->RefreshAccessory();
        else
            catCaching->RefreshCostume();
        recomputeBonus();
    }
    // Take-off mode lasts for one confirmation; the next tap previews again.
    unclothingCheck = false;
    // The screen stays open: later previews are undone to what is worn now, not at opening.
    FillArray();
    server->ASaveEquimentLayout();
    // Slot 0 is the lead cat, whose equipment gets a second save of its own.
    if (a == 0) server->ASaveEquimentInformation(isAcc);
}

// Closing undoes the preview: the last wearer tapped shows again what it wears.
void SetEquipment::SetSortingLayerToBack() {
    // Closing an already hidden screen restores nothing.
    if (gameObject().activeSelf() && !unclothingCheck) RestoreFromSnapshot(preNum);
    for (size_t i = 1; i < canvases.size(); ++i) canvases[i]->sortingLayerName = "Default";
    if (!canvases.empty()) canvases[0]->sortingLayerName = "BackCat7";
    gameObject().SetActive(false);
}

// Returns one copy to the waiting-room cell. Going from "2" to "3" changes only the label; going
// from "0" to "1" also brings back the available background, hides the cell's first child and
// shows the count.
void SetEquipment::ActiveWaitingRoomEquipment(int index, bool isAccessory) {
    const auto& labels = isAccessory ? catCaching->accessoryCount : catCaching->costumeCount;
    const auto& cells = isAccessory ? catCaching->waitingRoom_accessorys : catCaching->waitingRoom_costumes;
    if (index < 0 || index >= static_cast<int>(labels.size()) || index >= static_cast<int>(cells.size())) return;
    engine::Text& label = *labels[index];
    const int before = figurelook::LabelNumber(label.text);
    label.text = std::to_string(before + 1);
    if (before != 0) return;
    engine::GameObject& cell = cells[index]->gameObject();
    if (engine::GameObject* slot = cell.parent())
        if (auto* background = slot->GetComponent<engine::Image>()) background->sprite = catCaching->ableBG;
    if (engine::GameObject* allWorn = cell.GetChild(0)) allWorn->SetActive(false);
    label.gameObject().SetActive(true);
}

// Keys are a letter and the number, such as "a3" or "c3". An item not in the map counts as 0
// owned, so confirming it on a new slot is refused.
int SetEquipment::OwnedCopies(int item, bool isAcc) const {
    const auto& owned = isAcc ? catCaching->accessoryMap : catCaching->costumeMap;
    const auto found = owned.find((isAcc ? "a" : "c") + std::to_string(item));
    return found == owned.end() ? 0 : found->second.count;
}

bool SetEquipment::CheckLayout(int wearerSlot) {
    if (wearerSlot == 0) return true;
    return wearerSlot >= 1 && WearerCat(*catCaching, wearerSlot) != -1;
}

void SetEquipment::SetSortingLayerToBackCat7() {
    for (engine::Canvas* canvas : canvases) canvas->sortingLayerName = "BackCat7";
}

// Copies only the kind being edited, by value, so later layout writes leave the snapshot alone
// until it is refilled.
void SetEquipment::FillArray() {
    if (uIManager->isAcc)
        temporaryAccessorysLayer = catCaching->accessoryLayout;
    else
        temporaryCostumeLayer = catCaching->costumeLayout;
}

void SetEquipment::MoveEquipmentSelection(engine::GameObject* target) {
    engine::Vector3 at = target->WorldPosition();
    // The lead cat's marker is lifted further: a target at y 300 puts it at 470 for slot 0 and at
    // 410 for the others.
    at.y += target->name() == "0" ? 170.0f : 110.0f;
    equipmentSelection->SetWorldPosition(at);
    equipmentSelection->SetName(target->name());
}

// For an accessory only the opposite part is hidden, as the preview overwrites the item's own
// part; a costume has just one part.
void SetEquipment::DelAcc(int wearerSlot) {
    const int wearer = WearerCat(*catCaching, wearerSlot);
    const std::string part =
        uIManager->isAcc ? OppositeAccPart(catCaching->ReturnAccLocation(catCaching->temporaryAccessoryNumber))
                         : "Costume";
    if (engine::GameObject* hidden = EquipmentPart(*catCaching, wearer, part)) hidden->SetActive(false);
}

// Tapping the same wearer again needs no undo, because the new picture replaces the old one.
void SetEquipment::MakePreAcc(int wearerSlot) {
    if (wearerSlot != preNum) RestoreFromSnapshot(preNum);
}

void SetEquipment::MakePreCostume(int wearerSlot) {
    if (wearerSlot != preNum) RestoreFromSnapshot(preNum);
}

void SetEquipment::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("SetEquipment", *this);
    entry.Field("preNum", preNum);
    entry.Field("currentShadowNum", currentShadowNum);
    entry.Field("temporaryAccessorysLayer", temporaryAccessorysLayer);
    entry.Field("temporaryCostumeLayer", temporaryCostumeLayer);
    entry.Field("unclothingCheck", unclothingCheck);
    entry.Object("canvases", canvases);
    entry.Object("equipmentSelection", equipmentSelection);
    entry.Object("CatEquipmentShadows", CatEquipmentShadows);
    entry.Object("first", first);
    entry.Object("firstTemp", firstTemp);
    entry.Object("setEquipmentText", setEquipmentText);
    entry.Op("ClickCancelButton", [this] { ClickCancelButton(); });
    entry.Op("ClickButtonConfirmation", [this] { ClickButtonConfirmation(); });
    entry.Op("SetSortingLayerToBack", [this] { SetSortingLayerToBack(); });
    entry.Op("ActiveWaitingRoomEquipment",
             [this](int index, bool isAccessory) { ActiveWaitingRoomEquipment(index, isAccessory); });
    // Unlike the other operations here, this one hands a result back to the caller.
    entry.Op("CheckLayout", [this](int wearerSlot) { return CheckLayout(wearerSlot); });
    entry.Op("SetSortingLayerToBackCat7", [this] { SetSortingLayerToBackCat7(); });
    entry.Op("FillArray", [this] { FillArray(); });
    entry.Op("DelAcc", [this](int wearerSlot) { DelAcc(wearerSlot); });
    entry.Op("MakePreAcc", [this](int wearerSlot) { MakePreAcc(wearerSlot); });
    entry.Op("MakePreCostume", [this](int wearerSlot) { MakePreCostume(wearerSlot); });
}
