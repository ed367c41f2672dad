/*
 * Draws a labelled frame around each shown image, non-empty text and button of a scene, in three
 * passes over the scene's objects. The passes run in that order, so button frames land on top
 * where rects overlap.
 */
#include "platform/sdl/RectOutlines.h"

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/Text.h"
#include "platform/sdl/DrawText.h"
#include "platform/sdl/Letterbox.h"

namespace sdl {
namespace {

void Outline(SDL_Renderer* renderer, TextCache& texts, const engine::GameObject& object, SDL_Color color) {
    // The frame is in canvas units with no scaling: a rect at y 100 with height 50 starts at row
    // 1920 - 100 - 50 = 1770.
    const engine::Rect rect = engine::CanvasRect(object);
    // Canvas space grows upward from the lower left; the picture's rows go down from the top.
    const SDL_FRect box{rect.x, static_cast<float>(kCanvasHeight) - rect.y - rect.height, rect.width, rect.height};
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderDrawRectF(renderer, &box);
    TextStyle style;
    style.size = 18;
    style.color = color;
    style.wrap = false;
    DrawText(renderer, texts, object.name(), {box.x + 3, box.y + 2, box.w, 20}, style);
}

}  // namespace

void DrawRectOutlines(SDL_Renderer* renderer, TextCache& texts, engine::Scene& scene) {
    // Needs a root canvas as well as an active, enabled component.
    const auto shown = [](const engine::Component& c) {
        return c.isActiveAndEnabled() && engine::RootCanvasOf(c.gameObject()) != nullptr;
    };
    // Images on an object that also has a Button are skipped, as the last pass frames that object
    // in red.
    for (const engine::Image* image : scene.FindObjectsOfType<engine::Image>())
        if (shown(*image) && image->gameObject().GetComponent<engine::Button>() == nullptr)
            Outline(renderer, texts, image->gameObject(), {40, 170, 60, 255});
    for (const engine::Text* text : scene.FindObjectsOfType<engine::Text>())
        if (shown(*text) && !text->text.empty()) Outline(renderer, texts, text->gameObject(), {40, 90, 220, 255});
    for (const engine::Button* button : scene.FindObjectsOfType<engine::Button>())
        if (shown(*button)) Outline(renderer, texts, button->gameObject(), {230, 40, 40, 255});
}

}  // namespace sdl
