#include "platform/sdl/ArtGenerators.h"

#include <array>
#include <utility>

namespace sdl::art {

namespace {

const Paint kBrown = Paint::Hex(0x6B4A32);
// A card (a list's cell, a chat line's bubble): its fill, its rim and the rim's width and outer
// corner, which the tail of a chat line's bubble repeats so that the two read as one shape.
const Paint kCardFill = Paint::Hex(0xFFFBF3);
const Paint kCardRim = Paint::Hex(0xD9C3A5);
constexpr float kCardCorner = 24;
constexpr float kFrameRim = 8;

Painter Bar(int width, int height, Paint fill, bool rainbow) {
    Painter p(width, height);
    Painter shape(width, height);
    shape.RoundRect(0, 0, static_cast<float>(width), static_cast<float>(height), height / 2.f, Paint{1, 1, 1, 1});
    p.SetMask(&shape);
    if (rainbow)
        for (int x = 0; x < width; ++x)
            p.Gradient(static_cast<float>(x), 0, 1, static_cast<float>(height), Paint::Hsv(x * 300.f / width, 0.55f, 1),
                       Paint::Hsv(x * 300.f / width, 0.75f, 0.92f));
    else
        p.Gradient(0, 0, static_cast<float>(width), static_cast<float>(height), fill, fill.Darker(0.12f));
    p.RoundRect(height / 4.f, 4, width - height / 2.f, height / 4.f, height / 8.f, Paint{1, 1, 1, 0.45f});
    return p;
}

Painter Button(int width, int height, Paint face) {
    Painter p(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    p.RoundRect(0, 4, w, h - 4, 24, face.Darker(0.35f));
    p.RoundRect(0, 0, w, h - 10, 24, face);
    p.RoundRect(12, 6, w - 24, (h - 10) * 0.35f, 12, Paint{1, 1, 1, 0.35f});
    return p;
}

Painter Frame(int size, Paint fill, Paint border, float radius) {
    Painter p(size, size);
    const float s = static_cast<float>(size);
    p.RoundRect(0, 0, s, s, radius, border);
    p.RoundRect(kFrameRim, kFrameRim, s - 2 * kFrameRim, s - 2 * kFrameRim, radius - 6, fill);
    return p;
}

// The tail of a chat line's bubble, which hangs it from the card's bottom-left corner by its tip,
// at the picture's bottom-left, 15 px out from the corner's side and 24 px below it (mirrored for
// the right-hand corner). The picture reaches up over the corner, where it squares the card's
// rounded corner off and carries the card's rim on into the tail: drawn over the card, in the
// card's own fill and rim (and its tint), bubble and tail are one shape.
Painter ChatTail() {
    constexpr float kSize = 48;
    constexpr Point kCorner{15, kSize - 24};  // the card's outer corner, seen from the picture
    static_assert(kSize - kCorner.x > kCardCorner && kCorner.y >= kCardCorner - 0.5f,
                  "the picture covers the card's rounded corner");
    constexpr float x0 = kCorner.x + kFrameRim, y0 = kCorner.y - kFrameRim;  // the rim's inner corner
    const Point tip{8, kSize - 8};
    const Point leftSide{x0, y0 - 6}, bottomSide{x0 + 14, y0};
    Painter p(static_cast<int>(kSize), static_cast<int>(kSize));
    // The rim runs down the card's left side, round the tail and back along the card's bottom.
    for (const auto& [a, b] : {std::pair{Point{x0, -kSize}, leftSide}, {leftSide, tip}, {tip, bottomSide},
                               {bottomSide, Point{2 * kSize, y0}}})
        p.Line(a.x, a.y, b.x, b.y, 2 * kFrameRim, kCardRim);
    // The fill: the inside of the card's corner and of the tail.
    p.Polygon({{x0, -kSize}, {2 * kSize, -kSize}, {2 * kSize, y0}, bottomSide, tip, leftSide}, kCardFill);
    return p;
}

}  // namespace

Painter DrawUi(int index, Slices& slices) {
    switch (index) {
        case 0: slices = {24, 0, 24, 0}; return Bar(256, 48, Paint{1, 1, 1, 1}, false);   // gauge fill (tinted)
        case 1: slices = {24, 0, 24, 0}; return Bar(256, 48, Paint{1, 1, 1, 1}, true);    // rainbow gauge fill
        case 2: slices = {32, 32, 32, 40}; return Button(192, 96, Paint::Hex(0xFFB948));  // button
        case 3: slices = {32, 32, 32, 40}; return Button(192, 96, Paint::Hex(0xB9B2AA));  // button, off
        case 4: slices = {64, 64, 64, 64}; return Frame(256, Paint::Hex(0xFFF4DF), kBrown, 40);  // popup frame
        case 5: {  // plain panel, tinted by its image colour
            slices = {32, 32, 32, 32};
            Painter p(128, 128);
            p.RoundRect(0, 0, 128, 128, 28, Paint{1, 1, 1, 1});
            return p;
        }
        case 6:
        case 7: {  // tab, and the selected tab
            slices = {32, 32, 32, 8};
            Painter p(160, 80);
            const Paint face = index == 7 ? Paint::Hex(0xFFB948) : Paint::Hex(0xE7D8C4);
            p.RoundRect(0, 0, 160, 96, 28, kBrown);
            p.RoundRect(6, 6, 148, 90, 22, face);
            return p;
        }
        case 8: slices = {20, 0, 20, 0}; return Bar(256, 40, Paint::Hex(0x4A3A32), false);  // slider track
        case 9: {  // slider handle
            Painter p(64, 64);
            p.Circle(32, 32, 30, kBrown);
            p.Circle(32, 31, 25, Paint::Hex(0xFFF4DF));
            return p;
        }
        case 10:
        case 11: {  // toggle box, off and on
            Painter p(96, 96);
            p.RoundRect(4, 4, 88, 88, 20, kBrown);
            p.RoundRect(12, 12, 72, 72, 14, Paint::Hex(0xFFFFFF));
            if (index == 11) {
                p.Line(26, 50, 42, 66, 10, Paint::Hex(0x4FAE48));
                p.Line(42, 66, 72, 30, 10, Paint::Hex(0x4FAE48));
            }
            return p;
        }
        case 12: slices = {24, 24, 24, 24}; return Frame(128, Paint::Hex(0xFFFFFF), Paint::Hex(0xA89A8C), 24);  // input field
        case 13: {  // speech bubble
            slices = {48, 48, 48, 72};
            Painter p(256, 176);
            p.RoundRect(0, 0, 256, 140, 48, kBrown);
            p.Polygon({{96, 130}, {140, 130}, {104, 176}}, kBrown);
            p.RoundRect(6, 6, 244, 128, 42, Paint::Hex(0xFFFFFF));
            p.Polygon({{102, 128}, {132, 128}, {106, 164}}, Paint::Hex(0xFFFFFF));
            return p;
        }
        case 14: {  // plain white: dim backgrounds and untextured images
            Painter p(16, 16);
            p.RoundRect(0, 0, 16, 16, 0, Paint{1, 1, 1, 1});
            return p;
        }
        case 15: {  // round button
            Painter p(128, 128);
            p.Circle(64, 66, 62, Paint::Hex(0xFFB948).Darker(0.35f));
            p.Circle(64, 62, 60, Paint::Hex(0xFFB948));
            p.Ellipse(64, 36, 36, 14, Paint{1, 1, 1, 0.35f});
            return p;
        }
        case 16: {  // title ribbon
            slices = {64, 0, 64, 0};
            Painter p(384, 96);
            p.Polygon({{0, 20}, {60, 20}, {60, 90}, {0, 90}, {22, 55}}, Paint::Hex(0xC0392B));
            p.Polygon({{384, 20}, {324, 20}, {324, 90}, {384, 90}, {362, 55}}, Paint::Hex(0xC0392B));
            p.RoundRect(40, 4, 304, 72, 12, Paint::Hex(0xE74C3C));
            return p;
        }
        case 17: slices = {32, 32, 32, 32}; return Frame(128, kCardFill, kCardRim, kCardCorner);  // list cell, card
        case 18: {  // the tutorial's pointing paw: the first toe held up, its tip at the top centre,
                    // the others curled beside it and the thumb toe across the front
            Painter p(128, 200);
            const Paint fur = Paint::Hex(0xFFF1DE);
            const Paint bean = Paint::Hex(0xF6A5B8);
            const Paint crease = Paint::Hex(0xD9B79A);
            p.RoundRect(58, 162, 54, 34, 10, Paint::Hex(0xE85D5D));  // the sleeve's cuff
            p.RoundRect(58, 162, 54, 8, 4, Paint::Hex(0xFFFFFF));
            p.RoundRect(46, 92, 76, 78, 30, fur);                     // the paw
            p.Line(64, 112, 64, 24, 28, fur);                         // the raised toe
            p.Circle(88, 100, 13, fur);                               // the curled toes
            p.Circle(108, 108, 12, fur);
            Painter marks(128, 200);
            marks.Line(98, 96, 98, 112, 3, crease);
            marks.Ellipse(64, 30, 8, 10, bean);                       // the raised toe's bean
            marks.Ellipse(92, 142, 17, 13, bean);                     // the paw's pad
            p.Draw(marks);
            Painter thumb(128, 200);
            thumb.Ellipse(52, 136, 15, 22, fur);
            Painter out(128, 200);
            out.Outline(p, 3, kBrown);
            out.Draw(p);
            out.Outline(thumb, 3, kBrown);
            out.Draw(thumb);
            return out;
        }
        case 19: {  // highlight ring
            Painter p(256, 256);
            p.Ring(128, 128, 110, 16, Paint::Hex(0xFFE066));
            return p;
        }
        case 20: {  // a soft shadow under a figure
            Painter p(128, 48);
            p.Ellipse(64, 24, 60, 20, Paint{0, 0, 0, 0.3f});
            return p;
        }
        case 21:  // a locked item's cover
        case 22: {  // a done item's cover
            slices = {24, 24, 24, 24};
            Painter p(128, 128);
            p.RoundRect(0, 0, 128, 128, 24, index == 21 ? Paint{0.1f, 0.08f, 0.08f, 0.6f} : Paint{1, 1, 1, 0.55f});
            return p;
        }
        case 23: return ChatTail();  // the tail of a chat line's bubble

        case 24: {  // a notice bar
            slices = {40, 40, 40, 40};
            Painter p(160, 120);
            p.RoundRect(0, 0, 160, 120, 40, Paint{0.12f, 0.1f, 0.1f, 0.94f});
            return p;
        }
        case 25:
        case 26: {  // arrows back and forward
            Painter p(128, 128);
            const bool back = index == 25;
            const auto x = [back](float v) { return back ? 128 - v : v; };
            p.Circle(64, 64, 60, Paint::Hex(0xFFB948));
            p.Polygon({{x(36), 52}, {x(70), 52}, {x(70), 32}, {x(100), 64}, {x(70), 96}, {x(70), 76}, {x(36), 76}}, Paint::Hex(0xFFFFFF));
            Painter out(128, 128);
            out.Outline(p, 3, kBrown);
            out.Draw(p);
            return out;
        }
        case 27: {  // a skill's dial: a ring round its icon, which shows through the middle
            Painter p(128, 128);
            p.Ring(64, 65, 57, 10, Paint::Hex(0xFFB948).Darker(0.35f));
            p.Ring(64, 63, 57, 8, Paint::Hex(0xFFB948));
            return p;
        }
        case 28: {  // a place for a cat on the stage: a cat's square, clear but for a soft spot
                    // of light where its feet go, so the whole cat's place takes a tap
            Painter p(256, 256);
            p.Ellipse(128, 236, 84, 18, Paint{1, 0.95f, 0.7f, 0.55f});
            p.Ellipse(128, 236, 60, 11, Paint{1, 1, 0.85f, 0.6f});
            return p;
        }
        case 29: {  // a highlight frame: a glowing edge round a control of any shape, clear inside
            slices = {28, 28, 28, 28};
            Painter p(96, 96);
            const auto edge = [&p](float inset, float thickness, Paint paint) {
                const float a = inset, b = 96 - inset;
                for (const auto& [x0, y0, x1, y1] : {std::array{a, a, b, a}, {b, a, b, b}, {b, b, a, b}, {a, b, a, a}})
                    p.Line(x0, y0, x1, y1, thickness, paint);
            };
            edge(12, 22, Paint{1, 0.88f, 0.4f, 0.35f});  // the glow
            edge(12, 10, Paint::Hex(0xFFE066));
            return p;
        }
        default: return DrawPlaceholder(64, 64);
    }
}

Painter DrawMenuButton(int index) {
    // A tab of the bottom bar with the picture of what it opens: the waiting room (a cat), the
    // busking tools (a microphone), the manager (the manager cat), the world tour (a map pin),
    // the shop (a gacha box). Indices 5-9 are the same tabs selected.
    const int kind = index % 5;
    const bool selected = index >= 5;
    Painter p(216, 160);
    const Paint face = selected ? Paint::Hex(0xFFB948) : Paint::Hex(0xE7D8C4);
    p.RoundRect(0, 0, 216, 176, 30, kBrown);
    p.RoundRect(6, 6, 204, 168, 24, face);
    const float size = selected ? 128.f : 112.f;
    const float x = (216 - size) / 2, y = (160 - size) / 2 + 4;
    switch (kind) {
        case 0: p.Stamp(DrawCat(CatLookFor(0), 256), x, y, size, size); break;
        case 1: p.Stamp(DrawMicrophone(0), x, y, size, size); break;
        case 2: p.Stamp(DrawCat(CatLookFor(27), 256), x, y, size, size); break;
        case 3: p.Stamp(DrawIcon(12), x, y, size, size); break;
        default: p.Stamp(DrawGachaBox(1), x, y, size, size); break;
    }
    return p;
}

}  // namespace sdl::art
