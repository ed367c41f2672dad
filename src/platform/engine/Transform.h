#pragma once
#include "platform/engine/Math.h"

namespace engine {

// Where an object sits relative to its parent. Every object has one; the rect part only matters
// for objects under a Canvas (UI), where it works as in a RectTransform:
//  - the object's pivot sits at localPosition, measured from the parent's pivot;
//  - anchorMin/anchorMax are fractions of the parent's rect; the size is the anchors' span plus
//    sizeDelta (with anchorMin == anchorMax, sizeDelta is the size);
//  - the anchored position (GameObject::AnchoredPosition) is the pivot's offset from the anchor
//    reference point, the point between the anchors chosen by the pivot.
// Rotation is about z only, in degrees, and affects drawing, not positions of children.
struct Transform {
    Vector3 localPosition{};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
};

}  // namespace engine
