#include "game/cats/CatCaching.h"

#include "platform/engine/Registry.h"

void CatCaching::Awake() {}
void CatCaching::StartCatCaching() {}
void CatCaching::SetPosition(int /*slot*/, int /*catNumber*/) {}
void CatCaching::SettingAccessory() {}
void CatCaching::SetAccessory(int /*accessoryNumber*/, int /*catNumber*/) {}
void CatCaching::SetCostum(int /*costumeNumber*/, int /*catNumber*/) {}
std::string CatCaching::ReturnAccLocation(int /*accessoryNumber*/) { return {}; }
void CatCaching::RefreshCatCaching(int /*catNumber*/) {}
void CatCaching::RefreshCostume() {}
void CatCaching::RefreshAccessory() {}
int CatCaching::ReturnAccNum(int /*accessoryNumber*/) { return 0; }
int CatCaching::ReturnCostumeNum(int /*costumeNumber*/) { return 0; }
int CatCaching::ReturnAccLayoutNum(int /*accessoryNumber*/) { return 0; }
int CatCaching::ReturnCostumeLayoutNum(int /*costumeNumber*/) { return 0; }
void CatCaching::ChangeAccessorySprite(int /*accessoryNumber*/) {}
void CatCaching::ChangeCostumeSprite(int /*costumeNumber*/) {}
void CatCaching::AddSpectator() {}
void CatCaching::AddSpecialSpectator(bool /*isGold*/) {}
engine::Routine CatCaching::AddSpectatorCo() { co_return; }
void CatCaching::CheckTouchCount() {}

void CatCaching::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CatCaching", *this);
    entry.Field("catMap", catMap);
    entry.Field("holdingCat", holdingCat);
    entry.Field("catLayout", catLayout);
    entry.Field("holdingAccessory", holdingAccessory);
    entry.Field("accessoryMap", accessoryMap);
    entry.Field("holdingCostume", holdingCostume);
    entry.Field("costumeMap", costumeMap);
    entry.Field("accessoryLayout", accessoryLayout);
    entry.Field("costumeLayout", costumeLayout);
    entry.Field("temporaryCatNumber", temporaryCatNumber);
    entry.Field("temporaryAccessoryNumber", temporaryAccessoryNumber);
    entry.Field("temporaryCostumeNumber", temporaryCostumeNumber);
    entry.Field("temporaryXY", temporaryXY);
    entry.Computed("AccData", [this] { return AccData.size(); });
    entry.Computed("CostumeData", [this] { return CostumeData.size(); });
    entry.Field("maxCatNumber", maxCatNumber);
    entry.Field("currentSpectatorCount", currentSpectatorCount);
    entry.Field("SpectatorTouchCounter", SpectatorTouchCounter);
    entry.Field("crowdCatSpeed", crowdCatSpeed);
    entry.Object("cat", cat);
    entry.Object("waitingRoom_Cat", waitingRoom_Cat);
    entry.Object("catEquipmentParent", catEquipmentParent);
    entry.Object("catPoistions", catPoistions);
    entry.Object("catShadows", catShadows);
    entry.Object("waitingRoom_costumes", waitingRoom_costumes);
    entry.Object("waitingRoom_accessorys", waitingRoom_accessorys);
    entry.Object("costumeCount", costumeCount);
    entry.Object("accessoryCount", accessoryCount);
    entry.Object("boxEquipment", boxEquipment);
    entry.Object("boxEquipmentTitle", boxEquipmentTitle);
    entry.Object("boxEquipmentContent", boxEquipmentContent);
    entry.Object("crowdCats", crowdCats);
    entry.Object("SpecialCats", SpecialCats);
    entry.Object("cam", cam);
    entry.Op("StartCatCaching", [this] { StartCatCaching(); });
    entry.Op("SetPosition", [this](int slot, int catNumber) { SetPosition(slot, catNumber); });
    entry.Op("SettingAccessory", [this] { SettingAccessory(); });
    entry.Op("SetAccessory", [this](int accessoryNumber, int catNumber) { SetAccessory(accessoryNumber, catNumber); });
    entry.Op("SetCostum", [this](int costumeNumber, int catNumber) { SetCostum(costumeNumber, catNumber); });
    entry.Op("ReturnAccLocation", [this](int accessoryNumber) { return ReturnAccLocation(accessoryNumber); });
    entry.Op("RefreshCatCaching", [this](int catNumber) { RefreshCatCaching(catNumber); });
    entry.Op("RefreshCostume", [this] { RefreshCostume(); });
    entry.Op("RefreshAccessory", [this] { RefreshAccessory(); });
    entry.Op("ReturnAccNum", [this](int accessoryNumber) { return ReturnAccNum(accessoryNumber); });
    entry.Op("ReturnCostumeNum", [this](int costumeNumber) { return ReturnCostumeNum(costumeNumber); });
    entry.Op("ReturnAccLayoutNum", [this](int accessoryNumber) { return ReturnAccLayoutNum(accessoryNumber); });
    entry.Op("ReturnCostumeLayoutNum", [this](int costumeNumber) { return ReturnCostumeLayoutNum(costumeNumber); });
    entry.Op("ChangeAccessorySprite", [this](int accessoryNumber) { ChangeAccessorySprite(accessoryNumber); });
    entry.Op("ChangeCostumeSprite", [this](int costumeNumber) { ChangeCostumeSprite(costumeNumber); });
    entry.Op("AddSpectator", [this] { AddSpectator(); });
    entry.Op("AddSpecialSpectator", [this](bool isGold) { AddSpecialSpectator(isGold); });
    entry.Op("AddSpectatorCo", [this] { StartRoutine("AddSpectatorCo", AddSpectatorCo()); });
    entry.Op("CheckTouchCount", [this] { CheckTouchCount(); });
}
