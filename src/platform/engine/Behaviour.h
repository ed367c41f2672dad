#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

class Registry;

// Base of every scripted object (the game's managers). Override the lifecycle hooks you need;
// their order is written above Scene. A behaviour's routines stop when it stops being active and
// enabled; its invocations keep going until cancelled or until the behaviour is destroyed.
class Behaviour : public Component {
public:
    // Starts `routine` under `name`, running it at once up to its first wait. Starting under a
    // name that is already running adds a second routine; StopRoutine(name) stops both.
    // Refused (with a warning) while the behaviour is not active and enabled.
    void StartRoutine(std::string name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRunning(std::string_view name) const;

    // Calls fn once after delay seconds.
    void Invoke(std::string name, float delaySeconds, std::function<void()> fn);
    // Calls fn after first seconds and then every period seconds, on a fixed schedule.
    void InvokeRepeating(std::string name, float firstSeconds, float periodSeconds, std::function<void()> fn);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Wraps a callback that may be called after this behaviour is gone (a backend reply, a chat or
    // ad event arriving after its scene was torn down): once the behaviour is destroyed the
    // wrapped callback does nothing.
    template <class Callback>
    auto WhileAlive(Callback callback) const {
        return [alive = std::weak_ptr<const int>(alive_), callback = std::move(callback)](auto&&... args) {
            if (!alive.expired()) callback(std::forward<decltype(args)>(args)...);
        };
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Called once when the behaviour is attached: register the operations, fields and wired
    // objects the driver may reach (see Registry). Capture members by reference; wiring that the
    // scene builder does later is seen then.
    virtual void Register(Registry& /*registry*/) {}

private:
    friend class Scene;
    Behaviour* AsBehaviour() override { return this; }
    void OnAttached() override;
    void OnBecameActive() override;
    void OnBecameInactive() override;

    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int updateIndex_ = -1;
};

}  // namespace engine
