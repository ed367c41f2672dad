#pragma once
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectLayout.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "platform/sdl/FontManager.h"

#include "DrawnCover.h"

namespace sdl {

namespace clashes {

constexpr float kSlack = 2;  // what rounding and antialiasing may share between neighbours

inline std::optional<engine::Rect> Intersect(const engine::Rect& a, const engine::Rect& b) {
    const float left = std::max(a.x, b.x), right = std::min(a.x + a.width, b.x + b.width);
    const float bottom = std::max(a.y, b.y), top = std::min(a.y + a.height, b.y + b.height);
    if (right - left <= kSlack || top - bottom <= kSlack) return std::nullopt;
    return engine::Rect{left, bottom, right - left, top - bottom};
}

inline bool Covers(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.x <= inner.x + kSlack && outer.y <= inner.y + kSlack &&
           outer.x + outer.width >= inner.x + inner.width - kSlack &&
           outer.y + outer.height >= inner.y + inner.height - kSlack;
}

// The translucent cover of the interface sheet, which darkens what it lies on and hides nothing.
inline bool Hides(const engine::Image& image) {
    return image.color.a >= 0.9f && !(image.sprite.sheet == "ui" && image.sprite.index == 10);
}

struct Piece {
    const engine::GameObject* object;
    const engine::GameObject* window;
    engine::Rect box;  // cut to the scroll views it lies in
    const engine::Text* text = nullptr;
    const engine::Image* image = nullptr;
    bool control = false;  // a picture that takes presses
};

// Every drawn piece under `object`, in drawing order; `window` is what a popup or panel is to
// the layers (Canvas/Popups/X, Canvas/Menu/Panels/X, ...) and the layer itself elsewhere.
inline void Collect(const engine::GameObject& object, const engine::GameObject* window, std::optional<engine::Rect> clip,
             const std::vector<const engine::GameObject*>& layers, FontManager& fonts, std::vector<Piece>& out) {
    if (!object.activeSelf()) return;
    const auto cut = [&](engine::Rect box) -> std::optional<engine::Rect> {
        return clip ? Intersect(*clip, box) : std::optional<engine::Rect>(box);
    };
    const engine::Rect rect = engine::CanvasRect(object);
    if (const auto* image = object.GetComponent<engine::Image>(); image && image->enabled() && image->color.a > 0)
        if (auto box = cut(rect))
            out.push_back({&object, window, *box, nullptr, image, object.GetComponent<engine::Button>() != nullptr});
    if (const auto* text = object.GetComponent<engine::Text>();
        text && text->enabled() && !text->text.empty() && text->color.a > 0)
        if (auto box = cut(cover::InkOf(*text, rect, fonts))) out.push_back({&object, window, *box, text, nullptr});
    if (const auto* scroll = object.GetComponent<engine::ScrollRect>(); scroll && scroll->enabled()) {
        const engine::Rect view = engine::CanvasRect(scroll->viewport ? *scroll->viewport : object);
        clip = clip ? Intersect(*clip, view) : std::optional<engine::Rect>(view);
        if (!clip) return;
    }
    const bool layer = std::find(layers.begin(), layers.end(), &object) != layers.end();
    for (int i = 0; i < object.childCount(); ++i) {
        const engine::GameObject& child = *object.GetChild(i);
        // A canvas sorted on its own is drawn among the street's layers, under this one.
        if (const auto* own = child.GetComponent<engine::Canvas>(); own && own->overrideSorting) continue;
        Collect(child, layer ? &child : window, clip, layers, fonts, out);
    }
}

inline bool Above(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

inline std::string Quote(const Piece& piece) { return piece.object->Path() + " \"" + piece.text->text + "\""; }

}  // namespace clashes

// What a player would see as a fault of the words on screen, one line each: words that run into
// other words, words that a picture drawn after them covers in part, words that show through a
// translucent picture over them, and words that run over a control not their own. Words wholly under an opaque picture are hidden, not a fault.
// Only what one window holds is compared (a popup may cover the street), and a scroll view shows
// its content only inside itself.
inline std::vector<std::string> TextClashes(engine::GameObject& canvas, FontManager& fonts) {
    std::vector<const engine::GameObject*> layers;
    for (const char* path : {"Menu/Panels", "Popups", "Overlay", "Title"})
        if (const engine::GameObject* layer = canvas.Find(path)) layers.push_back(layer);
    std::vector<clashes::Piece> pieces;
    for (int i = 0; i < canvas.childCount(); ++i)
        clashes::Collect(*canvas.GetChild(i), canvas.GetChild(i), std::nullopt, layers, fonts, pieces);
    // Words and pictures wholly under an opaque picture drawn after them are not seen at all.
    std::vector<bool> hidden(pieces.size(), false);
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        for (std::size_t p = t + 1; p < pieces.size() && !hidden[t]; ++p)
            hidden[t] = pieces[p].image && pieces[p].window == pieces[t].window && pieces[p].object != pieces[t].object &&
                        clashes::Hides(*pieces[p].image) && clashes::Covers(pieces[p].box, pieces[t].box);
    }
    std::vector<std::string> faults;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        const clashes::Piece& words = pieces[t];
        if (words.text == nullptr || hidden[t]) continue;
        // Words of a control's own are its caption; words running over another's mislead.
        for (std::size_t p = 0; p < t; ++p) {
            const clashes::Piece& under = pieces[p];
            if (under.control && !hidden[p] && under.window == words.window && !clashes::Above(*words.object, *under.object) &&
                clashes::Intersect(words.box, under.box))
                faults.push_back(clashes::Quote(words) + " runs over the control " + under.object->Path());
        }
        for (std::size_t p = t + 1; p < pieces.size(); ++p) {
            const clashes::Piece& other = pieces[p];
            if (other.window != words.window || other.object == words.object) continue;
            if (!clashes::Intersect(words.box, other.box)) continue;
            if (other.text != nullptr) {
                if (!hidden[p]) faults.push_back(clashes::Quote(words) + " runs into " + clashes::Quote(other));
            } else {
                faults.push_back(clashes::Quote(words) + " is covered by the picture " + other.object->Path());
            }
        }
    }
    return faults;
}

}  // namespace sdl
