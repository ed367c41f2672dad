#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "game/Records.h"
#include "game/startup/CSVReader.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/Text.h"

class GaugeManager;
class GoldManager;
class MapManager;
class Server;
class UIManager;

// The player's collection: owned cats and their levels, the stage layout, owned costumes and
// accessories and who wears them; keeps spectators coming into the street.
class CatCaching : public engine::Behaviour {
public:
    // Cat roster
    std::map<std::string, UpgradeCat> catMap;
    std::vector<int> holdingCat;
    std::vector<int> catLayout = std::vector<int>(6, -1);  // stage slot -> cat number, -1 empty
    std::vector<int> holdingAccessory;
    std::map<std::string, Upgrade> accessoryMap;
    std::vector<int> holdingCostume;
    std::map<std::string, Upgrade> costumeMap;
    std::vector<int> accessoryLayout = std::vector<int>(7, -1);  // wearer slot -> accessory, -1 none
    std::vector<int> costumeLayout = std::vector<int>(7, -1);  // wearer slot -> costume, -1 none
    int temporaryCatNumber = 0;
    int temporaryAccessoryNumber = 0;
    int temporaryCostumeNumber = 0;
    std::array<float, 2> temporaryXY{};
    std::vector<CSVReader::Row> AccData;
    std::vector<CSVReader::Row> CostumeData;
    std::vector<engine::GameObject*> cat;  // stage figure per cat number
    engine::GameObject* catRoster = nullptr;  // the parent of every stage figure
    std::vector<engine::GameObject*> waitingRoom_Cat;  // waiting-room figure per cat number
    std::vector<engine::GameObject*> catEquipmentParent;  // per cat number: children Costume, AccFront, Accback
    std::vector<engine::GameObject*> catPoistions;  // the six stage slot positions
    std::vector<engine::GameObject*> catShadows;  // stage slot tap targets, named by slot number
    std::vector<engine::Image*> waitingRoom_costumes;
    std::vector<engine::Image*> waitingRoom_accessorys;
    std::vector<engine::Text*> costumeCount;
    std::vector<engine::Text*> accessoryCount;
    engine::SpriteId disableBG;
    engine::SpriteId ableBG;
    std::vector<engine::SpriteId> costumes;
    std::vector<engine::SpriteId> accessorys;
    engine::Image* boxEquipment = nullptr;
    engine::Text* boxEquipmentTitle = nullptr;
    engine::Text* boxEquipmentContent = nullptr;

    // Spectators
    int maxCatNumber = 0;
    int currentSpectatorCount = 0;
    int SpectatorTouchCounter = 0;
    int crowdCatSpeed = 70;
    std::vector<engine::GameObject*> crowdCats;
    std::vector<engine::GameObject*> SpecialCats;  // 0 silver, 1 gold
    engine::Camera* cam = nullptr;

    // The managers this one calls, wired by the scene.
    Server* server = nullptr;
    GoldManager* goldManager = nullptr;
    GaugeManager* gaugeManager = nullptr;
    UIManager* uIManager = nullptr;
    MapManager* mapManager = nullptr;

    // Cat roster
    void StartCatCaching();
    void SetPosition(int slot, int catNumber);
    void SettingAccessory();
    void SetAccessory(int accessoryNumber, int catNumber);
    void SetCostum(int costumeNumber, int catNumber);
    std::string ReturnAccLocation(int accessoryNumber);
    void RefreshCatCaching(int catNumber);
    void RefreshCostume();
    void RefreshAccessory();
    int ReturnAccNum(int accessoryNumber);
    int ReturnCostumeNum(int costumeNumber);
    int ReturnAccLayoutNum(int accessoryNumber);
    int ReturnCostumeLayoutNum(int costumeNumber);
    void ChangeAccessorySprite(int accessoryNumber);
    void ChangeCostumeSprite(int costumeNumber);

    // Spectators
    void AddSpectator();
    void AddSpecialSpectator(bool isGold);
    engine::Routine AddSpectatorCo();
    void CheckTouchCount();

protected:
    void Awake() override;
    void Register(engine::Registry& registry) override;

private:
    // Hides the pictures of wearer slots that were worn and are empty now.
    void HideTakenOff(const std::vector<int>& wornAccessories, const std::vector<int>& wornCostumes);
};
