#include "game/cats/ChatController.h"
#include "game/cats/MenuButton.h"
#include "game/cats/MoveCat.h"
#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/scene/SceneKit.h"
#include "game/scene/Theme.h"
#include "game/scene/Views.h"
#include "platform/engine/Animator.h"

using namespace scenekit;

// The motion of the menus, the notice, the opening boxes and the spectators. The rules wait on
// what these clips do: a closing panel's x passing ±1250, the notice's alpha reaching 0 and a
// box animation's normalised time.
namespace {

using engine::AnimatedProperty;

engine::AnimatorTransition OnTrigger(std::string to, std::string trigger) {
    return {.from = {}, .to = std::move(to), .conditions = {{.parameter = std::move(trigger)}}, .exitTime = {}};
}

// Open holds the panel in place (it may come back from a slide); Close slides it past `endX`.
void AddSlide(engine::Animator& animator, float endX) {
    animator.AddState({.name = "Open", .length = 0.3f, .curves = {{AnimatedProperty::PositionX, {{0, 0}}}}});
    animator.AddState(
        {.name = "Close", .length = 0.35f, .curves = {{AnimatedProperty::PositionX, {{0, 0}, {0.35f, endX * 1.04f}}}}});
    animator.AddTransition(OnTrigger("Close", "Close"));
}

void AddBoxOpening(engine::Animator& animator, float seconds) {
    animator.AddState({.name = "Open",
                       .length = seconds,
                       .curves = {{AnimatedProperty::ScaleX, {{0, 0.6f}, {seconds * 0.5f, 1.1f}, {seconds, 1}}},
                                  {AnimatedProperty::ScaleY, {{0, 0.6f}, {seconds * 0.5f, 1.1f}, {seconds, 1}}}}});
}

// "Idle" is a flag the spectator holds while it stands; compared by value, so that taking the
// transition does not consume it as it would a trigger.
void AddWalkAndWatch(engine::Animator& animator) {
    using Mode = engine::AnimatorCondition::Mode;
    animator.AddState({.name = "Walk", .length = 0.6f, .loop = true});
    animator.AddState({.name = "Idle", .length = 0.8f, .loop = true});
    animator.AddTransition({.from = "Walk",
                            .to = "Idle",
                            .conditions = {{.parameter = "Idle", .mode = Mode::Equals, .threshold = 1}},
                            .exitTime = {}});
    animator.AddTransition({.from = "Idle",
                            .to = "Walk",
                            .conditions = {{.parameter = "Idle", .mode = Mode::Equals, .threshold = 0}},
                            .exitTime = {}});
}

}  // namespace

void BuildMenuViews(const GameManagers& m) {
    UIManager& ui = *m.uIManager;
    constexpr float kEnd = 1250;
    AddSlide(*ui.waitingRoomAnimator, -kEnd);
    AddSlide(*m.menuButton->WaitingRoomPopup2->GetComponent<engine::Animator>(), -kEnd);
    AddSlide(*ui.shopAnimator, kEnd);
    // The world map is closed through the same slide, so it needs its "Close" too: without it
    // the close would wait for ever and hold every later panel's close back.
    AddSlide(*ui.mapPopUp->GetComponent<engine::Animator>(), -kEnd);

    // The notice stays a moment, then fades out.
    ui.puchaseFailedPopup->gameObject().GetComponent<engine::Animator>()->AddState(
        {.name = "Fade", .length = 1.6f, .curves = {{AnimatedProperty::Alpha, {{0, 1}, {1.1f, 1}, {1.6f, 0}}}}});

    AddBoxOpening(*m.shop->normalBoxAnimator, 1.2f);
    AddBoxOpening(*m.shop->premiumBoxAnimator, 1.5f);
    AddBoxOpening(*m.shop->equipmentBoxAnimator, 1.5f);

    for (MoveCat* cat : m.chatController->moveCats) AddWalkAndWatch(*cat->animator);

    // Closing the reward popup also lifts the dimmed background behind it. The video that doubles
    // the reward is offered only with some rewards: alone, the close button stands in the middle.
    engine::Button& close = TextButton(*ui.popUp, "CloseButton", {0, 0}, theme::kFootButtonSize, "받기", [&ui] {
        ui.popUp->SetActive(false);
        ui.ClosePopUp();
    });
    FootButtons(*ui.popUp, {ui.popUpAdButton->GetComponent<engine::Button>(), &close});
}
