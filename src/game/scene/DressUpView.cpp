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
