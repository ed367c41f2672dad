/*
 * The building blocks from which the views put their windows together. Rect makes a plain child,
 * Label and Picture add a text or an image to it, and Control adds a button to a picture;
 * captions, titles, bars and close buttons are composed from these. Place and BoxOf turn an anchor
 * preset into anchors and a pivot for pieces that hang from an edge. Most builders return what
 * they made, so that a caller can adjust it or store its address in a manager.
 */
#include "game/scene/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "game/scene/ButtonRow.h"
#include "game/scene/Theme.h"
#include "platform/engine/ScrollRect.h"

namespace scenekit {

// Cells run left to right and then down; y grows upwards, so each further row subtracts a step.
// With 3 columns, cell 7 is in column 1 of row 2: first.x + step.x, first.y - 2 * step.y.
// `columns` must not be zero.
engine::Vector2 Grid::At(int cell) const {
    return {first.x + step.x * static_cast<float>(cell % columns), first.y - step.y * static_cast<float>(cell / columns)};
}

// Returns the object it was given, so a piece can be hidden inside the expression that builds it.
engine::GameObject& Hidden(engine::GameObject& obj) {
    obj.SetActive(false);
    return obj;
}

namespace {
// The point of the parent an anchor preset hangs from, and the span of the stretching ones.
struct AnchorBox {
    // Fractions of the parent's size, from its lower left corner. Equal min and max on an axis
    // mean a point; different ones mean a stretch along it.
    engine::Vector2 min, max;
};

AnchorBox BoxOf(Anchor anchor) {
    switch (anchor) {
        case Anchor::Centre: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
        case Anchor::Top: return {{0.5f, 1}, {0.5f, 1}};
        case Anchor::Bottom: return {{0.5f, 0}, {0.5f, 0}};
        case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}};
        case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}};
        case Anchor::TopLeft: return {{0, 1}, {0, 1}};
        case Anchor::TopRight: return {{1, 1}, {1, 1}};
        case Anchor::BottomLeft: return {{0, 0}, {0, 0}};
        case Anchor::BottomRight: return {{1, 0}, {1, 0}};
        case Anchor::TopWide: return {{0, 1}, {1, 1}};
        case Anchor::BottomWide: return {{0, 0}, {1, 0}};
        case Anchor::Full: return {{0, 0}, {1, 1}};
    }
    // Reached only by a value that is none of the presets, which is then treated as Centre.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}
}  // namespace

// Offsets are measured from the chosen edge, so a piece at the top or the right needs negative
// ones to move into its parent. TopRight gives the pivot {1, 1}, while TopWide gives {0.5, 1},
// because a stretched axis is held by its middle.
engine::GameObject& Place(engine::GameObject& obj, Anchor anchor, engine::Vector2 offset, engine::Vector2 size) {
    const AnchorBox box = BoxOf(anchor);
    obj.transform.anchorMin = box.min;
    obj.transform.anchorMax = box.max;
    // The pivot sits on the same edge as the anchor, so an offset of zero puts the rect flush
    // with that edge.
    obj.transform.pivot = {box.min.x == box.max.x ? box.min.x : 0.5f, box.min.y == box.max.y ? box.min.y : 0.5f};
    // On a stretched axis this is added to the parent's span instead of being the size itself: 0
    // means as wide as the parent, and a negative value, as Title passes, means narrower.
    obj.transform.sizeDelta = size;
    obj.SetAnchoredPosition(offset);
    return obj;
}

// Leaves the anchors and the pivot as CreateChild made them; use Place for a piece that should
// hang from an edge.
engine::GameObject& Rect(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.sizeDelta = size;
    obj.SetAnchoredPosition(position);
    return obj;
}

// With the anchors in opposite corners and no size of its own, the child covers its parent and
// follows it when it is resized.
engine::GameObject& Stretch(engine::GameObject& parent, std::string name) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.anchorMin = {0, 0};
    obj.transform.anchorMax = {1, 1};
    obj.transform.sizeDelta = {0, 0};
    obj.SetAnchoredPosition({0, 0});
    return obj;
}

engine::Image& NoticeBar(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
    return Picture(parent, std::move(name), position, size, theme::kNoticeBar);
}

engine::Text& NoticeText(engine::Image& bar, engine::Vector2 position, engine::Vector2 size) {
    engine::Text& text = Label(bar.gameObject(), "Text", position, size);
    text.color = theme::kNoticeInk;
    return text;
}

// Returns the content and not the view, so callers add their rows to the part that moves. `size`
// is the visible window and `height` the length of the whole list.
engine::GameObject& ScrollList(engine::GameObject& parent, std::string name, engine::Vector2 position,
                               engine::Vector2 size, float height) {
    engine::GameObject& view = Rect(parent, std::move(name), position, size);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.viewport = &view;
    // Hung from the top, so the list starts at its first row, however long it is.
    scroll.content = &Place(view.CreateChild("Content"), Anchor::Top, {0, 0}, {size.x, height});
    return *scroll.content;
}

// A popup starts out hidden; its children can be added all the same, and whoever opens it must
// activate it.
engine::GameObject& Popup(engine::GameObject& parent, std::string name, engine::Vector2 size) {
    engine::GameObject& obj = Rect(parent, std::move(name), {0, 0}, size);
    obj.AddComponent<engine::Image>().sprite = theme::kFrame;
    obj.SetActive(false);
    return obj;
}

engine::Text& Label(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    std::string text, int fontSize) {
    auto& label = Rect(parent, std::move(name), position, size).AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    return label;
}

engine::Image& Picture(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                       engine::SpriteId sprite) {
    auto& image = Rect(parent, std::move(name), position, size).AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    return image;
}

// The image and the button share one object, and callers rely on that when they fetch a button's
// Image with GetComponent.
engine::Button& Control(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                        engine::SpriteId sprite, std::function<void()> onClick) {
    engine::Image& image = Picture(parent, std::move(name), position, size, std::move(sprite));
    auto& button = image.gameObject().AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(onClick));
    return button;
}

// Reads the button's sizeDelta, so the button must already have its size and must not be
// stretched. A sideways offset is taken off the width twice, which keeps the shifted text 12 from
// the far edge.
engine::Text& Caption(engine::GameObject& button, std::string caption, engine::Vector2 offset) {
    const engine::Vector2 size = button.transform.sizeDelta;
    engine::Text& text = Label(button, "Caption", offset, {size.x - 24 - 2 * std::abs(offset.x), size.y - 16},
                               std::move(caption), theme::kCaptionFont);
    text.color = theme::kInk;
    return text;
}

engine::Button& TextButton(engine::GameObject& parent, std::string name, engine::Vector2 position,
                           engine::Vector2 size, std::string caption, std::function<void()> onClick,
                           engine::SpriteId icon) {
    engine::Button& button = Control(parent, std::move(name), position, size, theme::kButton, std::move(onClick));
    if (icon.empty()) {
        Caption(button.gameObject(), std::move(caption));
        return button;
    }
    // The icon is at most 70 and keeps 15 clear above and below on lower buttons. For a button of
    // 320 by 110 it is 70 wide and spans x -140 to -70; the caption moves 45 to the right and
    // spans -58 to 148, so the two never meet.
    const float side = std::min(70.0f, size.y - 30);
    Picture(button.gameObject(), "Icon", {-size.x / 2 + side / 2 + 20, 0}, {side, side}, std::move(icon));
    Caption(button.gameObject(), std::move(caption), {side / 2 + 10, 0});
    return button;
}

// Only for a button that has a "Caption" child, as Caption makes one; the results of the lookup
// are used without a check.
engine::Text& CaptionOf(engine::Button& button) {
    return *button.gameObject().Find("Caption")->GetComponent<engine::Text>();
}

// Sets the height of each button and leaves the spread across the window to ButtonRow, in the
// order of the list. Call it once for a window, with all its buttons, since each call adds another
// ButtonRow.
void FootButtons(engine::GameObject& window, const std::vector<engine::Button*>& buttons) {
    auto& row = window.AddComponent<ButtonRow>();
    row.spacing = theme::kFootButtonGap;
    for (engine::Button* button : buttons) {
        // Hung from the window's foot; the pivot stays in the middle, where the button's caption
        // and icon were placed from.
        engine::GameObject& obj = button->gameObject();
        obj.transform.anchorMin = obj.transform.anchorMax = {0.5f, 0};
        // Half the height is added because the pivot is in the middle: the button's lower edge
        // then lies kFootInset above the window's foot, whatever its height.
        obj.SetAnchoredPosition({0, theme::kFootInset + obj.RectSize().y / 2});
        row.buttons.push_back(&obj);
    }
}

// Only odd rows get a band. It is an Image on the row itself, so this is meant for rows made by
// Rect, which have no image yet.
void BandEveryOtherRow(engine::GameObject& row, int index) {
    if (index % 2 == 0) return;
    engine::Image& band = row.AddComponent<engine::Image>();
    band.color = theme::kRowBand;
    band.raycastTarget = false;  // a look, not a place to tap
}

engine::Button& CloseButton(engine::GameObject& window, std::function<void()> onClick) {
    engine::Button& button = Control(window, "CloseButton", {0, 0}, theme::kCloseSize, theme::kClose, std::move(onClick));
    // Control placed the button by its middle; this moves it to the corner, and the negative
    // insets push it inwards.
    Place(button.gameObject(), Anchor::TopRight, {-theme::kCloseInset, -theme::kCloseInset}, theme::kCloseSize);
    return button;
}

engine::Text& Title(engine::GameObject& window, std::string title) {
    engine::Text& text = Label(window, "Title", {0, 0}, {0, 0}, std::move(title), theme::kTitleFont);
    // Clear of the close button on both sides, so a centred title stays centred.
    const float margin = 2 * (theme::kCloseSize.x + theme::kCloseInset);
    // Takes the place of the zero size and position given to Label. The negative width is shared
    // by both sides, so each side gives up one close button and its inset.
    Place(text.gameObject(), Anchor::TopWide, {0, -theme::kTitleInset}, {-margin, theme::kTitleHeight});
    text.color = theme::kInk;
    return text;
}

// The fill's width comes from its anchors alone: with anchorMax.x at 0.25 it covers a quarter of
// the track. It starts at 0, so nothing shows until the slider moves that anchor.
engine::Image& SliderFill(engine::GameObject& track, engine::SpriteId fill) {
    engine::Image& image = Picture(track, "Fill", {0, 0}, {0, 0}, std::move(fill));
    engine::Transform& rect = image.gameObject().transform;
    // The pivot stays on the track's left edge while the slider moves the right anchor.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.sizeDelta = {0, 0};
    image.gameObject().SetAnchoredPosition({0, 0});
    return image;
}

engine::Image& AddHandle(engine::Slider& slider, engine::Vector2 size) {
    engine::Image& knob = Picture(slider.gameObject(), "Handle", {0, 0}, size, theme::kHandle);
    engine::Transform& rect = knob.gameObject().transform;
    // The knob starts where the slider stands now, so set the slider's range and value before
    // calling this.
    rect.anchorMin.x = rect.anchorMax.x = slider.normalizedValue();
    knob.gameObject().SetAnchoredPosition({0, 0});
    slider.handleRect = &knob.gameObject();
    return knob;
}

// The background is created before the fill, which makes them the first and second child. The
// missions' ProgressBar counts on this when it adds its label as the third.
engine::Slider& Bar(engine::GameObject& parent, std::string name, engine::Vector2 position, engine::Vector2 size,
                    engine::SpriteId fill) {
    engine::GameObject& obj = Rect(parent, std::move(name), position, size);
    auto& slider = obj.AddComponent<engine::Slider>();
    Picture(obj, "Background", {0, 0}, size, theme::kTrack);
    slider.fillRect = &SliderFill(obj, std::move(fill)).gameObject();
    return slider;
}

// Unlike the other pieces, a figure is placed by its local position and drawn by a SpriteRenderer,
// with its sorting layer given by name; anchors and sizes play no part.
engine::SpriteRenderer& Figure(engine::GameObject& parent, std::string name, engine::Vector3 position,
                               engine::SpriteId sprite, std::string sortingLayer) {
    engine::GameObject& obj = parent.CreateChild(std::move(name));
    obj.transform.localPosition = position;
    auto& renderer = obj.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingLayerName = std::move(sortingLayer);
    return renderer;
}

engine::SpriteId Sprite(std::string sheet, int index) { return {std::move(sheet), index}; }

}  // namespace scenekit
