/*
 * Assembles the main scene in stages. CreateRoots makes the containers, CreateManagers adds the
 * thirty managers, WireManagers and WireServices fill in their pointers, and the view builders
 * then hang contents on the roots. Two structs carry everything between the stages: MainSceneRoots
 * refers to the containers and GameManagers points to the components. The containers must exist
 * before the managers, and the managers before any wiring or view. FindGameManagers goes the other
 * way and recovers the managers from a built scene by object path, so the names used for creating
 * and for finding have to agree.
 */
#include "game/scene/MainScene.h"

#include "game/cats/CatCaching.h"
#include "game/cats/ChatController.h"
#include "game/cats/MenuButton.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/chat/Chat.h"
#include "game/chat/ChatStart.h"
#include "game/economy/Ads.h"
#include "game/economy/CatManager.h"
#include "game/economy/CoinMoveManager.h"
#include "game/economy/Coupon.h"
#include "game/progress/PlayStatistics.h"
#include "game/startup/SaveFileMenu.h"
#include "game/economy/BatterySaver.h"
#include "game/economy/FishManager.h"
#include "game/economy/FixedResolution.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/economy/Rating.h"
#include "game/economy/Share.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/SceneKit.h"
#include "game/scene/StageLayout.h"
#include "game/scene/Views.h"
#include "game/startup/Gpgs.h"
#include "game/startup/Server.h"
#include "platform/backend/OfflineBackendClient.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"

namespace {

// Managers that live on an object of their own under Managers/, named after the class.
template <class T>
T* AddManager(engine::GameObject& managers, std::string name) {
    // The name becomes part of the path that ManagerOn searches, so it has to match the string
    // given in FindGameManagers.
    return &managers.CreateChild(std::move(name)).AddComponent<T>();
}

// Finds an object by its path, then the T on it. A path that leads to no object gives null instead
// of a dereference, so a scene without the main scene's objects can be searched too.
template <class T>
T* ComponentOn(const engine::Scene& scene, const std::string& path) {
    engine::GameObject* obj = scene.Find(path);
    return obj ? obj->GetComponent<T>() : nullptr;
}

// Adds the parent that AddManager's objects hang under: "Shop" is looked up as "Managers/Shop".
// Components that live elsewhere need ComponentOn with their full path.
template <class T>
T* ManagerOn(const engine::Scene& scene, const std::string& name) {
    return ComponentOn<T>(scene, "Managers/" + name);
}

// Makes the containers and settles their stacking. Siblings are layered in the order of their
// creation, so under Canvas the order from back to front is Main, Menu, Popups, Overlay, Title.
// Moving a creation line here changes what covers what.
MainSceneRoots CreateRoots(engine::Scene& scene) {
    using scenekit::Popup;
    using scenekit::Rect;
    using scenekit::Stretch;
    engine::GameObject& managers = scene.CreateObject("Managers");
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.transform.localPosition = {0, 0, -10};
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    engine::GameObject& street = scene.CreateObject("Street");
    engine::GameObject& band = street.CreateChild("Band");
    // BuildDressUp places its tap targets with the same call, which keeps them lined up with what
    // stands under Band.
    stagelayout::PlaceAsBand(band);

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    // Scene figures such as the dress-up ring and the flying coins are put on this same layer; the
    // ring uses its sortingOrder to come in front of the canvas. A different name here would break
    // that arrangement.
    canvas.AddComponent<engine::Canvas>().sortingLayerName = "UI";
    canvas.AddComponent<engine::GraphicRaycaster>();
    engine::GameObject& main = Stretch(canvas, "Main");
    // Covers x 360 to 520 (440 ± 80). The gauge, centred at 20 and 620 wide, ends at 330, so the
    // two stay 30 apart.
    engine::GameObject& popupButtons = Rect(main, "PopupButtons", {440, 300}, {160, 900});
    // Short and low, just over the one-line preview and the menu: the stage and the spectators
    // walking in front of it stay in sight above it.
    engine::GameObject& chatting = Rect(main, "Chatting", {0, -694}, {1000, 186});
    chatting.SetActive(false);
    engine::GameObject& menu = Stretch(canvas, "Menu");
    engine::GameObject& menuPanels = Stretch(menu, "Panels");
    // Covers y -960 to -800 (-880 ± 80). The chat strip above it ends at -787 (-694 - 93) and the
    // sliding panels at -720, so a taller bar would run into the chat strip first.
    engine::GameObject& menuBar = Rect(menu, "Bar", {0, -880}, {1080, 160});
    engine::GameObject& popups = Stretch(canvas, "Popups");
    engine::GameObject& overlay = Stretch(canvas, "Overlay");
    engine::GameObject& title = Stretch(canvas, "Title");

    // The dimmed background sits behind every window, so it is the first of them.
    engine::GameObject& popUpBG = Stretch(popups, "PopupBG");
    popUpBG.AddComponent<engine::Image>().color = {0, 0, 0, 0.533f};
    // The windows share this one dim, so code that closes a window has to switch it off as well,
    // as the close buttons of the cat and equipment popups do.
    popUpBG.SetActive(false);
    // Second child of Popups, so it lies in front of the dim and behind the windows that are added
    // later.
    engine::GameObject& settingPopup = Popup(popups, "SettingPopup", {900, 1300});

    // The panels cover the screen above the menu bar; those on the backdrop they share leave the
    // balances in sight.
    engine::GameObject& mainMenuBG = Rect(menuPanels, "MainMenuBG", kMenuPanelCentre, kMenuPanelSize);
    mainMenuBG.AddComponent<engine::Image>().sprite = scenekit::Sprite("ui", 2);
    // Made before the panels, so that it lies behind those that share it.
    mainMenuBG.SetActive(false);
    // Makes a hidden panel that covers y -720 to 880 (80 ± 800). The return type is spelled out
    // because plain deduction would drop the reference and return a GameObject by value.
    const auto sliding = [&](const char* name) -> engine::GameObject& {
        return scenekit::Hidden(Rect(menuPanels, name, {0, 80}, {1080, 1600}));
    };
    // Uses the same centre and size constants as MainMenuBG, so a panel made here fits the
    // backdrop exactly and follows it when the constants change.
    const auto onBackdrop = [&](const char* name) -> engine::GameObject& {
        return scenekit::Hidden(Rect(menuPanels, name, kMenuPanelCentre, kMenuPanelSize));
    };

    // A scene object of its own, not a child of Canvas. Both canvases are on the "UI" layer, so
    // sortingOrder decides which one is in front.
    engine::GameObject& tutorialCanvas = scene.CreateObject("TutorialCanvas");
    auto& tutorialLayer = tutorialCanvas.AddComponent<engine::Canvas>();
    tutorialLayer.sortingLayerName = "UI";
    tutorialLayer.sortingOrder = 10;  // the tutorial covers the game's own UI
    tutorialCanvas.AddComponent<engine::GraphicRaycaster>();
    tutorialCanvas.SetActive(false);
    engine::GameObject& dressUp = scene.CreateObject("DressUp");
    // DressUp, TutorialCanvas and Chatting are all inactive by now, before CreateManagers adds to
    // them the components that react to being shown.
    dressUp.SetActive(false);

    // Four panels are created inside this initializer. Designated initializers are evaluated in
    // the order written, so the children of Panels after MainMenuBG are the waiting room, the
    // busking tools, the manager panel and the shop. The struct keeps references to the scene's
    // objects, so it is of use only as long as those objects exist.
    return {.scene = scene,
            .managers = managers,
            .street = street,
            .band = band,
            .camera = camera,
            .canvas = canvas,
            .main = main,
            .popupButtons = popupButtons,
            .menuPanels = menuPanels,
            .menuBar = menuBar,
            .popups = popups,
            .overlay = overlay,
            .title = title,
            .popUpBG = popUpBG,
            .settingPopup = settingPopup,
            .mainMenuBG = mainMenuBG,
            .waitingRoomPanel = sliding("[Popup]WaitingRoom"),
            .buskingToolPanel = onBackdrop("BuskingTools"),
            .managerPanel = onBackdrop("ManagerPanel"),
            .shopPanel = sliding("[Popup] Shop"),
            .tutorialCanvas = tutorialCanvas,
            .dressUp = dressUp,
            .chatting = chatting};
}

// Adds one component for each field of GameManagers: 27 on objects of their own and three on
// containers from CreateRoots, which therefore has to run first. No manager knows another yet. A
// new manager needs a field in the struct, a line here and a matching line in FindGameManagers;
// without the line here its pointer stays null, and WireManagers dereferences without a check.
GameManagers CreateManagers(const MainSceneRoots& roots) {
    engine::GameObject& managers = roots.managers;
    GameManagers m;
    m.server = AddManager<Server>(managers, "Server");
    m.gpgs = AddManager<Gpgs>(managers, "Gpgs");
    m.goldManager = AddManager<GoldManager>(managers, "GoldManager");
    m.upgradeManager = AddManager<UpgradeManager>(managers, "UpgradeManager");
    m.fishManager = AddManager<FishManager>(managers, "FishManager");
    m.gaugeManager = AddManager<GaugeManager>(managers, "GaugeManager");
    m.catManager = AddManager<CatManager>(managers, "CatManager");
    m.mapManager = AddManager<MapManager>(managers, "MapManager");
    m.ads = AddManager<Ads>(managers, "Ads");
    m.coupon = AddManager<Coupon>(managers, "Coupon");
    m.soundManger = AddManager<SoundManger>(managers, "SoundManger");
    m.rating = AddManager<Rating>(managers, "Rating");
    m.share = AddManager<Share>(managers, "Share");
    m.fixedResolution = AddManager<FixedResolution>(managers, "FixedResolution");
    m.coinMoveManager = AddManager<CoinMoveManager>(managers, "CoinMoveManager");
    m.catCaching = AddManager<CatCaching>(managers, "CatCaching");
    m.uIManager = AddManager<UIManager>(managers, "UIManager");
    m.shop = AddManager<Shop>(managers, "Shop");
    m.menuButton = AddManager<MenuButton>(managers, "MenuButton");
    m.chatController = AddManager<ChatController>(managers, "ChatController");
    m.mission = AddManager<Mission>(managers, "Mission");
    m.tutorial = AddManager<Tutorial>(managers, "Tutorial");
    m.cutScene = AddManager<CutScene>(managers, "CutScene");
    m.chat = AddManager<Chat>(managers, "Chat");
    m.playStatistics = AddManager<PlayStatistics>(managers, "PlayStatistics");
    m.saveFileMenu = AddManager<SaveFileMenu>(managers, "SaveFileMenu");
    m.batterySaver = AddManager<BatterySaver>(managers, "BatterySaver");
    // These react to their objects being shown, so they live on them.
    m.typeEffect = &roots.tutorialCanvas.AddComponent<TypeEffect>();
    m.setEquipment = &roots.dressUp.AddComponent<SetEquipment>();
    m.chatStart = &roots.chatting.AddComponent<ChatStart>();
    return m;
}

// Every reference between managers, one block per manager that holds any.
void WireManagers(const GameManagers& m) {
    // This function only copies pointers and calls no manager, so its blocks can stand in any
    // order, but CreateManagers must have finished. The separate pass is what makes cycles
    // possible: server.goldManager and goldManager.server point at each other, so both objects
    // have to exist before either link can be set.
    Server& server = *m.server;
    server.catManager = m.catManager;
    server.catCaching = m.catCaching;
    server.mission = m.mission;
    server.mapManager = m.mapManager;
    server.upgradeManager = m.upgradeManager;
    server.goldManager = m.goldManager;
    server.shop = m.shop;
    server.fishManager = m.fishManager;
    server.chat = m.chat;
    server.gpgs = m.gpgs;
    server.uIManager = m.uIManager;
    server.soundManger = m.soundManger;
    server.tutorial = m.tutorial;
    server.typeEffect = m.typeEffect;
    server.ads = m.ads;

    // Server and Gpgs hold each other; the backend and sign-in clients follow in WireServices.
    Gpgs& gpgs = *m.gpgs;
    gpgs.server = m.server;

    GoldManager& goldManager = *m.goldManager;
    goldManager.server = m.server;
    goldManager.upgradeManager = m.upgradeManager;
    goldManager.gaugeManager = m.gaugeManager;
    goldManager.catManager = m.catManager;
    goldManager.catCaching = m.catCaching;
    goldManager.mission = m.mission;
    goldManager.soundManger = m.soundManger;
    goldManager.uIManager = m.uIManager;
    goldManager.ads = m.ads;

    UpgradeManager& upgradeManager = *m.upgradeManager;
    upgradeManager.server = m.server;
    upgradeManager.goldManager = m.goldManager;
    upgradeManager.mapManager = m.mapManager;
    upgradeManager.mission = m.mission;
    upgradeManager.soundManger = m.soundManger;
    upgradeManager.uIManager = m.uIManager;
    upgradeManager.tutorial = m.tutorial;
    upgradeManager.typeEffect = m.typeEffect;

    // The only manager link it gets here. Its balance text, fishText, is set by BuildHud.
    FishManager& fishManager = *m.fishManager;
    fishManager.uIManager = m.uIManager;

    GaugeManager& gaugeManager = *m.gaugeManager;
    gaugeManager.goldManager = m.goldManager;
    gaugeManager.mapManager = m.mapManager;
    gaugeManager.catCaching = m.catCaching;
    gaugeManager.soundManger = m.soundManger;
    gaugeManager.uIManager = m.uIManager;

    CatManager& catManager = *m.catManager;
    catManager.server = m.server;
    catManager.goldManager = m.goldManager;
    catManager.fishManager = m.fishManager;
    catManager.mission = m.mission;
    catManager.soundManger = m.soundManger;
    catManager.uIManager = m.uIManager;
    // A one-way link: ChatController is given no manager pointers in this function, and neither
    // are SoundManger, CoinMoveManager, FixedResolution and BatterySaver.
    catManager.chatController = m.chatController;

    MapManager& mapManager = *m.mapManager;
    mapManager.server = m.server;
    mapManager.upgradeManager = m.upgradeManager;
    mapManager.fishManager = m.fishManager;
    mapManager.catCaching = m.catCaching;
    mapManager.mission = m.mission;
    mapManager.soundManger = m.soundManger;
    mapManager.uIManager = m.uIManager;
    mapManager.setEquipment = m.setEquipment;
    mapManager.cutScene = m.cutScene;
    mapManager.menuButton = m.menuButton;

    Ads& ads = *m.ads;
    ads.server = m.server;
    ads.goldManager = m.goldManager;
    ads.shop = m.shop;
    ads.uIManager = m.uIManager;

    Coupon& coupon = *m.coupon;
    coupon.shop = m.shop;
    coupon.server = m.server;

    Rating& rating = *m.rating;
    rating.typeEffect = m.typeEffect;
    rating.tutorial = m.tutorial;
    rating.server = m.server;
    rating.soundManger = m.soundManger;

    CatCaching& catCaching = *m.catCaching;
    catCaching.server = m.server;
    catCaching.goldManager = m.goldManager;
    catCaching.gaugeManager = m.gaugeManager;
    catCaching.uIManager = m.uIManager;
    catCaching.mapManager = m.mapManager;

    // These are only the links to other managers. View fields such as moneys, CatSettingPopup and
    // setAbleGameObj are filled by the view builders, so they are not ready at this point.
    UIManager& uIManager = *m.uIManager;
    uIManager.server = m.server;
    uIManager.catCaching = m.catCaching;
    uIManager.goldManager = m.goldManager;
    uIManager.gaugeManager = m.gaugeManager;
    uIManager.catManager = m.catManager;
    uIManager.mapManager = m.mapManager;
    uIManager.mission = m.mission;
    uIManager.shop = m.shop;
    uIManager.menuButton = m.menuButton;
    uIManager.setEquipment = m.setEquipment;
    uIManager.soundManger = m.soundManger;
    uIManager.typeEffect = m.typeEffect;
    uIManager.coinMoveManager = m.coinMoveManager;

    // UIManager and SetEquipment hold each other, and MapManager holds both. The canvases, wearer
    // targets and marker come later, from BuildDressUp.
    SetEquipment& setEquipment = *m.setEquipment;
    setEquipment.catCaching = m.catCaching;
    setEquipment.uIManager = m.uIManager;
    setEquipment.server = m.server;
    setEquipment.soundManger = m.soundManger;
    setEquipment.goldManager = m.goldManager;
    setEquipment.gaugeManager = m.gaugeManager;

    Shop& shop = *m.shop;
    shop.server = m.server;
    shop.upgradeManager = m.upgradeManager;
    shop.goldManager = m.goldManager;
    shop.fishManager = m.fishManager;
    shop.catCaching = m.catCaching;
    shop.uIManager = m.uIManager;
    shop.mission = m.mission;
    shop.soundManger = m.soundManger;

    MenuButton& menuButton = *m.menuButton;
    menuButton.soundManger = m.soundManger;
    menuButton.catCaching = m.catCaching;
    menuButton.uIManager = m.uIManager;
    menuButton.gaugeManager = m.gaugeManager;

    Mission& mission = *m.mission;
    mission.server = m.server;
    mission.upgradeManager = m.upgradeManager;
    mission.catCaching = m.catCaching;
    mission.mapManager = m.mapManager;
    mission.uIManager = m.uIManager;
    mission.soundManger = m.soundManger;

    Tutorial& tutorial = *m.tutorial;
    tutorial.goldManager = m.goldManager;
    tutorial.typeEffect = m.typeEffect;
    tutorial.menuButton = m.menuButton;
    tutorial.server = m.server;
    tutorial.upgradeManager = m.upgradeManager;

    // Tutorial and TypeEffect hold each other, and Rating holds both.
    TypeEffect& typeEffect = *m.typeEffect;
    typeEffect.tutorial = m.tutorial;
    typeEffect.server = m.server;
    typeEffect.shop = m.shop;
    typeEffect.menuButton = m.menuButton;
    typeEffect.chat = m.chat;
    typeEffect.soundManger = m.soundManger;

    // CutScene and MapManager form another such pair.
    CutScene& cutScene = *m.cutScene;
    cutScene.rating = m.rating;
    cutScene.mapManager = m.mapManager;

    Chat& chat = *m.chat;
    chat.server = m.server;
    chat.uIManager = m.uIManager;

    PlayStatistics& statistics = *m.playStatistics;
    statistics.server = m.server;
    statistics.shop = m.shop;
    statistics.catCaching = m.catCaching;
    // A link of the server's that is set here and not in the server's own block at the top, so
    // look in both places when changing what the server refers to.
    m.server->playStatistics = m.playStatistics;
    m.saveFileMenu->server = m.server;
    m.saveFileMenu->uIManager = m.uIManager;
    m.share->uIManager = m.uIManager;

    ChatStart& chatStart = *m.chatStart;
    chatStart.chat = m.chat;
}

// The managers that reach outside the game.
void WireServices(const GameManagers& m, platform::GameServices services) {
    // Without the platform the game runs as on a device that never gets a connection.
    static platform::OfflineBackendClient offline;
    // services is a copy, so filling the gap leaves the caller's struct as it was. The offline
    // client is a function-local static: it is made once, serves every later build of the main
    // scene that comes without a backend, and outlives the managers that point to it.
    if (!services.backend) services.backend = &offline;
    // Six managers share this one backend, which can no longer be null here.
    m.server->backend = services.backend;
    m.gpgs->backend = services.backend;
    // Unlike the backend, signIn, ads, adSettings and saveFiles are handed on just as they came.
    // They may be null, and code that uses these fields has to expect that.
    m.gpgs->signIn = services.signIn;
    m.goldManager->backend = services.backend;
    m.ads->backend = services.backend;
    m.ads->provider = services.ads;
    m.ads->adSettings = services.adSettings;
    m.coupon->backend = services.backend;
    m.chat->backend = services.backend;
    m.saveFileMenu->saveFiles = services.saveFiles;
}

// The tutorial's cover dims the tool rows below the first while it leads the player to the
// first upgrade: it spans the list from just under its first row to the list's foot, wherever the
// tools' panel puts them (the cover's steps move it only within the gap under the first row).
void LineUpTheTutorialCoverWithTheToolList(const MainSceneRoots& roots) {
    // Each lookup depends on the one before: cover is null whenever spot is, and firstRow is null
    // whenever list is. Testing cover and firstRow below therefore vouches for all four pointers.
    // If one of them is missing, the cover stays as it was built.
    engine::GameObject* spot = roots.tutorialCanvas.Find("WhiteCoverSpot");
    engine::GameObject* cover = spot != nullptr ? spot->Find("WhiteImage") : nullptr;
    engine::GameObject* list = roots.buskingToolPanel.Find("ScrollView");
    engine::GameObject* firstRow = list != nullptr ? list->Find("Microphones/Item0") : nullptr;
    if (cover == nullptr || firstRow == nullptr) return;
    constexpr float kGap = 12;  // between the first row and the cover
    // The rectangles are measured upward from the canvas's lower edge, while the position set
    // below counts from the middle, so half the height is taken off. With a canvas 1920 high, a
    // first row whose foot is at 1000 and a list whose foot is at 300, top is 1000 - 960 - 12 = 28
    // and bottom is 300 - 960 = -660.
    const float centre = engine::CanvasRect(roots.canvas).height / 2;
    const float top = engine::CanvasRect(*firstRow).y - centre - kGap;
    const float bottom = engine::CanvasRect(*list).y - centre;
    // The spot's scale enlarges the spot and, as its child, the cover, so the wanted height is
    // divided by it first: 688 canvas pixels at a scale of 2 need a sizeDelta of 344. The scale
    // must not be zero.
    const float unit = spot->transform.localScale.y;  // canvas pixels per unit of the spot
    spot->transform.sizeDelta.y = (top - bottom) / unit;
    cover->transform.sizeDelta.y = (top - bottom) / unit;
    // The position is not divided by the scale, because an object's own scale does not affect
    // where it stands in its parent. In the example the middle goes to (28 - 660) / 2 = -316, and
    // x is kept. The edges were measured on the main canvas but are applied on the tutorial's, so
    // this relies on both having the same size.
    spot->SetAnchoredPosition({spot->AnchoredPosition().x, (top + bottom) / 2});
}

}  // namespace

// roots and managers are locals that end with this function, while the button callbacks made by
// the builders run long after it. A builder's callback must therefore capture the managers or
// objects themselves, never these two structs by reference.
void BuildMainScene(engine::Scene& scene, const platform::GameServices& services) {
    const MainSceneRoots roots = CreateRoots(scene);
    const GameManagers managers = CreateManagers(roots);
    WireManagers(managers);
    WireServices(managers, services);
    // From here on the managers' view fields are filled in. Builders that add to the same
    // container also settle its stacking, since later children come in front, so changing the
    // order of these calls can change what covers what.
    BuildEconomyViews(roots, managers);
    BuildStartupViews(roots, managers);
    BuildCatsViews(roots, managers);
    BuildProgressViews(roots, managers);
    BuildChatViews(roots, managers);
    BuildOptionsExtraViews(roots, managers);
    BuildTourViews(roots, managers);
    // Comes last because it measures the finished tool list and adjusts the finished tutorial
    // cover. Called before these exist, it would return without doing anything.
    LineUpTheTutorialCoverWithTheToolList(roots);
}

// Nothing is remembered from the build: each call searches the scene again and returns a new
// struct. A manager whose object is not found is left null, so check the pointers if the scene may
// not be the main one.
GameManagers FindGameManagers(const engine::Scene& scene) {
    GameManagers m;
    m.server = ManagerOn<Server>(scene, "Server");
    m.gpgs = ManagerOn<Gpgs>(scene, "Gpgs");
    m.goldManager = ManagerOn<GoldManager>(scene, "GoldManager");
    m.upgradeManager = ManagerOn<UpgradeManager>(scene, "UpgradeManager");
    m.fishManager = ManagerOn<FishManager>(scene, "FishManager");
    m.gaugeManager = ManagerOn<GaugeManager>(scene, "GaugeManager");
    m.catManager = ManagerOn<CatManager>(scene, "CatManager");
    m.mapManager = ManagerOn<MapManager>(scene, "MapManager");
    m.ads = ManagerOn<Ads>(scene, "Ads");
    m.coupon = ManagerOn<Coupon>(scene, "Coupon");
    m.soundManger = ManagerOn<SoundManger>(scene, "SoundManger");
    m.rating = ManagerOn<Rating>(scene, "Rating");
    m.share = ManagerOn<Share>(scene, "Share");
    m.fixedResolution = ManagerOn<FixedResolution>(scene, "FixedResolution");
    m.coinMoveManager = ManagerOn<CoinMoveManager>(scene, "CoinMoveManager");
    m.catCaching = ManagerOn<CatCaching>(scene, "CatCaching");
    m.uIManager = ManagerOn<UIManager>(scene, "UIManager");
    m.shop = ManagerOn<Shop>(scene, "Shop");
    m.menuButton = ManagerOn<MenuButton>(scene, "MenuButton");
    m.chatController = ManagerOn<ChatController>(scene, "ChatController");
    m.mission = ManagerOn<Mission>(scene, "Mission");
    m.tutorial = ManagerOn<Tutorial>(scene, "Tutorial");
    m.cutScene = ManagerOn<CutScene>(scene, "CutScene");
    m.chat = ManagerOn<Chat>(scene, "Chat");
    m.playStatistics = ManagerOn<PlayStatistics>(scene, "PlayStatistics");
    m.saveFileMenu = ManagerOn<SaveFileMenu>(scene, "SaveFileMenu");
    m.batterySaver = ManagerOn<BatterySaver>(scene, "BatterySaver");
    // These three are found by full path because they live on containers and not under Managers.
    // The paths repeat the names and nesting from CreateRoots: renaming or moving TutorialCanvas,
    // DressUp or Chatting there would turn the matching pointer null here, with no compile error
    // to show it.
    m.typeEffect = ComponentOn<TypeEffect>(scene, "TutorialCanvas");
    m.setEquipment = ComponentOn<SetEquipment>(scene, "DressUp");
    m.chatStart = ComponentOn<ChatStart>(scene, "Canvas/Main/Chatting");
    return m;
}
