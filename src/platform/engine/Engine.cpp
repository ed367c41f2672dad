/*
 * Keeps the table of scene builders and the current scene, and drives them one frame at a time.
 * RunFrame advances the clocks, runs the hooks and then the scene, and applies stored requests
 * last. RequestLoad and RequestQuit only store a wish, so code that uses them keeps its scene
 * until its own call has returned.
 */
#include "platform/engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
Engine* current = nullptr;
}

Engine::Engine() {
    assert(current == nullptr && "one Engine at a time");
    current = this;
    Time::Reset();
    Input::Reset();
    Application::ResetRun();
}

Engine::~Engine() {
    // Goes while current is still set, so code run by the teardown can still call Current().
    scene_.reset();
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current != nullptr && "no Engine is running");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::RegisterScene(int number, std::string name, SceneBuilder build) {
    scenes_[number] = {std::move(name), std::move(build)};
}

// Scans in number order, so the lowest number wins when two scenes share a name.
std::optional<int> Engine::NumberOf(const std::string& name) const {
    for (const auto& [number, registered] : scenes_)
        if (registered.name == name) return number;
    return std::nullopt;
}

bool Engine::Build(int number) {
    const auto it = scenes_.find(number);
    if (it == scenes_.end()) {
        Debug::LogError("no scene number " + std::to_string(number));
        return false;
    }
    scene_.reset();  // tears the old scene down before the new one exists
    // Stored before its builder runs, so scene() already returns the new scene there.
    scene_ = std::make_unique<Scene>(number, it->second.name);
    scene_->Build(it->second.build);
    return true;
}

bool Engine::LoadSceneNow(int number) { return Build(number); }

bool Engine::LoadSceneNow(const std::string& name) {
    const auto number = NumberOf(name);
    if (!number) {
        Debug::LogError("no scene named " + name);
        return false;
    }
    return Build(*number);
}

void Engine::RequestLoad(int number) { pendingLoad_ = number; }
void Engine::RequestLoad(const std::string& name) { pendingLoad_ = name; }

int Engine::AddFrameStartHook(std::function<void()> hook) {
    hooks_.emplace_back(nextHookId_, std::move(hook));
    return nextHookId_++;
}

// Only marks the entry, since erasing here could shift the hooks RunFrame is indexing; ids start
// at 1, which leaves 0 free as the mark.
void Engine::RemoveFrameStartHook(int id) {
    for (auto& [hookId, hook] : hooks_)
        if (hookId == id) hookId = 0;  // removed after the current run of hooks
}

void Engine::RunFrame(Micros step) {
    if (quit_) return;
    Time::Advance(step);
    DeviceClock::Advance(step);
    Input::BeginFrame();
    Application::CollectOpeners();

    // The size is read again on each pass, so a hook added by another hook runs in this same
    // frame.
    for (std::size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].first != 0) hooks_[i].second();
    std::erase_if(hooks_, [](const auto& h) { return h.first == 0; });

    if (scene_) {
        scene_->RunStarts();
        scene_->RunUpdates();
        scene_->scheduler().RunRoutines();
        scene_->scheduler().RunInvocations();
        scene_->RunTicks(step);
        scene_->EndOfFrame();
    }
    Input::EndFrame();

    if (pendingLoad_) {
        // The slot is emptied before building, so a load requested by the new scene's builder
        // waits for the end of the next frame.
        const auto load = *std::exchange(pendingLoad_, std::nullopt);
        if (const int* number = std::get_if<int>(&load))
            Build(*number);
        else
            LoadSceneNow(std::get<std::string>(load));
    }
    if (quitRequested_) Quit();
}

void Engine::Pause(bool paused) {
    if (paused_ == paused || quit_) return;
    paused_ = paused;
    if (scene_) scene_->BroadcastPause(paused);
}

void Engine::Quit() {
    if (quit_) return;
    quitRequested_ = false;
    if (scene_) scene_->BroadcastQuit();
    scene_.reset();
    quit_ = true;
}

}  // namespace engine
