#pragma once
#include "game/cats/UIManager.h"
#include "game/scene/GameManagers.h"
#include "game/scene/MainScene.h"
#include "game/startup/Server.h"

// One builder per screen of the start-up and progress views, each in its own file
// (TitleView.cpp builds the title and the band's name, ...). BuildStartupViews and
// BuildProgressViews call them in the order the scene's layers need.
void BuildTitleAndAccount(const MainSceneRoots& roots, Server& server);
void BuildIntroRanking(const MainSceneRoots& roots, Server& server);
void BuildAttendance(const MainSceneRoots& roots, Server& server, UIManager& ui);
void BuildPlayTime(const MainSceneRoots& roots, Server& server);
void BuildRankingBoard(const MainSceneRoots& roots, Server& server, UIManager& ui);

void BuildMissions(const MainSceneRoots& roots, const GameManagers& managers);
void BuildTutorial(const MainSceneRoots& roots, const GameManagers& managers);
void BuildCutScenes(const MainSceneRoots& roots, const GameManagers& managers);
