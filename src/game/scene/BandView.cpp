#include <string>

#include "game/cats/CatCaching.h"
#include "game/cats/MarkOverTarget.h"
#include "game/cats/MenuButton.h"
#include "game/cats/ShowWhileActive.h"
#include "game/cats/UIManager.h"
#include "game/progress/Tutorial.h"
#include "game/scene/StageLayout.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"

using namespace scenekit;
using namespace catsviews;
using stagelayout::SlotPosition;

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
    // The rules lift the marker by a fixed height over the chosen slot and name it after the
    // slot; its ring stands round the slot of that name itself, where the cat will stand.
    engine::GameObject& marker = Hidden(roots.band.CreateChild("Selection"));
    marker.transform.localPosition = {0, 1.7f, 0};
    engine::SpriteRenderer& ring = Figure(marker, "Ring", {0, 0, 0}, Sprite("ui", 22), "UI");
    ring.sortingOrder = 1;  // over the interface, with the targets
    // As large in the street as the dress-up screen's ring round a wearer.
    ring.gameObject().transform.localScale = {kRingScale / stagelayout::kBandScale, kRingScale / stagelayout::kBandScale, 1};
    ring.gameObject().AddComponent<MarkOverTarget>().targets = &shadows;
    ui.selection = &marker;
    // Its buttons stand on a card in the street above the band, in sight of the slots, with a
    // word of what to do.
    engine::GameObject& selectPlace = Hidden(Rect(roots.overlay, "SelectPlace", kStreetCardAt, kStreetCardSize));
    StreetCard(selectPlace, {0, 0}, "Hint", "고양이가 설 자리를 골라주라냥");
    // Cancel on the left, confirm on the right: during the tutorial the step before leaves its
    // highlight over the shop's first box, which lies under the card's left half.
    const Grid buttons = Grid::Row({-132, -kCardButtonsBelow}, 265);
    selectPlace.AddComponent<ShowWhileActive>().shown = &shadows;
    // Either button ends the slot choice: the buttons and the marker go away.
    const auto endChoice = [&ui, &selectPlace] {
        selectPlace.SetActive(false);
        ui.selection->SetActive(false);
    };
    TextButton(selectPlace, "ConfirmButton", buttons.At(1), kCardButtonSize, "확인", [&ui, endChoice] {
        ui.OnCatPositioning();
        endChoice();
    });
    engine::Button& cancel = TextButton(selectPlace, "CancelButton", buttons.At(0), kCardButtonSize, "취소",
                                     [menu = m.menuButton, endChoice] {
                                         menu->CancelCatSelectPlace();
                                         endChoice();
                                     });
    m.tutorial->selectPlace = &selectPlace;
    m.tutorial->selectPlaceCancelButton = &cancel;
}
