/*
 * Paints the interface icons and small effect sprites from plain shapes on Painter canvases.
 * DrawIcon and DrawEffect pick a drawing by index and hand unknown indices to DrawPlaceholder. The
 * helpers take a centre and a size, which lets one coin serve both the 128-unit icon and the
 * 64-unit effect. Icons are painted on a scratch canvas and pass through Finish for an ink
 * outline, while effects are returned as painted. Within a drawing the order of calls matters,
 * because later shapes cover earlier ones.
 */
#include "platform/sdl/ArtGenerators.h"

#include <algorithm>
#include <cmath>

namespace sdl::art {

namespace {

const Paint kInk = Paint::Hex(0x3A2A22);

// All measures are fractions of r, so the coin scales as one piece. The bright face is smaller
// than the dark disc and raised by 0.06r, which leaves a rim of 0.08r at the top and 0.2r at the
// bottom; at r = 52 that is about 4 and 10 units, and it reads as thickness.
void Coin(Painter& p, float cx, float cy, float r) {
    p.Circle(cx, cy, r, Paint::Hex(0xC98A1B));
    p.Circle(cx, cy - r * 0.06f, r * 0.86f, Paint::Hex(0xF7C843));
    p.Ring(cx, cy - r * 0.06f, r * 0.62f, r * 0.08f, Paint::Hex(0xE0A42A));
    // A paw print stamped in the middle: our coin.
    p.Circle(cx, cy + r * 0.12f, r * 0.22f, Paint::Hex(0xD89420));
    // The comparison counts as 1 for the middle toe and 0 for the outer two, so the middle one
    // sits 0.28r above the centre and its neighbours 0.22r.
    for (int i = -1; i <= 1; ++i) p.Circle(cx + i * r * 0.22f, cy - r * 0.22f - (i == 0) * r * 0.06f, r * 0.1f, Paint::Hex(0xD89420));
    p.Ellipse(cx - r * 0.35f, cy - r * 0.42f, r * 0.22f, r * 0.12f, Paint{1, 1, 1, 0.6f});
}

void Fish(Painter& p, float cx, float cy, float s, Paint body) {
    p.Ellipse(cx - s * 0.1f, cy, s * 0.42f, s * 0.24f, body);
    // The tail's tip starts at 0.22s, inside the body ellipse, so no gap shows where they join.
    p.Polygon({{cx + s * 0.22f, cy}, {cx + s * 0.5f, cy - s * 0.22f}, {cx + s * 0.5f, cy + s * 0.22f}}, body.Darker(0.1f));
    p.Circle(cx - s * 0.3f, cy - s * 0.05f, s * 0.05f, kInk);
    p.Line(cx - s * 0.12f, cy - s * 0.16f, cx - s * 0.12f, cy + s * 0.16f, s * 0.03f, body.Darker(0.3f));
}

void Jelly(Painter& p, float cx, float cy, float s, Paint color) {
    p.RoundRect(cx - s * 0.32f, cy - s * 0.3f, s * 0.64f, s * 0.62f, s * 0.28f, color);
    p.RoundRect(cx - s * 0.36f, cy + s * 0.18f, s * 0.72f, s * 0.16f, s * 0.08f, color.Darker(0.15f));
    // The shine is a fixed white and does not follow `color`, so the grey "empty" mark gets it
    // too.
    p.Ellipse(cx - s * 0.12f, cy - s * 0.14f, s * 0.1f, s * 0.06f, Paint{1, 1, 1, 0.7f});
}

void Silk(Painter& p, float cx, float cy, float s, Paint color) {
    p.Circle(cx, cy, s * 0.34f, color);
    // Four parallel threads, each falling 0.1s from left to right and set 0.13s below the last;
    // their left ends run from 0.2s above the centre to 0.19s below it.
    for (int i = 0; i < 4; ++i) p.Line(cx - s * 0.3f, cy - s * 0.2f + i * s * 0.13f, cx + s * 0.3f, cy - s * 0.1f + i * s * 0.13f, s * 0.03f, color.Darker(0.2f));
    p.Line(cx + s * 0.2f, cy + s * 0.2f, cx + s * 0.45f, cy + s * 0.4f, s * 0.05f, color.Darker(0.1f));
}

// The outline is taken from the finished canvas, so it follows the joint silhouette and not the
// separate shapes. It has to go down first: the shape then covers whatever ink lies beneath it.
void Finish(Painter& out, const Painter& shape) {
    out.Outline(shape, 3, kInk);
    out.Draw(shape);
}

}  // namespace

Painter DrawIcon(int index) {
    // `s` is the canvas edge and `c` its middle. Helpers sized by s * 0.9 get 115.2 units; the
    // fish's tail then ends at 121.6, which leaves room for the 3-unit outline.
    constexpr float s = 128, c = 64;
    Painter p(128, 128);
    switch (index) {
        case 0: Coin(p, c, c, 52); break;
        case 1: Fish(p, c, c, s * 0.9f, Paint::Hex(0x5FA8E8)); break;
        case 2: Jelly(p, c, c, s * 0.9f, Paint::Hex(0xF06BA8)); break;
        case 3: Silk(p, c, c, s * 0.9f, Paint::Hex(0xB8A0F0)); break;
        case 4:  // ticket
            p.RoundRect(14, 38, 100, 52, 8, Paint::Hex(0xF5B84A));
            p.Line(84, 42, 84, 86, 3, Paint::Hex(0xC98A1B));
            p.Star(50, 64, 14, 6, 5, Paint::Hex(0xFFFFFF));
            break;
        case 5:  // fever: a flame
            p.Circle(c, 78, 34, Paint::Hex(0xF2542D));
            p.Polygon({{30, 74}, {64, 8}, {98, 74}}, Paint::Hex(0xF2542D));
            p.Circle(c, 86, 20, Paint::Hex(0xFFC93C));
            break;
        case 6:  // auto-click: a paw
            p.Circle(c, 78, 28, Paint::Hex(0xF6B3C0));
            // Toes stand at x = 28, 52, 76 and 100; the inner two are lifted from y = 40 to 30 to
            // form an arch.
            for (int i = 0; i < 4; ++i) p.Circle(28 + i * 24.f, 40 - (i == 1 || i == 2) * 10.f, 12, Paint::Hex(0xF6B3C0));
            break;
        // Stamps the real cat drawing at half its 256-unit size, so this icon changes along with
        // the cat art.
        case 7: p.Stamp(DrawCat(CatLookFor(0), 256), 0, 0, 128, 128); break;
        case 8:  // accessory: a ribbon
            p.Polygon({{64, 64}, {18, 36}, {18, 92}}, Paint::Hex(0xF25C7A));
            p.Polygon({{64, 64}, {110, 36}, {110, 92}}, Paint::Hex(0xF25C7A));
            p.Circle(64, 64, 12, Paint::Hex(0xC73A5A));
            break;
        case 9:  // costume: a shirt
            p.Polygon({{34, 30}, {94, 30}, {120, 54}, {102, 68}, {96, 60}, {96, 110}, {32, 110}, {32, 60}, {26, 68}, {8, 54}}, Paint::Hex(0x5BB8E8));
            break;
        case 10:  // "new" badge
            p.Circle(c, c, 44, Paint::Hex(0xF2453D));
            p.Line(46, 84, 46, 44, 8, Paint{1, 1, 1, 1});
            p.Line(46, 44, 82, 84, 8, Paint{1, 1, 1, 1});
            p.Line(82, 84, 82, 44, 8, Paint{1, 1, 1, 1});
            break;
        case 11:  // lock
            // The shackle is a full ring. The body, painted next from y = 52 down, hides its lower
            // half.
            p.Ring(c, 50, 24, 10, Paint::Hex(0x8E949C));
            p.RoundRect(28, 52, 72, 58, 10, Paint::Hex(0xF2C543));
            p.Circle(c, 78, 8, kInk);
            break;
        case 12:  // map pin
            p.Circle(c, 50, 34, Paint::Hex(0xF2453D));
            p.Polygon({{34, 62}, {94, 62}, {64, 120}}, Paint::Hex(0xF2453D));
            p.Circle(c, 50, 14, Paint{1, 1, 1, 1});
            break;
        case 13: Jelly(p, c, c, s * 0.9f, Paint::Hex(0xC8C8C8, 0.8f)); break;   // empty jelly mark
        case 14: Silk(p, c, c, s * 0.9f, Paint::Hex(0xC8C8C8, 0.8f)); break;    // empty silk mark
        case 15: p.Star(c, c, 54, 24, 5, Paint::Hex(0xFFD23F)); break;
        case 16: p.Heart(c, c + 6, 100, Paint::Hex(0xF25C7A)); break;
        case 17:  // settings gear
            for (int i = 0; i < 8; ++i) {
                // 0.785398 is a quarter of pi, so the eight spokes stand 45 degrees apart. The
                // disc of radius 36 covers their inner parts, leaving teeth from 36 out to 50.
                const float a = i * 0.785398f;
                p.Line(c, c, c + 50 * std::cos(a), c + 50 * std::sin(a), 18, Paint::Hex(0x8E949C));
            }
            p.Circle(c, c, 36, Paint::Hex(0x8E949C));
            p.Circle(c, c, 14, Paint::Hex(0xFFFFFF));
            break;
        case 18:  // trophy
            p.RoundRect(34, 18, 60, 54, 24, Paint::Hex(0xF2C543));
            p.Ring(30, 40, 14, 6, Paint::Hex(0xF2C543));
            p.Ring(98, 40, 14, 6, Paint::Hex(0xF2C543));
            p.RoundRect(56, 70, 16, 24, 2, Paint::Hex(0xD9A22A));
            p.RoundRect(38, 94, 52, 16, 4, Paint::Hex(0x8A4F2A));
            break;
        case 19:  // chat bubble
            p.RoundRect(12, 18, 104, 72, 26, Paint::Hex(0xFFFFFF));
            p.Polygon({{34, 84}, {58, 84}, {28, 112}}, Paint::Hex(0xFFFFFF));
            for (int i = 0; i < 3; ++i) p.Circle(40 + i * 24.f, 54, 7, kInk);
            break;
        case 20:  // gift
            p.RoundRect(20, 50, 88, 64, 6, Paint::Hex(0x6BBF59));
            p.RoundRect(14, 38, 100, 20, 6, Paint::Hex(0x86D873));
            // The ribbon comes after box and lid so that it crosses both, from the lid's top at 38
            // to the box's bottom at 114.
            p.RoundRect(56, 38, 16, 76, 2, Paint::Hex(0xF25C7A));
            p.Ellipse(50, 30, 16, 10, Paint::Hex(0xF25C7A));
            p.Ellipse(78, 30, 16, 10, Paint::Hex(0xF25C7A));
            break;
        case 21:  // clock
            p.Circle(c, c, 52, Paint::Hex(0xFFFFFF));
            p.Ring(c, c, 50, 8, Paint::Hex(0x5FA8E8));
            p.Line(c, c, c, 30, 6, kInk);
            p.Line(c, c, 88, c, 6, kInk);
            break;
        case 22:  // close
            p.Circle(c, c, 50, Paint::Hex(0xF2453D));
            p.Line(42, 42, 86, 86, 12, Paint{1, 1, 1, 1});
            p.Line(86, 42, 42, 86, 12, Paint{1, 1, 1, 1});
            break;
        case 23:  // check
            p.Circle(c, c, 50, Paint::Hex(0x6BBF59));
            p.Line(38, 66, 56, 84, 12, Paint{1, 1, 1, 1});
            p.Line(56, 84, 92, 44, 12, Paint{1, 1, 1, 1});
            break;
        case 24:  // arrow
            p.Polygon({{16, 52}, {76, 52}, {76, 24}, {116, 64}, {76, 104}, {76, 76}, {16, 76}}, Paint::Hex(0xFFD23F));
            break;
        case 25:  // video ad
            p.RoundRect(10, 26, 108, 76, 14, Paint::Hex(0x7A5CE0));
            p.Polygon({{52, 44}, {88, 64}, {52, 84}}, Paint{1, 1, 1, 1});
            break;
        case 26:  // replay
            p.Ring(c, c, 38, 12, Paint::Hex(0x5FA8E8));
            p.Polygon({{86, 20}, {112, 46}, {80, 52}}, Paint::Hex(0x5FA8E8));
            break;
        case 27:  // share
            p.Circle(32, 64, 16, Paint::Hex(0x6BBF59));
            p.Circle(96, 30, 16, Paint::Hex(0x6BBF59));
            p.Circle(96, 98, 16, Paint::Hex(0x6BBF59));
            p.Line(32, 64, 96, 30, 6, Paint::Hex(0x6BBF59));
            p.Line(32, 64, 96, 98, 6, Paint::Hex(0x6BBF59));
            break;
        default: return DrawPlaceholder(128, 128);
    }
    Painter out(128, 128);
    Finish(out, p);
    return out;
}

// Effects skip Finish: an ink edge would spoil the translucent smoke and glow.
Painter DrawEffect(int index) {
    Painter p(64, 64);
    switch (index) {
        case 0: p.Star(32, 32, 30, 8, 4, Paint{1, 1, 0.85f, 1}); break;           // sparkle
        case 1:                                                                   // music note
            p.Ellipse(22, 48, 12, 9, kInk);
            p.Line(32, 48, 32, 8, 5, kInk);
            p.Line(32, 8, 50, 16, 6, kInk);
            break;
        case 2: Coin(p, 32, 32, 28); break;
        case 3: p.Star(32, 32, 30, 13, 5, Paint::Hex(0xFFD23F)); break;
        case 4: p.Heart(32, 34, 54, Paint::Hex(0xF25C7A)); break;
        case 5: p.RoundRect(20, 12, 24, 40, 4, Paint::Hsv(200, 0.7f, 1)); break;   // confetti strip, tinted per particle
        case 6:                                                                   // smoke puff
            // Neighbouring puffs overlap, and their translucent white adds up there, which gives
            // the cloud denser patches.
            for (int i = 0; i < 3; ++i) p.Circle(18 + i * 14.f, 36 - (i == 1) * 8.f, 14, Paint{1, 1, 1, 0.75f});
            break;
        case 7:                                                                   // soft glow
            // Ten discs shrink from radius 30 to 3. The centre lies under all ten, so with
            // ordinary blending it reaches about 1 - 0.92^10 = 0.57 opacity, while the outermost
            // band keeps 0.08.
            for (int r = 30; r > 0; r -= 3) p.Circle(32, 32, static_cast<float>(r), Paint{1, 1, 1, 0.08f});
            break;
        default: return DrawPlaceholder(64, 64);
    }
    return p;
}

Painter DrawPlaceholder(int width, int height) {
    // Magenta and black checks with a cross: impossible to mistake for real art.
    Painter p(width, height);
    // A 128-wide canvas gets cells of 16, a 64-wide one cells of 8. The floor of 8 also keeps the
    // loops below moving: a width under 8 would otherwise give a step of 0 and they would not end.
    const int cell = std::max(8, width / 8);
    // Both coordinates are multiples of the cell, so (x + y) / cell is column plus row, and its
    // parity alternates the colours.
    for (int y = 0; y < height; y += cell)
        for (int x = 0; x < width; x += cell)
            p.RoundRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(cell), static_cast<float>(cell), 0,
                        ((x + y) / cell) % 2 == 0 ? Paint::Hex(0xFF00FF) : Paint::Hex(0x111111));
    p.Line(0, 0, static_cast<float>(width), static_cast<float>(height), 3, Paint{1, 1, 1, 1});
    p.Line(static_cast<float>(width), 0, 0, static_cast<float>(height), 3, Paint{1, 1, 1, 1});
    return p;
}

}  // namespace sdl::art
