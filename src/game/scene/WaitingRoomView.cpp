#include <functional>
#include <string>
#include <vector>

#include "game/cats/CatCaching.h"
#include "game/cats/MenuButton.h"
#include "game/cats/UIManager.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Animator.h"

using namespace scenekit;
using namespace catsviews;

void BuildWaitingRoom(const MainSceneRoots& roots, const GameManagers& m) {
    CatCaching& roster = *m.catCaching;
    UIManager& ui = *m.uIManager;
    MenuButton& menu = *m.menuButton;
    roster.disableBG = Sprite("ui", 23);
    roster.ableBG = Sprite("ui", 24);

    // The cats: each cell's first child is the figure, its second the on-stage mark, its third the
    // new mark (cats 1 and up).
    engine::GameObject& room = roots.waitingRoomPanel;
    // It slides in where the menu panels stand, under the whole balances row.
    room.transform.sizeDelta = kMenuPanelSize;
    room.SetAnchoredPosition(kMenuPanelCentre);
    room.AddComponent<engine::Image>().sprite = theme::kFrame;
    ui.waitingRoomAnimator = &room.AddComponent<engine::Animator>();
    menu.WaitingRoomPopup = &room;
    // The cats' list scrolls in the part of the room above the equipment panel, under the close
    // button.
    constexpr int kCatColumns = 5;
    constexpr float kRowStep = 230;
    constexpr float kListHeight = (kCats + kCatColumns - 1) / kCatColumns * kRowStep + 10;
    engine::GameObject& cells = ScrollList(room, "Cats", {0, 213}, {1040, 855}, kListHeight);
    const Grid catGrid{{-390, kListHeight / 2 - 120}, {195, kRowStep}, kCatColumns};
    for (int n = 0; n < kCats; ++n) {
        const engine::Vector2 at = catGrid.At(n);
        engine::GameObject& cell =
            Control(cells, "Cell" + std::to_string(n), at, {185, 220}, theme::kListCell, [&ui, n] {
                ui.OnClicked(n);
            }).gameObject();
        engine::Image& figure = Picture(cell, "Figure", {0, 10}, {160, 160}, Sprite("cat", n));
        figure.color.a = n == 0 ? 1.0f : 0.35f;  // cats not owned are drawn faint
        roster.waitingRoom_Cat.push_back(&figure.gameObject());
        Hidden(Picture(cell, "OnStage", {60, 80}, {50, 50}, Sprite("icon", 14)).gameObject());
        if (n > 0)
            ui.catNewIcon.push_back(
                &Hidden(Picture(cell, "New", {-60, 80}, {50, 50}, theme::kNewBadge).gameObject()));
    }
    CloseButton(room, [&menu, &ui] {
        menu.ClcikMainMenuXButton();
        ui.CloseUI(ui.waitingRoomAnimator);
    });

    // The costumes and accessories: a slot's picture is the cell's background, the cell itself is
    // hidden until the item is owned; its first child is the all-worn mark, its second the free-copy count.
    engine::GameObject& equipment = Hidden(Rect(roots.menuPanels, "WaitingRoomEquipment", {0, -490}, {1080, 540}));
    equipment.AddComponent<engine::Animator>();
    equipment.AddComponent<engine::Image>().sprite = theme::kFrame;
    menu.WaitingRoomPopup2 = &equipment;
    // Where the equipment list hangs below the cats' list and the list shortens as it scrolls
    // (`UIManager.FollowParents`), the two would share one page; here the equipment has a panel
    // of its own under the list, so nothing runs it but an explicit call.
    ui.Parents = &cells;
    ui.child = &equipment;
    ui.waitingRoom = cells.parent();
    engine::GameObject& tabs = Rect(equipment, "Tabs", {0, 220}, {1080, 100});
    ui.waitingRoomButtonSprite = {Sprite("ui", 25), Sprite("ui", 26)};
    const auto itemCells = [&](const char* name, int count, const char* sheet, std::vector<engine::Image*>& cellsOut,
                               std::vector<engine::Text*>& countsOut, std::function<void(int)> open) {
        // Eight to a row, scrolled between the tabs and the buttons that take things off.
        constexpr int kItemColumns = 8;
        constexpr float kStep = 130;
        const float height = static_cast<float>((count + kItemColumns - 1) / kItemColumns) * kStep;
        engine::GameObject& list = ScrollList(equipment, name, {0, -5}, {1040, 350}, height);
        const Grid itemGrid{{-455, height / 2 - kStep / 2}, {kStep, kStep}, kItemColumns};
        for (int i = 0; i < count; ++i) {
            const engine::Vector2 at = itemGrid.At(i);
            engine::GameObject& slot =
                Picture(list, "Slot" + std::to_string(i), at, {120, 120}, roster.ableBG).gameObject();
            engine::Button& cell = Control(slot, "Cell", {0, 0}, {110, 110}, Sprite(sheet, 0), [open, i] { open(i); });
            Hidden(Picture(cell.gameObject(), "AllWorn", {0, 0}, {110, 110}, Sprite("icon", 15)).gameObject());
            countsOut.push_back(&Label(cell.gameObject(), "Count", {35, -35}, {50, 40}, "", theme::kSmallFont - 2));
            Hidden(countsOut.back()->gameObject());
            cellsOut.push_back(cell.gameObject().GetComponent<engine::Image>());
            Hidden(cell.gameObject());
        }
        return list.parent();
    };
    engine::GameObject* costumes = itemCells("Costumes", kCostumes, "costume", roster.waitingRoom_costumes,
                                             roster.costumeCount, [&ui](int i) { ui.MoveCostumeToUi(i); });
    engine::GameObject* accessories =
        &Hidden(*itemCells("Accessories", kAccessories, "accessory", roster.waitingRoom_accessorys,
                           roster.accessoryCount, [&ui](int i) { ui.MoveAccToUi(i); }));
    // Each tab shows its own list.
    const auto tab = [&](const char* name, float x, void (UIManager::*press)(), bool showsAccessories) {
        return Control(tabs, name, {x, 0}, {500, 90}, theme::kTab,
                       [&ui, press, showsAccessories, costumes, accessories] {
                           (ui.*press)();
                           costumes->SetActive(!showsAccessories);
                           accessories->SetActive(showsAccessories);
                       })
            .gameObject()
            .GetComponent<engine::Image>();
    };
    ui.waitingRoomButton = {tab("Costume", -270, &UIManager::ActiveCostumeButton, false),
                            tab("Accessory", 270, &UIManager::ActiveAccessoryButton, true)};
    Caption(ui.waitingRoomButton[0]->gameObject(), "코스튬");
    Caption(ui.waitingRoomButton[1]->gameObject(), "악세사리");
    TextButton(equipment, "UnclothingCostume", {-270, -225}, {380, 70}, "코스튬 해제",
            [&ui] { ui.UnclothingCostume(); });
    TextButton(equipment, "UnclothingAccessory", {270, -225}, {380, 70}, "악세사리 해제",
            [&ui] { ui.UnclothingAccessory(); });
}
