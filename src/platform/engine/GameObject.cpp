/*
 * Keeps the scene tree consistent: a parent owns its children, and each node caches whether it and
 * everything above it are active. SetActive and SetParent follow one order: edit the flag or the
 * tree, refresh the cached flags, then tell the scene. Positions and sizes are not cached; they
 * are worked out by walking up the parents at each call. Root objects hang under a hidden root,
 * which parent() reports as nullptr.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Debug.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name, GameObject* parent)
    : scene_(&scene), parent_(parent), name_(std::move(name)) {
    activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
}

// Members are destroyed in reverse order of declaration, so the object's own components go before
// its children.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    scene_->TreeChanged();
    scene_->Activate(*this);
}

// Works from the top down, because each child reads the flag its parent has just been given; the
// flag above the starting object must already be right.
void GameObject::RefreshActiveInHierarchy() {
    activeInHierarchy_ = activeSelf_ && !destroying_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::MarkDestroying() {
    destroying_ = true;
    for (auto& child : children_) child->MarkDestroying();
}

GameObject* GameObject::parent() const { return parent_ == scene_->root_.get() ? nullptr : parent_; }

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

// For "A/B" the first pass looks for A and leaves "B", the second looks for B and leaves nothing.
// There is no backtracking: if the first A has no B, a second A is not tried and the result is
// nullptr. Inactive children are found too.
GameObject* GameObject::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    const GameObject* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const auto it = std::find_if(at->children_.begin(), at->children_.end(),
                                     [&](const auto& child) { return child->name_ == name; });
        if (it == at->children_.end()) return nullptr;
        at = it->get();
    }
    return const_cast<GameObject*>(at);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* at = this; at != nullptr; at = at->parent_)
        if (at == &ancestor) return true;
    return false;
}

// The caller must keep the returned pointer, since dropping it destroys this object and its
// subtree. parent_ still names the old parent afterwards.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    return self;
}

void GameObject::SetParent(GameObject* parent) {
    GameObject* target = parent == nullptr ? scene_->root_.get() : parent;
    // Asking for the current parent changes nothing, not even the order among the siblings.
    if (target == parent_) return;
    // Checked before anything is detached, so a refused move leaves the tree as it was. IsChildOf
    // counts the object itself, so moving it under itself is refused too.
    if (&target->scene() != scene_ || target->IsChildOf(*this)) {
        Debug::LogError("SetParent refused: " + Path() + " cannot move under " + target->Path());
        return;
    }
    std::unique_ptr<GameObject> self = DetachFromParent();
    target->children_.push_back(std::move(self));
    parent_ = target;
    RefreshActiveInHierarchy();
    scene_->TreeChanged();
    scene_->Activate(*this);
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    // Clamped after the removal, so the index counts the other siblings: in [A, B, C], moving A to
    // 1 gives [B, A, C], and moving it to 5 is cut to 2 and gives [B, C, A].
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
    scene_->TreeChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_->children_.size())); }

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

int GameObject::GetSiblingIndex() const {
    const auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& c) { return c.get() == this; });
    return static_cast<int>(it - siblings.begin());
}

std::string GameObject::Path() const {
    std::string path = name_;
    for (const GameObject* at = parent(); at != nullptr; at = at->parent()) path = at->name_ + "/" + path;
    return path;
}

GameObject& GameObject::CreateChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

void GameObject::Attach(std::unique_ptr<Component> component, TypeId type) {
    // Owner and type are set before the scene hears of the component; GetComponent finds it by
    // this exact type.
    component->owner_ = this;
    component->type_ = type;
    components_.push_back(std::move(component));
    scene_->TreeChanged();
    scene_->Attached(*components_.back());
}

// --- transform

namespace {
// A rect-laid-out parent: one under (or being) a Canvas.
bool IsUi(const GameObject* obj) { return obj != nullptr && RootCanvasOf(*obj) != nullptr; }

// The anchor reference point of `child` in its parent's local space (origin at the parent's pivot).
Vector2 AnchorReference(const GameObject& child, const GameObject& parent) {
    // With a parent of 200 by 100 and pivot (0.5, 0.5), rectMin is (-100, -50). Both anchors at
    // (1, 1) give (100, 50), the upper right corner; anchors from (0, 0) to (1, 1) with a child
    // pivot of 0.5 give the middle, (0, 0).
    const Vector2 size = parent.RectSize();
    const Vector2 rectMin = Scale(parent.transform.pivot, size) * -1.0f;
    const Transform& t = child.transform;
    const Vector2 anchorMin = rectMin + Scale(t.anchorMin, size);
    const Vector2 anchorMax = rectMin + Scale(t.anchorMax, size);
    return anchorMin + Scale(anchorMax - anchorMin, t.pivot);
}
}  // namespace

Vector2 GameObject::RectSize() const {
    const GameObject* up = parent();
    if (!IsUi(up)) {
        if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->referenceResolution;
        return transform.sizeDelta;
    }
    // Recurses up to the canvas. Under a parent 800 wide, anchors from 0 to 1 with a sizeDelta of
    // -20 give a width of 780.
    return Scale(transform.anchorMax - transform.anchorMin, up->RectSize()) + transform.sizeDelta;
}

Vector2 GameObject::AnchoredPosition() const {
    const Vector2 local{transform.localPosition.x, transform.localPosition.y};
    const GameObject* up = parent();
    return IsUi(up) ? local - AnchorReference(*this, *up) : local;
}

// The inverse of AnchoredPosition. Only the local position is stored, so the anchored value read
// later shifts if the parent's size or the anchors change; z is left alone.
void GameObject::SetAnchoredPosition(Vector2 position) {
    const GameObject* up = parent();
    const Vector2 local = IsUi(up) ? position + AnchorReference(*this, *up) : position;
    transform.localPosition.x = local.x;
    transform.localPosition.y = local.y;
}

Vector3 GameObject::WorldPosition() const {
    Vector3 position = transform.localPosition;
    // Each step turns a position in one parent's space into the next space up: a child at x 2
    // under a parent at x 10 with scale 3 lands at 10 + 3 * 2 = 16.
    for (const GameObject* at = parent(); at != nullptr; at = at->parent())
        position = at->transform.localPosition + Scale(at->transform.localScale, position);
    return position;
}

Vector3 GameObject::LossyScale() const {
    Vector3 scale = transform.localScale;
    for (const GameObject* at = parent(); at != nullptr; at = at->parent()) scale = Scale(at->transform.localScale, scale);
    return scale;
}

void GameObject::SetWorldPosition(Vector3 position) {
    const GameObject* up = parent();
    if (up == nullptr) {
        transform.localPosition = position;
        return;
    }
    const Vector3 origin = up->WorldPosition();
    const Vector3 scale = up->LossyScale();
    // Undoes WorldPosition: (16 - 10) / 3 gives back 2. On an axis with scale 0 no local value can
    // reach the target, so 0 is used instead of dividing.
    auto divide = [](float v, float s) { return s == 0 ? 0.0f : v / s; };
    transform.localPosition = {divide(position.x - origin.x, scale.x), divide(position.y - origin.y, scale.y),
                               divide(position.z - origin.z, scale.z)};
}

}  // namespace engine
