/*
 * Taps the bubble of three street spectators in a full game and checks that it pays a single time.
 * Each case names the cat and how far one tap moves the two daily mission counters; the plain
 * crowd cat moves neither.
 */
#include <gtest/gtest.h>

#include "game/progress/Mission.h"
#include "game/startup/NamedBandGame.h"

namespace {

struct BubbleCase {
    const char* cat;
    int silverTaps, goldTaps;  // what one paid tap counts for the daily missions
};
// GoogleTest finds this overload by its name and prints the cat instead of the raw bytes of the
// struct.
void PrintTo(const BubbleCase& c, std::ostream* os) { *os << c.cat; }

class SpectatorBubble : public testing::TestWithParam<BubbleCase> {};

// A standing spectator's bubble pays once and goes: a second tap finds nothing to tap.
TEST_P(SpectatorBubble, PaysOnceAndGoes) {
    NamedBandGame band;
    const std::string cat = std::string("Street/Crowd/") + GetParam().cat;
    band.game.Find(cat)->SetActive(true);
    band.game.Find(cat + "/Bubble")->SetActive(true);
    const int fish = band.Manager<FishManager>("FishManager")->fish;
    band.game.Tap(cat + "/Bubble");
    EXPECT_FALSE(band.game.Find(cat + "/Bubble")->activeSelf());
    // TapError gives the reason a tap cannot land, so a non-empty text means the bubble can no
    // longer be tapped.
    EXPECT_FALSE(band.game.TapError(cat + "/Bubble").empty());
    auto* mission = band.Manager<Mission>("Mission");
    EXPECT_EQ(mission->dailySilverCatClickCount, GetParam().silverTaps);
    EXPECT_EQ(mission->dailyGoldCatClickCount, GetParam().goldTaps);
    if (GetParam().goldTaps > 0) {
        EXPECT_GT(band.Manager<FishManager>("FishManager")->fish, fish);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SpectatorBubble,
                         testing::Values(BubbleCase{"CrowdCat0", 0, 0}, BubbleCase{"SilverCat", 1, 0},
                                         BubbleCase{"GoldCat", 0, 1}),
                         [](const testing::TestParamInfo<BubbleCase>& p) { return std::string(p.param.cat); });

}  // namespace
