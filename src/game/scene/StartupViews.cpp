/*
 * Runs the startup screens' builders in turn, handing each the same roots and server.
 */
#include "game/scene/ScreenViews.h"
#include "game/scene/Views.h"

void BuildStartupViews(const MainSceneRoots& roots, const GameManagers& managers) {
    // Both manager pointers must be set before this call.
    Server& server = *managers.server;
    UIManager& ui = *managers.uIManager;
    BuildTitleAndAccount(roots, server);
    BuildIntroRanking(roots, server);
    BuildAttendance(roots, server, ui);
    BuildPlayTime(roots, server);
    BuildRankingBoard(roots, server, ui);
}
