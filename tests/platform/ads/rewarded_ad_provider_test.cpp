/*
 * Drives RewardedAdProvider through AdsFixture, whose engine polls the provider at the start of
 * each 0.1 s frame. Events reach the log only when a frame runs, so the tests make their requests,
 * run frames and compare the result of Take, which also empties the log for the next check. Two
 * parameterised suites cover viewings, full or skipped, and refused requests; the Provider tests
 * cover handlers that make new requests, destroyed videos and the ads command.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdsCommand.h"
#include "platform/ads/AdsFixture.h"

namespace {

using Events = std::vector<std::string>;
using platform::RewardedAdProvider;

// closingFrame follows from the 0.1 s step: a 5 s video watched in full ends on frame 5 / 0.1 =
// 50, and one skipped halfway on frame 25, after 2.5 s. It must be at least 2, because the test
// gives the first frame to the opening and the last to the close.
struct Viewing {
    const char* name;
    bool watchesToEnd;
    double videoSeconds;
    int closingFrame;  // frames after Show until the video closes
    Events ending;     // what that frame delivers
};
void PrintTo(const Viewing& c, std::ostream* os) { *os << c.name; }

class Watching : public adstest::AdsFixture, public testing::TestWithParam<Viewing> {};

TEST_P(Watching, OpensCountsDownAndClosesWithTheRewardOnlyForAFullView) {
    const Viewing& v = GetParam();
    ads.Initialize();
    ads.SetVideoSeconds(v.videoSeconds);
    ads.SetViewerWatchesToEnd(v.watchesToEnd);
    const auto ad = Loaded("A");

    ads.Show(ad);
    EXPECT_EQ(Take(), Events{}) << "nothing is delivered inside Show";
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_FALSE(ads.IsLoaded(ad)) << "a shown video is used up";
    EXPECT_FLOAT_EQ(ads.SecondsLeft(), static_cast<float>(v.videoSeconds));

    // The frame that reports the opening already counts towards the video, so the time left drops
    // by 0.1 s here too.
    Frames(1);
    EXPECT_EQ(Take(), Events{"A opening"});
    // One frame has run and one is kept for the close. For the skipped 5 s video this runs 23
    // more, 24 in all, so the check below expects 5 - 0.1 * 24 = 2.6 s left.
    Frames(v.closingFrame - 2);
    EXPECT_EQ(Take(), Events{});
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_NEAR(ads.SecondsLeft(), v.videoSeconds - 0.1 * (v.closingFrame - 1), 1e-5);

    Frames(1);
    EXPECT_EQ(Take(), v.ending);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(ads.SecondsLeft(), 0);
    EXPECT_FALSE(ads.IsLoaded(ad));
    // Ten more seconds of frames show that the close, and the reward if there was one, come
    // exactly once.
    Frames(100);
    EXPECT_EQ(Take(), Events{});
}

INSTANTIATE_TEST_SUITE_P(
    RewardedAdProvider, Watching,
    testing::Values(Viewing{"WatchedToTheEnd", true, 5, 50, {"A rewardEarned", "A closed"}},
                    Viewing{"SkippedHalfway", false, 5, 25, {"A closed"}},
                    Viewing{"ShortVideo", true, 1, 10, {"A rewardEarned", "A closed"}}),
    [](const testing::TestParamInfo<Viewing>& param) { return std::string(param.param.name); });

// One request the provider turns down. `act` must create video "A" before any other, since the
// test asks about handle 1 afterwards, and it must leave the log empty: Loaded does so by taking
// its own "loaded" event.
struct Refusal {
    const char* name;
    std::function<void(adstest::AdsFixture&)> act;  // runs before the frame that answers
    Events answered;
    bool aLoadedAfter;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refusals : public adstest::AdsFixture, public testing::TestWithParam<Refusal> {};

TEST_P(Refusals, AreAnsweredInTheNextFrameWithTheReason) {
    GetParam().act(*this);
    EXPECT_EQ(Take(), Events{}) << "nothing is delivered inside the call";
    Frames(1);
    EXPECT_EQ(Take(), GetParam().answered);
    EXPECT_EQ(ads.IsLoaded(1), GetParam().aLoadedAfter);  // the first video made has handle 1
    // An answer is given once; later frames must not repeat it.
    Frames(10);
    EXPECT_EQ(Take(), Events{});
}

INSTANTIATE_TEST_SUITE_P(
    RewardedAdProvider, Refusals,
    testing::Values(
        Refusal{"NoFill",
                [](auto& f) {
                    f.ads.Initialize();
                    f.ads.SetAdsAvailable(false);
                    f.ads.Load(f.Create("A"), {});
                },
                {"A failedToLoad: No fill."}, false},
        Refusal{"LoadBeforeInitialize", [](auto& f) { f.ads.Load(f.Create("A"), {}); },
                {"A failedToLoad: The ad service is not initialised."}, false},
        Refusal{"NoAdUnitId",
                [](auto& f) {
                    f.ads.Initialize();
                    f.ads.Load(f.Create("A", ""), {});
                },
                {"A failedToLoad: No ad unit id."}, false},
        Refusal{"ShowBeforeLoaded",
                [](auto& f) {
                    f.ads.Initialize();
                    const auto a = f.Create("A");
                    f.ads.Load(a, {});
                    // The refusal to show is delivered ahead of the load asked for earlier, as the
                    // expected order below fixes. The early Show does not cancel that load, so "A"
                    // still ends up loaded.
                    f.ads.Show(a);  // the load is not answered yet
                },
                {"A failedToShow: The video is not loaded.", "A loaded"}, true},
        Refusal{"ShowWhileAnotherIsOnScreen",
                [](auto& f) {
                    f.ads.Initialize();
                    const auto a = f.Loaded("A");
                    const auto b = f.Loaded("B");
                    f.ads.Show(a);
                    // "A" has not reported its opening yet, but it holds the screen from the
                    // moment Show is called, so "B" is refused. "A" counts as not loaded
                    // afterwards because showing it used it up.
                    f.ads.Show(b);
                },
                {"A opening", "B failedToShow: Another video is on screen."}, false}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.name); });

class Provider : public adstest::AdsFixture, public testing::Test {};

// What the game does on a close: replace the used video by a new one and load it. Whatever a
// handler asks for is answered by a later frame, never inside the frame's own delivery.
TEST_F(Provider, RequestsFromHandlersAreAnsweredNextFrame) {
    ads.Initialize();
    ads.SetVideoSeconds(0);
    // The handlers capture this variable by reference because they are built before the handle
    // exists; it is filled in below, before the first frame can run them.
    RewardedAdProvider::Handle current = RewardedAdProvider::kNoAd;
    auto events = Recorder("A");
    // `noted` copies the recorder's handler before the assignment replaces it, so the event is
    // still logged before the new request is made.
    events.loaded = [this, &current, noted = events.loaded] {
        noted();
        ads.Show(current);
    };
    events.closed = [this, &current, noted = events.closed] {
        noted();
        // The video is destroyed from within its own closed handler, so the provider has to cope
        // with losing it in the middle of a delivery. The replacement gets a plain Recorder, whose
        // loaded handler only logs; that ends the chain with "B" loaded and not shown.
        ads.Destroy(current);
        current = Create("B");
        ads.Load(current, {});
    };
    current = ads.CreateRewardedAd("unit-test", events);
    ads.Load(current, {});

    Frames(1);
    EXPECT_EQ(Take(), Events{"A loaded"});
    Frames(1);  // a zero-length video opens and ends in the same frame
    EXPECT_EQ(Take(), (Events{"A opening", "A rewardEarned", "A closed"}));
    Frames(1);
    EXPECT_EQ(Take(), Events{"B loaded"});
    EXPECT_TRUE(ads.IsLoaded(current));
}

// Covers three moments of destruction: with answers still waiting, with the video on screen, and
// requests made on a handle whose video is already gone. The last are ignored without even a
// failure event.
TEST_F(Provider, DestroyedVideosSayNothingMore) {
    ads.Initialize();
    const auto a = Create("A");
    ads.Load(a, {});
    ads.Show(a);  // its failure to show waits beside its load
    ads.Destroy(a);
    Frames(1);
    EXPECT_EQ(Take(), Events{});

    const auto b = Loaded("B");
    ads.Show(b);
    ads.Destroy(b);
    // Destroying the video on screen frees the screen at once, without waiting for a frame.
    EXPECT_FALSE(ads.IsShowing());
    Frames(100);
    EXPECT_EQ(Take(), Events{});

    ads.Load(a, {});
    ads.Show(a);
    Frames(1);
    EXPECT_EQ(Take(), Events{});
    EXPECT_FALSE(ads.IsLoaded(a));
}

// Withdrawing ads takes the loaded state from "A" silently, while a new request for "B" fails
// aloud. Restoring them loads both again, "B" included although its request had already been
// answered with a failure, and reports that in the next frame.
TEST_F(Provider, AdsCommandWithdrawsAndRestoresVideos) {
    ads.Initialize();
    const auto a = Loaded("A");
    const auto b = Create("B");  // made but never loaded
    std::string error;

    ASSERT_TRUE(platform::HandleAdsCommand(ads, {"unloaded"}, error));
    EXPECT_FALSE(ads.IsLoaded(a));
    EXPECT_FALSE(ads.adsAvailable());
    ads.Load(b, {});
    Frames(1);
    EXPECT_EQ(Take(), Events{"B failedToLoad: No fill."}) << "a withdrawn video gets no event";

    ASSERT_TRUE(platform::HandleAdsCommand(ads, {"loaded"}, error));
    EXPECT_EQ(Take(), Events{});
    Frames(1);
    EXPECT_EQ(Take(), (Events{"A loaded", "B loaded"}));
    EXPECT_TRUE(ads.IsLoaded(a));
    EXPECT_TRUE(ads.IsLoaded(b));

    // A video on screen plays on when ads go away.
    ads.SetVideoSeconds(1);
    ads.Show(a);
    ASSERT_TRUE(platform::HandleAdsCommand(ads, {"unloaded"}, error));
    // "B" was waiting unshown and is withdrawn, while "A" still runs its full 1 s, 10 frames, and
    // earns its reward.
    EXPECT_FALSE(ads.IsLoaded(b));
    Frames(10);
    EXPECT_EQ(Take(), (Events{"A opening", "A rewardEarned", "A closed"}));
}

// The command takes exactly one argument, matched with case. A refused command leaves availability
// as it was, which is on for a new provider.
TEST(AdsCommand, RefusesAnythingButLoadedOrUnloaded) {
    RewardedAdProvider ads;
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {}, {"Loaded"}, {"on"}, {"loaded", "now"}, {""}}) {
        std::string error;
        EXPECT_FALSE(platform::HandleAdsCommand(ads, args, error)) << testing::PrintToString(args);
        EXPECT_EQ(error, "ads: expected \"loaded\" or \"unloaded\"");
        EXPECT_TRUE(ads.adsAvailable());
    }
}

}  // namespace
