#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Registry.h"

namespace engine {

Scene::Scene(int number, std::string name)
    : number_(number), name_(std::move(name)), root_(new GameObject(*this, "", nullptr)), registry_(std::make_unique<Registry>()) {}

Scene::~Scene() { TearDown(); }

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    GameObject* under = parent == nullptr ? root_.get() : parent;
    under->children_.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), under)));
    TreeChanged();
    return *under->children_.back();
}

const std::vector<Component*>& Scene::ActiveComponents() const {
    if (!activeComponentsCurrent_) {
        activeComponents_.clear();
        root_->ForEachComponentInChildren([this](Component* c) { activeComponents_.push_back(c); });
        activeComponentsCurrent_ = true;
    }
    return activeComponents_;
}

GameObject* Scene::Find(std::string_view path) const { return root_->Find(path); }

void Scene::Destroy(GameObject& obj) {
    if (obj.destroyRequested_) return;
    obj.destroyRequested_ = true;
    destroyQueue_.push_back(&obj);
}

void Destroy(GameObject& obj) { obj.scene().Destroy(obj); }

// --- lifecycle

template <class F>
void Scene::ForEachBehaviour(GameObject& subtree, F&& visit) {
    // Index loops: callbacks may add components and children while we walk.
    for (std::size_t i = 0; i < subtree.components_.size(); ++i)
        if (Behaviour* b = subtree.components_[i]->AsBehaviour()) visit(*b);
    for (std::size_t i = 0; i < subtree.children_.size(); ++i) ForEachBehaviour(*subtree.children_[i], visit);
}

void Scene::Wake(Behaviour& b) {
    if (b.awoken_ || !b.gameObject().ActiveInHierarchy()) return;
    b.awoken_ = true;
    b.Awake();
}

void Scene::Activate(GameObject& subtree) {
    if (building_ || tearingDown_) return;
    if (subtree.ActiveInHierarchy()) ForEachBehaviour(subtree, [&](Behaviour& b) { Wake(b); });
    SyncSubtree(subtree);
}

// Plain components go first, so that a behaviour's OnEnable or OnDisable finds the other
// components around it (an audio source, an animator) already as active as their objects.
void Scene::SyncSubtree(GameObject& subtree) {
    SyncComponents(subtree, false);
    SyncComponents(subtree, true);
}

void Scene::SyncComponents(GameObject& subtree, bool behaviours) {
    for (std::size_t i = 0; i < subtree.components_.size(); ++i) {
        Component& component = *subtree.components_[i];
        if ((component.AsBehaviour() != nullptr) == behaviours) component.SyncActive();
    }
    for (std::size_t i = 0; i < subtree.children_.size(); ++i) SyncComponents(*subtree.children_[i], behaviours);
}

void Scene::Attached(Component& component) {
    component.OnAttached();
    ComponentChanged(component);
}

void Scene::ComponentChanged(Component& component) {
    if (building_ || tearingDown_) return;
    if (Behaviour* b = component.AsBehaviour()) Wake(*b);
    component.SyncActive();
}

void Scene::Enabled(Behaviour& b) {
    b.updateIndex_ = static_cast<int>(updating_.size());
    updating_.push_back(&b);
    if (!b.started_) starting_.push_back(&b);
}

void Scene::Disabled(Behaviour& b) {
    if (b.updateIndex_ >= 0) {
        updating_[static_cast<std::size_t>(b.updateIndex_)] = nullptr;
        b.updateIndex_ = -1;
        updatingHasGaps_ = true;
    }
    // A behaviour disabled before its first frame keeps waiting for its Start.
}

void Scene::StartTicking(Component& c) {
    c.tickIndex_ = static_cast<int>(ticking_.size());
    ticking_.push_back(&c);
}

void Scene::StopTicking(Component& c) {
    if (c.tickIndex_ < 0) return;
    ticking_[static_cast<std::size_t>(c.tickIndex_)] = nullptr;
    c.tickIndex_ = -1;
    tickingHasGaps_ = true;
}

namespace {
// Closes the gaps left by removals, keeping order and the stored indices right.
template <class T>
void Compact(std::vector<T*>& list, bool& hasGaps, int T::*index) {
    if (!hasGaps) return;
    std::size_t kept = 0;
    for (T* item : list)
        if (item != nullptr) {
            item->*index = static_cast<int>(kept);
            list[kept++] = item;
        }
    list.resize(kept);
    hasGaps = false;
}
}  // namespace

void Scene::RunStarts() {
    // Starts may enable further behaviours; those start in this same pass.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Behaviour* b = starting_[i];
        if (b == nullptr || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
    std::erase_if(starting_, [](Behaviour* b) { return b == nullptr || b->started_; });
}

void Scene::RunUpdates() {
    const std::size_t count = updating_.size();  // enabled during this pass: next frame
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = updating_[i];
        if (b != nullptr && b->started_) b->Update();
    }
    Compact(updating_, updatingHasGaps_, &Behaviour::updateIndex_);
}

void Scene::RunTicks(std::int64_t deltaMicros) {
    const std::size_t count = ticking_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = ticking_[i]) c->Tick(deltaMicros);
    Compact(ticking_, tickingHasGaps_, &Component::tickIndex_);
}

void Scene::BroadcastPause(bool paused) {
    ForEachBehaviour(*root_, [&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationPause(paused);
    });
}

void Scene::BroadcastQuit() {
    ForEachBehaviour(*root_, [&](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.OnApplicationQuit();
    });
}

// --- destruction

void Scene::DestroyNow(GameObject& obj) {
    // 1. Everything below goes inactive: OnDisable, routines stopped.
    obj.MarkDestroying();
    obj.RefreshActiveInHierarchy();
    TreeChanged();
    SyncSubtree(obj);
    // 2. OnDestroy for what was woken; nothing of theirs may run afterwards.
    ForEachBehaviour(obj, [&](Behaviour& b) {
        if (b.destroyed_) return;
        b.destroyed_ = true;
        scheduler_.StopAll(b);
        scheduler_.CancelAll(b);
        registry_->RemoveOwner(b);
        std::replace(starting_.begin(), starting_.end(), &b, static_cast<Behaviour*>(nullptr));
        if (b.awoken_) b.OnDestroy();
    });
}

void Scene::EndOfFrame() {
    // Destroy in rounds: OnDestroy may destroy more.
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(destroyQueue_);
        // An object whose ancestor is also going is freed with it.
        std::vector<GameObject*> tops;
        for (GameObject* obj : queue) {
            bool underAnother = false;
            for (GameObject* up = obj->parent_; up != nullptr; up = up->parent_)
                if (up->destroyRequested_) underAnother = true;
            if (!underAnother) tops.push_back(obj);
        }
        for (GameObject* obj : tops) DestroyNow(*obj);
        scheduler_.DestroyStopped();  // frames may point into the objects: they go first
        for (GameObject* obj : tops) obj->DetachFromParent();  // frees the subtree
        TreeChanged();
    }
    scheduler_.DestroyStopped();
}

void Scene::TearDown() {
    if (tearingDown_ || root_ == nullptr) return;
    // Disable everything first, then OnDestroy everything, then free: no behaviour sees a
    // half-freed scene.
    for (auto& child : root_->children_) child->MarkDestroying();
    root_->RefreshActiveInHierarchy();
    TreeChanged();
    SyncSubtree(*root_);
    ForEachBehaviour(*root_, [&](Behaviour& b) {
        if (b.destroyed_) return;
        b.destroyed_ = true;
        if (b.awoken_) b.OnDestroy();
    });
    tearingDown_ = true;
    scheduler_.Clear();
    registry_->Clear();
    updating_.clear();
    starting_.clear();
    ticking_.clear();
    activeCameras_.clear();
    destroyQueue_.clear();
    root_->children_.clear();
    TreeChanged();
    tearingDown_ = false;
}

}  // namespace engine
