#include "game/startup/SaveFileMenu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/startup/NamedBandGame.h"
#include "platform/engine/Paths.h"

namespace {

// The options screen's export and import, played by taps: the exported file carries the progress
// back after it changed, the import asks first, keeps a backup and says how it went; a damaged
// file is refused with its reason and changes nothing.
TEST(SaveFileMenu, ExportThenImportBringsTheProgressBack) {
    const auto home = std::filesystem::path(testing::TempDir()) / ("save-menu-home-" + std::to_string(getpid()));
    std::filesystem::remove_all(home);
    const char* oldHome = std::getenv("HOME");
    const std::string keptHome = oldHome ? oldHome : "";
    setenv("HOME", home.c_str(), 1);

    NamedBandGame band;
    band.game.Advance(2);
    auto fishNow = [&band] { return band.Manager<FishManager>("FishManager")->fish; };
    const int exportedFish = fishNow();

    band.game.Tap("Canvas/Main/PopupButtons/Setting");
    band.game.Tap("Canvas/Popups/SettingPopup/ExportButton");
    const auto file = home / "Pawstreet" / "pawstreet-save.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_NE(band.game.TextAt("Canvas/Overlay/PuchaseFailedPopup/Text").value_or("").find("저장 파일을 만들었어요"), std::string::npos);

    // The progress moves on and is saved.
    band.Manager<FishManager>("FishManager")->fish = exportedFish + 40;
    band.server->ASaveFish();
    band.game.Advance(1);
    ASSERT_EQ(band.Rows()["item"]["fish"], exportedFish + 40);

    // A damaged file: its reason, and nothing asked or changed.
    const auto damaged = home / "damaged.json";
    std::ofstream(damaged) << "{\"format\":\"pawstreet-save\",\"version\":1";
    band.game.Tap("Canvas/Popups/SettingPopup/ImportButton");
    band.game.Type("@SaveFileMenu.pathInputField", damaged.string());
    band.game.Tap("Canvas/Popups/ImportSavePopup/ConfirmButton");
    EXPECT_NE(band.game.TextAt("Canvas/Overlay/PuchaseFailedPopup/Text").value_or("").find("JSON"), std::string::npos);
    EXPECT_FALSE(band.game.Find("@SaveFileMenu.replacePopup")->activeSelf());

    // The exported file: asked, then taken while the game reloads.
    band.game.Type("@SaveFileMenu.pathInputField", file.string());
    band.game.Tap("Canvas/Popups/ImportSavePopup/ConfirmButton");
    ASSERT_TRUE(band.game.Find("@SaveFileMenu.replacePopup")->activeSelf());
    band.game.Tap("Canvas/Popups/ReplaceSavePopup/ReplaceButton");
    band.game.Frames(2);
    ASSERT_TRUE(band.game.FinishStartUp());
    std::optional<std::string> notice;
    for (int frame = 0; frame < 180 && !notice; ++frame) {
        band.game.Frames(1);
        notice = band.game.TextAt("Canvas/Overlay/PuchaseFailedPopup/Text");
    }
    EXPECT_EQ(notice, "진행 상황을 가져왔어요.");
    EXPECT_EQ(fishNow(), exportedFish);
    EXPECT_EQ(band.Rows()["item"]["fish"], exportedFish);
    const auto backups = engine::Paths::DataDir() / "save-backups";
    ASSERT_TRUE(std::filesystem::is_directory(backups)) << "the progress it replaced is kept";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(backups), std::filesystem::directory_iterator()), 1);

    if (oldHome) setenv("HOME", keptHome.c_str(), 1); else unsetenv("HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
