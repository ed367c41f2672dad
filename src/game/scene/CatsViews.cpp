#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/cats/CatCaching.h"
#include "game/cats/ChatController.h"
#include "game/cats/MarkOverTarget.h"
#include "game/cats/MenuButton.h"
#include "game/cats/MoveCat.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/ShowWhileActive.h"
#include "game/cats/StandingPicture.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/GaugeManager.h"
#include "game/economy/GoldManager.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/startup/Server.h"
#include "game/scene/SceneKit.h"
#include "game/scene/StageLayout.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Canvas.h"

using namespace scenekit;
using stagelayout::SlotPosition;

namespace {

constexpr int kCats = 100;        // cat numbers 0..99; 0 is the lead cat
constexpr int kCostumes = 52;     // costume numbers 0..51
constexpr int kAccessories = 64;  // accessory numbers 0..63
constexpr int kStageSlots = 6;
constexpr int kCrowdCats = 10;
constexpr float kFigureScale = 75.1148f;  // the scale of a cat standing on the stage

// A cat's place on the stage that takes taps: as large as a cat's picture, with a spot of light
// where its feet go; the button hands the place itself to `onTap`.
engine::GameObject& Target(engine::GameObject& parent, std::string name, engine::Vector3 position,
                           std::function<void(engine::GameObject&)> onTap) {
    engine::GameObject& obj = Figure(parent, std::move(name), position, Sprite("ui", 41)).gameObject();
    obj.AddComponent<engine::Button>().onClick.AddListener([&obj, onTap = std::move(onTap)] { onTap(obj); });
    return obj;
}

constexpr const char* kShopTabCaptions[] = {"뽑기", "패키지", "생선"};

// What the shop says of each fish package; the names are those its purchase logs carry.
struct PackageCard {
    const char* name;
    const char* contents;
    const char* fish;
};
constexpr PackageCard kPackageCards[] = {
    {"냥젤리 동아리 패키지", "10만원 + 젤리 10개", "600"},
    {"냥젤리 인디 패키지", "50만원 + 젤리 20개", "1500"},
    {"냥젤리 프로 패키지", "100만원 + 젤리 30개", "3000"},
    {"냥타래 동아리 패키지", "10만원 + 실타래 10개", "600"},
    {"냥타래 인디 패키지", "50만원 + 실타래 20개", "1500"},
    {"냥타래 프로 패키지", "100만원 + 실타래 30개", "3000"},
};

void BuildBand(const MainSceneRoots& roots, const GameManagers& m) {
    CatCaching& roster = *m.catCaching;
    UIManager& ui = *m.uIManager;
    roster.cam = &roots.camera;

    // Every cat of the game has a figure; only those on stage (and the lead cat) are shown.
    engine::GameObject& cats = roots.street.CreateChild("Cats");
    // The figures carry the stage scale the rules give them; the roster undoes it, so that a cat
    // in the street is drawn at the band's scale.
    cats.transform.localScale = {stagelayout::kBandScale / kFigureScale, stagelayout::kBandScale / kFigureScale, 1};
    roster.catRoster = &cats;
    for (int n = 0; n < kCats; ++n) {
        engine::SpriteRenderer& figure =
            Figure(cats, "Cat" + std::to_string(n), {0, 0, 0}, Sprite("cat", n), n == 0 ? "BackCat0" : "Default");
        engine::GameObject& cat = figure.gameObject();
        cat.transform.localScale = {kFigureScale, kFigureScale, 0};
        cat.SetActive(n == 0);
        if (n == 0) cat.SetWorldPosition(stagelayout::kLeadAt);  // the lead cat never leaves its place
        engine::GameObject& equipment = cat.CreateChild("Equipment");
        Hidden(Figure(equipment, "Costume", {0, 0, 0}, {}, figure.sortingLayerName).gameObject());
        Hidden(Figure(equipment, "AccFront", {0, 0, 0}, {}, figure.sortingLayerName).gameObject());
        Hidden(Figure(equipment, "Accback", {0, 0, 0}, {}, figure.sortingLayerName).gameObject());
        roster.cat.push_back(&cat);
        roster.catEquipmentParent.push_back(&equipment);
    }
    for (int i = 0; i < kCostumes; ++i) roster.costumes.push_back(Sprite("costume", i));
    for (int i = 0; i < kAccessories; ++i) roster.accessorys.push_back(Sprite("accessory", i));

    // A tap on a cat on the stage makes it sing (and earns a tap); -1 is the lead cat.
    engine::GameObject& slots = roots.band.CreateChild("Slots");
    Target(slots, "LeadSpot", {0, 0, 0}, [&ui](engine::GameObject&) { ui.PlayCatLayoutSound(-1); });
    for (int s = 0; s < kStageSlots; ++s)
        roster.catPoistions.push_back(&Target(slots, "Slot" + std::to_string(s), SlotPosition(s),
                                              [&ui, s](engine::GameObject&) { ui.PlayCatLayoutSound(s); }));

    // Choosing a stage slot for a cat: targets named by slot number, the marker, confirm and cancel.
    // The targets lie over the slots, so they show only while the choice is on screen; then they
    // are drawn over the interface (the street's tap area, the dimmed background), where they
    // take the taps.
    engine::GameObject& shadows = Hidden(roots.band.CreateChild("Shadows"));
    for (int s = 0; s < kStageSlots; ++s) {
        engine::GameObject& slotTarget = Target(shadows, std::to_string(s), SlotPosition(s),
                                                [&ui](engine::GameObject& target) { ui.OnClickShadow(&target); });
        auto* figure = slotTarget.GetComponent<engine::SpriteRenderer>();
        figure->sortingLayerName = "UI";
        figure->sortingOrder = 1;
        roster.catShadows.push_back(&slotTarget);
    }
    engine::SpriteRenderer& marker = Figure(roots.band, "Selection", {0, 1.7f, 0}, Sprite("ui", 22), "UI");
    marker.sortingOrder = 1;  // over the interface, with the targets
    ui.selection = &Hidden(marker.gameObject());
    engine::GameObject& selectPlace = Hidden(Rect(roots.overlay, "SelectPlace", {0, -650}, {1080, 200}));
    selectPlace.AddComponent<ShowWhileActive>().shown = &shadows;
    // Either button ends the slot choice: the buttons and the marker go away.
    const auto endChoice = [&ui, &selectPlace] {
        selectPlace.SetActive(false);
        ui.selection->SetActive(false);
    };
    TextButton(selectPlace, "ConfirmButton", {-220, 0}, {380, 120}, "확인", [&ui, endChoice] {
        ui.OnCatPositioning();
        endChoice();
    });
    engine::Button& cancel = TextButton(selectPlace, "CancelButton", {220, 0}, {380, 120}, "취소",
                                     [menu = m.menuButton, endChoice] {
                                         menu->CancelCatSelectPlace();
                                         endChoice();
                                     });
    m.tutorial->selectPlace = &selectPlace;
    m.tutorial->selectPlaceCancelButton = &cancel;
}

void BuildWaitingRoom(const MainSceneRoots& roots, const GameManagers& m) {
    CatCaching& roster = *m.catCaching;
    UIManager& ui = *m.uIManager;
    MenuButton& menu = *m.menuButton;
    roster.disableBG = Sprite("ui", 23);
    roster.ableBG = Sprite("ui", 24);

    // The cats: each cell's first child is the figure, its second the on-stage mark, its third the
    // new mark (cats 1 and up).
    engine::GameObject& room = roots.waitingRoomPanel;
    room.AddComponent<engine::Image>().sprite = theme::kFrame;
    ui.waitingRoomAnimator = &room.AddComponent<engine::Animator>();
    menu.WaitingRoomPopup = &room;
    // The cats' list scrolls in the part of the room above the equipment panel.
    constexpr int kCatColumns = 5;
    constexpr float kRowStep = 230;
    constexpr float kListHeight = (kCats + kCatColumns - 1) / kCatColumns * kRowStep + 10;
    engine::GameObject& cells = ScrollList(room, "Cats", {0, 225}, {1040, 1050}, kListHeight);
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
    engine::GameObject& equipment = Hidden(Rect(roots.menuPanels, "WaitingRoomEquipment", {0, -500}, {1080, 560}));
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
        engine::GameObject& list = ScrollList(equipment, name, {0, -25}, {1040, 370}, height);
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
    TextButton(equipment, "UnclothingCostume", {-270, -250}, {380, 70}, "코스튬 해제",
            [&ui] { ui.UnclothingCostume(); });
    TextButton(equipment, "UnclothingAccessory", {270, -250}, {380, 70}, "악세사리 해제",
            [&ui] { ui.UnclothingAccessory(); });
}

// A popup's level marks, upgrade button (first child the currency face, second the max face),
// experience bar and next-level block (NextBlock/Row/<text>, the text's grandparent is the block).
struct InfoParts {
    std::vector<engine::Image*>& marks;
    engine::Text*& ability;
    engine::Image*& progress;
    engine::Text*& progressText;
    engine::Text*& next;
    engine::Image*& upgradeButton;
};

void BuildInfoParts(engine::GameObject& popup, const InfoParts& parts, const char* currency,
                    std::function<void()> upgrade) {
    engine::GameObject& marks = Rect(popup, "LevelMarks", {150, 300}, {500, 60});
    const Grid markRow = Grid::Row({-225, 0}, 50);
    for (int i = 0; i < 10; ++i) parts.marks.push_back(&Picture(marks, "Mark" + std::to_string(i), markRow.At(i), {46, 46}));
    // Each value with a caption that says what it is, on the left of the right-hand column.
    const auto caption = [](engine::GameObject& parent, engine::Vector2 at, const char* text) {
        engine::Text& label = Label(parent, "Caption", at, {110, 60}, text, theme::kSmallFont);
        label.color = theme::kMutedInk;
        label.alignment = engine::TextAnchor::MiddleLeft;
    };
    caption(popup, {-55, 200}, "현재");
    parts.ability = &Label(popup, "Ability", {205, 200}, {410, 60});
    Picture(popup, "ProgressTrack", {150, 100}, {500, 40}, theme::kTrack);
    parts.progress = &Picture(popup, "Progress", {150, 100}, {500, 40}, theme::kFill);
    parts.progressText = &Label(parts.progress->gameObject(), "ProgressText", {0, 0}, {300, 40}, "", 30);
    parts.progressText->color = engine::Color::White();
    engine::GameObject& row = Rect(Rect(popup, "NextBlock", {150, 20}, {520, 80}), "Row", {0, 0}, {520, 80});
    caption(row, {-205, 0}, "다음");
    parts.next = &Label(row, "NextAblity", {55, 0}, {410, 70});
    parts.upgradeButton = Control(popup, "UpgradeButton", {150, -250}, {340, 120}, theme::kButton, std::move(upgrade))
                              .gameObject()
                              .GetComponent<engine::Image>();
    // Each tap spends one jelly (cats) or one silk (costumes and accessories).
    const bool silk = std::string_view(currency) == "Silk";
    Picture(parts.upgradeButton->gameObject(), currency, {-120, 0}, {70, 70}, silk ? theme::kSilkIcon : theme::kJellyIcon);
    Hidden(Picture(parts.upgradeButton->gameObject(), "Max", {0, 0}, {200, 80}, Sprite("ui", 27)).gameObject());
    Caption(parts.upgradeButton->gameObject(), "×1 업그레이드", {40, 0}).fontSize = theme::kSmallFont;
}

void BuildInfoPopups(const MainSceneRoots& roots, const GameManagers& m) {
    UIManager& ui = *m.uIManager;
    engine::GameObject& catPopup = Popup(roots.popups, "CatSettingPopup", {1000, 1000});
    ui.CatSettingPopup = &catPopup;
    ui.catName = &Label(catPopup, "CatName", {150, 420}, {520, 70});
    ui.catExplanation = &Label(catPopup, "CatExplanation", {0, -100}, {900, 120});
    BuildInfoParts(catPopup,
                   {ui.superJellyImages, ui.ablity, ui.progress, ui.progress_Text, ui.NextAblity, ui.catUpgradeButton},
                   "Jelly", [&ui] { ui.UpgradeCat(); });
    ui.superJellyAndNone = {Sprite("icon", 16), theme::kJellyIcon};
    // Closing puts the cat back while the popup is still open; sending it to the stage closes the
    // popup first, so the cat goes on to hover over the stage slots. The close button is the last
    // child built, so that with the shown cat's figure added after it, it is the popup's
    // second-last child: it comes back for the lead cat, who has no stage button.
    const auto closeCatPopup = [&ui] {
        ui.CatSettingPopup->SetActive(false);
        ui.popUpBG->SetActive(false);
    };
    engine::GameObject* selectPlace = roots.overlay.Find("SelectPlace");
    // The slot choice happens on the stage: the waiting room that the cat came from goes away.
    ui.catSettingButton = &Control(catPopup, "CatSettingButton", {-250, -400}, {340, 110}, theme::kButton,
                                   [&ui, menu = m.menuButton, closeCatPopup, selectPlace] {
                                       closeCatPopup();
                                       if (ui.waitingRoomAnimator->gameObject().activeSelf()) {
                                           menu->ClcikMainMenuXButton();
                                           ui.CloseUI(ui.waitingRoomAnimator);
                                       }
                                       selectPlace->SetActive(true);
                                       ui.ChangeSortingLayerBackCat();
                                   })
                               .gameObject();
    ui.catSettingButtonText = &Label(*ui.catSettingButton, "Text", {0, 0}, {320, 100}, "공연하기");
    CloseButton(catPopup, [&ui, closeCatPopup] {
        ui.ChangeSortingLayerBackCat();
        closeCatPopup();
    });

    engine::GameObject& equipment = Popup(roots.popups, "EquipmentSetting", {1000, 1000});
    ui.equipmentSetting = &equipment;
    ui.equipmentSettingImage = &Picture(equipment, "Image", {-300, 250}, {300, 300});
    ui.equipmentSettingTitle = &Label(equipment, "Title", {150, 420}, {520, 70});
    ui.equipmentSettingContent = &Label(equipment, "Content", {0, -100}, {900, 120});
    ui.equipmentCount = &Label(equipment, "Count", {-300, 60}, {200, 60});
    BuildInfoParts(equipment,
                   {ui.supersilkImages, ui.equipmentAblity, ui.equipmentProgress, ui.equipmentProgress_Text,
                    ui.equipmentNextAblity, ui.equipmentUpgradeButton},
                   "Silk", [&ui] { ui.UpgradeEquipment(); });
    ui.supersilkAndNone = {Sprite("icon", 17), Sprite("icon", 18), theme::kSilkIcon};
    CloseButton(equipment, [&ui] {
        ui.equipmentSetting->SetActive(false);
        ui.popUpBG->SetActive(false);
    });
    // The dress-up screen lies under the interface's layer: the dim of the popup it replaces
    // would cover it and take its taps, so it goes when the screen opens.
    ui.equipmentPopupButton = TextButton(equipment, "WearButton", {-250, -400}, {340, 110}, "착용",
                                         [&ui] {
                                             ui.ClickEquipmentSetButton();
                                             if (ui.setAbleGameObj[0]->activeSelf()) ui.popUpBG->SetActive(false);
                                         })
                                  .gameObject()
                                  .GetComponent<engine::Image>();
}

void BuildDressUp(const MainSceneRoots& roots, const GameManagers& m) {
    SetEquipment& dressUp = *m.setEquipment;
    UIManager& ui = *m.uIManager;
    engine::GameObject& screen = roots.dressUp;
    engine::GameObject& canvasObject = screen.CreateChild("Canvas");
    dressUp.canvases.push_back(&canvasObject.AddComponent<engine::Canvas>());
    dressUp.setEquipmentText = &Label(canvasObject, "SetEquipmentText", {0, 700}, {1000, 100});
    // The screen lies under the game's interface: its buttons stand in a row over the street in
    // front of the stage, clear of the cats, of the chat panel and of the buttons along the sides.
    TextButton(canvasObject, "ConfirmButton", {-300, -330}, {320, 120}, "입히기",
               [&dressUp] { dressUp.ClickButtonConfirmation(); });
    TextButton(canvasObject, "CancelButton", {40, -330}, {320, 120}, "되돌리기",
               [&dressUp] { dressUp.ClickCancelButton(); });
    // The waiting room, hidden while the screen is open, comes back when it closes.
    Control(canvasObject, "CloseButton", {300, -330}, {100, 100}, theme::kClose, [&dressUp, &ui] {
        dressUp.SetSortingLayerToBack();
        ui.setAbleGameObj[1]->SetActive(true);
        ui.setAbleGameObj[2]->SetActive(true);
    });

    // Wearer targets, named by wearer slot: 0 the lead cat, k the cat in stage slot k - 1.
    engine::GameObject& targets = screen.CreateChild("Targets");
    stagelayout::PlaceAsBand(targets);
    const auto tap = [&dressUp](engine::GameObject& target) { dressUp.OnClickShadow(&target); };
    engine::GameObject& lead = Target(targets, "0", {0, 0, 0}, tap);
    for (int w = 1; w <= kStageSlots; ++w)
        dressUp.CatEquipmentShadows.push_back(&Target(targets, std::to_string(w), SlotPosition(w - 1), tap));
    // The wearer targets belong to the screen, over the street and its spectators' bubbles.
    for (int i = 0; i < targets.childCount(); ++i)
        targets.GetChild(i)->GetComponent<engine::SpriteRenderer>()->sortingLayerName = "BackCat7";
    dressUp.firstTemp = &lead;
    dressUp.first = &lead;
    // The rules lift the marker by a fixed height over the chosen target; its ring stands on the
    // target itself, round the chosen cat.
    engine::GameObject& marker = screen.CreateChild("EquipmentSelection");
    engine::SpriteRenderer& ring = Figure(marker, "Ring", {0, 0, 0}, Sprite("ui", 22), "UI");
    ring.sortingOrder = 1;  // over the game's interface, as the slot choice's marker
    ring.gameObject().transform.localScale = {0.55f, 0.55f, 1};
    ring.gameObject().AddComponent<MarkOverTarget>().targets = &targets;
    dressUp.equipmentSelection = &marker;
    ui.setAbleGameObj = {&screen, &roots.waitingRoomPanel, roots.menuPanels.Find("WaitingRoomEquipment")};
}

void BuildShop(const MainSceneRoots& roots, const GameManagers& m) {
    Shop& shop = *m.shop;
    UIManager& ui = *m.uIManager;
    engine::GameObject& panel = roots.shopPanel;
    ui.shopAnimator = &panel.AddComponent<engine::Animator>();
    m.menuButton->popUpShop = &panel;
    // The shop's own backdrop: the menu's shared one is not shown with it.
    panel.AddComponent<engine::Image>().sprite = theme::kFrame;
    CloseButton(panel, [menu = m.menuButton, &ui] {
                menu->ClcikMainMenuXButton();
                ui.CloseUI(ui.shopAnimator);
            });

    engine::GameObject& tabs = Rect(panel, "Tabs", {0, 625}, {1080, 110});
    const Grid tabRow = Grid::Row({-340, 0}, 340);
    for (int t = 0; t < 3; ++t)
        ui.topButtons.push_back(Control(tabs, "Tab" + std::to_string(t), tabRow.At(t), {330, 100},
                                        theme::kTab, [&ui, t] { ui.ChangeTopButton(t); })
                                    .gameObject()
                                    .GetComponent<engine::Image>());
    for (int t = 0; t < 3; ++t) Caption(ui.topButtons[t]->gameObject(), kShopTabCaptions[t]);
    ui.topButtonSprites = {Sprite("ui", 26), Sprite("ui", 25)};  // a tab, the selected tab
    ui.topButtons[0]->sprite = ui.topButtonSprites[1];          // the boxes come first
    engine::GameObject& content = Rect(panel, "ScrollView", {0, -110}, {1040, 1360}).CreateChild("Content");
    ui.scrollRectTransform = &content;
    for (int t = 0; t < 3; ++t)
        ui.shopContent.push_back(&Rect(content, "Content" + std::to_string(t), {0, 0}, {1040, 1400}));
    ui.shopContent[1]->SetActive(false);
    ui.shopContent[2]->SetActive(false);

    // The boxes, each opening with its price.
    engine::GameObject& boxes = *ui.shopContent[0];
    engine::Button& normal =
        Control(boxes, "NormalBox", {-260, 450}, {480, 520}, Sprite("box", 0), [&shop] { shop.DrawNormalBox(); });
    shop.normalBoxPrice = &Label(normal.gameObject(), "Price", {0, -200}, {400, 70});
    engine::Button& premium =
        Control(boxes, "PremiumBox", {260, 450}, {480, 520}, Sprite("box", 1), [&shop] { shop.DrawPremiumBox(); });
    shop.premiumBoxPriceImage = &Picture(premium.gameObject(), "PriceImage", {-120, -200}, {60, 60}, theme::kFishIcon);
    shop.premiumBoxPriceText = &Label(premium.gameObject(), "Price", {30, -200}, {300, 70}, "250");
    shop.premiumBoxPriceSprite = {theme::kFishIcon, Sprite("icon", 19)};
    engine::Button& equipmentBox =
        Control(boxes, "EquipmentBox", {-260, -120}, {480, 520}, Sprite("box", 2), [&shop] { shop.DrawEquipmentBox(); });
    // Its price is fixed: no rule changes it.
    Picture(equipmentBox.gameObject(), "PriceImage", {-120, -200}, {60, 60}, theme::kFishIcon);
    Label(equipmentBox.gameObject(), "Price", {30, -200}, {300, 70}, std::to_string(Shop::kEquipmentBoxPrice));
    // The free equipment box paid by a video: the label's parent image and that image's first child
    // turn grey while it waits.
    engine::Button& adBox = Control(boxes, "AdEquipmentBox", {260, -120}, {480, 520}, Sprite("box", 2), [ads = m.ads] {
        ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::AdEquipmentBox));
    });
    Picture(adBox.gameObject(), "Icon", {0, 40}, {200, 200}, theme::kVideoIcon);
    shop.adEquipmentBoxTimeText = &Label(adBox.gameObject(), "Label", {0, -200}, {400, 70}, "무료 뽑기");
    shop.adEquipmentBoxCountText = &Label(adBox.gameObject(), "Count", {0, -140}, {400, 60});
    m.typeEffect->normalBox = &normal.gameObject();
    // Each box's name over it, after what the shop's rules reach by child number.
    for (auto [box, name] : {std::pair{&normal, "일반 뽑기"}, std::pair{&premium, "고급 뽑기"},
                             std::pair{&equipmentBox, "장비 뽑기"},
                             std::pair{&adBox, "광고 보고 장비 뽑기"}})
        Label(box->gameObject(), "Name", {0, 230}, {460, 60}, name).color = theme::kInk;

    engine::GameObject& packages = *ui.shopContent[1];
    void (Shop::*const buy[6])() = {&Shop::BuyNangJellyClubPackage, &Shop::BuyNangJellyIndiePackage,
                                    &Shop::BuyNangJellyProPackage,  &Shop::BuySilkClubPackage,
                                    &Shop::BuySilkIndiePackage,     &Shop::BuySilkProPackage};
    const Grid packageColumn = Grid::Column({0, 560}, 220);
    for (int p = 0; p < 6; ++p) {
        // A card per package: its picture on the left, what it brings and what it costs beside it.
        engine::Button& card = Control(packages, "Package" + std::to_string(p), packageColumn.At(p), {1000, 200},
                                       theme::kCard, [&shop, op = buy[p]] { (shop.*op)(); });
        ui.packages.push_back(card.gameObject().GetComponent<engine::Image>());
        const PackageCard& about = kPackageCards[p];
        Picture(card.gameObject(), "Picture", {-380, 0}, {180, 180}, Sprite("package", p)).raycastTarget = false;
        engine::Text& name = Label(card.gameObject(), "Name", {-20, 50}, {500, 60}, about.name, theme::kBodyFont);
        name.color = theme::kInk;
        engine::Text& contents =
            Label(card.gameObject(), "Contents", {-20, -30}, {500, 80}, about.contents, theme::kSmallFont);
        contents.color = theme::kMutedInk;
        engine::GameObject& price = Picture(card.gameObject(), "Price", {350, 0}, {240, 100}, theme::kButton).gameObject();
        price.GetComponent<engine::Image>()->raycastTarget = false;
        Picture(price, "Icon", {-70, 0}, {60, 60}, theme::kFishIcon).raycastTarget = false;
        Label(price, "Amount", {30, 0}, {140, 80}, about.fish).color = theme::kInk;
    }

    // Fish without paying: a coupon's code, typed into the coupon popup.
    engine::GameObject& fish = *ui.shopContent[2];
    Picture(fish, "FishIcon", {0, 450}, {260, 260}, Sprite("icon", 1));
    Label(fish, "Text", {0, 250}, {900, 120}, "쿠폰을 입력하면 생선을 받을 수 있다냥!");
    engine::GameObject* couponPopup = roots.popups.Find("CouponPopup");
    engine::Button& coupon = Control(fish, "CouponButton", {0, 60}, {460, 130}, Sprite("ui", 7),
                                     [couponPopup] { couponPopup->SetActive(true); });
    Label(coupon.gameObject(), "Text", {0, 0}, {440, 110}, "쿠폰 입력");

    // Opening animations, then the results.
    engine::GameObject& animations = Rect(roots.overlay, "BoxAnimations", {0, 0}, {1080, 1920});
    const auto animation = [&](const char* name, int sheetIndex) {
        engine::GameObject& obj =
            Hidden(Picture(animations, name, {0, 0}, {800, 800}, Sprite("box", sheetIndex)).gameObject());
        return &obj.AddComponent<engine::Animator>();
    };
    shop.normalBoxAnimator = animation("NormalBox", 0);
    shop.premiumBoxAnimator = animation("PremiumBox", 1);
    shop.equipmentBoxAnimator = animation("EquipmentBox", 2);

    engine::GameObject& result = Popup(roots.popups, "BoxResultPopup", {1000, 1200});
    shop.boxResultPopup = &result;
    shop.boxResultcatName = &Label(result, "CatName", {0, 450}, {800, 80});
    shop.boxResultcatExplanation = &Label(result, "CatExplanation", {0, -250}, {900, 140});
    shop.overLapRewardNum = &Label(result, "OverlapReward", {0, -360}, {900, 70});
    Picture(shop.overLapRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kJellyIcon);
    shop.catNewIcon = &Hidden(Picture(result, "NewIcon", {-300, 450}, {120, 80}, theme::kNewBadge).gameObject());
    engine::Button& oneMore =
        Control(result, "OneMoreButton", {-220, -500}, {380, 120}, theme::kButton, [&shop] { shop.DrawOneMore(); });
    shop.boxResultButtonGoldText = &Label(oneMore.gameObject(), "GoldText", {0, 0}, {360, 110});
    shop.boxResultButtonFishText =
        &Label(oneMore.gameObject(), "FishText", {0, 0}, {360, 110}, "<size=38>한 번 더 뽑기</size>\n250");
    Hidden(shop.boxResultButtonFishText->gameObject());
    m.tutorial->boxOneMoreButton = &oneMore.gameObject();
    // Closing lifts the dim, then puts the cat back while the result is still open; during the
    // tutorial that starts the drawn cat's placement instead, whose step dims the screen again.
    CloseButton(result, [&shop, &ui] {
        ui.popUpBG->SetActive(false);
        ui.ChangeSortingLayerBackCat();
        shop.boxResultPopup->SetActive(false);
    });

    engine::GameObject& equipmentResult = Popup(roots.popups, "EquipmentBoxResultPopup", {1000, 1200});
    shop.equipmentBoxResultPopup = &equipmentResult;
    CatCaching& roster = *m.catCaching;
    roster.boxEquipment = &Picture(equipmentResult, "Equipment", {0, 150}, {400, 400});
    roster.boxEquipmentTitle = &Label(equipmentResult, "Title", {0, 450}, {800, 80});
    roster.boxEquipmentContent = &Label(equipmentResult, "Content", {0, -250}, {900, 140});
    shop.overLapEquipmentRewardNum = &Label(equipmentResult, "OverlapReward", {0, -360}, {900, 70});
    Picture(shop.overLapEquipmentRewardNum->gameObject(), "Icon", {-60, 0}, {60, 60}, theme::kSilkIcon);
    shop.equipmentNewIcon =
        &Hidden(Picture(equipmentResult, "NewIcon", {-300, 450}, {120, 80}, theme::kNewBadge).gameObject());
    TextButton(equipmentResult, "OneMoreButton", {-220, -500}, {380, 120}, "한 번 더 뽑기",
            [&shop] { shop.DrawEquipmentOneMore(); });
    CloseButton(equipmentResult, [&shop, &ui] {
        shop.equipmentBoxResultPopup->SetActive(false);
        ui.popUpBG->SetActive(false);
    });

    shop.NormalPurchaseCompletionPopup = &Popup(roots.overlay, "NormalPurchaseCompletionPopup", {800, 600});
    Label(*shop.NormalPurchaseCompletionPopup, "Text", {0, 80}, {700, 120}, "구매 완료!");
    engine::GameObject& completion = Popup(roots.overlay, "PurchaseCompletionPopup", {800, 600});
    shop.PurchaseCompletionPopup = &completion;
    shop.PurchaseCompletionPopupTitle = &Label(completion, "Title", {0, 200}, {700, 80});
    shop.PurchaseCompletionPopup_Text = &Label(completion, "Text", {0, 0}, {700, 120});
    // A purchase's completion shows over the dim; its button puts both away.
    for (engine::GameObject* done : {shop.NormalPurchaseCompletionPopup, &completion}) {
        engine::Button& ok = Control(*done, "ConfirmButton", {0, -200}, {320, 110}, Sprite("ui", 7), [done, &ui] {
            done->SetActive(false);
            ui.popUpBG->SetActive(false);
        });
        Label(ok.gameObject(), "Text", {0, 0}, {300, 100}, "확인");
    }
}

void BuildMenus(const MainSceneRoots& roots, const GameManagers& m) {
    MenuButton& menu = *m.menuButton;
    UIManager& ui = *m.uIManager;
    menu.mainMenuBG = &roots.mainMenuBG;
    menu.donationBoxContent = &roots.buskingToolPanel;

    // Five entries, each with an on-face and an off-face.
    struct Entry {
        const char* name;
        void (MenuButton::*open)();
        engine::GameObject** on;
        engine::GameObject** off;
    };
    const Entry entries[] = {
        {"WaitingRoom", &MenuButton::OnWaitingRoomButton, &menu.onWaitingRoom, &menu.offWaitingRoom},
        {"BuskingTool", &MenuButton::OnBuskingToolButton, &menu.onDonationBox, &menu.offDonationBox},
        {"Manager", &MenuButton::OnManagerButton, &menu.onManager, &menu.offManager},
        {"WorldTour", &MenuButton::OnWorldTourButton, &menu.onWorldTour, &menu.offWorldTour},
        {"Shop", &MenuButton::OnShopButton, &menu.onShop, &menu.offShop},
    };
    engine::GameObject& bar = roots.menuBar;
    const Grid barRow = Grid::Row({-432, 0}, 216);
    for (int i = 0; i < 5; ++i) {
        const Entry& entry = entries[i];
        engine::GameObject& button =
            Control(bar, entry.name, barRow.At(i), {206, 150}, Sprite("menu", i), [&menu, open = entry.open] {
                (menu.*open)();
            }).gameObject();
        *entry.on = &Hidden(Picture(button, "On", {0, 0}, {206, 150}, Sprite("menu", 10 + i)).gameObject());
        *entry.off = &Picture(button, "Off", {0, 0}, {206, 150}, Sprite("menu", i)).gameObject();
    }
    // The busking tools, the manager and the world tour lie on the menu's shared backdrop; one
    // close button over them shows exactly while the backdrop does (the waiting room and the shop
    // slide, and carry their own). While the tutorial leads the player through a panel the panel
    // stays, as the back key does nothing then.
    engine::GameObject& menuRoot = *roots.menuPanels.parent();
    engine::GameObject& panelClose = Hidden(Rect(menuRoot, "PanelClose", {0, 80}, {1080, 1600}));
    panelClose.SetSiblingIndex(roots.menuPanels.GetSiblingIndex() + 1);
    roots.mainMenuBG.AddComponent<ShowWhileActive>().shown = &panelClose;
    CloseButton(panelClose, [&menu, server = m.server] {
        if (!server->tutorialCheck) menu.ClcikMainMenuXButton();
    });

    ui.waitingRoomNewIcon =
        &Hidden(Picture(*bar.Find("WaitingRoom"), "NewIcon", {80, 55}, {44, 44}, theme::kNewBadge).gameObject());
    engine::GameObject& texts = Rect(bar, "Texts", {0, 90}, {1080, 40});
    for (int i = 0; i < 4; ++i)
        menu.menuTexts.push_back(
            &Label(texts, "Text" + std::to_string(i), barRow.At(i), {206, 40}).gameObject());

    // The menu toggle that opens and closes the bar; the new mark counts what is new inside.
    engine::GameObject& toggle = Control(roots.main, "MenuToggle", {440, -330}, {150, 150}, Sprite("menu", 5), [&menu] {
                                     menu.OnMenu();
                                 }).gameObject();
    menu.menuOn = &Picture(toggle, "On", {0, 0}, {150, 150}, Sprite("menu", 15)).gameObject();
    menu.menuOff = &Hidden(Picture(toggle, "Off", {0, 0}, {150, 150}, Sprite("menu", 5)).gameObject());
    ui.MenuNewIcon = &Hidden(Picture(toggle, "NewIcon", {55, 55}, {44, 44}, theme::kNewBadge).gameObject());

    Control(roots.popupButtons, "Setting", {0, -260}, {140, 140}, Sprite("icon", 20), [&ui] { ui.ActiveSetting(); });
    ui.settingPopUp = &roots.settingPopup;
    Title(roots.settingPopup, "설정");
    ui.settingVersionText = &Label(roots.settingPopup, "VersionText", {0, -560}, {800, 60}, "", theme::kSmallFont);
    ui.settingVersionText->color = theme::kMutedInk;
    // Captions of the volume sliders and the chat switch built beside them.
    for (const auto& [name, y, caption] : {std::tuple{"BGVolumeCaption", 450.0f, "배경음"},
                                           std::tuple{"SfxVolumeCaption", 350.0f, "효과음"},
                                           std::tuple{"ChatCaption", 250.0f, "채팅 보기"}}) {
        engine::Text& text = Label(roots.settingPopup, name, {-270, y}, {220, 60}, caption);
        text.alignment = engine::TextAnchor::MiddleLeft;
        text.color = theme::kInk;
    }
    CloseButton(roots.settingPopup, [&ui, &setting = roots.settingPopup] { ui.CloseFloatingPopup(&setting); });
}

void BuildNoticesAndDialogs(const MainSceneRoots& roots, const GameManagers& m) {
    UIManager& ui = *m.uIManager;
    ui.popUpBG = &roots.popUpBG;

    // The short notice of every refusal; its fade animation hides it.
    engine::Image& notice = NoticeBar(roots.overlay, "PuchaseFailedPopup", {0, 200}, {900, 160});
    notice.gameObject().AddComponent<engine::Animator>();
    ui.puchaseFailedPopup = &notice;
    ui.puchaseFailedText = &NoticeText(notice, {0, 0}, {860, 140});
    Hidden(notice.gameObject());

    // The reward popup for jelly, silk and fish, with the video that doubles it.
    engine::GameObject& reward = Popup(roots.overlay, "RewardPopup", {800, 700});
    ui.popUp = &reward;
    ui.normalRewardPopUpTitle = &Label(reward, "Title", {0, 270}, {700, 80});
    ui.popupRewardIcon = &Picture(reward, "Icon", {0, 80}, {200, 200});
    ui.popUpText = &Label(reward, "Text", {0, -80}, {700, 80});
    ui.popUpAdButton = &Control(reward, "AdButton", {-180, -250}, {320, 110}, theme::kButton, [ads = m.ads] {
                            ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::AdFish));
                        }).gameObject();
    Caption(*ui.popUpAdButton, "광고 보고 2배");
    ui.popupRewardSprite = {theme::kFishIcon};

    engine::GameObject& quit = Popup(roots.overlay, "GameEndPopUp", {800, 500});
    ui.gameEndPopUp = &quit;
    Label(quit, "Text", {0, 100}, {700, 120}, "게임을 종료하시겠습니까?");
    TextButton(quit, "QuitButton", {-180, -150}, {320, 110}, "종료", [&ui] { ui.Quit(); });
    TextButton(quit, "CancelButton", {180, -150}, {320, 110}, "취소", [&quit, &ui] {
        quit.SetActive(false);
        ui.popUpBG->SetActive(false);
    });
}

void BuildSpectators(const MainSceneRoots& roots, const GameManagers& m) {
    CatCaching& roster = *m.catCaching;
    GoldManager& gold = *m.goldManager;
    // Spectators walk in hundredths of a street unit (a speed of 70 crosses the screen in about
    // eight seconds); each figure is scaled back up to street size.
    engine::GameObject& crowd = roots.street.CreateChild("Crowd");
    constexpr float kCrowdUnit = 0.01f;
    // Spectators are drawn about as tall as the cats on the stage, and walk in front of it
    // between the stage and the chat panel, where the whole of each stays in sight.
    constexpr float kSpectatorScale = 0.45f;
    crowd.transform.localScale = {kCrowdUnit, kCrowdUnit, 1};
    // A spectator: its body walks; its bubble, child 3, can be tapped for the reward.
    const auto spectator = [&](std::string name, float y, bool special, std::function<void(engine::GameObject&)> tap) {
        engine::GameObject& cat = crowd.CreateChild(std::move(name));
        cat.transform.localPosition = {0, y / kCrowdUnit, 0};
        cat.transform.localScale = {kSpectatorScale / kCrowdUnit, kSpectatorScale / kCrowdUnit, 1};
        auto& body = cat.AddComponent<engine::SpriteRenderer>();
        body.sprite = Sprite("spectator", special ? 1 : 0);
        Figure(cat, "Shadow", {0, -0.3f, 0}, Sprite("spectator", 10)).sortingOrder = -1;  // under the body
        Figure(cat, "Face", {0, 0.2f, 0}, Sprite("spectator", 11));
        Figure(cat, "Tail", {-0.3f, 0, 0}, Sprite("spectator", 12));
        // The bubble is part of the street: over the band, so that a cat on the stage never hides
        // it, and under the interface (the highest street layer, see SortingLayer.h). It stands
        // beside the spectator rather than over its head, so that it covers no face on the stage
        // behind, even of a special spectator that comes in as high as the stage's front.
        engine::GameObject& bubble =
            Hidden(Figure(cat, "Bubble", {1.0f, -0.25f, 0}, Sprite("ui", 29), "BackCat6").gameObject());
        // A bubble pays once: it goes with its tap, whatever kind of spectator shows it (the gold
        // cat's fish could otherwise be tapped out of it again and again while it stands).
        bubble.AddComponent<engine::Button>().onClick.AddListener([obj = &cat, shown = &bubble, tap = std::move(tap)] {
            tap(*obj);
            shown->SetActive(false);
        });
        // The reward shows in the street as a figure; the image is the manager's handle on it.
        engine::SpriteRenderer& mark =
            Figure(bubble, "RewardIcon", {0, 0.1f, 0}, Sprite("icon", special ? 1 : 0), "BackCat6");
        engine::Image& icon = mark.gameObject().AddComponent<engine::Image>();
        icon.sprite = mark.sprite;
        engine::SpriteRenderer& standing = Figure(cat, "Standing", {0, 0, 0}, body.sprite);
        standing.SetEnabled(false);
        standing.gameObject().AddComponent<StandingPicture>().walking = &body;
        auto& motion = cat.AddComponent<MoveCat>();
        motion.crowdCat = &cat;
        motion.animator = &cat.AddComponent<engine::Animator>();
        motion.camera2 = &roots.camera;
        motion.catCaching = &roster;
        motion.gaugeManager = m.gaugeManager;
        motion.spriteRenderer = &body;
        motion.chatRewardIcon = &icon;
        motion.isSpecialCat = special;
        m.chatController->moveCats.push_back(&motion);
        cat.SetActive(false);
        return &cat;
    };
    // Lanes lower in the street are drawn in front: lane i's body at order 10 (i + 1), its
    // shadow (the first child) under it, its second child one above, the rest two above; a
    // special cat slips in just behind the lane below it.
    for (int i = 0; i < kCrowdCats; ++i) {
        engine::GameObject* lane = spectator("CrowdCat" + std::to_string(i), -1.75f - 0.04f * i, false,
                                             [&gold](engine::GameObject& cat) { gold.ClickNormalCat(&cat); });
        const int order = 10 * (i + 1);
        lane->GetComponent<engine::SpriteRenderer>()->sortingOrder = order;
        for (int c = 0; c < lane->childCount(); ++c)
            if (auto* sprite = lane->GetChild(c)->GetComponent<engine::SpriteRenderer>())
                sprite->sortingOrder = c == 0 ? order - 1 : order + std::min(c, 2);
        // The bubble's reward icon at the bubble's order, drawn after it.
        engine::GameObject& bubble = *lane->GetChild(3);
        bubble.GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder =
            bubble.GetComponent<engine::SpriteRenderer>()->sortingOrder;
        roster.crowdCats.push_back(lane);
    }
    roster.SpecialCats = {
        spectator("SilverCat", -2.2f, true, [&gold](engine::GameObject& cat) { gold.ClickSilverCat(&cat); }),
        spectator("GoldCat", -2.2f, true, [&gold](engine::GameObject&) { gold.ClickGoldCat(); })};
    // A special spectator's orders are given as it comes in, its bubble's among them but not
    // the reward icon inside: the icon is drawn over every bubble instead.
    constexpr int kOverEveryBubble = 1000;
    for (engine::GameObject* special : roster.SpecialCats)
        special->GetChild(3)->GetChild(0)->GetComponent<engine::SpriteRenderer>()->sortingOrder = kOverEveryBubble;
}

}  // namespace

void BuildCatsViews(const MainSceneRoots& roots, const GameManagers& managers) {
    BuildBand(roots, managers);
    BuildWaitingRoom(roots, managers);
    BuildInfoPopups(roots, managers);
    BuildDressUp(roots, managers);
    BuildShop(roots, managers);
    BuildMenus(roots, managers);
    BuildNoticesAndDialogs(roots, managers);
    BuildSpectators(roots, managers);
    BuildMenuViews(managers);
}
