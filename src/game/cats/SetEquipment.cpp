#include "game/cats/SetEquipment.h"

#include "platform/engine/Registry.h"

void SetEquipment::OnEnable() {}
void SetEquipment::OnClickShadow(engine::GameObject* /*target*/) {}
void SetEquipment::ClickCancelButton() {}
void SetEquipment::ClickButtonConfirmation() {}
void SetEquipment::SetSortingLayerToBack() {}
void SetEquipment::ActiveWaitingRoomEquipment(int /*index*/, bool /*isAccessory*/) {}
bool SetEquipment::CheckLayout(int /*wearerSlot*/) { return false; }
void SetEquipment::SetSortingLayerToBackCat7() {}
void SetEquipment::FillArray() {}
void SetEquipment::MoveEquipmentSelection(engine::GameObject* /*target*/) {}
void SetEquipment::DelAcc(int /*wearerSlot*/) {}
void SetEquipment::MakePreAcc(int /*wearerSlot*/) {}
void SetEquipment::MakePreCostume(int /*wearerSlot*/) {}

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
    entry.Op("CheckLayout", [this](int wearerSlot) { return CheckLayout(wearerSlot); });
    entry.Op("SetSortingLayerToBackCat7", [this] { SetSortingLayerToBackCat7(); });
    entry.Op("FillArray", [this] { FillArray(); });
    entry.Op("DelAcc", [this](int wearerSlot) { DelAcc(wearerSlot); });
    entry.Op("MakePreAcc", [this](int wearerSlot) { MakePreAcc(wearerSlot); });
    entry.Op("MakePreCostume", [this](int wearerSlot) { MakePreCostume(wearerSlot); });
}
