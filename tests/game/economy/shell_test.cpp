// The pieces around the game: the logo scene, the share button and the screen fit.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/economy/FixedResolution.h"
#include "game/economy/Logo.h"
#include "game/economy/Share.h"
#include "game/economy/StoreLinks.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Device.h"
#include "platform/share/ShareSheet.h"
#include "support/GameHarness.h"

namespace {

TEST(LogoTest, FadesInAndMovesOnToTheMainSceneAt1Point1Seconds) {
    GameHarness game;
    ASSERT_TRUE(game.engine().LoadSceneNow(kLogoScene));
    Logo* logo = game.scene().FindObjectsOfType<Logo>().front();
    game.Frames(1);
    EXPECT_LT(logo->logoImage->color.a, 0.1f);
    game.Advance(0.5);
    EXPECT_NEAR(logo->logoImage->color.a, 0.5f, 0.05f);
    game.Advance(0.52);
    EXPECT_EQ(game.scene().name(), "Logo");
    EXPECT_FLOAT_EQ(logo->logoImage->color.a, 1);
    game.Advance(0.1);
    EXPECT_EQ(game.scene().name(), "Main");
}

TEST(ShareTest, HandsTheStoreLinkToTheShareSheet) {
    GameHarness game;
    std::ostringstream out;
    const auto previous = platform::ShareSheet::SetSink(platform::ShareSheet::JsonLineSink(out));
    FindGameManagers(game.scene()).share->ShareURL();
    platform::ShareSheet::SetSink(previous);
    EXPECT_EQ(out.str(), std::string(R"({"share":{"text":")") + kStorePageUrl + "\"}}\n");
}

class ScreenFitTest : public testing::Test {
protected:
    void TearDown() override {
        engine::Application::SetScreenSize(1080, 1920);
        engine::Device::SetModel(model);
    }
    const std::string model = engine::Device::model();
    GameHarness game;
};

TEST_F(ScreenFitTest, OnlyScreensTallerThanTheLayoutAreLetterboxed) {
    struct Case {
        const char* model;
        int width, height;
        float heightKept;
    };
    const float listedTall = 1 - 0.5f * (2400 / 18.5f - 120) / (2400 / 18.5f);
    for (const Case& c : {Case{"samsung SM-G960N", 1080, 2220, 1}, Case{"Pixel 7", 1080, 2400, 0.94792783f},
                          Case{"samsung SM-G955N", 1080, 2400, listedTall}, Case{"Pixel 7", 1080, 1920, 1},
                          Case{"samsung SM-G96", 1080, 2240, 0.94792783f}}) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.height));
        engine::Device::SetModel(c.model);
        engine::Application::SetScreenSize(c.width, c.height);
        engine::Camera* camera = game.scene().FindObjectsOfType<engine::Camera>().front();
        camera->rect = {0, 0, 1, 1};
        FindGameManagers(game.scene()).fixedResolution->UpdateResolution();
        EXPECT_FLOAT_EQ(camera->rect.height, c.heightKept);
        EXPECT_FLOAT_EQ(camera->rect.width, 1);
        EXPECT_FLOAT_EQ(camera->rect.y, 0);
    }
}

}  // namespace
