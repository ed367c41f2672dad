/*
 * Places four dark bands on each update so that the first visible highlight is left uncovered, or
 * spreads one band over the whole screen when none is visible.
 */
#include "game/progress/Spotlight.h"

#include "platform/engine/RectLayout.h"

namespace {

// Lays `band` over `area` (canvas pixels), within the backdrop that covers `screen`.
void Lay(engine::GameObject& band, const engine::Rect& screen, const engine::Rect& area) {
    band.transform.sizeDelta = {area.width, area.height};
    band.SetAnchoredPosition(area.center() - screen.center());
}

}  // namespace

void Spotlight::Update() {
    if (bands[0] == nullptr) return;
    const engine::Rect screen = engine::CanvasRect(gameObject());
    const engine::GameObject* lit = nullptr;
    for (const engine::GameObject* highlight : highlights)
        if (highlight && highlight->ActiveInHierarchy()) {
            lit = highlight;
            break;
        }
    if (lit == nullptr) {
        Lay(*bands[0], screen, screen);
        // The other bands shrink to zero size, so none keeps its place from the last highlight.
        for (std::size_t i = 1; i < bands.size(); ++i) Lay(*bands[i], screen, {screen.x, screen.y, 0, 0});
        return;
    }
    const engine::Rect light = engine::CanvasRect(*lit);
    // Here y grows upwards. With a screen of 100 by 200 at the origin and a light of 30 by 40 at
    // (20, 50), top is 90 and right is 50, so the bands are 110 high above, 50 high below, 20 wide
    // on the left and 50 wide on the right.
    const float top = light.y + light.height, right = light.x + light.width;
    Lay(*bands[0], screen, {screen.x, top, screen.width, screen.y + screen.height - top});
    Lay(*bands[1], screen, {screen.x, screen.y, screen.width, light.y - screen.y});
    Lay(*bands[2], screen, {screen.x, light.y, light.x - screen.x, light.height});
    Lay(*bands[3], screen, {right, light.y, screen.x + screen.width - right, light.height});
}
