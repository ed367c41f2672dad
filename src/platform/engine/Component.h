#pragma once
#include <cstdint>
#include <string>

namespace engine {

class Behaviour;
class GameObject;
class Scene;

// Components are found by their exact type without dynamic_cast: every concrete type gets one
// address as its id, and GetComponent<T> compares ids.
using TypeId = const void*;
template <class T>
TypeId TypeIdOf() noexcept {
    static const char id = 0;
    return &id;
}

// A part attached to a GameObject. The object owns it; it lives until the object is destroyed.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy (and not being destroyed).
    bool isActiveAndEnabled() const { return active_; }

    // This component as a T when it is exactly one, else nullptr.
    template <class T>
    T* As() {
        return type_ == TypeIdOf<T>() ? static_cast<T*>(this) : nullptr;
    }

    // The name dumps show for this component: the class name without its namespace.
    virtual std::string TypeName() const;

protected:
    // Called once, right after the component is attached (its object and scene are known).
    virtual void OnAttached() {}
    // Called whenever isActiveAndEnabled() flips.
    virtual void OnBecameActive() {}
    virtual void OnBecameInactive() {}
    // Components that advance with time (animators, particles) ask for a tick each frame
    // while they are active.
    void SetTicks(bool ticks) { ticks_ = ticks; }
    virtual void Tick(std::int64_t /*deltaMicros*/) {}

private:
    friend class GameObject;
    friend class Scene;

    // Lets the scene tell behaviours apart without dynamic_cast.
    virtual Behaviour* AsBehaviour() { return nullptr; }

    // Brings active_ in line with the object's state and fires the hooks on a change.
    void SyncActive();

    GameObject* owner_ = nullptr;
    TypeId type_ = nullptr;
    bool enabled_ = true;
    bool active_ = false;
    bool ticks_ = false;
    int tickIndex_ = -1;
};

}  // namespace engine
