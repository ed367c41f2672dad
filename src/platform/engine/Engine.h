#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// Runs the game: the registered scenes, the current one, and the frame loop. One Engine exists
// at a time (the window or the headless driver makes it); the static facades (Time, Input,
// SceneManager, Application) reach it.
//
// One frame, in order:
//   1. the clock advances by the step (Time, and the virtual DeviceClock);
//   2. the frame-start hooks run (the backend client delivers its replies here);
//   3. Start for behaviours enabled since the last frame;
//   4. Update for every active behaviour;
//   5. routines whose waits are over resume (see Scheduler);
//   6. invocations that are due fire;
//   7. animators, particle systems advance;
//   8. end of frame: destroyed objects go, stopped routines' frames are freed, a requested scene
//      load tears the scene down and builds the next, a requested quit runs the quit path.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();
    static bool Exists();

    void RegisterScene(int number, std::string name, SceneBuilder build);
    // Builds a registered scene at once (the first scene, before any frame). Later changes go
    // through SceneManager::LoadScene, which waits for the end of the frame.
    bool LoadSceneNow(int number);
    bool LoadSceneNow(const std::string& name);
    void RequestLoad(int number);
    void RequestLoad(const std::string& name);
    Scene* scene() { return scene_.get(); }

    void RunFrame(Micros step);

    // Callbacks run first thing in every frame, in the order added; they outlive scenes.
    int AddFrameStartHook(std::function<void()> hook);
    void RemoveFrameStartHook(int id);

    // The app goes to the background (true) or comes back (false).
    void Pause(bool paused);
    bool paused() const { return paused_; }
    // The quit path: OnApplicationQuit for every active behaviour, then the scene is torn down.
    // No frame runs afterwards.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool hasQuit() const { return quit_; }

private:
    struct Registered {
        std::string name;
        SceneBuilder build;
    };
    bool Build(int number);
    std::optional<int> NumberOf(const std::string& name) const;

    std::map<int, Registered> scenes_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::variant<int, std::string>> pendingLoad_;
    std::deque<std::pair<int, std::function<void()>>> hooks_;  // a deque: a running hook never moves
    int nextHookId_ = 1;
    bool paused_ = false;
    bool quitRequested_ = false;
    bool quit_ = false;
};

// Scene changes as the game asks for them: by number or name, at the end of the frame.
class SceneManager {
public:
    static void LoadScene(int number) { Engine::Current().RequestLoad(number); }
    static void LoadScene(const std::string& name) { Engine::Current().RequestLoad(name); }
    static Scene& GetActiveScene() { return *Engine::Current().scene(); }
};

}  // namespace engine
