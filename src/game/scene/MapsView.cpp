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
    // Under the band's name and balances, so that neither covers the other, and clear of the
    // window buttons along the right edge.
    maps.CurrentMapName = &Label(roots.main, "CurrentMapName", {190, 720}, {340, 56}, "", theme::kSmallFont);
    maps.CurrentMapName->color = engine::Color::White();
    maps.mapNeedSprite = {theme::kFishIcon, theme::kGoldIcon};
    maps.MapLocationSprites = {Sprite("ui", 12), Sprite("ui", 13)};

    // The world map; the back key closes it through the map manager, recognising it by name. It
    // closes as the menu panels do: the trigger "Close" slides it out to the left, and the menu
    // rules switch it off once it has passed x = -1250. Shown again, it starts over in place.
    // It lies under the balances, as the menu's panels do, so the gold and fish a street costs
    // stay in sight, and its streets fill its height: two to a row, each a picture of itself
    // with its name under it.
    engine::GameObject& worldMap = Popup(roots.popups, "[Popup] Map", {1080, 1500});
    worldMap.AddComponent<engine::Animator>();  // the menu views give it the panels' slide
    m.uIManager->mapPopUp = &worldMap;
    engine::GameObject& pins = Rect(worldMap, "Pins", {0, 0}, {1080, 1500});
    engine::GameObject& locations = Rect(worldMap, "Locations", {0, 0}, {1080, 1500});
    constexpr engine::Vector2 kPicture{400, 200};
    const Grid pinGrid{{-250, 490}, {500, 265}, 2};
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) {
        const engine::Vector2 at = pinGrid.At(n - 1);
        engine::GameObject& pin =
            Control(pins, "Pin" + std::to_string(n), at, kPicture, Sprite("mapPicture", n - 1), [&maps, n] {
                maps.ActiveMapSettingPopup(n);
            }).gameObject();
        // Every pin is on the map, a street not yet reached darkened under its padlock: tapped,
        // it tells what opens it. The first street is open from the start.
        maps.MapPopups.push_back(&pin);
        engine::Image& lock = Picture(pin, "Lock", {0, 0}, kPicture, theme::kLock);
        lock.raycastTarget = false;
        Picture(lock.gameObject(), "Padlock", {0, 0}, {96, 96}, theme::kPadlock).raycastTarget = false;
        lock.gameObject().SetActive(n > 1);
        maps.Locks.push_back(&lock.gameObject());
        // A street whose missions are done carries a check in its corner.
        maps.chatTails.push_back(&Hidden(
            Picture(pin, "ChatTail", {kPicture.x / 2 - 34, kPicture.y / 2 - 34}, {56, 56}, Sprite("icon", 14))
                .gameObject()));
        engine::Text& name = Label(pin, "Name", {0, -kPicture.y / 2 - 28}, {kPicture.x + 40, 48}, "", 36);
        name.color = theme::kInk;
        maps.locationNames.push_back(&name);
        // The marker in the other corner: a place on the tour, or the star of the next one.
        maps.MapLocations.push_back(&Picture(locations, "Location" + std::to_string(n),
                                             {at.x - kPicture.x / 2 + 34, at.y + kPicture.y / 2 - 34}, {56, 56},
                                             maps.MapLocationSprites[0]));
    }
    Title(worldMap, "월드맵");
    CloseButton(worldMap, [&maps] { maps.CloseMapUI(); });

    // A map not yet open: what it brings and what it costs.
    engine::GameObject& info = Popup(roots.popups, "MapInfoPopup", {612, 843.25f});
    MapInfo& mapInfo = maps.mapInfo;
    mapInfo.mapInfoPopupRectTr = &info;
    // The name clear of the close button, the street's picture under it.
    mapInfo.mapInfoTitle = &Label(info, "Title", {0, 330}, {380, 70});
    mapInfo.mapImage = &Picture(info, "Image", {0, 160}, {560, 240});
    mapInfo.ContentTexts = {&Label(info, "Content0", {0, 0}, {560, 50}, "고양이 배치 +2"),
                            &Label(info, "Content1", {0, -55}, {560, 50})};
    engine::GameObject& icons = Rect(info, "ToolIcons", {0, -160}, {560, 120});
    for (int i = 0; i < 9; ++i)
        mapInfo.buskingToolIcons.push_back(
            &Picture(icons, "Icon" + std::to_string(i), Grid::Row({-240, 0}, 60).At(i), {56, 56}));
    engine::Button& buy =
        Control(info, "Button", {0, -330}, {520, 110}, theme::kButton, [&maps] { maps.PurchaseMap(); });
    mapInfo.buttonImage = buy.gameObject().GetComponent<engine::Image>();
    // Locked, the padlock at the button's left end and what opens the street beside it; open,
    // the price with its currency's icon.
    Picture(buy.gameObject(), "LockMark", {-215, 0}, {56, 56}, theme::kPadlock).raycastTarget = false;
    engine::GameObject& price = Rect(buy.gameObject(), "Price", {0, 0}, {480, 80});
    mapInfo.mapNeedAmout = &Label(price, "Amount", {30, 0}, {340, 70});
    mapInfo.mapNeedAmoutImage = &Picture(price, "Icon", {-170, 0}, {56, 56});
    mapInfo.buttonText = &Label(buy.gameObject(), "Label", {30, 0}, {420, 70}, "", 34);
    CloseButton(info, [&info] { info.SetActive(false); });

    // An open map: travel there, or watch its story again.
    engine::GameObject& setting = Popup(roots.popups, "MapSettingPopup", {612, 800});
    maps.mapSettingPopup = &setting;
    maps.mapImage = &Picture(setting, "Image", {0, 160}, {560, 240});
    maps.mapSettingMapName = &Label(setting, "Name", {0, 330}, {380, 70});
    maps.mapSettingMapContent = &Label(setting, "Content", {0, -60}, {560, 160});
    maps.replayIcon = &Control(setting, "ReplayIcon", {220, 230}, {90, 90}, Sprite("icon", 5), [cut = m.cutScene] {
                           cut->ActiveCutScenePopup();
                       }).gameObject();
    TextButton(setting, "Button", {0, -300}, {400, 110}, "이동하기", [&maps] { maps.PurchaseMap(); });
    CloseButton(setting, [&setting] { setting.SetActive(false); });

    Control(roots.popupButtons, "Map", {0, 380}, {140, 140}, Sprite("icon", 6),
            [ui = m.uIManager] { ui->ActiveMapPopup(); });
}
