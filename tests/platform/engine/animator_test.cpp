/*
 * Checks animator states, transitions and clip curves, and the life of a particle burst, by
 * stepping frames of 0.1 s and comparing against values worked out by hand. The Animators fixture
 * builds a sliding panel and a fading image for three of the tests; the others build their own
 * scene. Parameters are set between frames and take effect when the next frame runs.
 */
#include "platform/engine/Animator.h"

#include <gtest/gtest.h>

#include "platform/engine/Image.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/SceneFixture.h"

namespace {

using engine::AnimatedProperty;
using engine::AnimatorCondition;
using engine::AnimatorState;
using engine::AnimatorTransition;
using enginetest::TestEngine;

// A panel that idles open and slides out to x = -1250 over 0.5 s when "Close" fires; a notice
// image that fades out over one second.
struct Animators : testing::Test {
    // These must stand before run: its builder fills them while the fixture is being constructed,
    // and null initialisers that ran later would wipe them.
    engine::GameObject *panel = nullptr, *notice = nullptr;
    engine::Animator *slide = nullptr, *fade = nullptr;
    TestEngine run{[this](engine::Scene& s) {
        panel = &s.CreateObject("Panel");
        slide = &panel->AddComponent<engine::Animator>();
        slide->AddState({"Open", 1, true, {}});
        // The two keys are time and value, so x falls by 250 for each 0.1 s frame.
        slide->AddState({"Close", 0.5f, false, {{AnimatedProperty::PositionX, {{0, 0}, {0.5f, -1250}}}}});
        slide->AddTransition({"Open", "Close", {{"Close", AnimatorCondition::Mode::If}}, std::nullopt});

        notice = &s.CreateObject("Notice");
        notice->AddComponent<engine::Image>();
        fade = &notice->AddComponent<engine::Animator>();
        fade->AddState({"Fade", 1, false, {{AnimatedProperty::Alpha, {{0, 1}, {1, 0}}}}});
    }};
};

TEST_F(Animators, TriggerStartsTheSlideAndTheClipMovesThePanel) {
    run.Frames(3);
    EXPECT_TRUE(slide->IsInState("Open"));
    slide->SetTrigger("Close");
    run.Frames(1);  // the transition is taken, the clip starts at 0
    EXPECT_TRUE(slide->IsInState("Close"));
    EXPECT_FALSE(slide->GetBool("Close"));  // the trigger was used up
    EXPECT_EQ(panel->transform.localPosition.x, 0);
    run.Frames(3);
    // Three frames after the clip began at 0, 0.3 s of its 0.5 s have passed: 0.6 of the way, and
    // 0.6 * -1250 = -750.
    EXPECT_FLOAT_EQ(slide->normalizedTime(), 0.6f);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.x, -750);
    run.Frames(5);
    EXPECT_FLOAT_EQ(panel->transform.localPosition.x, -1250);  // held at the end
    EXPECT_GT(slide->normalizedTime(), 1);
}

TEST_F(Animators, FadeReachesZeroAlphaAndSpeedScalesTime) {
    fade->speed = 2;
    run.Frames(4);
    // Four frames at double speed make 0.8 s of clip time, which leaves alpha at 1 - 0.8 = 0.2;
    // the fifth frame completes the second.
    EXPECT_FLOAT_EQ(notice->GetComponent<engine::Image>()->color.a, 0.2f);
    run.Frames(1);
    EXPECT_FLOAT_EQ(notice->GetComponent<engine::Image>()->color.a, 0);
}

TEST_F(Animators, ReactivatedAnimatorStartsOver) {
    slide->SetTrigger("Close");
    slide->SetInteger("State", 10);
    run.Frames(4);
    panel->SetActive(false);
    run.Frames(2);  // inactive: no time passes
    panel->SetActive(true);
    // Checked before another frame runs, so the return to the first state, the zero time and the
    // cleared parameter all come from the activation itself.
    EXPECT_TRUE(slide->IsInState("Open"));
    EXPECT_EQ(slide->normalizedTime(), 0);
    EXPECT_EQ(slide->GetInteger("State"), 0);
}

TEST(AnimatorTransitions, AnyStateIntegerConditionsAndExitTimes) {
    engine::Animator* anim = nullptr;
    TestEngine run([&](engine::Scene& s) {
        anim = &s.CreateObject("Effect").AddComponent<engine::Animator>();
        anim->AddState({"Idle", 1, true, {}});
        anim->AddState({"Play", 0.4f, false, {}});
        anim->AddState({"Done", 1, true, {}});
        anim->AddTransition({"", "Play", {{"State", AnimatorCondition::Mode::Equals, 10}}, std::nullopt});
        anim->AddTransition({"Play", "Done", {}, 1.0f});
        anim->AddTransition({"", "Idle", {{"State", AnimatorCondition::Mode::Equals, 1}}, std::nullopt});
    });
    anim->SetInteger("State", 10);
    run.Frames(1);
    EXPECT_TRUE(anim->IsInState("Play"));
    // Play was entered at time 0, so three frames bring it to 0.3 / 0.4 = 0.75, short of the exit
    // time of 1.0; the fourth reaches it.
    run.Frames(3);
    EXPECT_TRUE(anim->IsInState("Play"));  // the any-state transition does not restart it
    run.Frames(1);
    EXPECT_TRUE(anim->IsInState("Done"));  // its exit time reached
    // State still holds 10 here, since integers are not used up as triggers are, so it is changed
    // before the next frame checks the conditions.
    anim->SetInteger("State", 1);
    run.Frames(1);
    EXPECT_TRUE(anim->IsInState("Idle"));
}

TEST(Particles, OneShotBurstEndsAfterItsLastParticle) {
    engine::ParticleSystem* burst = nullptr;
    TestEngine run([&](engine::Scene& s) {
        auto& obj = s.CreateObject("Burst");
        obj.SetActive(false);
        burst = &obj.AddComponent<engine::ParticleSystem>();
        burst->duration = 0.2f;
        burst->startLifetime = 0.3f;
    });
    EXPECT_FALSE(burst->isPlaying());
    burst->gameObject().SetActive(true);  // plays on becoming active
    EXPECT_TRUE(burst->isPlaying());
    const auto firstSeed = burst->seed();
    // The burst lasts duration plus lifetime, 0.2 + 0.3 = 0.5 s: still playing after four frames,
    // over after the fifth.
    run.Frames(4);
    EXPECT_TRUE(burst->isPlaying());
    run.Frames(1);
    EXPECT_FALSE(burst->isPlaying());
    burst->Play();
    // Each of these two plays draws its own seed, so the value for the first had to be saved
    // before the second.
    EXPECT_NE(burst->seed(), firstSeed);
}

}  // namespace
