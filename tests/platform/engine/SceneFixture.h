/*
 * Builds a small engine around a scene and records what happens in it. TestEngine registers the
 * given builder as scene 0 and loads it in its constructor, so the objects exist before the first
 * frame; Frames then moves time on by a fixed step. AddProbe puts a Probe on an object and points
 * it at a log that the test owns.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace enginetest {

// An engine running one scene built by `build`, stepped by hand.
struct TestEngine {
    // The lambda keeps its own copy of build because reloading scene 0 runs it again, so whatever
    // build captures by reference must live as long as the engine.
    explicit TestEngine(std::function<void(engine::Scene&)> build = {}) {
        engine.RegisterScene(0, "Test", [build](engine::Scene& s) {
            if (build) build(s);
        });
        engine.LoadSceneNow(0);
    }
    engine::Scene& scene() { return *engine.scene(); }
    void Frames(int count, engine::Micros step = 100'000) {
        for (int i = 0; i < count; ++i) engine.RunFrame(step);
    }
    engine::Engine engine;
};

// A behaviour that writes its lifecycle calls into a shared log and runs optional hooks.
struct Probe : engine::Behaviour {
    std::string tag;
    std::vector<std::string>* log = nullptr;
    std::function<void(Probe&)> onStart, onUpdate, onEnable, onDisable, onDestroy;

    void Note(const char* what) {
        if (log) log->push_back(tag + "." + what);
    }
    void Awake() override { Note("Awake"); }
    void OnEnable() override {
        // Logged before the hook runs, so calls that the hook sets off come later in the log.
        Note("OnEnable");
        if (onEnable) onEnable(*this);
    }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
};

// The log is set after AddComponent, so on an object that is already active at run time Awake and
// OnEnable go unrecorded.
inline Probe& AddProbe(engine::GameObject& obj, std::string tag, std::vector<std::string>* log) {
    auto& probe = obj.AddComponent<Probe>();
    probe.tag = std::move(tag);
    probe.log = log;
    return probe;
}

}  // namespace enginetest
