/*
 * Ties a behaviour to its scene: changes of state reach the scene before the behaviour's own
 * hooks, and routines and invocations go to the scene's scheduler together with the behaviour they
 * belong to.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

void Behaviour::OnAttached() { Register(scene().registry()); }

void Behaviour::OnBecameActive() {
    scene().Enabled(*this);
    OnEnable();
}

void Behaviour::OnBecameInactive() {
    scene().Disabled(*this);
    // Routines end before OnDisable runs, and the component is already marked inactive by then, so
    // OnDisable cannot start new ones.
    scene().scheduler().StopAll(*this);
    OnDisable();
}

void Behaviour::StartRoutine(std::string name, Routine routine) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("routine " + name + " not started: " + gameObject().Path() + " is inactive");
        return;
    }
    scene().scheduler().Start(*this, std::move(name), std::move(routine));
}

void Behaviour::StopRoutine(std::string_view name) { scene().scheduler().Stop(*this, name); }

void Behaviour::StopAllRoutines() { scene().scheduler().StopAll(*this); }

bool Behaviour::IsRunning(std::string_view name) const { return scene().scheduler().RunningCount(*this, name) > 0; }

void Behaviour::Invoke(std::string name, float delaySeconds, std::function<void()> fn) {
    // Unlike StartRoutine, this accepts an inactive behaviour; only a destroyed one is turned
    // away, without a warning.
    if (destroyed_) return;
    // The period of 0 marks a single call; InvokeRepeating passes a positive one.
    scene().scheduler().Invoke(*this, std::move(name), SecondsToMicros(delaySeconds), 0, std::move(fn));
}

void Behaviour::InvokeRepeating(std::string name, float firstSeconds, float periodSeconds, std::function<void()> fn) {
    if (destroyed_) return;
    const Micros period = SecondsToMicros(periodSeconds);
    // The check follows the conversion, so a period that comes out as zero microseconds is refused
    // as well as a negative one.
    if (period <= 0) {
        Debug::LogError("InvokeRepeating " + name + " needs a period above zero");
        return;
    }
    scene().scheduler().Invoke(*this, std::move(name), SecondsToMicros(firstSeconds), period, std::move(fn));
}

void Behaviour::CancelInvoke(std::string_view name) { scene().scheduler().Cancel(*this, name); }

void Behaviour::CancelInvoke() { scene().scheduler().CancelAll(*this); }

bool Behaviour::IsInvoking(std::string_view name) const { return scene().scheduler().IsInvoking(*this, name); }

}  // namespace engine
