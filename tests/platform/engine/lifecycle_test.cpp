/*
 * Checks the order in which behaviours get their lifecycle calls, by comparing a shared log with
 * the exact list expected. The Lifecycle fixture builds a parent, a child and a hidden child, each
 * with a Probe; tests empty the log with Take and then cause one change at a time. Later tests
 * cover scene loading, objects made at run time, the scene's list of active cameras and hooks that
 * run at the start of a frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/SceneFixture.h"

namespace {

using engine::GameObject;
using enginetest::AddProbe;
using enginetest::Probe;
using enginetest::TestEngine;
using Log = std::vector<std::string>;

// Root (a)
//   Child (b)
//   Hidden (c), inactive
struct Lifecycle : testing::Test {
    // Declared first, so it exists before the builder writes to it and is destroyed after the
    // engine whose probes point at it.
    Log log;
    GameObject *root = nullptr, *child = nullptr, *hidden = nullptr;
    Probe *a = nullptr, *b = nullptr, *c = nullptr;
    TestEngine run{[this](engine::Scene& s) {
        root = &s.CreateObject("Root");
        a = &AddProbe(*root, "a", &log);
        child = &root->CreateChild("Child");
        b = &AddProbe(*child, "b", &log);
        hidden = &root->CreateChild("Hidden");
        c = &AddProbe(*hidden, "c", &log);
        hidden->SetActive(false);
        log.push_back("built");  // nothing runs while the builder does
    }};

    // Hands over the log and leaves it empty, so each expectation covers just the calls made since
    // the last Take.
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(Lifecycle, BuildWakesAllThenEnablesAllThenStartsBeforeFirstUpdate) {
    // The load makes two passes, Awake for everything and then OnEnable, so a behaviour can count
    // on the others being awake when it is enabled. The hidden c gets neither.
    EXPECT_EQ(Take(), (Log{"built", "a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"a.Start", "b.Start", "a.Update", "b.Update"}));
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"a.Update", "b.Update"}));
}

TEST_F(Lifecycle, ActivationWakesOnceAndStartsNextFrame) {
    run.Frames(1);
    Take();
    hidden->SetActive(true);
    // Both calls happen inside SetActive; Start waits for the next frame, where it comes ahead of
    // every Update.
    EXPECT_EQ(Take(), (Log{"c.Awake", "c.OnEnable"}));
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"c.Start", "a.Update", "b.Update", "c.Update"}));

    root->SetActive(false);
    // One call on the root reaches the whole active subtree, parent before child, without waiting
    // for a frame.
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "b.OnDisable", "c.OnDisable"}));
    run.Frames(1);
    EXPECT_EQ(Take(), Log{});
    root->SetActive(true);  // no second Awake or Start
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"a.OnEnable", "b.OnEnable", "c.OnEnable", "a.Update", "b.Update", "c.Update"}));
}

// A behaviour that plays a sound or starts an animation when enabled finds the components of its
// own object and of the objects below it already active, whichever was added first.
TEST_F(Lifecycle, OnEnableFindsTheOtherComponentsOfTheSubtreeActive) {
    run.Frames(1);
    // Added after c's probe, and the other one sits on a child, so c's OnEnable finds them active
    // only if the whole subtree is marked before the first OnEnable runs.
    auto& ownSound = hidden->AddComponent<engine::AudioSource>();
    auto& childSound = hidden->CreateChild("Below").AddComponent<engine::AudioSource>();
    bool bothActive = false;
    c->onEnable = [&](Probe&) { bothActive = ownSound.isActiveAndEnabled() && childSound.isActiveAndEnabled(); };
    hidden->SetActive(true);
    EXPECT_TRUE(bothActive);
}

TEST_F(Lifecycle, DisabledBehaviourSkipsUpdatesButKeepsItsObject) {
    run.Frames(1);
    Take();
    b->SetEnabled(false);
    run.Frames(1);
    // OnDisable came from SetEnabled itself, before the frame; the object and its place in the
    // tree are left alone.
    EXPECT_EQ(Take(), (Log{"b.OnDisable", "a.Update"}));
    b->SetEnabled(true);
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"b.OnEnable", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, BehaviourEnabledDuringUpdateFirstUpdatesNextFrame) {
    run.Frames(1);
    a->onUpdate = [&](Probe&) {
        // Shows the object in the first of the two frames; in the second it is already active.
        if (!hidden->activeSelf()) hidden->SetActive(true);
    };
    Take();
    run.Frames(1);
    // c wakes in the middle of a's Update, ahead of b, but its Start and Update are held back to
    // the next frame.
    EXPECT_EQ(Take(), (Log{"a.Update", "c.Awake", "c.OnEnable", "b.Update"}));
    run.Frames(1);
    EXPECT_EQ(Take(), (Log{"c.Start", "a.Update", "b.Update", "c.Update"}));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrame) {
    run.Frames(1);
    Take();
    a->onUpdate = [&](Probe&) {
        engine::Destroy(*child);
        EXPECT_EQ(root->Find("Child"), child);  // still there during the frame
    };
    run.Frames(1);
    // b still gets its Update in the frame that destroys it, and its last two calls follow once
    // the updates are done.
    EXPECT_EQ(Take(), (Log{"a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(root->Find("Child"), nullptr);
    // Hidden is the child that remains.
    EXPECT_EQ(root->childCount(), 1);
}

TEST_F(Lifecycle, DestroyingAParentTakesTheQueuedChildAlong) {
    run.Frames(1);
    Take();
    engine::Destroy(*child);
    engine::Destroy(*root);
    run.Frames(1);
    // The child was queued first, yet it goes down with its parent in tree order: the OnDisable
    // calls come first, then the OnDestroy calls, and b gets each of them once.
    EXPECT_EQ(Take(), (Log{"a.Update", "b.Update", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(run.scene().rootCount(), 0);  // c, never woken, gets no OnDestroy
}

TEST_F(Lifecycle, PauseAndQuitReachActiveBehaviours) {
    run.Frames(1);
    Take();
    run.engine.Pause(true);
    run.engine.Pause(true);  // already paused: no second call
    run.engine.Pause(false);
    EXPECT_EQ(Take(), (Log{"a.Pause", "b.Pause", "a.Resume", "b.Resume"}));
    run.engine.Quit();
    // Quit tells the behaviours first and then tears the scene down within the same call, so no
    // later frame has anything to run.
    EXPECT_EQ(Take(), (Log{"a.Quit", "b.Quit", "a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_TRUE(run.engine.hasQuit());
    run.Frames(1);
    EXPECT_EQ(Take(), Log{});
}

TEST(SceneLoading, LoadTearsDownAtTheEndOfTheFrameAndBuildsAfresh) {
    Log log;
    engine::Engine engine;
    int builds = 0;
    // The number is captured by value because the builders run after this loop has ended, while
    // log and builds are shared by reference.
    for (int number : {0, 1})
        engine.RegisterScene(number, number == 0 ? "Logo" : "Main", [&, number](engine::Scene& s) {
            ++builds;
            auto& obj = s.CreateObject("Manager");
            auto& probe = AddProbe(obj, "s" + std::to_string(number), &log);
            // Asks for Main in every frame, even when Main is the scene running, so each frame
            // ends with a load.
            probe.onUpdate = [&](Probe&) { engine::SceneManager::LoadScene("Main"); };
        });
    ASSERT_TRUE(engine.LoadSceneNow(0));
    engine.RunFrame(100'000);
    EXPECT_EQ(engine.scene()->name(), "Main");
    // The load requested in Update waits until the frame is over. The old scene is then taken down
    // completely before the new one wakes, and the new probe's Start is left for the next frame.
    EXPECT_EQ(log, (Log{"s0.Awake", "s0.OnEnable", "s0.Start", "s0.Update", "s0.OnDisable", "s0.OnDestroy", "s1.Awake",
                        "s1.OnEnable"}));
    engine.RunFrame(100'000);  // reloading the same scene builds it again
    // One build of Logo and two of Main.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(engine.scene()->number(), 1);
    // A name that was not registered is reported by the return value.
    EXPECT_FALSE(engine.LoadSceneNow("Nowhere"));
}

TEST(RuntimeObjects, ComponentAddedToAnActiveObjectWakesAtOnce) {
    Log log;
    TestEngine run;
    auto& obj = run.scene().CreateObject("Spawned");
    // On an active object AddComponent would call Awake before AddProbe had set the log, and the
    // first two entries would be missing.
    obj.SetActive(false);  // wire it first, then let it live
    AddProbe(obj, "x", &log);
    EXPECT_EQ(log, Log{});
    obj.SetActive(true);
    run.Frames(1);
    EXPECT_EQ(log, (Log{"x.Awake", "x.OnEnable", "x.Start", "x.Update"}));
}

// The scene keeps its active cameras as they come and go: built, hidden, disabled, added at
// run time, destroyed, and none left once the scene is torn down.
TEST(RuntimeObjects, TheSceneKnowsItsActiveCameras) {
    TestEngine run([](engine::Scene& s) { s.CreateObject("Main Camera").AddComponent<engine::Camera>(); });
    engine::Scene& scene = run.scene();
    auto* main = scene.Find("Main Camera")->GetComponent<engine::Camera>();
    EXPECT_EQ(scene.activeCameras(), std::vector<engine::Camera*>{main});

    auto& spare = scene.CreateObject("Spare Camera");
    auto* second = &spare.AddComponent<engine::Camera>();
    EXPECT_EQ(scene.activeCameras(), (std::vector<engine::Camera*>{main, second}));
    main->gameObject().SetActive(false);
    EXPECT_EQ(scene.activeCameras(), std::vector<engine::Camera*>{second});
    second->SetEnabled(false);
    EXPECT_TRUE(scene.activeCameras().empty());
    second->SetEnabled(true);
    main->gameObject().SetActive(true);
    // The list goes by when a camera became active, not by its place in the tree: the main camera
    // came back after the spare one, so it is now second.
    EXPECT_EQ(scene.activeCameras(), (std::vector<engine::Camera*>{second, main}));
    engine::Destroy(spare);
    // Destruction waits for the end of a frame, so the camera leaves the list only after this.
    run.Frames(1);
    EXPECT_EQ(scene.activeCameras(), std::vector<engine::Camera*>{main});
    engine::SceneManager::LoadScene(0);
    run.Frames(1);
    // The scene is fetched anew, since the earlier reference and the camera pointers belong to the
    // scene that was torn down.
    EXPECT_EQ(run.scene().activeCameras().size(), 1u);  // the rebuilt scene's own camera only
}

}  // namespace

namespace {

TEST(FrameStartHooks, RunFirstInEveryFrameInOrderAndOutliveScenes) {
    Log log;
    enginetest::TestEngine run([&](engine::Scene& s) {
        AddProbe(s.CreateObject("Manager"), "m", &log).onUpdate = [&](Probe&) {
            // The load at the end of frame 2 runs the builder again, so the new probe writes to
            // the same log and gets the same hook.
            if (engine::Time::frameCount() == 2) engine::SceneManager::LoadScene(0);
        };
    });
    // Drops the Awake and OnEnable from the first load, so the log starts with frame 1.
    log.clear();
    // Declared outside the hook and captured by reference, because the number is known only once
    // AddFrameStartHook has returned.
    int second = 0;
    run.engine.AddFrameStartHook([&] { log.push_back("poll"); });
    second = run.engine.AddFrameStartHook([&] {
        log.push_back("poll2");
        // It runs in frame 1 and is gone from then on, so poll2 appears once while poll goes on in
        // each frame, also after the reload.
        run.engine.RemoveFrameStartHook(second);  // removing itself while the hooks run
    });
    run.Frames(3);
    EXPECT_EQ(log, (Log{"poll", "poll2", "m.Start", "m.Update",                  // frame 1
                        "poll", "m.Update", "m.OnDisable", "m.OnDestroy",        // frame 2 reloads
                        "m.Awake", "m.OnEnable", "poll", "m.Start", "m.Update"}));  // the new scene
}

}  // namespace
