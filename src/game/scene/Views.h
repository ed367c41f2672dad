#pragma once
#include "game/scene/GameManagers.h"
#include "game/scene/MainScene.h"

// Each subsystem builds its own view objects (labels, controls, popups, figures) into the roots,
// connects its controls to their operations, and wires every manager field that points to an
// object it built, whichever manager the field belongs to. Every manager exists before the first
// of these runs; they run in this order.
void BuildEconomyViews(const MainSceneRoots& roots, const GameManagers& managers);
void BuildStartupViews(const MainSceneRoots& roots, const GameManagers& managers);
void BuildCatsViews(const MainSceneRoots& roots, const GameManagers& managers);
void BuildProgressViews(const MainSceneRoots& roots, const GameManagers& managers);
void BuildChatViews(const MainSceneRoots& roots, const GameManagers& managers);
// The options screen's play statistics and save files.
void BuildOptionsExtraViews(const MainSceneRoots& roots, const GameManagers& managers);
// The world tour's marks and the rating prompt's labels, over what the others built.
void BuildTourViews(const MainSceneRoots& roots, const GameManagers& managers);

// The menus' slides, the notice's fade, the box openings and the spectators' steps (called by the cats' views).
void BuildMenuViews(const GameManagers& managers);
