#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class CatCaching;
class CutScene;
class FishManager;
class MenuButton;
class Mission;
class Server;
class SetEquipment;
class SoundManger;
class UIManager;
class UpgradeManager;

// The info popup of a map that is not open yet.
struct MapInfo {
    engine::GameObject* mapInfoPopupRectTr = nullptr;
    engine::Text* mapInfoTitle = nullptr;
    engine::Image* mapImage = nullptr;
    std::vector<engine::Text*> ContentTexts;
    std::vector<engine::Image*> buskingToolIcons;
    engine::Text* buttonText = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Text* mapNeedAmout = nullptr;
    engine::Image* mapNeedAmoutImage = nullptr;
};

// The world tour: the open maps, the map being played, the world-map screen and its popups.
class MapManager : public engine::Behaviour {
public:
    static constexpr int mMaxMapLevel = 10;

    // World tour maps
    static inline int mapLevel = 1;  // highest open map, shared by the whole program
    static inline int currentActivePopupMapNum = 0;  // map of the popup opened last
    int currentMap = 1;
    std::vector<engine::GameObject*> maps;  // one street scene per map, index = map number - 1
    engine::GameObject* PreMap = nullptr;
    engine::Text* CurrentMapName = nullptr;
    std::vector<engine::GameObject*> MapPopups;
    std::vector<engine::GameObject*> Locks;
    std::vector<engine::GameObject*> chatTails;
    std::vector<engine::Image*> MapLocations;
    std::vector<engine::SpriteId> MapLocationSprites;
    std::vector<engine::Text*> locationNames;
    MapInfo mapInfo;  // the info popup of a map not yet open
    engine::GameObject* mapSettingPopup = nullptr;  // the setting popup of an open map
    engine::Image* mapImage = nullptr;
    engine::Text* mapSettingMapName = nullptr;
    engine::Text* mapSettingMapContent = nullptr;
    engine::GameObject* replayIcon = nullptr;
    std::vector<engine::SpriteId> mapSprite;
    std::vector<engine::SpriteId> mapNeedSprite;  // 0 fish, 1 gold
    std::vector<engine::GameObject*> buskingToolNewIcons;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    FishManager* fishManager = nullptr;
    CatCaching* catCaching = nullptr;
    Mission* mission = nullptr;
    SoundManger* soundManger = nullptr;
    UIManager* uIManager = nullptr;
    SetEquipment* setEquipment = nullptr;
    CutScene* cutScene = nullptr;
    MenuButton* menuButton = nullptr;

    void StartMapManager();
    void ActiveMapSettingPopup(int mapNumber);
    void PurchaseMap();
    void SetMapPurchaseGold(std::string amout, bool isPurchase);
    void UpgradeNextMap();
    void MoveMap(int num);
    void MoveLevel(int whatLevel);
    void SetMaxCatNumber();
    void SetLevel(int missionLevel);
    void UpdateMapLocationImage(bool isUpgrade);
    void CloseMapUI();

protected:
    void Register(engine::Registry& registry) override;
};
