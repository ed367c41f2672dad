/*
 * Each frame moves this object onto the first child of targets that shares its parent's name;
 * without a match it stays put.
 */
#include "game/cats/MarkOverTarget.h"

void MarkOverTarget::Update() {
    const engine::GameObject* marker = gameObject().parent();
    if (targets == nullptr || marker == nullptr) return;
    for (int i = 0; i < targets->childCount(); ++i) {
        const engine::GameObject& target = *targets->GetChild(i);
        if (target.name() == marker->name()) {
            gameObject().SetWorldPosition(target.WorldPosition());
            return;
        }
    }
}
