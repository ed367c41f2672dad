#include "game/scene/ButtonRow.h"

void ButtonRow::Arrange() {
    float width = 0;
    bool first = true;
    for (const engine::GameObject* button : buttons) {
        if (!button->activeSelf()) continue;
        width += (first ? 0 : spacing) + button->RectSize().x;
        first = false;
    }
    // Anchored in the window's middle across, the pivot in each button's middle.
    float left = -width / 2;
    for (engine::GameObject* button : buttons) {
        if (!button->activeSelf()) continue;
        const float w = button->RectSize().x;
        button->SetAnchoredPosition({left + w / 2, button->AnchoredPosition().y});
        left += w + spacing;
    }
}
