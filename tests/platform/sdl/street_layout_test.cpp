#include "platform/sdl/Screenshots.h"

#include "GameOnScreen.h"
#include "game/cats/CatCaching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace sdl {
namespace {

// What one figure adds to the picture: the pixels that change when it is shown, and their bounds.
struct Footprint {
    std::vector<bool> covered;
    int count = 0;
    int left = kCanvasWidth, right = -1, top = kCanvasHeight, bottom = -1;
};

Footprint Between(const std::vector<Uint8>& without, const std::vector<Uint8>& with) {
    Footprint f;
    f.covered.assign(without.size() / 4, false);
    for (std::size_t i = 0; i < f.covered.size(); ++i) {
        const std::size_t p = i * 4;
        if (std::abs(without[p] - with[p]) + std::abs(without[p + 1] - with[p + 1]) +
                std::abs(without[p + 2] - with[p + 2]) <= 30)
            continue;
        f.covered[i] = true;
        ++f.count;
        const int x = static_cast<int>(i % kCanvasWidth), y = static_cast<int>(i / kCanvasWidth);
        f.left = std::min(f.left, x);
        f.right = std::max(f.right, x);
        f.top = std::min(f.top, y);
        f.bottom = std::max(f.bottom, y);
    }
    return f;
}

int Shared(const Footprint& a, const Footprint& b) {
    int shared = 0;
    for (std::size_t i = 0; i < a.covered.size(); ++i) shared += a.covered[i] && b.covered[i];
    return shared;
}

// The main street of a returning player, drawn as the window draws it, with objects switched on
// and off one at a time to see what each of them covers.
class StreetLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.FinishLoading();
        // Whatever walks by or floats over the street would show in every difference.
        for (engine::GameObject* cat : g.m.catCaching->crowdCats) cat->SetActive(false);
        for (engine::GameObject* cat : g.m.catCaching->SpecialCats) cat->SetActive(false);
        for (int slot = 0; slot < 6; ++slot)
            g.game.Invoke("CatCaching.SetPosition", {std::to_string(slot), std::to_string(11 * (slot + 1))});
    }

    std::vector<Uint8> Picture() { return Pixels(shots.Take(g.game.scene())); }

    // What `shown` adds to the street while every object of `others` is off.
    Footprint FootprintOf(engine::GameObject& shown, const std::vector<engine::GameObject*>& others) {
        std::vector<bool> was;
        for (engine::GameObject* other : others) {
            was.push_back(other->activeSelf());
            other->SetActive(false);
        }
        shown.SetActive(false);
        const std::vector<Uint8> without = Picture();
        shown.SetActive(true);
        const Footprint f = Between(without, Picture());
        for (std::size_t i = 0; i < others.size(); ++i) others[i]->SetActive(was[i]);
        return f;
    }

    GameOnScreen g;
    Screenshots shots;
};

// The lead cat and the six stage slots, all taken: each cat stands clear of every other one, of
// the screen's edges and of the donation box in front of the stage.
TEST_F(StreetLayoutTest, AFullBandStandsSideBySideClearOfTheEdgesAndOfTheDonationBox) {
    std::vector<engine::GameObject*> band = {g.m.catCaching->cat[0]};
    for (int slot = 0; slot < 6; ++slot) band.push_back(g.m.catCaching->cat[11 * (slot + 1)]);
    engine::GameObject& box = *g.game.Find("Canvas/Main/DonationBoxSpot/DonationBox");
    std::vector<engine::GameObject*> everything = band;
    everything.push_back(&box);

    std::vector<Footprint> cats;
    for (engine::GameObject* cat : band) {
        cats.push_back(FootprintOf(*cat, everything));
        SCOPED_TRACE(cat->name());
        const Footprint& f = cats.back();
        ASSERT_GT(f.count, 5000) << "hardly drawn";
        constexpr int kMargin = 40;  // the street's picture begins 22 pixels in from the canvas's edge
        EXPECT_GE(f.left, kMargin);
        EXPECT_LE(f.right, kCanvasWidth - kMargin);
    }
    for (std::size_t a = 0; a < band.size(); ++a)
        for (std::size_t b = a + 1; b < band.size(); ++b)
            EXPECT_EQ(Shared(cats[a], cats[b]), 0) << band[a]->name() << " and " << band[b]->name() << " overlap";

    const Footprint boxPrint = FootprintOf(box, everything);
    ASSERT_GT(boxPrint.count, 1000);
    for (std::size_t c = 0; c < band.size(); ++c)
        EXPECT_EQ(Shared(boxPrint, cats[c]), 0) << "the donation box covers " << band[c]->name();
}

// Spectators walk in front of the stage, above the chat panel: with the panel open, every one of
// an ordinary lane stays in sight, and a special spectator, who may come in lower, at the lowest
// place it can come in at, shows at least its head (a third of it).
TEST_F(StreetLayoutTest, TheOpenChatPanelLeavesEverySpectatorInSight) {
    engine::GameObject& chat = *g.game.Find("Canvas/Main/Chatting");
    const auto inSight = [&](engine::GameObject& spectator) {
        chat.SetActive(false);
        const Footprint alone = FootprintOf(spectator, {});
        chat.SetActive(true);
        const Footprint withChat = FootprintOf(spectator, {});
        spectator.SetActive(false);
        EXPECT_GT(alone.count, 3000) << "hardly drawn";
        return static_cast<double>(withChat.count) / std::max(1, alone.count);
    };
    for (engine::GameObject* lane : g.m.catCaching->crowdCats) {
        SCOPED_TRACE(lane->name());
        lane->transform.localPosition.x = 0;
        EXPECT_GE(inSight(*lane), 0.95) << "hidden behind the chat panel";
    }
    // The spawner puts a special spectator between 0.2 and 0.4 of the view's height.
    const engine::Vector3 lowest = g.m.catCaching->cam->ViewportToWorldPoint({0.5f, 0.2f, 0});
    for (engine::GameObject* special : g.m.catCaching->SpecialCats) {
        SCOPED_TRACE(special->name());
        special->SetWorldPosition({lowest.x, lowest.y, 0});
        EXPECT_GE(inSight(*special), 1.0 / 3) << "hidden behind the chat panel";
    }
}

// The silver spectator and the gold one, which pay differently, look different in the street.
TEST_F(StreetLayoutTest, TheSilverAndTheGoldSpectatorLookDifferent) {
    std::vector<std::vector<Uint8>> pictures;
    for (engine::GameObject* special : g.m.catCaching->SpecialCats) {
        special->SetWorldPosition({0, -2.2f, 0});
        special->SetActive(true);
        pictures.push_back(Picture());
        special->SetActive(false);
    }
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_GT(Difference(pictures[0], pictures[1]), 0.002);
}

// A spectator's bubble stands over its own head, the tip of its tail on the head, whatever kind of
// spectator shows it and at every height one comes in at: it hides little of its own spectator,
// and one that stands as high as the stage's front does not seem to speak from the band.
TEST_F(StreetLayoutTest, ASpectatorsBubbleStandsOverItsOwnHead) {
    struct Place {
        engine::GameObject* spectator;
        engine::Vector3 at;
    };
    std::vector<Place> places;
    for (engine::GameObject* lane : {g.m.catCaching->crowdCats.front(), g.m.catCaching->crowdCats.back()})
        places.push_back({lane, {0, lane->WorldPosition().y, 0}});
    // The spawner puts a special spectator between 0.2 and 0.4 of the view's height.
    for (engine::GameObject* special : g.m.catCaching->SpecialCats)
        for (const float height : {0.2f, 0.3f, 0.4f}) {
            const engine::Vector3 point = g.m.catCaching->cam->ViewportToWorldPoint({0.4f, height, 0});
            places.push_back({special, {point.x, point.y, 0}});
        }
    for (const Place& place : places) {
        engine::GameObject& spectator = *place.spectator;
        SCOPED_TRACE(spectator.name() + " at " + std::to_string(place.at.y));
        spectator.SetWorldPosition(place.at);
        const Footprint body = FootprintOf(spectator, {});  // the bubble goes with each appearance
        engine::GameObject& bubble = *spectator.Find("Bubble");
        const Footprint said = FootprintOf(bubble, {});
        ASSERT_GT(body.count, 3000);
        ASSERT_GT(said.count, 3000);
        const int tall = body.bottom - body.top;
        EXPECT_GE(said.bottom, body.top - 4) << "the tail does not reach the head";
        EXPECT_LE(said.bottom, body.top + tall / 4) << "the bubble stands beside its spectator, not over its head";
        EXPECT_LT(said.left, (body.left + body.right) / 2);
        EXPECT_GT(said.right, (body.left + body.right) / 2);
        EXPECT_LE(Shared(body, said), body.count / 10) << "the bubble hides its own spectator";
        bubble.SetActive(false);
        spectator.SetActive(false);
    }
}

}  // namespace
}  // namespace sdl
