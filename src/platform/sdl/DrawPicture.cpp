#include "platform/sdl/DrawPicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace sdl {

namespace {

// Cuts a copy down to what can be seen: SDL's software scaler overflows on targets far larger
// than the screen (a street scaled up for a zoom). The source keeps whole pixels, so the target
// may reach a little past the view. False when nothing is seen; `clipped` when it was cut.
bool ClipToView(const DrawList& list, SDL_Rect& source, SDL_FRect& target, bool flipX, bool& clipped) {
    SDL_Rect view{0, 0, list.outputWidth(), list.outputHeight()};
    list.GetClip(view);
    const float x0 = std::max(target.x, static_cast<float>(view.x));
    const float y0 = std::max(target.y, static_cast<float>(view.y));
    const float x1 = std::min(target.x + target.w, static_cast<float>(view.x + view.w));
    const float y1 = std::min(target.y + target.h, static_cast<float>(view.y + view.h));
    if (x1 <= x0 || y1 <= y0) return false;
    clipped = x0 > target.x || y0 > target.y || x1 < target.x + target.w || y1 < target.y + target.h;
    if (!clipped) return true;
    // Seen fractions of the target, then of the source (mirrored across when flipped).
    const float ua = (x0 - target.x) / target.w, ub = (x1 - target.x) / target.w;
    const float va = (y0 - target.y) / target.h, vb = (y1 - target.y) / target.h;
    const float sa = flipX ? 1 - ub : ua, sb = flipX ? 1 - ua : ub;
    const int sx0 = static_cast<int>(std::floor(sa * source.w)), sx1 = static_cast<int>(std::ceil(sb * source.w));
    const int sy0 = static_cast<int>(std::floor(va * source.h)), sy1 = static_cast<int>(std::ceil(vb * source.h));
    const float da = flipX ? 1 - static_cast<float>(sx1) / source.w : static_cast<float>(sx0) / source.w;
    const float db = flipX ? 1 - static_cast<float>(sx0) / source.w : static_cast<float>(sx1) / source.w;
    const float ea = static_cast<float>(sy0) / source.h, eb = static_cast<float>(sy1) / source.h;
    target = {target.x + da * target.w, target.y + ea * target.h, (db - da) * target.w, (eb - ea) * target.h};
    source = {source.x + sx0, source.y + sy0, sx1 - sx0, sy1 - sy0};
    return source.w > 0 && source.h > 0;
}

void Copy(DrawList& list, SDL_Texture* texture, SDL_Rect source, SDL_FRect target, bool flipX, SDL_Color tint,
          ScaledCopies* scaled) {
    if (source.w <= 0 || source.h <= 0 || target.w <= 0 || target.h <= 0) return;
    bool clipped = false;
    if (!ClipToView(list, source, target, flipX, clipped)) return;
    // A cut copy changes as it moves: only whole pictures are worth keeping scaled.
    if (scaled != nullptr && !clipped) {
        // Whole pixels from edge to edge, so that the pieces of a sliced frame still meet.
        const int x0 = static_cast<int>(std::lround(target.x)), y0 = static_cast<int>(std::lround(target.y));
        const int x1 = static_cast<int>(std::lround(target.x + target.w)), y1 = static_cast<int>(std::lround(target.y + target.h));
        if (x1 <= x0 || y1 <= y0) return;
        if (SDL_Texture* copy = scaled->Get(texture, source, x1 - x0, y1 - y0, flipX)) {
            const SDL_FRect where{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                  static_cast<float>(y1 - y0)};
            list.Copy(copy, nullptr, where, tint);
            return;
        }
    }
    list.Copy(texture, &source, target, tint, 0, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// Nine pieces: corners keep their size, edges stretch along one axis, the middle along both.
void NineSlice(DrawList& list, const SpriteTexture& sprite, const SDL_FRect& where, float borderScale, bool flipX,
               SDL_Color tint, ScaledCopies* scaled) {
    SDL_Texture* texture = sprite.texture;
    const int w = sprite.width, h = sprite.height;
    const art::Slices& s = sprite.slices;
    float left = s.left * borderScale, right = s.right * borderScale;
    float top = s.top * borderScale, bottom = s.bottom * borderScale;
    // A control smaller than its borders shrinks them evenly instead of overlapping them.
    if (left + right > where.w && left + right > 0) {
        const float k = where.w / (left + right);
        left *= k, right *= k;
    }
    if (top + bottom > where.h && top + bottom > 0) {
        const float k = where.h / (top + bottom);
        top *= k, bottom *= k;
    }
    // Mirrored, the right border is drawn on the left, each piece flipped in place.
    if (flipX) std::swap(left, right);
    const std::array<int, 4> sx{0, s.left, w - s.right, w};
    const std::array<int, 4> sy{0, s.top, h - s.bottom, h};
    const std::array<float, 4> dx{where.x, where.x + left, where.x + where.w - right, where.x + where.w};
    const std::array<float, 4> dy{where.y, where.y + top, where.y + where.h - bottom, where.y + where.h};
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t col = 0; col < 3; ++col) {
            const std::size_t sc = flipX ? 2 - col : col;
            const SDL_Rect source{sx[sc], sy[row], sx[sc + 1] - sx[sc], sy[row + 1] - sy[row]};
            const SDL_FRect target{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            Copy(list, texture, source, target, flipX, tint, scaled);
        }
}

// A clockwise dial from the top, as cooldown pictures fill: a fan of triangles over the texture.
void Radial(DrawList& list, SDL_Texture* texture, const SDL_FRect& where, float amount, SDL_Color tint, bool flipX) {
    constexpr int kSteps = 48;
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    std::vector<SDL_Vertex> vertices;
    const auto vertex = [&](float u, float v) {
        const float su = flipX ? 1 - u : u;
        return SDL_Vertex{{where.x + u * where.w, where.y + v * where.h}, tint, {su, v}};
    };
    const auto pointAt = [&](float angle) {
        // A ray from the centre to the edge of the unit square at this angle.
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
        return vertex(0.5f + dx * reach, 0.5f + dy * reach);
    };
    const float total = amount * 2 * std::numbers::pi_v<float>;
    for (int i = 0; i < steps; ++i) {
        vertices.push_back(vertex(0.5f, 0.5f));
        vertices.push_back(pointAt(total * i / steps));
        vertices.push_back(pointAt(total * (i + 1) / steps));
    }
    list.Geometry(texture, std::move(vertices), tint);
}

}  // namespace

void DrawPicture(DrawList& list, const SpriteTexture& sprite, const SDL_FRect& where, const PictureStyle& style) {
    SDL_Texture* texture = sprite.texture;
    if (texture == nullptr || style.tint.a == 0) return;
    const float amount = std::clamp(style.fillAmount, 0.f, 1.f);
    if (amount <= 0) return;
    if (amount < 1 && style.fill == FillMethod::Radial) {
        Radial(list, texture, where, amount, style.tint, style.flipX);
        return;
    }
    const art::Slices& s = sprite.slices;
    const bool sliced = s.left + s.right + s.top + s.bottom > 0;
    const auto draw = [&] {
        if (sliced) NineSlice(list, sprite, where, style.borderScale, style.flipX, style.tint, style.scaled);
        else Copy(list, texture, {0, 0, sprite.width, sprite.height}, where, style.flipX, style.tint, style.scaled);
    };
    if (amount >= 1) {
        draw();
        return;
    }
    // A partial linear fill shows the leading part of the picture (left, or bottom) and clips
    // the rest, so a sliced gauge keeps its rounded start.
    SDL_Rect clip;
    if (style.fill == FillMethod::Horizontal)
        clip = {static_cast<int>(std::floor(where.x)), static_cast<int>(std::floor(where.y)),
                static_cast<int>(std::lround(where.w * amount)), static_cast<int>(std::ceil(where.h)) + 1};
    else
        clip = {static_cast<int>(std::floor(where.x)), static_cast<int>(std::lround(where.y + where.h * (1 - amount))),
                static_cast<int>(std::ceil(where.w)) + 1, static_cast<int>(std::lround(where.h * amount)) + 1};
    SDL_Rect previous;
    const bool hadClip = list.GetClip(previous);
    SDL_Rect effective = clip;
    if (hadClip && !SDL_IntersectRect(&clip, &previous, &effective)) effective = {0, 0, 0, 0};
    list.SetClip(&effective);
    draw();
    list.SetClip(hadClip ? &previous : nullptr);
}

void DrawPicture(SDL_Renderer* renderer, const SpriteTexture& sprite, const SDL_FRect& where, const PictureStyle& style) {
    DrawList::DrawNow(renderer, [&](DrawList& list) { DrawPicture(list, sprite, where, style); });
}

}  // namespace sdl
