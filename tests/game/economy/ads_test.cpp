/*
 * Drives the rewarded videos on a full game harness: a request puts one of two preloaded videos on
 * screen, watching it to the end pays the requested kind of reward, and closing it puts a new
 * video in its place. The tests set shop, fish or gold state directly, request a video or tap the
 * popup's button, and advance the clock. They then read the managers, the captured debug lines and
 * the game log in the service's database.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "game/cats/Shop.h"
#include "game/cats/UIManager.h"
#include "game/economy/Ads.h"
#include "game/economy/FishManager.h"
#include "game/economy/GoldManager.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/ads/RewardedAdProvider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Paths.h"
#include "support/GameHarness.h"

namespace {

constexpr int kFish = static_cast<int>(Ads::EReward::AdFish);
constexpr int kBox = static_cast<int>(Ads::EReward::AdEquipmentBox);

class AdsTest : public testing::Test {
protected:
    void SetUp() override {
        // Installed before the first frames run, so the load messages those frames write are
        // captured; the first test looks for one of them.
        previousSink = engine::Debug::SetSink([this](engine::Debug::Level, std::string_view line) {
            log.emplace_back(line);
        });
        game.Frames(2);  // Start creates both videos; the next frame's poll loads them
        m = FindGameManagers(game.scene());
        // The start-up sets the day's boxes from the player's rows: the tests set theirs after it.
        ASSERT_TRUE(game.FinishStartUp());
        ads = m.ads;
        provider = game.host()->services().ads;
    }
    // The installed sink captures this and writes to log, so it has to be taken out before the
    // fixture's members are destroyed.
    void TearDown() override { engine::Debug::SetSink(previousSink); }

    bool Loaded(platform::RewardedAdProvider::Handle ad) const { return provider->IsLoaded(ad); }
    // Watches the video on screen to its end, with a frame for the token check's answer.
    void WatchToTheEnd() { game.Advance(platform::RewardedAdProvider::kDefaultVideoSeconds + 0.5); }
    // Matches a whole line, not a part of one.
    bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

    engine::Debug::Sink previousSink;
    std::vector<std::string> log;
    GameHarness game;
    GameManagers m;
    Ads* ads = nullptr;
    platform::RewardedAdProvider* provider = nullptr;
};

TEST_F(AdsTest, StartLoadsTwoVideosOfTheTestUnit) {
    EXPECT_TRUE(ads->testMode);
    EXPECT_EQ(ads->adUnitId, ads->testAdUnitId);
    EXPECT_NE(ads->rewardedAdFirst, ads->rewardedAdSecond);
    EXPECT_TRUE(Loaded(ads->rewardedAdFirst));
    EXPECT_TRUE(Loaded(ads->rewardedAdSecond));
    EXPECT_TRUE(Logged("HandleRewardedAdLoaded event received"));
}

TEST_F(AdsTest, RequestsAlternateBetweenTheTwoVideos) {
    const auto first = ads->rewardedAdFirst;
    const auto second = ads->rewardedAdSecond;
    ads->UserChoseToWatchAd(kFish);
    EXPECT_TRUE(provider->IsShowing());
    // isSecond flips with each request that shows a video. It starts false, so the first request
    // shows the second video and the next one shows the first.
    EXPECT_TRUE(ads->isSecond);
    EXPECT_FALSE(Loaded(second));  // the second went on screen
    EXPECT_TRUE(Loaded(first));
    WatchToTheEnd();
    EXPECT_TRUE(Logged("HandleRewardedAdOpening event received"));
    // The closed video was replaced by a fresh one; the other was kept.
    EXPECT_EQ(ads->rewardedAdFirst, first);
    EXPECT_NE(ads->rewardedAdSecond, second);
    game.Frames(1);
    EXPECT_TRUE(Loaded(ads->rewardedAdSecond));

    ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::OffLineReward));
    EXPECT_FALSE(ads->isSecond);
    EXPECT_EQ(ads->eReward, Ads::EReward::OffLineReward);
    EXPECT_FALSE(Loaded(first));  // now the first
    EXPECT_TRUE(Loaded(ads->rewardedAdSecond));
}

TEST_F(AdsTest, NoVideoLoadedMeansTheButtonDoesNothing) {
    provider->SetAdsAvailable(false);
    ads->UserChoseToWatchAd(kFish);
    EXPECT_FALSE(provider->IsShowing());
    // A request that shows nothing must not use up the turn.
    EXPECT_FALSE(ads->isSecond);
    game.Frames(1);
    // A video that cannot load stays unloaded until a close replaces it; requests keep doing nothing.
    provider->SetAdsAvailable(true);
    game.Frames(2);
    ads->UserChoseToWatchAd(kFish);
    EXPECT_TRUE(provider->IsShowing());
}

TEST_F(AdsTest, TheLastBoxOfTheDayEndsTheDailyBoxes) {
    // Granting a box removes the last entry, here the 16. The 6 left behind does not count as a
    // box: the list still has one entry, yet the label reads x 0 and no wait is started.
    m.shop->temp = {6, 16};
    ads->UserChoseToWatchAd(kBox);
    ASSERT_TRUE(provider->IsShowing());
    EXPECT_EQ(ads->eReward, Ads::EReward::AdEquipmentBox);
    WatchToTheEnd();
    EXPECT_EQ(m.shop->temp, (std::vector<int>{6}));
    EXPECT_EQ(m.shop->adEquipmentBoxCountText->text, "남은 횟수 x 0");
    EXPECT_EQ(m.shop->adEquipmentBoxSec, 0);
    EXPECT_TRUE(m.server->popUpBG->activeSelf());

    const bool wasSecond = ads->isSecond;
    // Gives the replacement video time to load, so the refusal below comes from the used-up boxes
    // and not from a missing video.
    game.Frames(2);
    ads->UserChoseToWatchAd(kBox);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_EQ(ads->isSecond, wasSecond);
}

TEST_F(AdsTest, TheWaitBetweenBoxesShowsNoVideo) {
    m.shop->temp = {16, 16, 16};
    // Any seconds left refuse the request, even with three boxes in the list and both videos
    // loaded, and no entry is spent.
    m.shop->adEquipmentBoxSec = 300;
    ads->UserChoseToWatchAd(kBox);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_FALSE(ads->isSecond);
    EXPECT_EQ(m.shop->temp.size(), 3u);
}

TEST_F(AdsTest, AViewerWhoClosesEarlyGetsNothing) {
    m.shop->temp = {16};
    // The video now closes before its end. No reward is paid, so the 16 stays in the list, but the
    // closed video is still replaced and both are loaded a frame later.
    provider->SetViewerWatchesToEnd(false);
    ads->UserChoseToWatchAd(kBox);
    WatchToTheEnd();
    EXPECT_EQ(m.shop->temp, (std::vector<int>{16}));
    game.Frames(1);
    EXPECT_TRUE(Loaded(ads->rewardedAdFirst));
    EXPECT_TRUE(Loaded(ads->rewardedAdSecond));
}

TEST_F(AdsTest, ABoxWithBoxesLeftStartsTheFiveMinuteWait) {
    m.shop->temp = {16, 16};
    ads->UserChoseToWatchAd(kBox);
    WatchToTheEnd();
    EXPECT_EQ(m.shop->temp, (std::vector<int>{16}));
    EXPECT_EQ(m.shop->adEquipmentBoxCountText->text, "남은 횟수 x 1");
    // The grant falls within the half second that WatchToTheEnd adds after the video, so less than
    // one of the 300 seconds has gone.
    EXPECT_GT(m.shop->adEquipmentBoxSec, 299);  // counting down from 300 since the grant
    game.Frames(2);
    ads->UserChoseToWatchAd(kBox);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "아직 남은 시간이 존재합니다.");

    // The wait from the box above is still running here, so this also shows that an empty list is
    // reported ahead of the remaining time.
    m.shop->temp = {};
    ads->UserChoseToWatchAd(kBox);
    EXPECT_EQ(m.uIManager->puchaseFailedText->text, "일일 무료 뽑기를 전부 사용하셨습니다.");
}

// The "AD" entries of the service's game log, oldest first.
std::vector<nlohmann::json> AdLogs() {
    std::vector<nlohmann::json> logs;
    sqlite3* db = nullptr;
    const std::string file = (engine::Paths::DataDir() / "backend.db").string();
    // Opening read-only does not create a missing database; the open fails instead and the result
    // is an empty list.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT fields FROM game_logs WHERE type = 'AD' ORDER BY id", -1, &query, nullptr);
        // query stays null if the statement cannot be prepared, which ends the loop at once;
        // sqlite3_finalize accepts null.
        while (query && sqlite3_step(query) == SQLITE_ROW)
            logs.push_back(nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 0))));
        sqlite3_finalize(query);
    }
    // Called after a failed open as well, because SQLite normally hands back a handle even then
    // and it has to be released.
    sqlite3_close(db);
    return logs;
}

TEST_F(AdsTest, TheGoldCatsFishAgainForAVideoLoggedWithItsReason) {
    // Starting from 0 makes the cat's gift the whole stock, so a video that pays the same amount
    // again doubles it: 7 fish become 14.
    m.fishManager->fish = 0;
    m.goldManager->ClickGoldCat();
    const int fish = m.fishManager->fish;
    EXPECT_GE(fish, 3);
    EXPECT_LE(fish, 10);
    // The reason is held in a static and appended to the reward's name in the log entry, which is
    // why the entry read below is the two joined without a space.
    EXPECT_EQ(Ads::etc, "생선 주는 냥이");
    ads->UserChoseToWatchAd(kFish);
    WatchToTheEnd();
    game.Frames(2);
    EXPECT_EQ(m.fishManager->fish, 2 * fish);
    const std::vector<nlohmann::json> logs = AdLogs();
    ASSERT_FALSE(logs.empty());
    EXPECT_EQ(logs.back().value("광고 시청", ""), "AdFish생선 주는 냥이");
}

TEST_F(AdsTest, TheRewardPopupsVideoPaysOnceAndClosesThePopup) {
    m.fishManager->fish = 0;
    m.goldManager->ClickGoldCat();
    const int fish = m.fishManager->fish;
    // Counted before the first video, so the final check covers both attempts: only one of them
    // may add an entry.
    const std::size_t adLogs = AdLogs().size();
    ASSERT_TRUE(m.uIManager->popUp->activeSelf());
    game.Tap("Canvas/Overlay/RewardPopup/AdButton");
    WatchToTheEnd();
    game.Frames(2);
    EXPECT_EQ(m.fishManager->fish, 2 * fish);
    EXPECT_FALSE(m.uIManager->popUp->activeSelf());
    EXPECT_FALSE(m.uIManager->popUpAdButton->activeSelf());
    // A non-empty error means the tap was refused, since the button went away with the popup.
    EXPECT_FALSE(game.TapError("Canvas/Overlay/RewardPopup/AdButton").empty());
    // A further video of the same kind, however it is reached, pays nothing more.
    ads->UserChoseToWatchAd(kFish);
    WatchToTheEnd();
    game.Frames(2);
    EXPECT_EQ(m.fishManager->fish, 2 * fish);
    EXPECT_EQ(AdLogs().size(), adLogs + 1);
}

TEST_F(AdsTest, TheOfflineRewardThroughAVideoIsDoubledAndLoggedWithTheNewBalance) {
    GoldManager& gold = *m.goldManager;
    gold.goldStorageList = {500};
    // 25 x 60 = 1500 is waiting. The video pays 2 x 1500 = 3000, which on top of the 500 in hand
    // gives a balance of at least 3500.
    gold.calculateMultiplication(25, 60);  // 1,500 waiting
    EXPECT_EQ(m.uIManager->offLineRewardPopUp_TEXT->text, "1500원");
    ads->UserChoseToWatchAd(static_cast<int>(Ads::EReward::OffLineReward));
    WatchToTheEnd();
    game.Frames(2);
    EXPECT_EQ(gold.offlineRewardGold, 0);
    const std::vector<nlohmann::json> logs = AdLogs();
    ASSERT_FALSE(logs.empty());
    const nlohmann::json& entry = logs.back();
    EXPECT_EQ(entry.value("광고 종류", ""), "오프라인 보상");
    EXPECT_EQ(entry["광고로 받은 골드"], 3000);
    // The balance in the entry is the one right after the grant (per-second gold comes on top later).
    ASSERT_TRUE(entry["광고 후 골드"].is_array());
    // The balance is a list of base-10000 digits, lowest first, so 3500 fits in the first one.
    EXPECT_GE(entry["광고 후 골드"][0].get<int>(), 3500);
}

}  // namespace
