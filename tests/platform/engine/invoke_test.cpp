/*
 * Checks calls that a behaviour schedules by name, once or repeating, against the engine's stepped
 * clock. The fixture gives one host object with a Probe on it, and the tests count or time the
 * calls as frames go by. Cancelling, scheduling from inside a call, hiding the host and destroying
 * it are covered too.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneFixture.h"

namespace {

using engine::Micros;
using engine::Time;
using enginetest::Probe;
using enginetest::TestEngine;

struct Invocations : testing::Test {
    Probe* host = nullptr;
    engine::GameObject* hostObject = nullptr;
    TestEngine run{[this](engine::Scene& s) {
        hostObject = &s.CreateObject("Host");
        host = &hostObject->AddComponent<Probe>();
    }};
};

TEST_F(Invocations, RepeatingDoesNotDriftOverTenThousandPeriods) {
    // A period takes 15 of these frames, 250'005 us. Counting each repetition from the frame that
    // fired the last one would slip 5 us a time, or 50'000 us over the run, about three frames.
    constexpr Micros kStep = 16'667;  // 1/60 s, rounded: every frame is 1/3 us long
    constexpr Micros kFirst = 500'000, kPeriod = 250'000;
    std::vector<Micros> fired;
    // The first call plus ten thousand periods.
    fired.reserve(10'001);
    host->InvokeRepeating("Tick", 0.5f, 0.25f, [&] { fired.push_back(Time::timeMicros()); });
    while (fired.size() < 10'001) run.Frames(1, kStep);

    for (std::size_t k = 0; k < fired.size(); ++k) {
        const Micros ideal = kFirst + static_cast<Micros>(k) * kPeriod;
        ASSERT_GE(fired[k], ideal) << "repetition " << k << " fired early";
        // Each call belongs to the first frame at or after its due time, so it may be late by less
        // than one step.
        ASSERT_LT(fired[k], ideal + kStep) << "repetition " << k << " fell behind";
    }
}

TEST_F(Invocations, OnceFiresOnceAfterItsDelay) {
    int calls = 0;
    host->Invoke("Later", 0.3f, [&] { ++calls; });
    EXPECT_TRUE(host->IsInvoking("Later"));
    run.Frames(2);
    EXPECT_EQ(calls, 0);
    // The third 0.1 s frame reaches the 0.3 s delay.
    run.Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(host->IsInvoking("Later"));
    run.Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(Invocations, CancellingItselfFromInsideIsSafe) {
    int calls = 0;
    host->InvokeRepeating("Tick", 0, 0.1f, [&] {
        // The third call removes the schedule it is running from, and the frames left over add
        // nothing.
        if (++calls == 3) host->CancelInvoke("Tick");
    });
    run.Frames(20);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(host->IsInvoking("Tick"));
}

TEST_F(Invocations, CancelByNameLeavesTheOthers) {
    int a = 0, b = 0;
    host->InvokeRepeating("A", 0.1f, 0.1f, [&] { ++a; });
    host->InvokeRepeating("B", 0.1f, 0.1f, [&] { ++b; });
    run.Frames(2);
    host->CancelInvoke("A");
    run.Frames(3);
    // A ran in the two frames before it was cancelled, B in all five.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking("B"));
}

TEST_F(Invocations, ScheduledFromAnInvocationFiresNextFrame) {
    std::vector<std::uint64_t> frames;
    host->Invoke("First", 0.1f, [&] {
        frames.push_back(Time::frameCount());
        // A delay of 0 is already due, yet it waits for the next frame, so calls that schedule
        // each other cannot keep one frame running forever.
        host->Invoke("Second", 0, [&] { frames.push_back(Time::frameCount()); });
    });
    run.Frames(3);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(Invocations, KeepGoingWhileInactiveAndEndWithTheirOwner) {
    int calls = 0;
    host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
    hostObject->SetActive(false);
    run.Frames(3);
    EXPECT_EQ(calls, 3);
    engine::Destroy(*hostObject);
    run.Frames(3);
    EXPECT_EQ(calls, 4);  // the frame it was destroyed in still fired
}

}  // namespace
