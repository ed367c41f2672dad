#pragma once
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Text.h"
#include "platform/sdl/FontManager.h"
#include "platform/sdl/RichText.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteArt.h"
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

// What covers what on a drawn screen, from the renderer's pieces: where a text's glyphs are, where
// a picture's visible pixels are, and which of them meet.
namespace sdl::cover {

inline engine::Rect Meet(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

inline float Area(const engine::Rect& r) { return r.width * r.height; }

// The part of `rect` that a text's lines take, laid out as the window lays them out at the
// canvas's own size: each line as wide as its words, the block aligned both ways in the rect.
inline engine::Rect InkOf(const engine::Text& text, const engine::Rect& rect, FontManager& fonts) {
    const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    const HAlign align = column == 0 ? HAlign::Left : column == 1 ? HAlign::Center : HAlign::Right;
    const int width = std::max(1, static_cast<int>(std::lround(rect.width)));
    const TextBlock block = LayoutText(ParseRichText(text.text, text.fontSize, {0, 0, 0, 255}), text.fontSize, fonts, width, align);
    const float blockTop = row == 0   ? rect.y + rect.height
                           : row == 1 ? rect.y + (rect.height + block.height) / 2
                                      : rect.y + block.height;
    float x0 = rect.x + rect.width, x1 = rect.x, y0 = blockTop, y1 = blockTop;
    for (const TextLine& line : block.lines) {
        if (line.width <= 0) continue;
        const float left = rect.x + (align == HAlign::Left     ? 0.f
                                     : align == HAlign::Center ? (block.width - line.width) / 2.f
                                                               : static_cast<float>(block.width - line.width));
        x0 = std::min(x0, left);
        x1 = std::max(x1, left + static_cast<float>(line.width));
        y0 = std::min(y0, blockTop - static_cast<float>(line.y + line.height));
        y1 = std::max(y1, blockTop - static_cast<float>(line.y));
    }
    return x1 > x0 ? engine::Rect{x0, y0, x1 - x0, y1 - y0} : engine::Rect{};
}

// The share of a sprite's square that holds visible pixels (as fractions of its width and height,
// from its lower left), either way round, since a figure may be drawn mirrored.
inline engine::Rect VisibleShareOf(const engine::SpriteId& sprite) {
    static std::map<std::pair<std::string, int>, engine::Rect> known;
    const auto key = std::pair(sprite.sheet, sprite.index);
    if (const auto found = known.find(key); found != known.end()) return found->second;
    engine::Rect share{0, 0, 1, 1};
    const Picture picture = DrawSprite(sprite.sheet, sprite.index);
    SDL_Surface* surface = picture.surface.get();
    if (surface != nullptr && SDL_LockSurface(surface) == 0) {
        int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x) {
                const auto pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                                    y * surface->pitch + x * 4);
                Uint8 r, g, b, a;
                SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
                if (a < 64) continue;
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        SDL_UnlockSurface(surface);
        if (x1 < 0) {
            share = {};
        } else {
            const float w = static_cast<float>(surface->w), h = static_cast<float>(surface->h);
            const float left = std::min(x0 / w, 1 - (x1 + 1) / w);  // either way round
            share = {left, 1 - (y1 + 1) / h, 1 - 2 * left, (y1 + 1 - y0) / h};
        }
    }
    return known[key] = share;
}

// Where a piece's visible pixels are: a text's glyphs, a picture's or a figure's visible pixels,
// cut to what it is seen through.
inline engine::Rect VisibleOf(const DrawnPiece& piece, FontManager& fonts) {
    engine::Rect at = piece.rect;
    if (piece.kind == DrawnPiece::Kind::Text) {
        at = InkOf(*piece.object->GetComponent<engine::Text>(), piece.rect, fonts);
    } else {
        const engine::Rect share = VisibleShareOf(piece.sprite);
        at = {piece.rect.x + share.x * piece.rect.width, piece.rect.y + share.y * piece.rect.height,
              share.width * piece.rect.width, share.height * piece.rect.height};
    }
    return Meet(at, piece.clip);
}

inline bool Within(const engine::GameObject& object, const engine::GameObject& root) {
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent())
        if (at == &root) return true;
    return false;
}

// The interface's layers, whose children are its windows: the menu's panels, the popups, the
// overlay and the title.
inline bool IsLayer(const engine::GameObject& object) {
    const std::string path = object.Path();
    return path == "Canvas/Menu/Panels" || path == "Canvas/Popups" || path == "Canvas/Overlay" || path == "Canvas/Title";
}

// The window an object is part of: a panel, popup or overlay of the layers, or else the part of
// the canvas it lies in (the street's screen, the menu bar).
inline const engine::GameObject* WindowOf(const engine::GameObject& object) {
    const engine::GameObject* at = &object;
    while (at->parent() != nullptr && at->parent()->parent() != nullptr && !IsLayer(*at->parent())) at = at->parent();
    return at;
}

inline bool IsLayerWindow(const engine::GameObject& window) { return window.parent() && IsLayer(*window.parent()); }

// Two pieces meet when they share more than a sliver: a few pixels either way.
inline bool Overlap(const engine::Rect& meet) { return meet.width > 6 && meet.height > 6; }

// Every text that something drawn after it covers in part, or
// another text crosses: "A is covered by B" with both paths. A text wholly under a later piece (a
// window over it, a dim) is hidden on purpose, a text's own children (an icon set into it) are
// part of it, and a window opened over another window (a dialog over a list) may stand over part
// of what the one beneath says.
inline std::vector<std::string> CoveredTexts(const std::vector<DrawnPiece>& pieces, FontManager& fonts) {
    std::vector<engine::Rect> visible;
    visible.reserve(pieces.size());
    for (const DrawnPiece& piece : pieces) visible.push_back(VisibleOf(piece, fonts));
    std::vector<std::string> faults;
    for (std::size_t t = 0; t < pieces.size(); ++t) {
        const DrawnPiece& text = pieces[t];
        if (text.kind != DrawnPiece::Kind::Text || Area(visible[t]) <= 0) continue;
        std::vector<std::size_t> over;
        bool hidden = false;
        for (std::size_t p = t + 1; p < pieces.size() && !hidden; ++p) {
            if (Within(*pieces[p].object, *text.object) || Within(*text.object, *pieces[p].object)) continue;
            const engine::GameObject* below = WindowOf(*text.object);
            const engine::GameObject* above = WindowOf(*pieces[p].object);
            if (below != above && IsLayerWindow(*below) && IsLayerWindow(*above)) continue;
            const engine::Rect meet = Meet(visible[t], visible[p]);
            if (!Overlap(meet)) continue;
            hidden = pieces[p].kind != DrawnPiece::Kind::Text && Area(meet) >= 0.98f * Area(visible[t]);
            over.push_back(p);
        }
        if (hidden) continue;
        for (std::size_t p : over)
            faults.push_back(text.object->Path() + " is " + (pieces[p].kind == DrawnPiece::Kind::Text ? "crossed" : "covered") +
                             " by " + pieces[p].object->Path());
    }
    return faults;
}

// Every text seen through a scrolling view that reaches past the view's sides: lists scroll up
// and down, so what is cut at a side is never seen whole, however its words are aligned.
inline std::vector<std::string> TextsCutAtTheSide(const std::vector<DrawnPiece>& pieces) {
    std::vector<std::string> faults;
    for (const DrawnPiece& piece : pieces) {
        if (piece.kind != DrawnPiece::Kind::Text) continue;
        if (piece.rect.x < piece.clip.x - 1 || piece.rect.x + piece.rect.width > piece.clip.x + piece.clip.width + 1)
            faults.push_back(piece.object->Path() + " reaches past the side of the view it is seen through");
    }
    return faults;
}

}  // namespace sdl::cover
