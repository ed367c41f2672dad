/*
 * Lays out a column in two passes: the first totals the active children's heights, the second
 * places them from a start that depends on this total.
 */
#include "platform/engine/VerticalLayoutGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"

namespace engine {

void VerticalLayoutGroup::SetChildAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Rebuild();
}

void VerticalLayoutGroup::Rebuild() {
    GameObject& group = gameObject();
    const Vector2 size = group.RectSize();
    std::vector<GameObject*> children;
    float total = 0;
    for (int i = 0; i < group.childCount(); ++i) {
        GameObject* child = group.GetChild(i);
        if (!child->activeSelf()) continue;
        if (!children.empty()) total += spacing;
        total += child->transform.sizeDelta.y;
        children.push_back(child);
    }

    // The enum runs row by row, three to a row: MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(alignment_) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment_) / 3;     // 0 upper, 1 middle, 2 lower
    const float innerWidth = size.x - padding.left - padding.right;
    const float innerHeight = size.y - padding.top - padding.bottom;
    float y = padding.top + (row == 0 ? 0 : row == 1 ? (innerHeight - total) / 2 : innerHeight - total);

    for (GameObject* child : children) {
        Transform& t = child->transform;
        const Vector2 childSize = t.sizeDelta;
        t.anchorMin = t.anchorMax = {0, 1};  // measured from the group's top left corner
        const float x = padding.left + (column == 0 ? 0 : column == 1 ? (innerWidth - childSize.x) / 2 : innerWidth - childSize.x);
        // Here y grows downwards but anchored positions grow upwards, hence the minus. With y 10,
        // height 40 and pivot 0.5, the pivot lands at -(10 + 20) = -30.
        child->SetAnchoredPosition({x + t.pivot.x * childSize.x, -(y + (1 - t.pivot.y) * childSize.y)});
        y += childSize.y + spacing;
    }
}

}  // namespace engine
