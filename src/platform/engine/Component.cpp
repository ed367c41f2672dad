/*
 * Works out whether a component is effectively active, tells the scene and the subclass when that
 * flips, and derives the class name shown in dumps.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace engine {

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().ComponentChanged(*this);
}

void Component::SyncActive() {
    const bool active = enabled_ && owner_->ActiveInHierarchy();
    if (active == active_) return;
    // The new state is stored before the hooks run, so code they call already sees it in
    // isActiveAndEnabled().
    active_ = active;
    if (ticks_) {
        if (active)
            scene().StartTicking(*this);
        else
            scene().StopTicking(*this);
    }
    if (active)
        OnBecameActive();
    else
        OnBecameInactive();
}

std::string Component::TypeName() const {
    int status = 0;
    // The demangler returns a malloc'ed buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // "engine::Camera" becomes "Camera"; a name without "::" is kept whole.
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

}  // namespace engine
