#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/cats/MenuButton.h"
#include "game/cats/UIManager.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;

namespace {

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
    parts.upgradeButton = Control(popup, "UpgradeButton", {0, 0}, theme::kFootButtonSize, theme::kButton, std::move(upgrade))
                              .gameObject()
                              .GetComponent<engine::Image>();
    // Each tap spends one jelly (cats) or one silk (costumes and accessories).
    const bool silk = std::string_view(currency) == "Silk";
    Picture(parts.upgradeButton->gameObject(), currency, {-120, 0}, {70, 70}, silk ? theme::kSilkIcon : theme::kJellyIcon);
    Hidden(Picture(parts.upgradeButton->gameObject(), "Max", {0, 0}, {200, 80}, Sprite("ui", 27)).gameObject());
    Caption(parts.upgradeButton->gameObject(), "×1 업그레이드", {40, 0}).fontSize = theme::kSmallFont;
}

}  // namespace

void BuildInfoPopups(const MainSceneRoots& roots, const GameManagers& m) {
    UIManager& ui = *m.uIManager;
    engine::GameObject& catPopup = Popup(roots.popups, "CatSettingPopup", {1000, 1000});
    ui.CatSettingPopup = &catPopup;
    ui.catName = &Label(catPopup, "CatName", {150, 420}, {520, 70});
    // What the cat is, under its figure (which reaches 184 below the centre for most cats).
    ui.catExplanation = &Label(catPopup, "CatExplanation", {0, -250}, {900, 110});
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
    ui.catSettingButton = &Control(catPopup, "CatSettingButton", {0, 0}, theme::kFootButtonSize, theme::kButton,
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
    // The lead cat, who always stands in the middle of the stage, has no stage button: its
    // upgrade button then stands alone in the middle.
    FootButtons(catPopup, {ui.catSettingButton->GetComponent<engine::Button>(),
                           ui.catUpgradeButton->gameObject().GetComponent<engine::Button>()});
    CloseButton(catPopup, [&ui, closeCatPopup] {
        ui.ChangeSortingLayerBackCat();
        closeCatPopup();
    });

    engine::GameObject& equipment = Popup(roots.popups, "EquipmentSetting", {1000, 1000});
    ui.equipmentSetting = &equipment;
    ui.equipmentSettingImage = &Picture(equipment, "Image", {-300, 250}, {300, 300});
    ui.equipmentSettingTitle = &Label(equipment, "Title", {150, 420}, {520, 70});
    ui.equipmentSettingContent = &Label(equipment, "Content", {0, -250}, {900, 110});
    // Under the picture, how many copies are free to put on a cat, with a caption that says so:
    // the number alone reads as nothing. The pair stands centred under the picture.
    ui.equipmentCount = &Label(equipment, "Count", {-180, 60}, {120, 60});
    ui.equipmentCount->alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& countCaption = Label(equipment, "CountCaption", {-330, 60}, {160, 60}, "착용 가능", theme::kSmallFont);
    countCaption.color = theme::kMutedInk;
    countCaption.alignment = engine::TextAnchor::MiddleRight;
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
    engine::Button& wear = TextButton(equipment, "WearButton", {0, 0}, theme::kFootButtonSize, "착용", [&ui] {
        ui.ClickEquipmentSetButton();
        if (ui.setAbleGameObj[0]->activeSelf()) ui.popUpBG->SetActive(false);
    });
    ui.equipmentPopupButton = wear.gameObject().GetComponent<engine::Image>();
    FootButtons(equipment, {&wear, ui.equipmentUpgradeButton->gameObject().GetComponent<engine::Button>()});
}
