// The world tour's maps: the streets in the world, the world map with a pin per street, and the
// two popups a pin opens (what a street not yet open brings and costs; travel to an open one).
#include <string>

#include "game/cats/UIManager.h"
#include "game/economy/MapManager.h"
#include "game/progress/CutScene.h"
#include "game/scene/EconomyViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

void BuildMaps(const MainSceneRoots& roots, const GameManagers& m) {
    MapManager& maps = *m.mapManager;
    engine::GameObject& streets = roots.street.CreateChild("Maps");
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        engine::GameObject& map =
            Figure(streets, "Map" + std::to_string(n), {0, 0, 5}, Sprite("map", n - 1)).gameObject();
        map.SetActive(n == 1);
        maps.maps.push_back(&map);
        maps.mapSprite.push_back(Sprite("mapPicture", n - 1));
    }
    // Under the band's name and balances, so that neither covers the other.
    maps.CurrentMapName = &Label(roots.main, "CurrentMapName", {265, 720}, {500, 56}, "", theme::kSmallFont);
    maps.CurrentMapName->color = engine::Color::White();
    maps.mapNeedSprite = {theme::kFishIcon, theme::kGoldIcon};
    maps.MapLocationSprites = {Sprite("ui", 12), Sprite("ui", 13)};

    // The world map; the back key closes it through the map manager, recognising it by name. It
    // closes as the menu panels do: the trigger "Close" slides it out to the left, and the menu
    // rules switch it off once it has passed x = -1250. Shown again, it starts over in place.
    engine::GameObject& worldMap = Popup(roots.popups, "[Popup] Map", {1080, 1700});
    worldMap.AddComponent<engine::Animator>();  // the menu views give it the panels' slide
    m.uIManager->mapPopUp = &worldMap;
    engine::GameObject& pins = Rect(worldMap, "Pins", {0, 0}, {1080, 1700});
    engine::GameObject& locations = Rect(worldMap, "Locations", {0, 0}, {1080, 1700});
    const Grid pinGrid{{-380, 450}, {190, 400}, 5};
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        const engine::Vector2 at = pinGrid.At(n - 1);
        engine::GameObject& pin =
            Control(pins, "Pin" + std::to_string(n), at, {160, 160}, Sprite("ui", 14), [&maps, n] {
                maps.ActiveMapSettingPopup(n);
            }).gameObject();
        // Every pin is on the map, a street not yet reached under its lock: tapped, it tells
        // what opens it. The first street is open from the start.
        maps.MapPopups.push_back(&pin);
        engine::Image& lock = Picture(pin, "Lock", {0, 0}, {160, 160}, theme::kLock);
        lock.raycastTarget = false;
        lock.gameObject().SetActive(n > 1);
        maps.Locks.push_back(&lock.gameObject());
        maps.chatTails.push_back(&Hidden(Picture(pin, "ChatTail", {0, 100}, {60, 40}, Sprite("ui", 15)).gameObject()));
        maps.locationNames.push_back(&Label(pin, "Name", {0, -110}, {240, 50}));
        maps.MapLocations.push_back(&Picture(locations, "Location" + std::to_string(n), {at.x, at.y + 120}, {60, 60},
                                             maps.MapLocationSprites[0]));
    }
    CloseButton(worldMap, [&maps] { maps.CloseMapUI(); });

    // A map not yet open: what it brings and what it costs.
    engine::GameObject& info = Popup(roots.popups, "MapInfoPopup", {612, 843.25f});
    MapInfo& mapInfo = maps.mapInfo;
    mapInfo.mapInfoPopupRectTr = &info;
    mapInfo.mapInfoTitle = &Label(info, "Title", {0, 350}, {560, 70});
    mapInfo.mapImage = &Picture(info, "Image", {0, 170}, {560, 260});
    mapInfo.ContentTexts = {&Label(info, "Content0", {0, 0}, {560, 50}, "고양이 배치 +2"),
                            &Label(info, "Content1", {0, -55}, {560, 50})};
    engine::GameObject& icons = Rect(info, "ToolIcons", {0, -160}, {560, 120});
    for (int i = 0; i < 9; ++i)
        mapInfo.buskingToolIcons.push_back(
            &Picture(icons, "Icon" + std::to_string(i), Grid::Row({-240, 0}, 60).At(i), {56, 56}));
    engine::Button& buy =
        Control(info, "Button", {0, -330}, {400, 110}, theme::kButton, [&maps] { maps.PurchaseMap(); });
    mapInfo.buttonImage = buy.gameObject().GetComponent<engine::Image>();
    Picture(buy.gameObject(), "LockMark", {-150, 0}, {60, 60}, theme::kLock);
    engine::GameObject& price = Rect(buy.gameObject(), "Price", {0, 0}, {360, 80});
    mapInfo.mapNeedAmout = &Label(price, "Amount", {30, 0}, {280, 70});
    mapInfo.mapNeedAmoutImage = &Picture(price, "Icon", {-150, 0}, {56, 56});
    mapInfo.buttonText = &Label(buy.gameObject(), "Label", {0, 0}, {380, 70});
    CloseButton(info, [&info] { info.SetActive(false); });

    // An open map: travel there, or watch its story again.
    engine::GameObject& setting = Popup(roots.popups, "MapSettingPopup", {612, 800});
    maps.mapSettingPopup = &setting;
    maps.mapImage = &Picture(setting, "Image", {0, 170}, {560, 260});
    maps.mapSettingMapName = &Label(setting, "Name", {0, 350}, {560, 70});
    maps.mapSettingMapContent = &Label(setting, "Content", {0, -60}, {560, 160});
    maps.replayIcon = &Control(setting, "ReplayIcon", {220, 170}, {90, 90}, Sprite("icon", 5), [cut = m.cutScene] {
                           cut->ActiveCutScenePopup();
                       }).gameObject();
    TextButton(setting, "Button", {0, -300}, {400, 110}, "이동하기", [&maps] { maps.PurchaseMap(); });
    CloseButton(setting, [&setting] { setting.SetActive(false); });

    Control(roots.popupButtons, "Map", {0, 380}, {140, 140}, Sprite("icon", 6),
            [ui = m.uIManager] { ui->ActiveMapPopup(); });
}
