#include <string>

#include "game/cats/MarkOverTarget.h"
#include "game/cats/SetEquipment.h"
#include "game/cats/UIManager.h"
#include "game/scene/StageLayout.h"
#include "game/scene/CatsViews.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "platform/engine/Canvas.h"

using namespace scenekit;
using namespace catsviews;
using stagelayout::SlotPosition;

void BuildDressUp(const MainSceneRoots& roots, const GameManagers& m) {
    SetEquipment& dressUp = *m.setEquipment;
    UIManager& ui = *m.uIManager;
    engine::GameObject& screen = roots.dressUp;
    engine::GameObject& canvasObject = screen.CreateChild("Canvas");
    dressUp.canvases.push_back(&canvasObject.AddComponent<engine::Canvas>());
    // The screen lies under the game's interface; what it says and its buttons stand on a card
    // in the street above the band.
    dressUp.setEquipmentText = &StreetCard(canvasObject, kStreetCardAt, "SetEquipmentText", "");
    const Grid buttons = Grid::Row({kStreetCardAt.x - 185, kStreetCardAt.y - kCardButtonsBelow}, 265);
    TextButton(canvasObject, "ConfirmButton", buttons.At(0), kCardButtonSize, "입히기",
               [&dressUp] { dressUp.ClickButtonConfirmation(); });
    TextButton(canvasObject, "CancelButton", buttons.At(1), kCardButtonSize, "되돌리기",
               [&dressUp] { dressUp.ClickCancelButton(); });
    // The waiting room, hidden while the screen is open, comes back when it closes.
    Control(canvasObject, "CloseButton", {buttons.At(1).x + 185, buttons.At(1).y}, theme::kCloseSize, theme::kClose,
            [&dressUp, &ui] {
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
    ring.gameObject().transform.localScale = {kRingScale, kRingScale, 1};
    ring.gameObject().AddComponent<MarkOverTarget>().targets = &targets;
    dressUp.equipmentSelection = &marker;
    ui.setAbleGameObj = {&screen, &roots.waitingRoomPanel, roots.menuPanels.Find("WaitingRoomEquipment")};
}
