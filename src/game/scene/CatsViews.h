#pragma once
#include <functional>
#include <string>

#include "game/scene/GameManagers.h"
#include "game/scene/MainScene.h"
#include "platform/engine/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

// The cats' screens, one builder each, run by BuildCatsViews in this order (later screens find
// objects the earlier ones made), and what they share.
namespace catsviews {

constexpr int kCats = 100;        // cat numbers 0..99; 0 is the lead cat
constexpr int kCostumes = 52;     // costume numbers 0..51
constexpr int kAccessories = 64;  // accessory numbers 0..63
constexpr int kStageSlots = 6;
constexpr int kCrowdCats = 10;
constexpr float kFigureScale = 75.1148f;  // the scale of a cat standing on the stage
constexpr float kRingScale = 0.55f;       // a selection ring round a cat of the band, in the street

// A cat's place on the stage that takes taps: as large as a cat's picture, with a spot of light
// where its feet go; the button hands the place itself to `onTap`.
engine::GameObject& Target(engine::GameObject& parent, std::string name, engine::Vector3 position,
                           std::function<void(engine::GameObject&)> onTap);

// A card in the street above the band, between the buttons along the sides and under the gauge:
// where a screen over the band (the stage-slot choice, the dress-up screen) says what to do and
// has its buttons, clear of the cats, of the spectators walking in front of the stage and of the
// chat panel. `at` is the card's centre in `parent`; its words stand in its upper part ("Hint"
// unless named otherwise), its buttons in a row below them (`kCardButtonsBelow` under `at`).
constexpr engine::Vector2 kStreetCardAt{35, 300};  // on the canvas, from its centre
constexpr engine::Vector2 kStreetCardSize{660, 280};
constexpr float kCardButtonsBelow = 65;
constexpr engine::Vector2 kCardButtonSize{250, 110};
engine::Text& StreetCard(engine::GameObject& parent, engine::Vector2 at, std::string wordsName, std::string words);

}  // namespace catsviews

// The band on the stage and the stage-slot choice.
void BuildBand(const MainSceneRoots& roots, const GameManagers& m);
// The waiting room: the cats, and the costumes and accessories under them.
void BuildWaitingRoom(const MainSceneRoots& roots, const GameManagers& m);
// The cat info and equipment info popups.
void BuildInfoPopups(const MainSceneRoots& roots, const GameManagers& m);
// The dress-up screen over the band.
void BuildDressUp(const MainSceneRoots& roots, const GameManagers& m);
// The shop's panel: its tabs, the boxes, the packages and the coupon's fish.
void BuildShop(const MainSceneRoots& roots, const GameManagers& m);
// The boxes opening, the cat and equipment results, and the purchases' completions.
void BuildBoxResults(const MainSceneRoots& roots, const GameManagers& m);
// The bottom menu, the menu toggle and the options screen's frame.
void BuildMenus(const MainSceneRoots& roots, const GameManagers& m);
// The notice of every refusal, the reward popup and the quit dialog.
void BuildNoticesAndDialogs(const MainSceneRoots& roots, const GameManagers& m);
// The spectators walking in front of the stage.
void BuildSpectators(const MainSceneRoots& roots, const GameManagers& m);
