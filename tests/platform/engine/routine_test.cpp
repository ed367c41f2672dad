/*
 * Checks how coroutine routines are started, put to sleep, resumed, stopped and destroyed by the
 * scheduler of a scene. StartRoutine takes the routine over and runs it at once to its first wait;
 * after that it moves on only when run.Frames advances time. Within a frame, Updates come before
 * the routine pass, and several expected results depend on that order. Frames called without a
 * step advances 0.1 s per frame, so a wait of 1 s takes ten frames. Frame numbers and log entries
 * record what ran and when.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/SceneFixture.h"

namespace {

using engine::Behaviour;
using engine::Micros;
using engine::NextFrame;
using engine::Routine;
using engine::Time;
using engine::Wait;
using engine::WaitUntil;
using enginetest::Probe;
using enginetest::TestEngine;

// Sets a flag when the routine's frame is destroyed (its locals go with it).
struct Sentinel {
    // Points at a flag in the test, which must outlive the routine because the write happens when
    // the frame is destroyed.
    bool* destroyed;
    ~Sentinel() { *destroyed = true; }
};

struct Routines : testing::Test {
    Probe* host = nullptr;
    engine::GameObject* hostObject = nullptr;
    // Declared last so that the pointers its setup lambda assigns are not reset by their own
    // initializers afterwards.
    TestEngine run{[this](engine::Scene& s) {
        hostObject = &s.CreateObject("Host");
        host = &hostObject->AddComponent<Probe>();
    }};
    engine::Scheduler& scheduler() { return run.scene().scheduler(); }
};

// Parameters are copied into the coroutine frame, but the pointer's target is not, so it must
// still exist when the routine resumes.
Routine WaitThenMark(float seconds, std::uint64_t* resumedAtFrame) {
    co_await Wait(seconds);
    *resumedAtFrame = Time::frameCount();
}

struct WaitCase {
    const char* name;
    float seconds;
    Micros step;
    int framesBeforeStart;
    int framesUntilResume;  // counted from the start
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitLanding : public Routines, public testing::WithParamInterface<WaitCase> {};

TEST_P(WaitLanding, ResumesOnTheFirstFrameReachingStartPlusTheWait) {
    const WaitCase& c = GetParam();
    run.Frames(c.framesBeforeStart, c.step);
    // Zero stands for not resumed yet; a resume happens on frame 1 at the earliest.
    std::uint64_t resumedAt = 0;
    host->StartRoutine("Wait", WaitThenMark(c.seconds, &resumedAt));
    const std::uint64_t startFrame = Time::frameCount();
    // Stops one frame short to catch an early resume. When framesUntilResume is 1 this runs no
    // frames, and the check only shows that starting did not run past the wait.
    run.Frames(c.framesUntilResume - 1, c.step);
    EXPECT_EQ(resumedAt, 0u) << "resumed a frame early";
    run.Frames(1, c.step);
    EXPECT_EQ(resumedAt, startFrame + static_cast<std::uint64_t>(c.framesUntilResume));
}

// The wait of 0.3 s is 300'000 us, and a frame landing exactly on the deadline counts as reaching
// it. Steps of 16'667 give 300'006 us after 18 frames, while one step of 299'999 is a microsecond
// short and needs a second frame. A zero wait still gives up the current frame.
INSTANTIATE_TEST_SUITE_P(
    Table, WaitLanding,
    testing::Values(WaitCase{"frame_lands_exactly_on_deadline", 0.3f, 100'000, 0, 3},
                    WaitCase{"sixtieth_steps_cross_it", 0.3f, 16'667, 0, 18},  // 17 frames: 283339 us
                    WaitCase{"two_steps_land_exactly", 0.3f, 150'000, 0, 2},
                    WaitCase{"one_microsecond_short_needs_another_frame", 0.3f, 299'999, 0, 2},
                    WaitCase{"one_step_is_the_wait", 0.3f, 300'000, 0, 1},
                    WaitCase{"long_step_overshoots", 0.3f, 1'000'000, 0, 1},
                    WaitCase{"started_later_counts_from_its_start", 0.3f, 100'000, 5, 3},
                    WaitCase{"zero_wait_is_the_next_frame", 0.0f, 100'000, 2, 1}),
    [](const testing::TestParamInfo<WaitCase>& p) { return std::string(p.param.name); });

// The tag is taken by value because the routine outlives the call that made it; a reference to the
// temporary string would dangle after the first wait.
Routine Steps(std::vector<std::string>* log, std::string tag) {
    log->push_back(tag + ":0");
    co_await Wait(1.0f);
    log->push_back(tag + ":1");
    co_await Wait(1.0f);
    log->push_back(tag + ":2");
}

TEST_F(Routines, StartRunsToTheFirstWaitAtOnce) {
    std::vector<std::string> log;
    host->StartRoutine("Steps", Steps(&log, "s"));
    EXPECT_EQ(log, (std::vector<std::string>{"s:0"}));
    EXPECT_TRUE(host->IsRunning("Steps"));
    // Twenty frames of 0.1 s cover both waits of 1 s, so the body runs to its end and the
    // scheduler forgets the routine.
    run.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"s:0", "s:1", "s:2"}));
    EXPECT_FALSE(host->IsRunning("Steps"));
    EXPECT_EQ(scheduler().routineCount(), 0);
}

TEST_F(Routines, StoppedByNameNeverResumes) {
    std::vector<std::string> log;
    host->StartRoutine("Steps", Steps(&log, "s"));
    host->StartRoutine("Other", Steps(&log, "o"));
    // Half a second in, both routines are still in their first wait; stopping one must leave the
    // other's timing alone.
    run.Frames(5);
    host->StopRoutine("Steps");
    run.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"s:0", "o:0", "o:1", "o:2"}));
}

TEST_F(Routines, StoppedInTheFrameItIsDueDoesNotResume) {
    std::vector<std::string> log;
    host->StartRoutine("Steps", Steps(&log, "s"));
    run.Frames(9);  // due at frame 10; Updates run before routines
    // Runs in frame 10 before the routine pass, so the stop beats a resume due in that same frame.
    // The hook fires again on the following frames, when nothing of that name is running any more.
    host->onUpdate = [](Probe& p) { p.StopRoutine("Steps"); };
    run.Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"s:0"}));
}

TEST_F(Routines, RestartUnderTheSameNameStartsAfresh) {
    std::vector<std::string> log;
    host->StartRoutine("Steps", Steps(&log, "first"));
    run.Frames(15);  // first:1 done, half way to first:2
    host->StopRoutine("Steps");
    host->StartRoutine("Steps", Steps(&log, "again"));
    // Ends at frame 25. The stopped routine would have logged first:2 at frame 20; its successor
    // logs again:1 at frame 25, a full second after its own start, and then sleeps in its second
    // wait, which is the one routine still counted.
    run.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"first:0", "first:1", "again:0", "again:1"}));
    EXPECT_EQ(scheduler().routineCount(), 1);
}

Routine TwoFrames(std::vector<std::uint64_t>* frames) {
    frames->push_back(Time::frameCount());
    co_await NextFrame();
    frames->push_back(Time::frameCount());
    co_await Wait(0);
    frames->push_back(Time::frameCount());
}

TEST_F(Routines, StartedDuringAFrameFirstResumesOnTheNext) {
    std::vector<std::uint64_t> frames;
    run.Frames(3);
    // The routine logs a frame number as soon as it starts, so the list is no longer empty and
    // later Updates do not start another.
    host->onUpdate = [&](Probe& p) {
        if (frames.empty()) p.StartRoutine("Two", TwoFrames(&frames));
    };
    run.Frames(4);
    // Started in the Update of frame 4, it is not picked up by that frame's routine pass but first
    // resumes in frame 5. Wait(0) then costs one more frame, just as NextFrame does.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{4, 5, 6}));
}

// A coroutine may only be destroyed while suspended, so after StopRoutine the body keeps running
// up to its next co_await, and its frame goes from there.
Routine StopsItself(Behaviour* owner, bool* frameDestroyed, int* linesAfterWait) {
    // Made when the body first runs and kept in the coroutine frame, so its destructor marks the
    // moment the frame is freed.
    Sentinel sentinel{frameDestroyed};
    co_await Wait(0.1f);
    owner->StopRoutine("Self");
    co_await Wait(0.1f);  // never comes back from here
    ++*linesAfterWait;
}

TEST_F(Routines, RoutineThatStopsItselfIsDestroyedSafely) {
    bool destroyed = false;
    int linesAfterWait = 0;
    host->StartRoutine("Self", StopsItself(host, &destroyed, &linesAfterWait));
    run.Frames(1);
    // One frame of 0.1 s is enough for the resume, the stop and the destruction to happen in the
    // same pass.
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(host->IsRunning("Self"));
    run.Frames(10);
    EXPECT_EQ(linesAfterWait, 0);
    EXPECT_EQ(scheduler().routineCount(), 0);
}

Routine DeactivatesItsOwner(engine::GameObject* owner, bool* frameDestroyed) {
    Sentinel sentinel{frameDestroyed};
    co_await NextFrame();
    owner->SetActive(false);  // stops every routine of the owner, this one included
    co_await NextFrame();
}

TEST_F(Routines, OwnerDisabledStopsItsRoutines) {
    bool destroyed = false;
    std::vector<std::string> log;
    host->StartRoutine("Steps", Steps(&log, "s"));
    host->StartRoutine("Deactivate", DeactivatesItsOwner(hostObject, &destroyed));
    run.Frames(1);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scheduler().routineCount(), 0);
    // Activating the owner again does not bring stopped routines back: 30 frames would have
    // covered both waits of Steps.
    hostObject->SetActive(true);
    run.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"s:0"}));

    // An inactive behaviour cannot start one; the routine's frame is simply dropped.
    hostObject->SetActive(false);
    auto previous = engine::Debug::SetSink([](engine::Debug::Level, std::string_view) {});
    host->StartRoutine("Steps", Steps(&log, "late"));
    engine::Debug::SetSink(std::move(previous));
    // The log would hold late:0 if the body had run even to its first wait.
    EXPECT_EQ(log.size(), 1u);
}

// Each level starts the next one before reaching its own wait, so the deepest level waits first.
// With depth 3 the numbers 3, 2, 1, 0 appear during the starts, and the resumes follow in the
// order of waiting: 101, 102, 103.
Routine Spawner(Behaviour* owner, int depth, std::vector<int>* ran) {
    ran->push_back(depth);
    // Depth 0 finishes without ever suspending, so this routine completes inside the StartRoutine
    // call that began it.
    if (depth == 0) co_return;
    // All levels use the same name, and starting one does not replace those already running under
    // it.
    owner->StartRoutine("Spawn", Spawner(owner, depth - 1, ran));  // runs to its first wait inside this resume
    co_await NextFrame();
    ran->push_back(100 + depth);
}

TEST_F(Routines, RoutinesStartingRoutinesInsideResumes) {
    std::vector<int> ran;
    host->onUpdate = [&](Probe& p) {
        if (ran.empty()) p.StartRoutine("Spawn", Spawner(&p, 3, &ran));
    };
    run.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 1, 0}));
    run.Frames(1);
    EXPECT_EQ(ran, (std::vector<int>{3, 2, 1, 0, 101, 102, 103}));  // in filing order
    EXPECT_EQ(scheduler().routineCount(), 0);
}

// Removes and adds routines while the scheduler is in the middle of its pass over those that are
// due.
Routine StopsAnother(Behaviour* owner, std::vector<std::string>* log) {
    co_await Wait(1.0f);
    owner->StopRoutine("Victim");
    owner->StartRoutine("Victim", Steps(log, "new"));
}

TEST_F(Routines, StoppingAndRestartingAnotherInsideAPass) {
    std::vector<std::string> log;
    host->StartRoutine("Victim", Steps(&log, "old"));  // also due at 1 s, filed first
    host->StartRoutine("Killer", StopsAnother(host, &log));
    run.Frames(10);
    // Both were due at frame 10; the old victim ran first, then was replaced.
    EXPECT_EQ(log, (std::vector<std::string>{"old:0", "old:1", "new:0"}));
    // The replacement started at frame 10, so its first wait of 1 s ends at frame 20. The old
    // routine's second wait would have ended then too, but it was stopped.
    run.Frames(10);
    EXPECT_EQ(log.back(), "new:1");
}

// The condition reads the flag through a pointer so that it sees changes made after the wait
// began.
Routine WaitsFor(const bool* flag, std::uint64_t* resumedAt) {
    co_await WaitUntil([flag] { return *flag; });
    *resumedAt = Time::frameCount();
}

TEST_F(Routines, WaitUntilTestsOncePerFrameFromTheNextFrame) {
    bool flag = true;
    std::uint64_t resumedAt = 0;
    run.Frames(2);
    host->StartRoutine("Until", WaitsFor(&flag, &resumedAt));
    run.Frames(1);
    EXPECT_EQ(resumedAt, 3u);  // already true: the next frame

    flag = false;
    resumedAt = 0;
    host->StartRoutine("Until", WaitsFor(&flag, &resumedAt));
    // Frames 4 to 8 test the condition and find it false.
    run.Frames(5);
    EXPECT_EQ(resumedAt, 0u);
    // The Update sets the flag before the routine pass of frame 9, so the wait ends in that same
    // frame.
    host->onUpdate = [&](Probe&) { flag = true; };
    run.Frames(1);
    EXPECT_EQ(resumedAt, 9u);
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("broken step");
}

TEST_F(Routines, ExceptionEndsTheRoutineWithALogLine) {
    std::vector<std::string> errors;
    // Keeps only the error level, so other messages cannot upset the count below.
    auto previous = engine::Debug::SetSink([&](engine::Debug::Level level, std::string_view message) {
        if (level == engine::Debug::Level::Error) errors.emplace_back(message);
    });
    host->StartRoutine("Throws", Throws());
    // The exception comes in the first frame and does not escape from Frames. The second frame
    // shows that the routine is not resumed or reported again.
    run.Frames(2);
    // Put back before the ASSERT, which may leave the test early; the capturing sink refers to the
    // local errors list.
    engine::Debug::SetSink(std::move(previous));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken step"), std::string::npos);
    EXPECT_EQ(scheduler().routineCount(), 0);
}

// The flag and counter are declared outside the inner scope because the sentinel writes to the
// flag while the engine is being torn down.
TEST(RoutineOwnership, TearingTheSceneDownDestroysSleepingFrames) {
    bool destroyed = false;
    int lines = 0;
    {
        TestEngine run([&](engine::Scene& s) { s.CreateObject("Host").AddComponent<Probe>(); });
        auto* host = run.scene().Find("Host")->GetComponent<Probe>();
        host->StartRoutine("Sleeper", StopsItself(host, &destroyed, &lines));
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(lines, 0);
}

// Calling a Routine function only creates its frame; the body waits for StartRoutine. That is why
// a null owner does no harm here.
TEST(RoutineOwnership, NeverStartedRoutineIsFreedWithoutRunning) {
    bool destroyed = false;
    int lines = 0;
    { Routine unused = StopsItself(nullptr, &destroyed, &lines); }
    EXPECT_FALSE(destroyed);  // its body never ran, so the sentinel was never made
    EXPECT_EQ(lines, 0);
}

}  // namespace
