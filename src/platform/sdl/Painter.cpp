/*
 * Rasterises shapes in software into a float RGBA buffer. Each shape hands Fill a bounding box and
 * a distance function; Fill turns distance into edge coverage, and Blend applies the mask and
 * composites the pixel. Gradients, outlines and copies of other painters skip Fill but still end
 * in Blend, so the mask and the compositing rule hold for them too. Later calls paint over earlier
 * ones, and ToSurface finally converts the buffer to bytes for SDL.
 */
#include "platform/sdl/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sdl {

// Alpha is mixed along with the colour, and t is not clamped. Lighter and Darker pass their own
// alpha as the target's, so they leave it unchanged.
Paint Paint::Mix(const Paint& other, float t) const {
    return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t};
}

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xFF8000 gives 1, 0.502, 0. Higher
// bits are ignored.
Paint Paint::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.f, ((rgb >> 8) & 0xFF) / 255.f, (rgb & 0xFF) / 255.f, alpha};
}

Paint Paint::Hsv(float hue, float s, float v, float alpha) {
    // The second fmod brings negative hues into range: -30 becomes 330, then 5.5, which is sector
    // 5 with f 0.5.
    hue = std::fmod(std::fmod(hue, 360.f) + 360.f, 360.f) / 60.f;
    const int sector = static_cast<int>(hue);
    const float f = hue - sector;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, alpha};
        case 1: return {q, v, p, alpha};
        case 2: return {p, v, t, alpha};
        case 3: return {p, q, v, alpha};
        case 4: return {t, p, v, alpha};
        default: return {v, p, q, alpha};
    }
}

namespace {

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float lengthSquared = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends. A segment of zero length would
    // divide by zero, so it is treated as its start point.
    const float t = lengthSquared > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / lengthSquared, 0.f, 1.f) : 0.f;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// Signed distance to a simple polygon: negative inside (even-odd rule).
float PolygonDistance(const std::vector<Point>& points, float px, float py) {
    float nearest = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point& a = points[i];
        const Point& b = points[j];
        nearest = std::min(nearest, SegmentDistance(px, py, a.x, a.y, b.x, b.y));
        // Counts the edges crossed by a ray towards +x. Horizontal edges fail the first test, so
        // the division never sees a zero height, and a vertex shared by two edges is not counted
        // twice.
        if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

}  // namespace

Painter::Painter(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, Paint{0, 0, 0, 0}) {}

// Composites straight-alpha "source over". There is no bounds check here: callers clip x and y to
// the buffer first.
void Painter::Blend(int x, int y, Paint paint, float coverage) {
    // The mask is read at the same coordinates with its own width, hence the same-size rule. It is
    // held as a plain pointer, so it must stay alive until it is replaced or lifted.
    if (mask_ != nullptr) coverage *= mask_->AlphaAt(x, y);
    const float srcA = paint.a * coverage;
    // Besides saving work, this keeps outA above zero for the division below.
    if (srcA <= 0) return;
    Paint& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
    const float outA = srcA + dst.a * (1 - srcA);
    // Colours are weighted by alpha and divided back by outA. White at alpha 0.5 over opaque black
    // gives 0.5 grey with alpha 1.
    const auto channel = [&](float s, float d) { return (s * srcA + d * dst.a * (1 - srcA)) / outA; };
    dst = {channel(paint.r, dst.r), channel(paint.g, dst.g), channel(paint.b, dst.b), outA};
}

template <typename Distance>
void Painter::Fill(float left, float top, float right, float bottom, Paint paint, Distance distance) {
    // The box grows by a pixel on each side because smooth edges reach half a pixel beyond the
    // shape, and it is then clipped to the buffer.
    const int x0 = std::max(0, static_cast<int>(std::floor(left - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top - 1)));
    const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(right + 1)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(bottom + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Distance is measured at the pixel's centre. A centre right on the edge gets 0.5, one
            // half a pixel inside gets 1, and one half a pixel outside gets 0.
            const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.f, 1.f);
            if (coverage > 0) Blend(x, y, paint, coverage);
        }
}

void Painter::Circle(float cx, float cy, float radius, Paint paint) {
    Fill(cx - radius, cy - radius, cx + radius, cy + radius, paint,
         [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

void Painter::Ellipse(float cx, float cy, float rx, float ry, Paint paint) {
    Fill(cx - rx, cy - ry, cx + rx, cy + ry, paint, [=](float x, float y) {
        const float nx = (x - cx) / rx, ny = (y - cy) / ry;
        const float k0 = std::hypot(nx, ny);
        const float k1 = std::hypot(nx / rx, ny / ry);
        // Approximates the distance by dividing by the gradient's length; on the axes it is exact.
        // With rx 10, ry 5 and a point 20 right of the centre, k0 is 2 and k1 is 0.2, giving 10.
        // At the centre k1 is 0, so the smaller radius stands in.
        return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
    });
}

void Painter::Ring(float cx, float cy, float radius, float thickness, Paint paint) {
    // The radius runs along the middle of the band: radius 10 with thickness 4 covers 8 to 12.
    const float outer = radius + thickness / 2;
    Fill(cx - outer, cy - outer, cx + outer, cy + outer, paint,
         [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - radius) - thickness / 2; });
}

void Painter::EllipseRing(float cx, float cy, float rx, float ry, float thickness, Paint paint) {
    // Measuring in the smaller axis stretches the band along the larger one. With rx 20, ry 10 and
    // thickness 4 it reaches 2 pixels out vertically but 4 horizontally, so the box below allows
    // more than half the thickness.
    const float scale = std::min(rx, ry);
    Fill(cx - rx - thickness, cy - ry - thickness, cx + rx + thickness, cy + ry + thickness, paint, [=](float x, float y) {
        // Near enough the distance for the flat rings of halos: the ellipse's radius measured in its smaller axis.
        return std::abs(std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * scale - thickness / 2;
    });
}

void Painter::RoundRect(float x, float y, float w, float h, float radius, Paint paint) {
    // A radius above half the shorter side is cut down to it, which gives a pill shape.
    radius = std::min({radius, w / 2, h / 2});
    const float cx = x + w / 2, cy = y + h / 2;
    Fill(x, y, x + w, y + h, paint, [=](float px, float py) {
        const float qx = std::abs(px - cx) - (w / 2 - radius);
        const float qy = std::abs(py - cy) - (h / 2 - radius);
        // The first term handles points beyond the corner centres, the second those inside. At the
        // centre of a 20 x 20 box with radius 5, both q are -5 and the result is -10, the distance
        // to the nearest side.
        return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - radius;
    });
}

void Painter::Line(float x0, float y0, float x1, float y1, float thickness, Paint paint) {
    const float r = thickness / 2;
    // Taking the distance to the segment less r gives the line round ends that reach r past its
    // end points.
    Fill(std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, paint,
         [=](float x, float y) { return SegmentDistance(x, y, x0, y0, x1, y1) - r; });
}

void Painter::Polygon(std::initializer_list<Point> points, Paint paint) { Polygon(std::vector<Point>(points), paint); }

void Painter::Polygon(const std::vector<Point>& points, Paint paint) {
    // Fewer than three points enclose no area; an empty list must also not reach points[0] below.
    if (points.size() < 3) return;
    float left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const Point& p : points) {
        left = std::min(left, p.x), right = std::max(right, p.x);
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    Fill(left, top, right, bottom, paint, [&](float x, float y) { return PolygonDistance(points, x, y); });
}

void Painter::Star(float cx, float cy, float outer, float inner, int count, Paint paint) {
    std::vector<Point> points;
    for (int i = 0; i < count * 2; ++i) {
        // Starts straight up, as y grows downwards, and alternates outer and inner points: a count
        // of 5 makes 10 vertices, 36 degrees apart.
        const float angle = -std::numbers::pi_v<float> / 2 + i * std::numbers::pi_v<float> / count;
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    Polygon(points, paint);
}

void Painter::Heart(float cx, float cy, float size, Paint paint) {
    // Two lobes and a triangle make the shape: at size 100 the lobes have radius 30 and the tip
    // lies 55 below cy.
    const float r = size * 0.3f;
    Circle(cx - r * 0.95f, cy - r * 0.4f, r, paint);
    Circle(cx + r * 0.95f, cy - r * 0.4f, r, paint);
    Polygon({{cx - size * 0.58f, cy - r * 0.1f}, {cx + size * 0.58f, cy - r * 0.1f}, {cx, cy + size * 0.55f}}, paint);
}

void Painter::Gradient(float x, float y, float w, float h, Paint top, Paint bottom) {
    const int x0 = std::max(0, static_cast<int>(x)), x1 = std::min(width_, static_cast<int>(x + w));
    const int y0 = std::max(0, static_cast<int>(y)), y1 = std::min(height_, static_cast<int>(y + h));
    for (int py = y0; py < y1; ++py) {
        // Dividing by h - 1 lets the last row reach `bottom` fully: with h 11, row 10 gives t 1. A
        // single row takes `top`.
        const Paint paint = top.Mix(bottom, h > 1 ? (py - y) / (h - 1) : 0.f);
        for (int px = x0; px < x1; ++px) Blend(px, py, paint, 1);
    }
}

void Painter::Draw(const Painter& other) {
    for (int y = 0; y < std::min(height_, other.height_); ++y)
        for (int x = 0; x < std::min(width_, other.width_); ++x) {
            const Paint& src = other.pixels_[static_cast<std::size_t>(y) * other.width_ + x];
            if (src.a > 0) Blend(x, y, src, 1);
        }
}

void Painter::Stamp(const Painter& source, float x, float y, float w, float h, bool mirror) {
    const int x0 = std::max(0, static_cast<int>(std::floor(x))), x1 = std::min(width_, static_cast<int>(std::ceil(x + w)));
    const int y0 = std::max(0, static_cast<int>(std::floor(y))), y1 = std::min(height_, static_cast<int>(std::ceil(y + h)));
    const auto sample = [&](float sx, float sy) {
        sx = std::clamp(sx, 0.f, source.width_ - 1.f);
        sy = std::clamp(sy, 0.f, source.height_ - 1.f);
        // The left sample stops one short of the last column so that it has a right neighbour; the
        // last column is then reached with fx 1. A source one pixel wide uses column 0 for both.
        const int ix = std::min(static_cast<int>(sx), source.width_ - 2 < 0 ? 0 : source.width_ - 2);
        const int iy = std::min(static_cast<int>(sy), source.height_ - 2 < 0 ? 0 : source.height_ - 2);
        const float fx = sx - ix, fy = sy - iy;
        const int ix1 = std::min(ix + 1, source.width_ - 1), iy1 = std::min(iy + 1, source.height_ - 1);
        // Premultiplied interpolation, so transparent neighbours do not darken the edges.
        Paint sum{0, 0, 0, 0};
        const auto add = [&](int sxi, int syi, float weight) {
            const Paint p = source.At(sxi, syi);
            sum.r += p.r * p.a * weight, sum.g += p.g * p.a * weight, sum.b += p.b * p.a * weight;
            sum.a += p.a * weight;
        };
        add(ix, iy, (1 - fx) * (1 - fy));
        add(ix1, iy, fx * (1 - fy));
        add(ix, iy1, (1 - fx) * fy);
        add(ix1, iy1, fx * fy);
        // Returns to straight alpha, which Blend expects.
        if (sum.a > 0) sum.r /= sum.a, sum.g /= sum.a, sum.b /= sum.a;
        return sum;
    };
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            float u = (px + 0.5f - x) / w;
            const float v = (py + 0.5f - y) / h;
            // The rounded-out pixel range can include pixels whose centres lie outside the
            // rectangle; they are left alone.
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            if (mirror) u = 1 - u;
            // Source pixels have their centres at half positions, hence the 0.5: u 0.5 across a
            // width of 4 gives 1.5, midway between columns 1 and 2.
            const Paint p = sample(u * source.width_ - 0.5f, v * source.height_ - 0.5f);
            if (p.a > 0) Blend(px, py, p, 1);
        }
}

void Painter::Outline(const Painter& shape, int radius, Paint paint) {
    // A square dilation of the shape's alpha in two passes (rows, then columns): at a rim of a
    // few pixels it looks the same as a round one and costs far less.
    const int w = std::min(width_, shape.width_), h = std::min(height_, shape.height_);
    std::vector<float> rows(static_cast<std::size_t>(w) * h, 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = shape.AlphaAt(x, y);
            if (a <= 0) continue;
            for (int dx = std::max(0, x - radius); dx <= std::min(w - 1, x + radius); ++dx) {
                float& cell = rows[static_cast<std::size_t>(y) * w + dx];
                cell = std::max(cell, a);
            }
        }
    // Each pass writes to a fresh buffer; in place, spread values would spread again. One opaque
    // pixel with radius 2 becomes a row of 5, then a 5 x 5 block.
    std::vector<float> dilated(rows.size(), 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = rows[static_cast<std::size_t>(y) * w + x];
            if (a <= 0) continue;
            for (int dy = std::max(0, y - radius); dy <= std::min(h - 1, y + radius); ++dy) {
                float& cell = dilated[static_cast<std::size_t>(dy) * w + x];
                cell = std::max(cell, a);
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (const float coverage = dilated[static_cast<std::size_t>(y) * w + x]; coverage > 0) Blend(x, y, paint, coverage);
}

SurfacePtr Painter::ToSurface() const {
    SurfacePtr surface = MakeRgbaSurface(width_, height_);
    SDL_LockSurface(surface.get());
    for (int y = 0; y < height_; ++y) {
        // Rows are stepped by pitch, which counts bytes and may exceed width * 4.
        auto* row = reinterpret_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < width_; ++x) {
            const Paint& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
            // Clamps before scaling so that the byte cannot wrap, and rounds: 0.5 becomes 128.
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
            row[x * 4 + 0] = byte(p.r);
            row[x * 4 + 1] = byte(p.g);
            row[x * 4 + 2] = byte(p.b);
            row[x * 4 + 3] = byte(p.a);
        }
    }
    SDL_UnlockSurface(surface.get());
    return surface;
}

}  // namespace sdl
