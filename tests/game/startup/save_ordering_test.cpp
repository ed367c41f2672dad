#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/startup/NamedBandGame.h"
#include "game/startup/NextStart.h"

namespace {

constexpr const char* kFirstMicUpgrade = "Canvas/Menu/Panels/BuskingTools/ScrollView/Microphones/Item0/UpgradeButton";

void OpenTools(GameHarness& game) {
    game.Tap("Canvas/Menu/Bar/BuskingTool");
    game.Advance(0.5);
}

void TapTimes(GameHarness& game, const char* path, int times) {
    for (int i = 0; i < times; ++i) game.Tap(path);
}

struct Outage {
    const char* name;
    std::function<void(NamedBandGame&)> begin;
    std::function<void(NamedBandGame&)> end;  // once the first burst's save has failed
};

class RetriedSave : public testing::TestWithParam<Outage> {};

// Two bursts of upgrades: the first burst's save fails and is retried after the second burst's
// save has gone out. The retry must not put the first burst's levels back over the second's.
TEST_P(RetriedSave, NeverPutsOlderLevelsOverNewerOnes) {
    const auto dir = FreshDataDir("retried-save");
    std::vector<int> levels;
    {
        NamedBandGame player({.dataDir = dir});
        auto& upgrades = *player.Manager<UpgradeManager>("UpgradeManager");
        player.game.Invoke("GoldManager.AddTestGold");
        OpenTools(player.game);
        GetParam().begin(player);
        TapTimes(player.game, kFirstMicUpgrade, 3);
        player.game.Advance(0.4);
        GetParam().end(player);
        TapTimes(player.game, kFirstMicUpgrade, 3);
        player.game.Advance(3);
        levels = upgrades.mikeLevels;
        ASSERT_EQ(levels[0], 7);
        EXPECT_EQ(player.server->saveCount, 0);
        EXPECT_EQ(player.Rows()["upgrade"]["mike_Level"], nlohmann::json(levels));
    }
    NextStart next(dir);
    EXPECT_EQ(next.Manager<UpgradeManager>("UpgradeManager").mikeLevels, levels);
}

INSTANTIATE_TEST_SUITE_P(
    Outages, RetriedSave,
    testing::Values(
        Outage{"OneFailedTransaction", [](NamedBandGame& p) { p.backend().FailNext("Transaction", 1); },
               [](NamedBandGame&) {}},
        Outage{"BackendDownForAMoment", [](NamedBandGame& p) { p.backend().SetDown(true); },
               [](NamedBandGame& p) { p.backend().SetDown(false); }}),
    [](const auto& outage) { return std::string(outage.param.name); });

// A save still waiting for its retry when the game closes goes out with the exit save.
TEST(ExitSave, CarriesWritesStillWaitingForTheirRetry) {
    const auto dir = FreshDataDir("exit-carries");
    int fish = 0;
    {
        NamedBandGame player({.dataDir = dir});
        player.game.Invoke("GoldManager.AddTestGold");
        OpenTools(player.game);
        player.backend().FailNext("Transaction", 1);
        TapTimes(player.game, kFirstMicUpgrade, 2);
        player.Manager<FishManager>("FishManager")->fish = 41;
        player.backend().FailNext("UpdateRow", 1);
        player.server->ASaveFish();
        player.game.Advance(0.35);  // both writes have failed; their retries wait
        ASSERT_EQ(player.server->saveCount, 2);
        ASSERT_TRUE(player.server->SaveEndData(false));  // the exit set without fish
        auto rows = player.Rows();
        EXPECT_EQ(rows["upgrade"]["mike_Level"][0], 3);
        EXPECT_EQ(rows["item"]["fish"], 41);
        player.game.Advance(1.5);  // the retries find nothing left to send
        EXPECT_EQ(player.server->saveCount, 0);
        player.game.Invoke("GoldManager.AddTestGold");
        player.backend().FailNext("Transaction", 1);
        TapTimes(player.game, kFirstMicUpgrade, 1);
        player.game.Advance(0.35);
        fish = player.Manager<FishManager>("FishManager")->fish;
        player.game.driver().RunLine("quit");
    }
    NextStart next(dir);
    EXPECT_EQ(next.Manager<UpgradeManager>("UpgradeManager").mikeLevels[0], 4);
    EXPECT_EQ(next.Manager<FishManager>("FishManager").fish, fish);
}

}  // namespace
