#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, an active flag, ordered children it owns, a transform and
// components. Objects are made by Scene::CreateObject (or CreateChild) and live until destroyed;
// a pointer to one stays valid until the end of the frame in which it is destroyed.
class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }

    // --- activity
    bool activeSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // --- hierarchy
    GameObject* parent() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;  // nullptr when out of range
    // Descendant by a path of child names ("A/B"); the first child of each name wins.
    GameObject* Find(std::string_view path) const;
    // Moves this object (with its subtree) under `parent`, as its last child; nullptr makes it a
    // root of the scene. Local transform values are kept. Refuses to make a cycle.
    void SetParent(GameObject* parent);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    void SetSiblingIndex(int index);
    int GetSiblingIndex() const;
    // Names from the scene root down to this object, joined by '/'.
    std::string Path() const;
    bool IsChildOf(const GameObject& ancestor) const;  // true for the object itself too

    // Creates a new active child at the end of the children.
    GameObject& CreateChild(std::string name);

    // --- components (exact type lookup)
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        Attach(std::move(owned), TypeIdOf<T>());
        return component;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (c->type_ == TypeIdOf<T>()) return static_cast<T*>(c.get());
        return nullptr;
    }
    // Every T on this object and below, in tree order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachComponentInChildren(
            [&](Component* c) {
                if (T* t = c->As<T>()) found.push_back(t);
            },
            includeInactive);
        return found;
    }
    // Every component on this object and below, in tree order: one walk for a caller that looks
    // for several kinds at once.
    template <class F>
    void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) visit(c.get());
        for (const auto& child : children_) child->ForEachComponentInChildren(visit, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- transform
    Transform transform;
    // UI: the pivot's offset from the anchor reference point (see Transform).
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // UI: the resolved size of the rect (anchors span + sizeDelta).
    Vector2 RectSize() const;
    // Position and scale in world space (non-UI objects): parents' scales and positions applied.
    Vector3 WorldPosition() const;
    void SetWorldPosition(Vector3 position);
    Vector3 LossyScale() const;

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name, GameObject* parent);

    void Attach(std::unique_ptr<Component> component, TypeId type);
    // Recomputes activeInHierarchy_ for this subtree from the flags above it.
    void RefreshActiveInHierarchy();
    void MarkDestroying();
    std::unique_ptr<GameObject> DetachFromParent();

    Scene* scene_;
    GameObject* parent_;  // the scene's hidden root for root objects
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;  // set at the end of the frame it is destroyed in
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
