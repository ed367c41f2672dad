/*
 * Recolours, fades and re-layers whole cat figures by walking the pictures beneath them, and holds
 * two small helpers for stage targets and numeric labels.
 */
#include "game/cats/FigureLook.h"

#include <charconv>

#include "platform/engine/Image.h"
#include "platform/engine/SpriteRenderer.h"

namespace figurelook {

void SetColor(engine::GameObject& figure, engine::Color color) {
    for (engine::Image* image : figure.GetComponentsInChildren<engine::Image>(true)) image->color = color;
    for (engine::SpriteRenderer* sprite : figure.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->color = color;
}

// Writes only the alpha channel, so a tint set earlier by SetColor survives; SetColor replaces
// alpha too.
void SetAlpha(engine::GameObject& figure, float alpha) {
    for (engine::Image* image : figure.GetComponentsInChildren<engine::Image>(true)) image->color.a = alpha;
    for (engine::SpriteRenderer* sprite : figure.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->color.a = alpha;
}

void SetSortingLayer(engine::GameObject& figure, const std::string& layer) {
    for (engine::SpriteRenderer* sprite : figure.GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->sortingLayerName = layer;
}

void ShowTargetsForCatLimit(int catLimit, const std::vector<engine::GameObject*>& targets) {
    for (int i = 2; i <= 5 && i < static_cast<int>(targets.size()); ++i)
        targets[i]->SetActive(catLimit >= 7 || (catLimit >= 5 && i <= 3));
}

int LabelNumber(const std::string& text) {
    int value = 0;
    // Parsing stops at the first non-digit, so "12x" gives 12; text without a leading number, or
    // one too large for int, leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace figurelook
