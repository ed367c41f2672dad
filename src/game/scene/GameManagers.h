/*
 * Holds one pointer to each manager, so that the scene's builders can take the whole set as a
 * single argument. CreateManagers fills it while the main scene is built, and FindGameManagers
 * fills a fresh copy later from the objects' paths. The struct owns nothing: copying it copies
 * pointers to components that sit on scene objects.
 */
#pragma once
#include "platform/engine/Scene.h"

// Forward declarations are enough for a struct of pointers; a file that calls a manager includes
// that manager's header itself.
class Ads;
class BatterySaver;
class CatCaching;
class CatManager;
class Chat;
class ChatController;
class ChatStart;
class CoinMoveManager;
class Coupon;
class CutScene;
class FishManager;
class FixedResolution;
class GaugeManager;
class GoldManager;
class Gpgs;
class MapManager;
class MenuButton;
class Mission;
class PlayStatistics;
class Rating;
class SaveFileMenu;
class Server;
class SetEquipment;
class Share;
class Shop;
class SoundManger;
class Tutorial;
class TypeEffect;
class UIManager;
class UpgradeManager;

// The long-lived managers of the main scene, one of each.
struct GameManagers {
    // start-up and cloud data
    Server* server = nullptr;
    Gpgs* gpgs = nullptr;
    // busking economy
    GoldManager* goldManager = nullptr;
    UpgradeManager* upgradeManager = nullptr;
    FishManager* fishManager = nullptr;
    GaugeManager* gaugeManager = nullptr;
    CatManager* catManager = nullptr;
    MapManager* mapManager = nullptr;
    Ads* ads = nullptr;
    Coupon* coupon = nullptr;
    SoundManger* soundManger = nullptr;
    Rating* rating = nullptr;
    Share* share = nullptr;
    FixedResolution* fixedResolution = nullptr;
    CoinMoveManager* coinMoveManager = nullptr;
    // cats and shop
    CatCaching* catCaching = nullptr;
    UIManager* uIManager = nullptr;
    // On the DressUp object, not under Managers.
    SetEquipment* setEquipment = nullptr;
    Shop* shop = nullptr;
    MenuButton* menuButton = nullptr;
    ChatController* chatController = nullptr;
    // missions and onboarding
    Mission* mission = nullptr;
    Tutorial* tutorial = nullptr;
    // On the TutorialCanvas object, not under Managers.
    TypeEffect* typeEffect = nullptr;
    CutScene* cutScene = nullptr;
    PlayStatistics* playStatistics = nullptr;
    SaveFileMenu* saveFileMenu = nullptr;
    BatterySaver* batterySaver = nullptr;
    // chat
    Chat* chat = nullptr;
    // On Canvas/Main/Chatting, not under Managers.
    ChatStart* chatStart = nullptr;
};

// The managers of a built main scene, found by their objects (Managers/<name>).
GameManagers FindGameManagers(const engine::Scene& scene);
