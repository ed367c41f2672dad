#pragma once
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sdl {

// A colour with straight alpha, each channel 0..1.
struct Paint {
    float r = 0, g = 0, b = 0, a = 1;
    Paint Mix(const Paint& other, float t) const;
    Paint Lighter(float t) const { return Mix({1, 1, 1, a}, t); }
    Paint Darker(float t) const { return Mix({0, 0, 0, a}, t); }
    Paint WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static Paint Hex(std::uint32_t rgb, float alpha = 1);
    static Paint Hsv(float hueDegrees, float saturation, float value, float alpha = 1);
};

struct Point {
    float x = 0, y = 0;
};

// A small anti-aliased vector painter over an RGBA buffer. Every shape is filled through its
// signed distance, so edges get one pixel of smooth coverage at any size. An optional mask
// limits painting to where another painter has drawn (patterns that stay inside a body).
class Painter {
public:
    Painter(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void Circle(float cx, float cy, float radius, Paint paint);
    void Ellipse(float cx, float cy, float rx, float ry, Paint paint);
    void Ring(float cx, float cy, float radius, float thickness, Paint paint);
    // A ring round an ellipse (a halo seen from the front).
    void EllipseRing(float cx, float cy, float rx, float ry, float thickness, Paint paint);
    void RoundRect(float x, float y, float w, float h, float radius, Paint paint);
    void Line(float x0, float y0, float x1, float y1, float thickness, Paint paint);
    void Polygon(std::initializer_list<Point> points, Paint paint);
    void Polygon(const std::vector<Point>& points, Paint paint);
    void Star(float cx, float cy, float outer, float inner, int points, Paint paint);
    void Heart(float cx, float cy, float size, Paint paint);
    // Fills the rectangle with a vertical gradient (inside the mask, if any).
    void Gradient(float x, float y, float w, float h, Paint top, Paint bottom);

    // Subsequent shapes are limited to the alpha of `mask` (same size); nullptr lifts the limit.
    void SetMask(const Painter* mask) { mask_ = mask; }
    // Paints a rim `radius` pixels wide around everything drawn in `shape` (same size), for the
    // sticker-like outline the game's art has; draw the shape itself over it afterwards.
    void Outline(const Painter& shape, int radius, Paint paint);
    // Paints `source` scaled into the rectangle (x, y, w, h), bilinearly sampled, optionally mirrored.
    void Stamp(const Painter& source, float x, float y, float w, float h, bool mirror = false);
    // Paints `other` (same size) over this one.
    void Draw(const Painter& other);
    float AlphaAt(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x].a; }
    Paint At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    SurfacePtr ToSurface() const;

private:
    template <typename Distance>
    void Fill(float left, float top, float right, float bottom, Paint paint, Distance distance);
    void Blend(int x, int y, Paint paint, float coverage);

    int width_;
    int height_;
    std::vector<Paint> pixels_;
    const Painter* mask_ = nullptr;
};

}  // namespace sdl
