#pragma once
#include "game/scene/GameManagers.h"
#include "game/scene/MainScene.h"

// The busking economy's screens, one builder each; BuildEconomyViews runs them in this order,
// which is also the order their objects take among their parents' children.
void BuildHud(const MainSceneRoots& roots, const GameManagers& m);              // HudView.cpp
void BuildGauge(const MainSceneRoots& roots, const GameManagers& m);            // GaugeView.cpp
void BuildSkills(const MainSceneRoots& roots, const GameManagers& m);           // SkillsView.cpp
void BuildManagerPanel(const MainSceneRoots& roots, const GameManagers& m);     // ManagerView.cpp
void BuildBuskingTools(const MainSceneRoots& roots, const GameManagers& m);     // BuskingToolsView.cpp
void BuildMaps(const MainSceneRoots& roots, const GameManagers& m);             // MapsView.cpp
void BuildSoundDesk(const MainSceneRoots& roots, const GameManagers& m);        // SoundDesk.cpp
void BuildSettings(const MainSceneRoots& roots, const GameManagers& m);         // SettingsView.cpp
void BuildOfflineReward(const MainSceneRoots& roots, const GameManagers& m);    // OfflineRewardView.cpp
void BuildRatingPrompt(const MainSceneRoots& roots, const GameManagers& m);     // RatingView.cpp
void BuildFlyingCoins(const MainSceneRoots& roots, const GameManagers& m);      // HudView.cpp
