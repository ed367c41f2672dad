#include <gtest/gtest.h>

#include "game/economy/GoldManager.h"
#include "game/progress/Tutorial.h"
#include "game/progress/TypeEffect.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"

namespace {

// While the gold-collection bar is up the game's own canvas takes no taps, so the tutorial screen
// is where the player taps for that gold; any other time a tap there only moves the script on.
TEST(TutorialGoldTaps, TheTutorialScreenEarnsGoldOnlyWhileTheBarIsUp) {
    GameHarness game;
    GameManagers m = FindGameManagers(game.scene());
    LoadShippedCharts(*m.server);
    m.goldManager->goldStorageList = {0};
    m.tutorial->canvas->SetActive(true);
    game.Frames(1);

    game.Tap("TutorialCanvas/TapArea");
    EXPECT_EQ(m.goldManager->goldStorageList[0], 0);

    m.tutorial->SetActiveGraphicRaycasters(false);
    m.tutorial->slider->gameObject().SetActive(true);
    m.typeEffect->textNumber = 11;
    game.Tap("TutorialCanvas/TapArea");
    game.Tap("TutorialCanvas/TapArea");
    EXPECT_GT(m.goldManager->goldStorageList[0], 0);
    EXPECT_EQ(m.typeEffect->textNumber, 11);
}

}  // namespace
