#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AudioLog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scheduler.h"

namespace engine {

class Behaviour;
class Camera;
class Registry;

// One loaded scene: the object tree, its behaviours' lifecycle, its routines and invocations, and
// the registry the driver inspects it through. Everything here dies with the scene.
//
// Lifecycle order (each list in tree order: depth first, parents before children, components
// in the order they were added):
//  - A scene's builder runs with callbacks held back. When it returns, every behaviour on an
//    active object gets Awake, then (all Awakes done) every active and enabled one gets OnEnable.
//  - Later activations (SetActive(true), SetEnabled(true), a component added to an active
//    object) do the same for what became active: Awake for behaviours never woken, then OnEnable.
//  - Start runs once per behaviour, at the start of the first frame after it was first enabled,
//    before that frame's Updates, in the order the behaviours were enabled.
//  - Update runs each frame for active and enabled behaviours that have started, in the order
//    they were enabled; one enabled during the Update phase first updates next frame.
//  - Deactivation gives OnDisable (and stops the behaviour's routines).
//  - Destroy(obj) takes effect at the end of the frame: OnDisable, then OnDestroy for every
//    behaviour that was woken, then the objects are freed.
class Scene {
public:
    Scene(int number, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int number() const { return number_; }
    const std::string& name() const { return name_; }

    // A new active object, a root when parent is nullptr.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    int rootCount() const { return root_->childCount(); }
    GameObject* GetRoot(int index) const { return root_->GetChild(index); }
    // An object by its path from the roots ("Canvas/Main/StageTap").
    GameObject* Find(std::string_view path) const;
    // Every T in the scene, in tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return root_->GetComponentsInChildren<T>(includeInactive);
    }
    // Every component of the active objects, in tree order, as the tree stood when the call
    // began. The list is kept between calls and made again only after the tree has changed
    // (an object made, moved, reordered, switched on or off, destroyed, or given a component):
    // a frame that draws a scene whose shape holds still walks no tree.
    template <class F>
    void ForEachActiveComponent(F&& visit) const {
        const std::vector<Component*>& components = ActiveComponents();
        for (std::size_t i = 0, count = components.size(); i < count; ++i) visit(components[i]);
    }
    // Destroys obj and its subtree at the end of the frame.
    void Destroy(GameObject& obj);
    // The cameras active in the hierarchy, in the order they became active, kept as they come
    // and go so that drawing a frame needs no walk of the tree to find them.
    const std::vector<Camera*>& activeCameras() const { return activeCameras_; }

    Scheduler& scheduler() { return scheduler_; }
    Registry& registry() { return *registry_; }
    AudioLog& audio() { return audio_; }

    // --- driven by the Engine
    // Runs `build` with lifecycle callbacks held back, then wakes and enables what is active.
    template <class F>
    void Build(F&& build) {
        building_ = true;
        build(*this);
        building_ = false;
        Activate(*root_);
    }
    void RunStarts();
    void RunUpdates();
    void RunTicks(std::int64_t deltaMicros);
    void EndOfFrame();
    void BroadcastPause(bool paused);
    void BroadcastQuit();
    // Disables and destroys everything; the scene is empty afterwards.
    void TearDown();

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Camera;

    // Awake pass then OnEnable pass over a subtree that may have become active.
    void Activate(GameObject& subtree);
    void SyncSubtree(GameObject& subtree);
    void SyncComponents(GameObject& subtree, bool behaviours);
    void Attached(Component& component);
    void ComponentChanged(Component& component);
    void Wake(Behaviour& behaviour);
    void Enabled(Behaviour& behaviour);
    void Disabled(Behaviour& behaviour);
    void StartTicking(Component& component);
    void StopTicking(Component& component);
    void DestroyNow(GameObject& obj);
    // The tree's shape or activity changed: the kept list of active components is out of date.
    void TreeChanged() { activeComponentsCurrent_ = false; }
    const std::vector<Component*>& ActiveComponents() const;
    template <class F>
    void ForEachBehaviour(GameObject& subtree, F&& visit);

    int number_;
    std::string name_;
    std::unique_ptr<GameObject> root_;
    bool building_ = false;
    bool tearingDown_ = false;

    std::vector<Behaviour*> updating_;   // active and enabled, in enabling order; nulls are gaps
    std::vector<Behaviour*> starting_;   // enabled, waiting for their Start
    std::vector<Component*> ticking_;
    std::vector<Camera*> activeCameras_;
    bool updatingHasGaps_ = false;
    bool tickingHasGaps_ = false;
    std::vector<GameObject*> destroyQueue_;
    mutable std::vector<Component*> activeComponents_;
    mutable bool activeComponentsCurrent_ = false;

    Scheduler scheduler_;
    std::unique_ptr<Registry> registry_;
    AudioLog audio_;
};

// Destroys obj (and its subtree) at the end of the frame.
void Destroy(GameObject& obj);

}  // namespace engine
