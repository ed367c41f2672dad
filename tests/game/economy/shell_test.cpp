// The pieces around the game: the logo scene, the share button and the screen fit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "game/economy/FixedResolution.h"
#include "game/economy/Logo.h"
#include "game/economy/Share.h"
#include "game/economy/StoreLinks.h"
#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/SupportSettings.h"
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
    // 0.5 + 0.52 gives 1.02 seconds, when the fade is over but the change at 1.1 is still to come;
    // another 0.1 gives 1.12 and the main scene. The logo is not read after that step, as its
    // scene is no longer the current one.
    game.Advance(0.52);
    EXPECT_EQ(game.scene().name(), "Logo");
    EXPECT_FLOAT_EQ(logo->logoImage->color.a, 1);
    game.Advance(0.1);
    EXPECT_EQ(game.scene().name(), "Main");
}

TEST(ShareTest, HandsTheStoreLinkToTheShareSheet) {
    GameHarness game;
    std::ostringstream out;
    // The sink is shared by the whole process and this one writes to a local stream, so the
    // previous sink is put back before the test ends.
    const auto previous = platform::ShareSheet::SetSink(platform::ShareSheet::JsonLineSink(out));
    FindGameManagers(game.scene()).share->ShareURL();
    platform::ShareSheet::SetSink(previous);
    // The whole output is compared, line end included, so a second share or an extra field would
    // fail as well.
    EXPECT_EQ(out.str(), std::string(R"({"share":{"text":")") + kStorePageUrl + "\"}}\n");
}

// In the window the link goes to the clipboard and a notice says it is there; when the clipboard
// refuses it, the notice shows the link itself.
TEST(ShareTest, TheClipboardTakesTheLinkAndANoticeSaysSo) {
    struct Case {
        bool clipboardTakesIt;
        std::string notice;
    };
    for (const Case& c : {Case{true, "게임 주소를 복사했어요"}, Case{false, kStorePageUrl}}) {
        SCOPED_TRACE(c.clipboardTakesIt);
        // A new game for each case keeps the notice of the first from being taken for that of the
        // second.
        GameHarness game;
        std::vector<std::string> copied;
        // The returned bool tells the share code whether the clipboard took the text; the attempt
        // is recorded either way, so exactly one copy is expected in both cases.
        const auto previous = platform::ShareSheet::SetSink(platform::ShareSheet::ClipboardSink([&](const std::string& text) {
            copied.push_back(text);
            return c.clipboardTakesIt;
        }));
        game.Invoke("Share.ShareURL");
        platform::ShareSheet::SetSink(previous);
        EXPECT_EQ(copied, std::vector<std::string>{kStorePageUrl});
        const auto shown = game.TextAt(game.Find("@UIManager.puchaseFailedText")->Path());
        ASSERT_TRUE(shown);
        EXPECT_NE(shown->find(c.notice), std::string::npos) << *shown;
    }
}

// The support button opens the player's mail program; a desktop where nothing can open the
// address still gives the player the address to write to, once the opener has given up.
TEST(SupportMailTest, WithoutAMailProgramANoticeGivesTheSupportAddress) {
    const auto bin = std::filesystem::path(testing::TempDir()) / ("opener-" + std::to_string(getpid()));
    // PATH is copied into a string before setenv changes it, because the pointer from getenv may
    // not outlive that change.
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // Exit code 3 stands for an opener that fails, 0 for one that succeeds and must bring no
    // notice.
    for (const int openerExit : {3, 0}) {
        SCOPED_TRACE(openerExit);
        std::filesystem::create_directories(bin);
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before it is made executable and run.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\nexit " << openerExit << "\n";
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        // The script's directory goes in front of the old PATH, so it is found before an xdg-open
        // installed on the machine.
        setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
        engine::Application::SetLaunchesUrls(true);
        GameHarness game;
        game.Invoke("Server.SendEmail");
        const std::string notice = game.Find("@UIManager.puchaseFailedText")->Path();
        std::optional<std::string> shown;
        // The opener is a process of its own and needs real time, not game time, to exit; hence
        // the sleep in each frame. The wait ends at the first notice, or after 300 frames, at
        // least three seconds, which the successful opener uses up in full.
        for (int frame = 0; frame < 300 && !shown; ++frame) {
            game.Frames(1);
            shown = game.TextAt(notice);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Launching and PATH are restored before the checks, so a failed ASSERT cannot leave them
        // changed for later tests.
        engine::Application::SetLaunchesUrls(false);
        setenv("PATH", path.c_str(), 1);
        if (openerExit == 0) {
            EXPECT_FALSE(shown) << *shown;
        } else {
            ASSERT_TRUE(shown);
            EXPECT_NE(shown->find(supportsettings::kSupportMailbox), std::string::npos) << *shown;
        }
    }
    std::filesystem::remove_all(bin);
}

// Screen size and device model are global, so they are put back after each test. The model is
// declared before the game and is therefore read before the harness is built.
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
    // For 2400 pixels: 2400 / 18.5 is about 129.73, which is 9.73 or 7.5% more than 120; half of
    // that share is given up, leaving 0.9625. A height of 2220 would give exactly 120 and lose
    // nothing.
    const float listedTall = 1 - 0.5f * (2400 / 18.5f - 120) / (2400 / 18.5f);
    // Size alone does not decide: at 1080 x 2400 the two models expect different heights, while
    // 2400 and 2240 share one value under two other models.
    for (const Case& c : {Case{"samsung SM-G960N", 1080, 2220, 1}, Case{"Pixel 7", 1080, 2400, 0.94792783f},
                          Case{"samsung SM-G955N", 1080, 2400, listedTall}, Case{"Pixel 7", 1080, 1920, 1},
                          Case{"samsung SM-G96", 1080, 2240, 0.94792783f}}) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.height));
        engine::Device::SetModel(c.model);
        engine::Application::SetScreenSize(c.width, c.height);
        engine::Camera* camera = game.scene().FindObjectsOfType<engine::Camera>().front();
        // The cases share one camera, so it gets the full view back before each; otherwise the
        // height cut for the last case would still be there.
        camera->rect = {0, 0, 1, 1};
        FindGameManagers(game.scene()).fixedResolution->UpdateResolution();
        EXPECT_FLOAT_EQ(camera->rect.height, c.heightKept);
        EXPECT_FLOAT_EQ(camera->rect.width, 1);
        EXPECT_FLOAT_EQ(camera->rect.y, 0);
    }
}

}  // namespace
