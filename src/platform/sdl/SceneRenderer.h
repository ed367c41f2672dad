#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteId.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/ScaledCopies.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextCache.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {
class Camera;
}

namespace sdl {

// Something on screen that takes taps: a raycast-target image of a canvas that receives taps, or
// a figure of the world with a button, in draw order (later = on top), with its rect in canvas
// space and the clip it is seen through.
struct TapTarget {
    engine::GameObject* object = nullptr;
    engine::Rect rect;
    engine::Rect clip;
};

// Something drawn: an image's picture, a text or a figure, in draw order (later = on top), with
// the rect it was drawn in (canvas space), the clip it is seen through and, for a picture, its
// sprite. What checks of a screen read to tell what covers what.
struct DrawnPiece {
    enum class Kind { Picture, Text, Figure };
    const engine::GameObject* object = nullptr;
    Kind kind = Kind::Picture;
    engine::Rect rect;
    engine::Rect clip;
    engine::SpriteId sprite;
};

// Where a focused input field stands: its text shows `composition` (Hangul being composed)
// and a caret after what has been typed.
struct TextFocus {
    const engine::GameObject* field = nullptr;
    std::string composition;
};

// Draws a scene: the camera's world (sprites by sorting layer and order, particles) and every
// root canvas among them by its own layer and order; inside a canvas, objects in tree order.
// Images use their sprite, colour and fill amount; texts their rich text; scroll views clip
// their viewport; layout groups are laid out first. Canvas space maps to the output through
// the letterbox; the screen the game sees (Application's screen size) is the canvas.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontManager& fonts);

    // Draws the whole scene over what the output holds (the caller clears it first).
    void Draw(engine::Scene& scene, const Letterbox& box, const TextFocus& focus = {});
    // Draws only what differs from the frame drawn last, on an output that still shows that
    // frame (a software renderer's kept surface), and gives the areas drawn: none when nothing
    // differed (nothing to present). The first frame, and one at a new output size, is drawn whole.
    std::vector<SDL_Rect> DrawChanges(engine::Scene& scene, const Letterbox& box, const TextFocus& focus = {});
    // A cover over the whole scene, drawn last: black, with `text` in its middle, and nothing
    // under it takes taps (a video playing). An empty text takes it away.
    void SetCover(std::string text) { cover_ = std::move(text); }
    // The tap targets of the last Draw, bottom first.
    const std::vector<TapTarget>& targets() const { return targets_; }
    // What the last Draw drew, bottom first.
    const std::vector<DrawnPiece>& pieces() const { return pieces_; }

    // Sprite pixels per world unit, as the art is authored.
    static constexpr float kPixelsPerUnit = 100;

private:
    struct Layered;
    void Record(engine::Scene& scene, const Letterbox& box, const TextFocus& focus);
    void DrawCanvas(engine::GameObject& root, const Letterbox& box, const TextFocus& focus);
    void DrawUiObject(engine::GameObject& object, const Letterbox& box, const TextFocus& focus, const engine::Rect& clip,
                      bool tappable);
    void DrawSprite(engine::GameObject& object, const Letterbox& box);
    void DrawFiguresInPanel(const std::vector<engine::GameObject*>& figures, const Letterbox& box, const engine::Rect& clip,
                            bool tappable);
    // A sprite centred at `centre` (canvas space), its art scaled by `pixelsPerUnit` canvas
    // pixels per art unit, cut to `clip`.
    void DrawFigure(engine::GameObject& object, const Letterbox& box, engine::Vector2 centre, engine::Vector2 pixelsPerUnit,
                    const engine::Rect& clip, bool tappable);
    void DrawParticles(const engine::GameObject& object, const Letterbox& box, bool onCanvas);
    void SetClip(const Letterbox& box, const engine::Rect& clip);
    void DrawCover(const Letterbox& box);

    SDL_Renderer* renderer_;
    SpriteTextures sprites_;
    TextCache texts_;
    std::unique_ptr<ScaledCopies> scaled_;  // only on a software renderer
    std::string cover_;
    DrawList frame_;     // the frame being drawn
    DrawList previous_;  // the frame drawn last
    const engine::Camera* camera_ = nullptr;
    std::unordered_set<const engine::GameObject*> viewports_;  // what scroll views clip to
    std::vector<TapTarget> targets_;
    std::vector<DrawnPiece> pieces_;
};

// Canvas space (origin lower left, y up) to output pixels (origin upper left).
SDL_FRect ToOutput(const Letterbox& box, const engine::Rect& canvasRect);
SDL_FPoint CanvasToOutput(const Letterbox& box, engine::Vector2 canvasPoint);
engine::Vector2 OutputToCanvas(const Letterbox& box, SDL_FPoint output);

}  // namespace sdl
