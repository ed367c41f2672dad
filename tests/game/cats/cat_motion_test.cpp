/*
 * Follows single spectators through their walk, stop, talk and exit, by activating them directly
 * and stepping frames. Activation is what starts a spectator: it takes the roster's current speed
 * and raises the spectator count. Random draws are repeatable, because the base fixture seeds the
 * generator.
 */
#include <algorithm>

#include "CatsSceneFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

class CatMotionTest : public CatsSceneTest {
protected:
    // A spectator appearing at the left edge of the street, walking right.
    MoveCat& Appear(engine::GameObject* cat) {
        // Set before SetActive, because the cat takes its speed from the roster when it is
        // activated.
        m.catCaching->crowdCatSpeed = 70;
        cat->transform.localPosition.x = -300;
        cat->SetActive(true);
        return *cat->GetComponent<MoveCat>();
    }
    static engine::GameObject* Bubble(MoveCat& cat) { return cat.chatRewardIcon->gameObject().parent(); }
};

TEST_F(CatMotionTest, ASpectatorStopsWithinItsFortySeventhDraw) {
    // Each appearance draws afresh; over many of them some never draw a 1 and stop on the cap.
    double latest = 0;
    // The limits fit a first draw at 3.0 s and another every 0.1 s: the 47th falls at 3.0 + 46 ×
    // 0.1 = 7.6 s. The tolerance is two frames. The lower limit on latest needs at least one of
    // the 40 appearances to reach the cap, so it depends on the seed.
    for (int appearance = 0; appearance < 40; ++appearance) {
        MoveCat& cat = Appear(m.catCaching->crowdCats[0]);
        int frames = 0;
        // The limit of 1000 frames, about 17 s, ends the loop if the cat never stops.
        while (!cat.isIdle && frames < 1000) {
            Frames(1);
            ++frames;
        }
        const double stoppedAfter = frames / 60.0;
        EXPECT_GE(stoppedAfter, 3.0);
        latest = std::max(latest, stoppedAfter);
        EXPECT_FALSE(cat.spriteRenderer->enabled());
        cat.gameObject().SetActive(false);
    }
    EXPECT_LE(latest, 7.6 + 1.0 / 30);
    EXPECT_GE(latest, 7.6 - 1.0 / 30);
}

TEST_F(CatMotionTest, AWalkerMovesAtItsSpeedAndAWatcherDancesToTheGauge) {
    MoveCat& cat = Appear(m.catCaching->crowdCats[1]);
    const float start = cat.crowdCat->transform.localPosition.x;
    Advance(1);
    // The tolerance of 2 units covers a frame more or less, since one frame moves the cat about
    // 1.2 units.
    EXPECT_NEAR(cat.crowdCat->transform.localPosition.x - start, 70, 2);
    EXPECT_EQ(cat.animator->speed, 1);

    m.gaugeManager->currrentLevel = 3;
    // Used here to make the walker stand, so the dance speed for level 3 can be read.
    m.chatController->ActiveNormalCatChat();
    Frames(2);
    EXPECT_FLOAT_EQ(cat.animator->speed, 2.0f);
    const float standing = cat.crowdCat->transform.localPosition.x;
    Advance(1);
    EXPECT_EQ(cat.crowdCat->transform.localPosition.x, standing);
}

TEST_F(CatMotionTest, AtFeverStartEveryActiveSpectatorStandsAndTalksTenToFourteenSeconds) {
    MoveCat& walker = Appear(m.catCaching->crowdCats[2]);
    MoveCat& watcher = Appear(m.catCaching->crowdCats[3]);
    MoveCat& absent = *m.catCaching->crowdCats[4]->GetComponent<MoveCat>();
    Advance(1);
    // Puts the watcher into a stand by hand. The chat call must restart its time: an older timer
    // left running could end the stand before the 9.9 s check.
    watcher.StopCheckSecondsCo();
    watcher.isIdle = true;
    watcher.StartCheckIdleCo();
    Advance(5);  // the watcher is well into a stand of its own

    m.chatController->ActiveNormalCatChat();
    for (MoveCat* cat : {&walker, &watcher}) {
        EXPECT_TRUE(cat->isIdle);
        EXPECT_TRUE(Bubble(*cat)->activeSelf());
        EXPECT_FALSE(cat->spriteRenderer->enabled());
    }
    EXPECT_FALSE(absent.gameObject().activeSelf());
    // The animator receives the idle flag on the next frame, not in the call itself.
    Frames(1);
    EXPECT_TRUE(walker.animator->GetBool("Idle"));

    // Just short of the shortest stand of 10 s; the further 4.2 s reach 14.1 s, just past the
    // longest of 14.
    Advance(9.9);
    EXPECT_TRUE(walker.isIdle);
    EXPECT_TRUE(watcher.isIdle);
    Advance(4.2);
    for (MoveCat* cat : {&walker, &watcher}) {
        EXPECT_FALSE(cat->isIdle);
        EXPECT_FALSE(Bubble(*cat)->activeSelf());
        EXPECT_TRUE(cat->spriteRenderer->enabled());
        EXPECT_FALSE(cat->animator->GetBool("Idle"));
    }
}

TEST_F(CatMotionTest, LeavingTheScreenFreesItsPlace) {
    const int before = m.catCaching->currentSpectatorCount;
    MoveCat& cat = Appear(m.catCaching->crowdCats[5]);
    EXPECT_EQ(m.catCaching->currentSpectatorCount, before + 1);
    cat.crowdCat->transform.localPosition.x = 10000;  // far past the right edge
    Frames(1);
    EXPECT_FALSE(cat.gameObject().activeSelf());
    EXPECT_EQ(m.catCaching->currentSpectatorCount, before);
}

TEST_F(CatMotionTest, ASpectatorWalkingLeftIsMirrored) {
    m.catCaching->crowdCatSpeed = -70;
    engine::GameObject* cat = m.catCaching->crowdCats[6];
    cat->transform.localPosition.x = 0;
    cat->SetActive(true);
    // No frame has run since activation, so speed and mirroring must already be set by it.
    MoveCat& motion = *cat->GetComponent<MoveCat>();
    EXPECT_EQ(motion.speed, -70);
    EXPECT_TRUE(motion.spriteRenderer->flipX);
    EXPECT_FALSE(Bubble(motion)->activeSelf());
}

TEST_F(CatMotionTest, SpecialSpectatorsAlwaysTalkWhenTheyStop) {
    for (int appearance = 0; appearance < 10; ++appearance) {
        MoveCat& cat = Appear(m.catCaching->SpecialCats[0]);
        int frames = 0;
        while (!cat.isIdle && frames < 1000) Frames(1), ++frames;
        // The bubble is checked 1.4 s after the stop, not at once.
        Advance(1.4);
        EXPECT_TRUE(Bubble(cat)->activeSelf());
        cat.gameObject().SetActive(false);
    }
}

}  // namespace
