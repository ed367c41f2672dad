/*
 * Turns a number into the picture of a cat, the same picture for the same number. The number's
 * digits and a hash of it fill a CatLook, which CatPainter then reads to draw shapes laid out on a
 * 256-unit square and scaled to the wanted size. DrawCat stacks the layers from back to front:
 * outline, coat, markings clipped by the coat's shape, glitter, face, crown. DrawSpectator only
 * picks or adjusts a look and sends it down the same path. Nothing is kept between calls, so a
 * picture depends on its arguments alone.
 */
#include "platform/sdl/ArtGenerators.h"

#include <array>
#include <algorithm>
#include <cmath>

namespace sdl::art {

namespace {

// Indexed by the last digit of the cat number, so the order is part of each cat's identity:
// swapping two entries recolours the cats that end in those digits.
constexpr std::array<std::uint32_t, 10> kCoats{0xF2A65A, 0x9AA3AD, 0x3C3C46, 0xF7F3EA, 0xF1DAB0,
                                               0x8B5E3C, 0x7D8FA8, 0x5C3B2E, 0xC9B6CB, 0xD9703A};
constexpr std::array<std::uint32_t, 6> kEyeColors{0x6BBF59, 0xE8C547, 0x5AA9E6, 0xD98E32, 0x8FD6C1, 0xB06FD8};

// The tens digit is stored as an int and matched against these values, so there must be ten and
// their order fixes which cat gets which markings. Inside CatPainter the methods Pattern and Ears
// hide the enum names, but the unscoped enumerators stay visible.
enum Pattern { Solid, Tabby, Spots, Tuxedo, Patches, Calico, Points, Socks, Mask, Blaze };
// CatLookFor picks with h % 4; a fifth kind would need that modulus changed too.
enum Ears { Pointed, Round, Folded, Tufted };
// Picked with % 5. The first is not called Round because unscoped enums share one scope and Ears
// already has that name.
enum Eyes { RoundEyes, Almond, Happy, Sparkly, Sleepy };

// The channels run from 0 to 1, so the sum runs from 0 to 3. Coat 0xC9B6CB sums to about 2.30 and
// counts as light, while orange 0xF2A65A at about 1.95 does not.
bool IsLight(const Paint& p) { return p.r + p.g + p.b > 2.2f; }
// On a dark coat, markings show lighter rather than darker.
bool IsDark(const Paint& p) { return p.r + p.g + p.b < 1.0f; }

}  // namespace

// Each shift-and-xor and each multiplication by an odd constant can be undone modulo 2^32, so
// different inputs give different outputs. Zero stays zero. Changing a constant reshuffles the
// ears, eyes, blush, spots, glitter and spectators.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

CatLook CatLookFor(int catNumber) {
    // The sign is dropped, so -7 and 7 give the same cat.
    const auto n = static_cast<std::uint32_t>(catNumber < 0 ? -catNumber : catNumber);
    const std::uint32_t h = Hash(n + 17);
    CatLook look;
    // Coat and pattern come straight from the two decimal digits, so cats 0-99 never share both.
    look.coat = Paint::Hex(kCoats[n % 10]);
    // Cat 47 gets coat 7 and pattern 4, Patches. Cat 147 has the same two digits and can differ
    // only in what the hash picks.
    look.pattern = static_cast<int>((n / 10) % 10);
    look.second = IsLight(look.coat) ? Paint::Hex(0x7A6A5E) : Paint::Hex(0xFFFBF2);
    // These patterns want a shade of the coat itself, not the contrast colour chosen above. Coat
    // 0x3C3C46 sums to about 0.75 and is lightened, 0xF7F3EA at about 2.84 is darkened by 0.45,
    // and the coats in between are darkened by 0.4.
    if (look.pattern == Tabby || look.pattern == Spots || look.pattern == Points || look.pattern == Mask)
        look.second = IsDark(look.coat) ? look.coat.Lighter(0.35f) : look.coat.Darker(IsLight(look.coat) ? 0.45f : 0.4f);
    if (look.pattern == Calico) {  // white with patches of the coat colour and a contrasting one
        // The coat must be saved before the next line overwrites it. Cat 52 ends up near-white
        // with 0x3C3C46 patches.
        look.second = look.coat;
        look.coat = Paint::Hex(0xFBF7EF);
    }
    // Every feature reads the hash from a different shift, so that ears, eyes, colours and blush
    // do not simply follow one another.
    look.ears = static_cast<int>(h % 4);
    look.eyes = static_cast<int>((h >> 4) % 5);
    look.leftEye = Paint::Hex(kEyeColors[(h >> 8) % kEyeColors.size()]);
    // About one cat in nine gets odd eyes. Stepping two places round a palette of six never lands
    // on the same entry: index 5 goes to 1.
    look.rightEye = (h >> 12) % 9 == 0 ? Paint::Hex(kEyeColors[((h >> 8) + 2) % kEyeColors.size()]) : look.leftEye;
    look.blush = (h >> 16) % 3 == 0;
    // Comes last because it overrides the hashed choices, including a possible odd right eye. The
    // coat is already entry 0 of kCoats.
    if (catNumber == 0) {  // the lead singer: a bright orange tabby with green eyes
        look.pattern = Tabby;
        look.second = look.coat.Darker(0.35f);
        look.ears = Pointed;
        look.eyes = Sparkly;
        look.leftEye = look.rightEye = Paint::Hex(0x6BBF59);
        look.blush = true;
    }
    return look;
}

namespace {

// Keeps a reference to the look, so the look must outlive the painter; DrawCat uses it only within
// its own call. Coordinates are design units with y growing downwards, and pass through S on their
// way to the Painter.
struct CatPainter {
    const CatLook& look;
    // A size of 192 gives 0.75, so the centre line at 128 lands on pixel 96.
    float k;  // pixels per unit of the 256-unit design square

    float S(float v) const { return v * k; }

    // The numbers describe the left ear. X mirrors them about x 128: with side 1, 80 stays 80, and
    // with side -1 it becomes 176. Callers that pass the same paint twice get ears without a
    // visible inside.
    void Ears(Painter& p, Paint fill, Paint inner) const {
        for (int side = -1; side <= 1; side += 2) {
            const auto X = [&](float x) { return S(128 + side * (x - 128)); };
            switch (look.ears) {
                case Round:
                    p.Circle(X(80), S(52), S(26), fill);
                    p.Circle(X(82), S(55), S(14), inner);
                    break;
                case Folded:
                    p.Polygon({{X(62), S(78)}, {X(78), S(40)}, {X(112), S(56)}}, fill);
                    p.Polygon({{X(78), S(40)}, {X(96), S(66)}, {X(112), S(56)}}, fill.Darker(0.12f));
                    break;
                case Tufted:
                    p.Polygon({{X(60), S(80)}, {X(70), S(6)}, {X(114), S(52)}}, fill);
                    p.Polygon({{X(70), S(70)}, {X(74), S(24)}, {X(102), S(56)}}, inner);
                    p.Line(X(70), S(8), X(66), S(-4), S(4), fill.Darker(0.3f));
                    break;
                default:
                    p.Polygon({{X(60), S(80)}, {X(70), S(18)}, {X(114), S(52)}}, fill);
                    p.Polygon({{X(70), S(70)}, {X(74), S(34)}, {X(102), S(56)}}, inner);
            }
        }
    }

    // One flat fill matters here: the result is at once the coat, the mask for the markings and
    // the shape that gets outlined.
    void Silhouette(Painter& p, Paint fill) const {
        // Tail curling up on the right, body, paws, head.
        const std::array<Point, 6> tail{{{170, 222}, {200, 218}, {222, 200}, {230, 176}, {226, 152}, {216, 136}}};
        // Starts at 1 because each stroke joins a point to the one before. The width tapers from
        // 20.5 at the body to 14.5 at the tip.
        for (std::size_t i = 1; i < tail.size(); ++i)
            p.Line(S(tail[i - 1].x), S(tail[i - 1].y), S(tail[i].x), S(tail[i].y), S(22 - i * 1.5f), fill);
        p.Ellipse(S(128), S(188), S(68), S(56), fill);
        p.Ellipse(S(86), S(236), S(24), S(14), fill);
        p.Ellipse(S(170), S(236), S(24), S(14), fill);
        p.Ellipse(S(110), S(238), S(16), S(12), fill);
        p.Ellipse(S(146), S(238), S(16), S(12), fill);
        p.Ellipse(S(128), S(106), S(74), S(62), fill);
        Ears(p, fill, fill);
    }

    // Shapes may run over the cat's edge, since DrawCat sets the silhouette as the mask first.
    // Tuxedo, Points and Socks reuse the paw positions from Silhouette, so the paws have to be
    // moved in both places. Solid draws nothing.
    void Pattern(Painter& p) const {
        const Paint c = look.second;
        switch (look.pattern) {
            case Tabby:
                for (int i = -1; i <= 1; ++i) p.Line(S(128 + i * 14), S(50), S(128 + i * 10), S(72), S(6), c);
                for (int side = -1; side <= 1; side += 2) {
                    p.Line(S(128 + side * 58), S(104), S(128 + side * 74), S(100), S(5), c);
                    p.Line(S(128 + side * 56), S(116), S(128 + side * 72), S(118), S(5), c);
                    for (int i = 0; i < 3; ++i)
                        p.Line(S(128 + side * (40 + i * 10)), S(150 + i * 18), S(128 + side * (62 + i * 4)), S(156 + i * 20), S(7), c);
                }
                // The three strokes climb the tail: the first starts at (200, 214), the last at
                // (218, 162).
                for (int i = 0; i < 3; ++i) p.Line(S(200 + i * 9), S(214 - i * 26), S(222 + i * 4), S(204 - i * 26), S(6), c);
                break;
            case Spots: {
                // Seeded from ears and eyes only, so redrawing a look puts its spots back in the
                // same places, and there are at most 4 x 5 = 20 layouts.
                const std::uint32_t h = Hash(static_cast<std::uint32_t>(look.ears * 31 + look.eyes));
                for (int i = 0; i < 9; ++i) {
                    const std::uint32_t hi = Hash(h + i);
                    // Separate bits give x from 70 to 189, y from 140 to 229 and radius from 7 to
                    // 14. None is centred higher, which is why the head has two fixed spots below.
                    p.Circle(S(70 + hi % 120), S(140 + (hi >> 8) % 90), S(7 + (hi >> 16) % 8), c);
                }
                p.Circle(S(100), S(66), S(8), c);
                p.Circle(S(160), S(72), S(6), c);
                break;
            }
            case Tuxedo:
                p.Ellipse(S(128), S(196), S(34), S(46), c);
                p.Ellipse(S(128), S(130), S(36), S(24), c);
                p.Ellipse(S(110), S(238), S(16), S(12), c);
                p.Ellipse(S(146), S(238), S(16), S(12), c);
                break;
            case Patches:
                p.Ellipse(S(92), S(74), S(40), S(34), c);
                p.Ellipse(S(168), S(190), S(40), S(44), c);
                p.Ellipse(S(210), S(170), S(20), S(40), c);
                break;
            case Calico: {
                // Keeps the two patch colours apart. Brown 0x8B5E3C sums to about 1.15, so it gets
                // orange here although IsDark would not call it dark.
                const Paint other = c.r + c.g + c.b < 1.2f ? Paint::Hex(0xE08A3C) : Paint::Hex(0x3C3C46);
                p.Ellipse(S(90), S(72), S(38), S(30), c);
                p.Ellipse(S(168), S(82), S(30), S(28), other);
                p.Ellipse(S(90), S(196), S(34), S(36), other);
                p.Ellipse(S(170), S(186), S(36), S(40), c);
                break;
            }
            case Points:
                p.Ellipse(S(128), S(118), S(40), S(30), c.WithAlpha(0.85f));
                Ears(p, c, c);
                p.Ellipse(S(86), S(236), S(24), S(14), c);
                p.Ellipse(S(170), S(236), S(24), S(14), c);
                p.Line(S(222), S(200), S(216), S(136), S(20), c);
                break;
            case Socks:
                for (float x : {86.f, 110.f, 146.f, 170.f}) p.Ellipse(S(x), S(240), S(x == 86 || x == 170 ? 24 : 16), S(11), c);
                p.Circle(S(216), S(138), S(12), c);
                p.Ellipse(S(128), S(130), S(30), S(18), c);
                break;
            case Mask:
                // Covers the eye line at y 102; the eyes stay visible because Face is drawn later.
                p.RoundRect(S(68), S(84), S(120), S(34), S(16), c);
                break;
            case Blaze:
                p.Polygon({{S(128), S(44)}, {S(142), S(118)}, {S(128), S(134)}, {S(114), S(118)}}, c);
                p.Ellipse(S(128), S(200), S(26), S(34), c);
                break;
            default:
                break;
        }
    }

    // The centre is in design units and the shapes go from back to front, so highlights come last.
    // Happy ignores the iris colour and draws only a raised arc of two strokes.
    void Eye(Painter& p, float cx, float cy, Paint iris) const {
        const Paint ink = Paint::Hex(0x1E1A1C);
        switch (look.eyes) {
            case Happy:
                p.Line(S(cx - 12), S(cy + 4), S(cx), S(cy - 6), S(5), ink);
                p.Line(S(cx), S(cy - 6), S(cx + 12), S(cy + 4), S(5), ink);
                break;
            case Sleepy:
                p.Ellipse(S(cx), S(cy + 2), S(13), S(8), iris);
                p.Ellipse(S(cx), S(cy + 3), S(4), S(6), ink);
                // The lid is painted in the coat's shade over the upper part of the iris and
                // pupil, so it has to follow them.
                p.RoundRect(S(cx - 15), S(cy - 10), S(30), S(11), S(4), look.coat.Darker(0.1f));
                p.Line(S(cx - 14), S(cy + 1), S(cx + 14), S(cy + 1), S(3), ink);
                break;
            case Almond:
                p.Ellipse(S(cx), S(cy), S(15), S(10), iris);
                p.Ellipse(S(cx), S(cy), S(3.5f), S(9), ink);
                p.Circle(S(cx + 5), S(cy - 4), S(2.5f), Paint{1, 1, 1, 0.9f});
                break;
            case Sparkly:
                p.Ellipse(S(cx), S(cy), S(15), S(17), ink);
                p.Ellipse(S(cx), S(cy + 2), S(12), S(13), iris);
                p.Ellipse(S(cx), S(cy + 3), S(7), S(9), ink);
                p.Circle(S(cx + 5), S(cy - 6), S(4.5f), Paint{1, 1, 1, 1});
                p.Circle(S(cx - 5), S(cy + 7), S(2.5f), Paint{1, 1, 1, 0.9f});
                break;
            default:
                p.Circle(S(cx), S(cy), S(13), iris);
                p.Circle(S(cx), S(cy + 1), S(7), ink);
                p.Circle(S(cx + 4), S(cy - 4), S(3), Paint{1, 1, 1, 0.95f});
        }
    }

    // Drawn without a mask, because the lowest whiskers end at x 200 where the head's edge is near
    // 193. Ink is chosen from the final coat, so a calico gets dark lines whatever its patches
    // are.
    void Face(Painter& p) const {
        const Paint ink = IsDark(look.coat) ? Paint::Hex(0xF4E9E2) : Paint::Hex(0x2A2226);
        Eye(p, 100, 102, look.leftEye);
        Eye(p, 156, 102, look.rightEye);
        p.Polygon({{S(120), S(122)}, {S(136), S(122)}, {S(128), S(131)}}, Paint::Hex(0xE8858E));
        p.Line(S(128), S(131), S(120), S(139), S(3), ink);
        p.Line(S(128), S(131), S(136), S(139), S(3), ink);
        for (int side = -1; side <= 1; side += 2)
            for (int i = -1; i <= 1; ++i)
                p.Line(S(128 + side * 34), S(128 + i * 6), S(128 + side * 72), S(124 + i * 12), S(1.8f), ink.WithAlpha(0.75f));
        if (look.blush) {
            p.Ellipse(S(82), S(128), S(12), S(7), Paint::Hex(0xF39AA8, 0.55f));
            p.Ellipse(S(174), S(128), S(12), S(7), Paint::Hex(0xF39AA8, 0.55f));
        }
    }
};

}  // namespace

Painter DrawCat(const CatLook& look, int size) {
    const CatPainter cat{look, size / 256.f};
    Painter body(size, size);
    Painter coat(size, size);
    cat.Silhouette(coat, look.coat);
    Painter pattern(size, size);
    // The coat layer must already hold the silhouette, and must live as long as the markings are
    // being drawn.
    pattern.SetMask(&coat);
    cat.Pattern(pattern);
    // Ear insides and the lighter chin go over the pattern.
    const Paint innerEar = Paint::Hex(0xF2A7B4);
    // Folded ears show no inside. The others are painted after the markings, otherwise Points
    // would cover the pink.
    if (look.ears != Folded) {
        for (int side = -1; side <= 1; side += 2) {
            const auto X = [&](float x) { return cat.S(128 + side * (x - 128)); };
            if (look.ears == Round) pattern.Circle(X(82), cat.S(55), cat.S(13), innerEar);
            else pattern.Polygon({{X(72), cat.S(70)}, {X(76), cat.S(38)}, {X(100), cat.S(58)}}, innerEar);
        }
    }
    // Integer division with a floor of 2: sizes 192 and 256 both give 2 pixels, 360 gives 4. The
    // coat drawn next covers whatever falls inside the shape.
    body.Outline(coat, std::max(2, size / 90), look.coat.Darker(0.6f));
    body.Draw(coat);
    body.Draw(pattern);
    if (look.glitter)
        for (int i = 0; i < 12; ++i) {
            // Positions come from i, not from a random source, so the stars do not jump between
            // redraws. The crown only shifts the seed, giving the two glittering cats different
            // layouts.
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(i) * 977 + (look.crown ? 5 : 3));
            body.Star(cat.S(60 + h % 140), cat.S(60 + (h >> 8) % 180), cat.S(7), cat.S(2.5f), 4, Paint{1, 1, 1, 0.9f});
        }
    cat.Face(body);
    if (look.crown) {
        const Paint gold = Paint::Hex(0xFFD23F);
        body.Polygon({{cat.S(92), cat.S(52)}, {cat.S(96), cat.S(18)}, {cat.S(112), cat.S(36)}, {cat.S(128), cat.S(10)},
                      {cat.S(144), cat.S(36)}, {cat.S(160), cat.S(18)}, {cat.S(164), cat.S(52)}},
                     gold);
        body.Circle(cat.S(128), cat.S(40), cat.S(6), Paint::Hex(0xE63950));
    }
    return body;
}

// Spectators 0 and 1 are fixed glittering cats, and 1 also wears the crown. Any other index hashes
// to one of cats 0 to 99, so two spectators can look alike.
Painter DrawSpectator(int index) {
    CatLook look;
    if (index == 0 || index == 1) {
        look = CatLookFor(3);
        // Cat 3 supplies only the ears and blush. Pattern 0 is Solid and eyes 3 is Sparkly.
        look.pattern = 0;
        look.coat = index == 0 ? Paint::Hex(0xC9D2DC) : Paint::Hex(0xF5C542);
        look.second = look.coat.Lighter(0.5f);
        look.eyes = 3;
        look.leftEye = look.rightEye = index == 0 ? Paint::Hex(0x4F7CCF) : Paint::Hex(0xD2452F);
        look.glitter = true;
        look.crown = index == 1;
    } else {
        look = CatLookFor(static_cast<int>(Hash(static_cast<std::uint32_t>(index) * 131) % 100));
    }
    return DrawCat(look, 192);
}

}  // namespace sdl::art
