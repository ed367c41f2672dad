/*
 * Runs the world map: it shows a popup for a chosen map, sells the next map for fish or gold, and
 * switches the stage to the map being played. Map numbers start at 1 while chart rows and lists
 * start at 0, hence the many "- 1" steps. ActiveMapSettingPopup must run before PurchaseMap,
 * because it records the number that PurchaseMap acts on. Both ways of paying end in
 * UpgradeNextMap, which raises mapLevel, travels there and saves. Travel goes through MoveMap,
 * which reads the spectator limits by currentMap, so callers update that field first.
 */
#include "game/economy/MapManager.h"

#include <charconv>
#include <optional>
#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/MenuButton.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/economy/FishManager.h"
#include "game/economy/SoundManger.h"
#include "game/economy/UpgradeManager.h"
#include "game/progress/CutScene.h"
#include "game/progress/Mission.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Registry.h"

namespace {

constexpr engine::Vector2 kInfoSizeWithCats{612, 843.25f};
constexpr engine::Vector2 kInfoSize{612, 797.7f};
constexpr engine::Color kLockedButton{0.6f, 0.6f, 0.6f, 1};

// Returns null for an index outside the list, which lets callers pass a computed index such as map
// number - 1 unchecked; SetActive and SetText then ignore the null.
template <class T>
T* At(const std::vector<T*>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : nullptr;
}

void SetActive(engine::GameObject* obj, bool active) {
    if (obj != nullptr) obj->SetActive(active);
}

void SetText(engine::Text* label, std::string text) {
    if (label != nullptr) label->text = std::move(text);
}

// A fish price as the chart writes it ("1,500", " 500 "); nothing when it is not a whole number.
std::optional<int> ParseFishPrice(std::string text) {
    std::erase(text, ',');
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    // Blank text has to leave here, since substr with npos as its start would throw.
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is not a digit, so "500x" yields 500 with end
    // short of the text, and the end test rejects it. The error code covers text without digits
    // and values too big for an int. A negative price is refused because a fish balance of zero or
    // more would always cover it.
    if (error != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::string MapManager::StageText(int mapNumber, const std::string& column) const {
    return chart::Text(server->stageData, mapNumber - 1, column);
}

void MapManager::StartMapManager() {
    UpdateMapLocationImage(false);
    // MoveLevel hides whatever PreMap points to, so the first map is recorded here before MoveMap
    // may switch to another one.
    PreMap = At(maps, 0);
    if (currentMap == 1)
        soundManger->PlayBackGroundSound(1);
    else
        MoveMap(currentMap);
    SetLevel(mission->missionLevel);
    for (int i = 0; i < static_cast<int>(locationNames.size()); ++i)
        SetText(locationNames[static_cast<std::size_t>(i)], StageText(i + 1, "Stage_Name"));
}

// A map up to mapLevel gets the setting popup; a higher one gets the info popup, with either its
// price or the reason it is locked. With mapLevel 3 and mission level 5, map 2 opens the setting
// popup, map 4 shows a price, and map 5 asks for the previous map first.
void MapManager::ActiveMapSettingPopup(int mapNumber) {
    currentActivePopupMapNum = mapNumber;
    const int n = mapNumber;
    // A map without a picture gets an empty sprite id, so the popup does not keep the picture of
    // the map shown before.
    const engine::SpriteId picture =
        n >= 1 && n <= static_cast<int>(mapSprite.size()) ? mapSprite[static_cast<std::size_t>(n - 1)] : engine::SpriteId{};

    if (n <= mapLevel) {
        SetActive(mapSettingPopup, true);
        if (mapImage != nullptr) mapImage->sprite = picture;
        SetText(mapSettingMapName, StageText(n, "Stage_Name"));
        SetText(mapSettingMapContent, StageText(n, "Stage_Explain"));
        SetActive(replayIcon, n != 1);
        return;
    }

    SetActive(mapInfo.mapInfoPopupRectTr, true);
    if (mapInfo.mapImage != nullptr) mapInfo.mapImage->sprite = picture;
    SetText(mapInfo.mapInfoTitle, StageText(n, "Stage_Name"));
    // The early maps make room for two more cats on the stage; the popup grows by that line.
    const bool moreCats = n < 4;
    if (engine::Text* catsLine = At(mapInfo.ContentTexts, 0)) catsLine->gameObject().SetActive(moreCats);
    if (mapInfo.mapInfoPopupRectTr != nullptr)
        mapInfo.mapInfoPopupRectTr->transform.sizeDelta = moreCats ? kInfoSizeWithCats : kInfoSize;
    SetText(At(mapInfo.ContentTexts, 1),
            "관중 고양이 최대 " + std::to_string(chart::Int(server->stageData, n - 1, "Max_Spectator")) + "마리 등장");
    ShowToolPreview(n);

    engine::GameObject* button = mapInfo.buttonImage != nullptr ? &mapInfo.buttonImage->gameObject() : nullptr;
    // Maps are sold strictly in order: only the one right after mapLevel qualifies, and only once
    // the mission level has reached its number.
    const bool buyable = n == mapLevel + 1 && mission->missionLevel >= n;
    if (button != nullptr) {
        // The look depends on child order under the button: child 0 is shown while the map is
        // locked, child 1 while it can be bought.
        SetActive(button->GetChild(0), !buyable);
        SetActive(button->GetChild(1), buyable);
    }
    // The label belongs to the locked look.
    if (mapInfo.buttonText != nullptr) mapInfo.buttonText->gameObject().SetActive(!buyable);
    if (buyable) {
        // The popup is reused for every map, so the grey tint left by a locked one has to be
        // cleared.
        if (mapInfo.buttonImage != nullptr) mapInfo.buttonImage->color = engine::Color::White();
        const std::string price = StageText(n, "Stage_Open_Buy_Price");
        const bool byFish = StageText(n, "Stage_Open_Buy_Type") == "Fish";
        if (byFish)
            SetText(mapInfo.mapNeedAmout, price);
        else
            SetMapPurchaseGold(price, false);
        const std::size_t icon = byFish ? 0 : 1;
        if (mapInfo.mapNeedAmoutImage != nullptr && icon < mapNeedSprite.size())
            mapInfo.mapNeedAmoutImage->sprite = mapNeedSprite[icon];
        return;
    }
    // The mission requirement is named first, even when the previous map is also unbought. Map 5
    // at mission level 4 asks for mission stage 4, the number before its own.
    SetText(mapInfo.buttonText,
            mission->missionLevel < n ? std::to_string(n - 1) + "단계 미션 클리어 시 해금" : "이전 맵 구매 필요");
    if (mapInfo.buttonImage != nullptr) mapInfo.buttonImage->color = kLockedButton;
}

// Finds the first tool row that opens with this map and shows three consecutive icons from there
// for each of the three tool kinds. One row offset serves all three icon lists, so they must share
// the row order of the chart. When no row matches, the offset stays 0.
void MapManager::ShowToolPreview(int mapNumber) {
    const std::string wanted = std::to_string(mapNumber);
    int first = 0;
    const int rows = chart::RowCount(server->buskingItemData);
    for (int row = 0; row < rows; ++row) {
        // The comparison is between texts, so the chart cell has to read exactly like the plain
        // number, for example "4".
        if (chart::Text(server->buskingItemData, row, "Item_Open_Stage") == wanted) {
            first = row;
            break;
        }
    }
    const std::vector<engine::SpriteId>* kinds[] = {&upgradeManager->micIcons, &upgradeManager->catStages,
                                                    &upgradeManager->donationBoxs};
    for (int kind = 0; kind < 3; ++kind) {
        for (int k = 0; k < 3; ++k) {
            // Slots run kind by kind, three to each. With first = 6, kind 1 and k = 2, slot 5
            // takes catStages[8]; a slot with no such icon keeps its picture.
            engine::Image* icon = At(mapInfo.buskingToolIcons, kind * 3 + k);
            const std::size_t index = static_cast<std::size_t>(first + k);
            if (icon != nullptr && index < kinds[kind]->size()) icon->sprite = (*kinds[kind])[index];
        }
    }
}

// Acts on the map of the popup opened last, and the order of the tests decides the outcome. A
// mission level that is too low leads to the mission popup, the next map is paid for, an open map
// is travelled to, and anything else is refused. With mapLevel 3 and mission level 6, map 4 is
// bought, map 2 is visited and map 5 is refused.
void MapManager::PurchaseMap() {
    const int n = currentActivePopupMapNum;
    // Before any pin was tapped there is no map to buy or travel to (a travel to map 0 would be saved).
    if (n < 1 || n > mMaxMapLevel) return;
    if (mission->missionLevel < n) {
        CloseMapUI();
        soundManger->PlayWaitingRoomButtonSound();
        SetActive(mission->missionBG, true);
        SetActive(mission->MissionPopup, true);
        SetActive(mapInfo.mapInfoPopupRectTr, false);
        return;
    }
    if (n == mapLevel + 1) {
        const std::string price = StageText(n, "Stage_Open_Buy_Price");
        if (StageText(n, "Stage_Open_Buy_Type") != "Fish") {
            // Every type other than "Fish" is paid in gold. That call checks the balance and
            // unlocks the map itself, so nothing may follow it here.
            SetMapPurchaseGold(price, true);
            return;
        }
        const std::optional<int> fish = ParseFishPrice(price);
        // A price that cannot be read counts as unaffordable, so the map is neither charged for
        // nor unlocked.
        if (!fish || fishManager->fish < *fish) {
            uIManager->ActivePuchaseFailedPopup(1, "");
            return;
        }
        fishManager->RefreshFish(*fish);
        // Fish and map are saved by separate calls: the fish here, the map at the end of
        // UpgradeNextMap.
        server->ASaveFish();
        UpgradeNextMap();
        return;
    }
    if (n <= mapLevel) {
        CloseMapUI();
        soundManger->PlayWaitingRoomButtonSound();
        // Must precede MoveMap, whose SetMaxCatNumber reads currentMap and not the number passed
        // in; otherwise the limits of the map being left would apply.
        currentMap = n;
        MoveMap(n);
        if (setEquipment != nullptr) setEquipment->first = At(setEquipment->CatEquipmentShadows, 0);
        server->SaveMap();
        return;
    }
    // Reached when the mission level suffices but a map in between is still unbought, such as map
    // 5 with mapLevel 3.
    uIManager->ActivePuchaseFailedPopup(99, "이전 맵을 구매해야 합니다.");
}

// Shows a gold price in the popup, or pays it when isPurchase is true. ConvertGoldUnit has to come
// first: neither of the later upgradeManager calls is given the amount, so they work from what it
// prepared.
void MapManager::SetMapPurchaseGold(std::string amout, bool isPurchase) {
    upgradeManager->ConvertGoldUnit(amout);
    if (!isPurchase) {
        upgradeManager->ConvertToSuitably(mapInfo.mapNeedAmout);
        return;
    }
    if (upgradeManager->CheckAndDecreaseGold())
        UpgradeNextMap();
    else
        uIManager->ActivePuchaseFailedPopup(0, "");
}

// The common end of a fish or gold purchase. It tests neither payment nor the highest map, so
// callers must have done both.
void MapManager::UpgradeNextMap() {
    SetActive(mapInfo.mapInfoPopupRectTr, false);
    soundManger->PlayFullGetSound();
    // Both numbers change before the calls below, because the spectator limits, the map markers
    // and the save depend on the new values.
    mapLevel += 1;
    currentMap = mapLevel;
    MoveMap(mapLevel);
    upgradeManager->UnLockBuskingTools(mapLevel);
    CloseMapUI();
    for (engine::GameObject* icon : buskingToolNewIcons) SetActive(icon, true);
    if (!buskingToolNewIcons.empty()) uIManager->RemoveObjectTimer(buskingToolNewIcons.back());
    UpdateMapLocationImage(true);
    // Set before the cutscene popup opens, so the flag is already in place during that call.
    cutScene->bPurchaseCheck = true;
    cutScene->ActiveCutScenePopup();
    menuButton->ClcikMainMenuXButton();
    server->SaveMap();
}

// Switches music, scene, spectator limits and name label, but leaves currentMap alone; the caller
// must already have set it to num. While the title screen is showing, the music is not changed.
void MapManager::MoveMap(int num) {
    if (server->titleBG == nullptr || !server->titleBG->activeSelf()) soundManger->PlayBackGroundSound(num);
    MoveLevel(num);
    SetMaxCatNumber();
    SetText(CurrentMapName, StageText(num, "Stage_Name"));
}

void MapManager::MoveLevel(int whatLevel) {
    engine::GameObject* next = At(maps, whatLevel - 1);
    // Leaving before anything is hidden keeps the present scene visible when the requested map has
    // none.
    if (next == nullptr) return;
    // Hiding comes before showing so that a move to the map already shown leaves it active; the
    // reverse order would turn it off.
    SetActive(PreMap, false);
    next->SetActive(true);
    PreMap = next;
}

void MapManager::SetMaxCatNumber() {
    catCaching->maxCatNumber = chart::Int(server->stageData, currentMap - 1, "Max_Spectator");
    catCaching->SpectatorTouchCounter = chart::Int(server->stageData, currentMap - 1, "Spectator_Touch_Counter");
}

// Shows the world-map popups reached by the mission level and unlocks those before the last one.
// At level 4, popups 0 to 3 appear, while only entries 0 to 2 lose their lock and gain a chat
// tail. Level 1 changes nothing.
void MapManager::SetLevel(int missionLevel) {
    if (missionLevel < 2) return;
    // A level one past the maximum is brought back to it, so the last popup is still the one
    // addressed.
    const int c = missionLevel > mission->maxMissionLevel ? missionLevel - 1 : missionLevel;
    SetActive(At(MapPopups, c - 1), true);
    for (int i = 0; i < c - 1; ++i) {
        SetActive(At(MapPopups, i), true);
        SetActive(At(Locks, i), false);
        SetActive(At(chatTails, i), true);
    }
}

// Gives sprite 1 to the marker of the next map to open, and after a purchase first gives sprite 0
// to the newly opened one. When mapLevel has just become 4, index 3 gets sprite 0 and index 4 gets
// sprite 1.
void MapManager::UpdateMapLocationImage(bool isUpgrade) {
    const auto mark = [this](int index, std::size_t sprite) {
        engine::Image* marker = At(MapLocations, index);
        if (marker != nullptr && sprite < MapLocationSprites.size()) marker->sprite = MapLocationSprites[sprite];
    };
    if (isUpgrade) mark(mapLevel - 1, 0);
    // mapLevel used as an index already means the following map. With all ten open there is none,
    // so the index stays at 9.
    mark(mapLevel < mMaxMapLevel ? mapLevel : mMaxMapLevel - 1, 1);
}

// Hides the setting popup in every case and slides the map screen out only if it is visible. The
// info popup is not touched, so callers that come from it hide it themselves.
void MapManager::CloseMapUI() {
    SetActive(mapSettingPopup, false);
    // A map screen that is not shown has nothing to slide out; sliding it anyway would never end,
    // and the menus wait for the slide before they close anything else.
    engine::GameObject* screen = uIManager->mapPopUp;
    if (screen == nullptr || !screen->ActiveInHierarchy()) return;
    if (auto* slide = screen->GetComponent<engine::Animator>()) uIManager->CloseUI(slide);
}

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
    // The operations capture this, so they may be called only while the manager exists.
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
