#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cats/Shop.h"
#include "game/economy/Ads.h"
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/ads/RewardedAdProvider.h"
#include "platform/engine/Debug.h"
#include "support/GameHarness.h"

namespace {

constexpr int kFish = static_cast<int>(Ads::EReward::AdFish);
constexpr int kBox = static_cast<int>(Ads::EReward::AdEquipmentBox);

class AdsTest : public testing::Test {
protected:
    void SetUp() override {
        previousSink = engine::Debug::SetSink([this](engine::Debug::Level, std::string_view line) {
            log.emplace_back(line);
        });
        game.Frames(2);  // Start creates both videos; the next frame's poll loads them
        m = FindGameManagers(game.scene());
        // The start-up sets the day's boxes from the player's rows: the tests set theirs after it.
        for (int second = 0; second < 30 && !m.server->isReadEnd; ++second) game.Advance(1);
        ASSERT_TRUE(m.server->isReadEnd);
        ads = m.ads;
        provider = game.host()->services().ads;
    }
    void TearDown() override { engine::Debug::SetSink(previousSink); }

    bool Loaded(platform::RewardedAdProvider::Handle ad) const { return provider->IsLoaded(ad); }
    // Watches the video on screen to its end, with a frame for the token check's answer.
    void WatchToTheEnd() { game.Advance(platform::RewardedAdProvider::kDefaultVideoSeconds + 0.5); }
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
    EXPECT_FALSE(ads->isSecond);
    game.Frames(1);
    // A video that cannot load stays unloaded until a close replaces it; requests keep doing nothing.
    provider->SetAdsAvailable(true);
    game.Frames(2);
    ads->UserChoseToWatchAd(kFish);
    EXPECT_TRUE(provider->IsShowing());
}

TEST_F(AdsTest, TheLastBoxOfTheDayEndsTheDailyBoxes) {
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
    game.Frames(2);
    ads->UserChoseToWatchAd(kBox);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_EQ(ads->isSecond, wasSecond);
}

TEST_F(AdsTest, TheWaitBetweenBoxesShowsNoVideo) {
    m.shop->temp = {16, 16, 16};
    m.shop->adEquipmentBoxSec = 300;
    ads->UserChoseToWatchAd(kBox);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_FALSE(ads->isSecond);
    EXPECT_EQ(m.shop->temp.size(), 3u);
}

TEST_F(AdsTest, AViewerWhoClosesEarlyGetsNothing) {
    m.shop->temp = {16};
    provider->SetViewerWatchesToEnd(false);
    ads->UserChoseToWatchAd(kBox);
    WatchToTheEnd();
    EXPECT_EQ(m.shop->temp, (std::vector<int>{16}));
    game.Frames(1);
    EXPECT_TRUE(Loaded(ads->rewardedAdFirst));
    EXPECT_TRUE(Loaded(ads->rewardedAdSecond));
}

}  // namespace
