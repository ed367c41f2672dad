#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/Slider.h"
#include "platform/engine/SpriteId.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"

// Small builders for the scene's objects, so that the view files read as a list of what is on
// screen. UI rects are placed on the 1080 x 1920 portrait canvas: `position` is the anchored
// position from the anchor in the parent (its centre unless an anchor preset says otherwise),
// `size` the rect's size, both in canvas pixels. Looks come from theme.h.
namespace scenekit {

// Where a rect hangs in its parent. The wide and full presets stretch with the parent; their
// `size` is then what is added to the parent's span (0 to match it, negative for margins).
enum class Anchor { Centre, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, TopWide, BottomWide, Full };

// Switches obj off and hands it back, for objects that start hidden.
engine::GameObject& Hidden(engine::GameObject& obj);
// Hangs obj in its parent by `anchor`, its pivot on the same corner or edge, `offset` from there.
engine::GameObject& Place(engine::GameObject& obj, Anchor anchor, engine::Vector2 offset, engine::Vector2 size);

// Where the cells of a grid stand: cell 0 at `first`, then `columns` cells to a row, each `step.x`
// to the right of the one before, each row `step.y` below the one above (anchored positions, y
// up, so a row below has a smaller y). A single row has as many columns as cells; a single
// column has one.
struct Grid {
    engine::Vector2 first;
    engine::Vector2 step;
    int columns = 1;

    engine::Vector2 At(int cell) const;
    // A row of cells from left to right, and a column of cells from the top down.
    static Grid Row(engine::Vector2 first, float step) { return {first, {step, 0}, 1 << 20}; }
    static Grid Column(engine::Vector2 first, float step) { return {first, {0, step}, 1}; }
};

// An empty UI rect, centred on its anchor in the parent.
engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size);
// A UI rect that covers its whole parent.
engine::GameObject& Stretch(engine::GameObject& parent, std::string name);
// A list longer than its place: a scroll view `name` of `size` at `position` that shows its
// content only through itself. Hands back the content ("Content"), which hangs from the view's
// top, as wide as the view and `height` tall; what it holds is placed from its centre.
engine::GameObject& ScrollList(engine::GameObject& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size, float height);
// A hidden window of `size`, centred, on a backdrop picture; what it holds is added to it.
engine::GameObject& Popup(engine::GameObject& parent, std::string name, engine::Vector2 size);

engine::Text& Label(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    std::string text = {}, int fontSize = 40);
engine::Image& Picture(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                       engine::SpriteId sprite = {});
// A notice: the theme's dark bar, which stays readable over any list or dimmer beneath it, and
// its light words ("Text").
engine::Image& NoticeBar(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size);
engine::Text& NoticeText(engine::Image& bar, engine::Vector2 position, engine::Vector2 size);
// A tappable picture that runs `onClick` when pressed.
engine::Button& Control(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                        engine::SpriteId sprite, std::function<void()> onClick);

// A button with a caption on the theme's button picture; the caption is the button's last child
// ("Caption"), after anything the rules address by child number.
// With an icon, the icon ("Icon", the first child) stands at the left end and the caption beside it.
engine::Button& TextButton(engine::GameObject& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size, std::string caption, std::function<void()> onClick,
                           engine::SpriteId icon = {});
// The caption TextButton gave `button`.
engine::Text& CaptionOf(engine::Button& button);
// Adds a caption to a button built otherwise (its picture or its icon kept); `offset` moves the
// caption aside for an icon.
engine::Text& Caption(engine::GameObject& button, std::string caption, engine::Vector2 offset = {0, 0});
// The buttons along the foot of `window`, left to right, each `theme::kFootInset` over its bottom
// edge: whichever of them the rules show stand side by side, centred on the window.
void FootButtons(engine::GameObject& window, const std::vector<engine::Button*>& buttons);
// Lays row `index` of a table on a faint band when it is an odd one, so that the eye keeps to a
// row across the table.
void BandEveryOtherRow(engine::GameObject& row, int index);
// The close button of a window, in its top-right corner.
engine::Button& CloseButton(engine::GameObject& window, std::function<void()> onClick);
// A window title along the top of `window`.
engine::Text& Title(engine::GameObject& window, std::string title);
// A horizontal bar whose fill follows the value, from the left edge of the track: its first
// children are the track ("Background") and the fill ("Fill").
engine::Slider& Bar(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    engine::SpriteId fill);
// Gives a slider a knob of `size` that rides on the track at the slider's value.
engine::Image& AddHandle(engine::Slider& slider, engine::Vector2 size);
// The fill of a slider inside `track`: as tall as the track, and as wide as the slider's value
// makes it (nothing until the value is set).
engine::Image& SliderFill(engine::GameObject& track, engine::SpriteId fill);

// A picture in the street (world units, the camera shows 10 units from bottom to top).
engine::SpriteRenderer& Figure(engine::GameObject& parent, std::string name, engine::Vector3 position,
                               engine::SpriteId sprite = {}, std::string sortingLayer = "Default");

// A sprite of a sheet the renderers know how to draw ("ui", "cat", "costume", ...).
engine::SpriteId Sprite(std::string sheet, int index = 0);

}  // namespace scenekit
