#include "game/economy/MapManager.h"

#include "platform/engine/Registry.h"

void MapManager::StartMapManager() {}
void MapManager::ActiveMapSettingPopup(int /*mapNumber*/) {}
void MapManager::PurchaseMap() {}
void MapManager::SetMapPurchaseGold(std::string /*amout*/, bool /*isPurchase*/) {}
void MapManager::UpgradeNextMap() {}
void MapManager::MoveMap(int /*num*/) {}
void MapManager::MoveLevel(int /*whatLevel*/) {}
void MapManager::SetMaxCatNumber() {}
void MapManager::SetLevel(int /*missionLevel*/) {}
void MapManager::UpdateMapLocationImage(bool /*isUpgrade*/) {}
void MapManager::CloseMapUI() {}

void MapManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("MapManager", *this);
    entry.Field("mapLevel", mapLevel);
    entry.Field("currentActivePopupMapNum", currentActivePopupMapNum);
    entry.Field("currentMap", currentMap);
    entry.Object("maps", maps);
    entry.Object("PreMap", PreMap);
    entry.Object("CurrentMapName", CurrentMapName);
    entry.Object("MapPopups", MapPopups);
    entry.Object("Locks", Locks);
    entry.Object("chatTails", chatTails);
    entry.Object("MapLocations", MapLocations);
    entry.Object("locationNames", locationNames);
    entry.Object("mapInfo.mapInfoPopupRectTr", mapInfo.mapInfoPopupRectTr);
    entry.Object("mapInfo.mapInfoTitle", mapInfo.mapInfoTitle);
    entry.Object("mapInfo.mapImage", mapInfo.mapImage);
    entry.Object("mapInfo.ContentTexts", mapInfo.ContentTexts);
    entry.Object("mapInfo.buskingToolIcons", mapInfo.buskingToolIcons);
    entry.Object("mapInfo.buttonText", mapInfo.buttonText);
    entry.Object("mapInfo.buttonImage", mapInfo.buttonImage);
    entry.Object("mapInfo.mapNeedAmout", mapInfo.mapNeedAmout);
    entry.Object("mapInfo.mapNeedAmoutImage", mapInfo.mapNeedAmoutImage);
    entry.Object("mapSettingPopup", mapSettingPopup);
    entry.Object("mapImage", mapImage);
    entry.Object("mapSettingMapName", mapSettingMapName);
    entry.Object("mapSettingMapContent", mapSettingMapContent);
    entry.Object("replayIcon", replayIcon);
    entry.Object("buskingToolNewIcons", buskingToolNewIcons);
    entry.Op("StartMapManager", [this] { StartMapManager(); });
    entry.Op("ActiveMapSettingPopup", [this](int mapNumber) { ActiveMapSettingPopup(mapNumber); });
    entry.Op("PurchaseMap", [this] { PurchaseMap(); });
    entry.Op("SetMapPurchaseGold",
             [this](std::string amout, bool isPurchase) { SetMapPurchaseGold(amout, isPurchase); });
    entry.Op("UpgradeNextMap", [this] { UpgradeNextMap(); });
    entry.Op("MoveMap", [this](int num) { MoveMap(num); });
    entry.Op("MoveLevel", [this](int whatLevel) { MoveLevel(whatLevel); });
    entry.Op("SetMaxCatNumber", [this] { SetMaxCatNumber(); });
    entry.Op("SetLevel", [this](int missionLevel) { SetLevel(missionLevel); });
    entry.Op("UpdateMapLocationImage", [this](bool isUpgrade) { UpdateMapLocationImage(isUpgrade); });
    entry.Op("CloseMapUI", [this] { CloseMapUI(); });
}
