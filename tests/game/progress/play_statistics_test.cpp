#include "game/progress/PlayStatistics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/cats/Shop.h"
#include "game/economy/GoldManager.h"
#include "game/startup/NamedBandGame.h"

namespace {

// Gold digits (least significant first) as a number; the amounts of a short session fit.
long long Amount(const nlohmann::json& digits) {
    long long amount = 0;
    for (size_t k = digits.size(); k-- > 0;) amount = amount * 10000 + digits[k].get<long long>();
    return amount;
}

// The statistics popup's rows as shown, caption to count; a row shown with a blank side fails.
std::map<std::string, std::string> ShownRows(GameHarness& game) {
    std::map<std::string, std::string> shown;
    for (int r = 0; game.Find("Canvas/Popups/StatisticsPopup/Rows/Row" + std::to_string(r)); ++r) {
        const std::string row = "Canvas/Popups/StatisticsPopup/Rows/Row" + std::to_string(r);
        const auto label = game.TextAt(row + "/Label"), value = game.TextAt(row + "/Value");
        EXPECT_EQ(label.has_value(), value.has_value()) << row;
        if (label && value) shown[*label] = *value;
    }
    return shown;
}

long long Balance(NamedBandGame& band) {
    long long amount = 0;
    const auto& digits = band.Manager<GoldManager>("GoldManager")->goldStorageList;
    for (size_t k = digits.size(); k-- > 0;) amount = amount * 10000 + static_cast<long long>(digits[k]);
    return amount;
}

// A session of taps, both skills, an equipment box and an offline reward is counted as it was
// played, the gold earned matches what the balance gained, and the counts come back after a
// restart as they were stored.
TEST(PlayStatistics, CountsASessionAndKeepsItAcrossARestart) {
    const auto dir = std::filesystem::path(testing::TempDir()) / ("play-statistics-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    nlohmann::ordered_json counted;
    {
        NamedBandGame band({.dataDir = dir});
        band.game.Advance(2);
        auto* statistics = band.Manager<PlayStatistics>("PlayStatistics");
        ASSERT_TRUE(statistics->isLoaded);
        const long long balanceBefore = Balance(band);
        const long long earnedBefore = Amount(band.game.State("PlayStatistics")["goldEarned"]);
        const int64_t tapsBefore = statistics->taps;

        for (int i = 0; i < 5; ++i) band.game.Tap("Canvas/Main/StageTap");
        band.game.Invoke("CatManager.ActivateFever");
        band.game.Invoke("CatManager.ActivateAutoClick");
        band.game.Invoke("Shop.OpenEquipmentBox");
        band.game.Invoke("GoldManager.GetOffLineReward", {"false"});
        band.game.Advance(3);

        counted = band.game.State("PlayStatistics");
        EXPECT_GE(counted["taps"].get<int64_t>(), tapsBefore + 5) << "the auto-click's taps count too";
        EXPECT_EQ(counted["fevers"], 1);
        EXPECT_EQ(counted["autoClicks"], 1);
        EXPECT_EQ(counted["equipmentBoxes"], 1);
        EXPECT_EQ(counted["offlineRewards"], 1);
        EXPECT_EQ(Amount(counted["goldEarned"]) - earnedBefore, Balance(band) - balanceBefore)
            << "nothing was spent, so every gold earned is in the balance";
        EXPECT_EQ(Amount(counted["goldToday"]), Amount(counted["goldEarned"])) << "the band started today";
        EXPECT_GT(Amount(counted["bestTapGold"]), 0);

        band.game.Tap("Canvas/Main/PopupButtons/Setting");
        band.game.Tap("Canvas/Popups/SettingPopup/StatisticsButton");
        const auto shown = ShownRows(band.game);
        EXPECT_EQ(shown.size(), statistics->Rows().size()) << "every row of the scene's counts is shown";
        EXPECT_EQ(shown.at("총 탭"), std::to_string(statistics->taps) + "회");
        EXPECT_EQ(shown.at("스킬 발동"), "열창타임 1회 · 냥냥모드 1회");
        EXPECT_TRUE(shown.contains("모은 고양이"));

        counted = band.game.State("PlayStatistics");
        band.game.driver().Quit();  // the exit path writes the counts
    }
    GameHarness again({.dataDir = dir});
    ASSERT_TRUE(again.FinishStartUp());
    again.Frames(1);
    for (int second = 0; second < 3 && !again.State("PlayStatistics")["isLoaded"].get<bool>(); ++second) again.Advance(1);
    const auto restored = again.State("PlayStatistics");
    for (const char* count : {"fevers", "autoClicks", "equipmentBoxes", "offlineRewards", "taps"})
        EXPECT_EQ(restored[count], counted[count]) << count;
    EXPECT_GE(Amount(restored["goldEarned"]), Amount(counted["goldEarned"]));
    EXPECT_EQ(restored["bestTapGold"], counted["bestTapGold"]);
    std::filesystem::remove_all(dir);
}

// Boxes opened are the boxes the player opened: none for a band that never opened one, although
// the shop's normal-box counter (its price step) starts at 1. A row stored before boxes were
// counted takes the shop's counters once; a row that has them keeps its own.
TEST(PlayStatistics, BoxesOpenedCountTheBoxesNotThePriceStep) {
    NamedBandGame band;
    band.game.Advance(2);
    auto* statistics = band.Manager<PlayStatistics>("PlayStatistics");
    auto* shop = band.Manager<Shop>("Shop");
    ASSERT_TRUE(statistics->isLoaded);
    ASSERT_EQ(shop->normalBoxOpenCount, 1);
    band.game.Tap("Canvas/Main/PopupButtons/Setting");
    band.game.Tap("Canvas/Popups/SettingPopup/StatisticsButton");
    EXPECT_EQ(ShownRows(band.game)["연 상자"], "일반 0 · 프리미엄 0 · 장비 0");
    band.game.Invoke("Shop.OpenPremiumBox");
    EXPECT_EQ(statistics->premiumBoxes, 1);

    struct Case {
        const char* row;  // the stored row's typed columns; empty: no row at all
        int shopNormal, shopPremium;
        int64_t normal, premium;
    };
    for (const Case& c : {Case{"", 1, 0, 0, 0}, Case{R"({"taps":{"N":"3"}})", 6, 2, 5, 2},
                          Case{R"({"normalBoxes":{"N":"4"},"premiumBoxes":{"N":"1"}})", 9, 9, 4, 1}}) {
        SCOPED_TRACE(c.row);
        statistics->normalBoxes = statistics->premiumBoxes = 0;
        shop->normalBoxOpenCount = c.shopNormal;
        shop->premiumBoxOpenCount = c.shopPremium;
        const nlohmann::json row = *c.row ? nlohmann::json::parse(c.row) : nlohmann::json();
        statistics->Load(*c.row ? &row : nullptr);
        EXPECT_EQ(statistics->normalBoxes, c.normal);
        EXPECT_EQ(statistics->premiumBoxes, c.premium);
    }
}

// A scene without the cat collection or the server has fewer rows: the table shows those it has
// and hides the rest, with nothing left over from a fuller one shown before.
TEST(PlayStatistics, RowsThatDoNotApplyAreHidden) {
    NamedBandGame band;
    band.game.Advance(2);
    auto* statistics = band.Manager<PlayStatistics>("PlayStatistics");
    band.game.Tap("Canvas/Main/PopupButtons/Setting");
    band.game.Tap("Canvas/Popups/SettingPopup/StatisticsButton");
    const auto full = ShownRows(band.game);
    ASSERT_TRUE(full.contains("모은 고양이") && full.contains("모은 장비") && full.contains("플레이 시간"));

    CatCaching* catCaching = statistics->catCaching;
    Server* server = statistics->server;
    statistics->catCaching = nullptr;
    statistics->server = nullptr;
    statistics->OpenStatisticsPopup();
    const auto fewer = ShownRows(band.game);
    statistics->catCaching = catCaching;
    statistics->server = server;
    EXPECT_EQ(fewer.size(), full.size() - 3);
    for (const char* gone : {"모은 고양이", "모은 장비", "플레이 시간"}) EXPECT_FALSE(fewer.contains(gone)) << gone;
    EXPECT_EQ(fewer.at("출석한 날"), full.at("출석한 날"));
}

}  // namespace
