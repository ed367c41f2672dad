#include "game/scene/ButtonRow.h"

void ButtonRow::Arrange() {
    std::vector<engine::GameObject*> shown;
    float width = 0;
    for (engine::GameObject* button : buttons) {
        if (!button->activeSelf()) continue;
        width += (shown.empty() ? 0 : spacing) + button->RectSize().x;
        shown.push_back(button);
    }
    // Anchored in the window's middle across, the pivot in each button's middle.
    float left = -width / 2;
    for (engine::GameObject* button : shown) {
        const float w = button->RectSize().x;
        button->SetAnchoredPosition({left + w / 2, button->AnchoredPosition().y});
        left += w + spacing;
    }
}
