#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/ads/VideoCover.h"

namespace {

// While a video plays the window covers the game with the whole seconds left to the reward,
// counting down; before and after, nothing covers it.
TEST(VideoCover, CountsTheWholeSecondsLeftWhileAVideoPlays) {
    adstest::AdsFixture f;
    f.ads.Initialize();
    f.ads.SetVideoSeconds(3);
    const auto ad = f.Loaded("A");
    EXPECT_EQ(platform::VideoCover(f.ads), "");
    f.ads.Show(ad);
    struct Step {
        int frames;
        const char* seconds;
    };
    for (const Step& step : {Step{0, "3초"}, Step{1, "3초"}, Step{10, "2초"}, Step{15, "1초"}}) {
        f.Frames(step.frames);
        const std::string cover = platform::VideoCover(f.ads);
        EXPECT_NE(cover.find("광고 재생 중"), std::string::npos) << cover;
        EXPECT_NE(cover.find(std::string(step.seconds) + " 뒤에 보상"), std::string::npos) << cover;
    }
    f.Frames(10);
    EXPECT_FALSE(f.ads.IsShowing());
    EXPECT_EQ(platform::VideoCover(f.ads), "");
}

}  // namespace
