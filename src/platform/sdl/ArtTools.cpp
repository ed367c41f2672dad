/*
 * Draws the three families of tools: microphones, stages and donation boxes. An item's index sets
 * its look twice over: ToolTier turns it into a tier that decides the construction and the metal,
 * while the index itself varies the accent colour and small counts such as stars or coins. Each
 * drawing function gathers its parts on a canvas named shape, passes it through Finish to get a
 * rim, and adds sparkles for the higher tiers last, so that they stay free of the rim. Sparkles
 * are placed by Hash, seeded from the index, so an item keeps its pattern.
 */
#include "platform/sdl/ArtGenerators.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sdl::art {

// Indices 0 to 4 give tier 0 and 20 to 24 tier 4. The clamp matters for the last of the 31 items:
// 30 / 5 is 6, which it brings back to 5, so the top tier holds six items. Callers rely on the 0
// to 5 range to index their colour tables.
int ToolTier(int index) { return std::clamp(index / 5, 0, 5); }

Paint TierMetal(int tier) {
    constexpr std::array<std::uint32_t, 6> metals{0x8E949C, 0xC07A45, 0xD5DCE4, 0xF2C543, 0xF3A6B8, 0x8FE3F0};
    return Paint::Hex(metals[static_cast<std::size_t>(std::clamp(tier, 0, 5))]);
}

namespace {

// A second colour that varies within a tier, so neighbouring items differ at a glance.
Paint Accent(int index) { return Paint::Hsv(static_cast<float>((index * 67) % 360), 0.65f, 0.95f); }

// The canvas must be more than 16 px wide and high, or the divisors below are no longer valid.
// Centres keep at least 8 px from the edges. A count up to 101 keeps the hash inputs of
// neighbouring seeds apart.
void Sparkles(Painter& p, int count, std::uint32_t seed, float size) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t h = Hash(seed * 101 + static_cast<std::uint32_t>(i));
        const float x = 8 + static_cast<float>(h % static_cast<std::uint32_t>(p.width() - 16));
        const float y = 8 + static_cast<float>((h >> 10) % static_cast<std::uint32_t>(p.height() - 16));
        p.Star(x, y, size, size * 0.3f, 4, Paint{1, 1, 0.9f, 0.95f});
    }
}

// The outline has to go first, because the shape then covers its inner part. Callers give both
// canvases the same size, so the two line up.
void Finish(Painter& out, const Painter& shape, Paint rim) {
    out.Outline(shape, 3, rim);
    out.Draw(shape);
}

}  // namespace

// Tiers add up here: each keeps the parts of the one below and gains another, from the stand at
// tier 1 to the halo at tier 5. The stand and wings are drawn before the handle and head so that
// they sit behind them.
Painter DrawMicrophone(int index) {
    const int tier = ToolTier(index);
    const Paint metal = TierMetal(tier);
    const Paint accent = Accent(index);
    Painter shape(128, 256);
    if (tier >= 1) {  // a stand from the second tier on
        shape.Line(64, 150, 64, 238, 8, metal.Darker(0.25f));
        // The foot widens with the tier, from a radius of 37 at tier 1 to 49 at tier 5.
        shape.Ellipse(64, 240, 34 + tier * 3, 10, metal.Darker(0.35f));
    }
    if (tier >= 4)  // little wings
        for (int side = -1; side <= 1; side += 2)
            shape.Polygon({{64.f + side * 24, 70}, {64.f + side * 60, 40}, {64.f + side * 54, 70}, {64.f + side * 60, 96},
                           {64.f + side * 28, 92}},
                          Paint{1, 1, 1, 0.95f});
    shape.Polygon({{50, 98}, {78, 98}, {70, 176}, {58, 176}}, tier == 5 ? accent : metal.Darker(0.45f));
    shape.RoundRect(46, 96, 36, 14, 5, accent);
    shape.Circle(64, 64, 36, metal);
    for (int i = -2; i <= 2; ++i) {  // the grille
        // The outermost line ends lie 24 and 20 px from the head's centre, about 31 px away, so
        // the grille stays inside the head's radius of 36.
        shape.Line(40, 64 + i * 10.f, 88, 64 + i * 10.f, 2, metal.Darker(0.3f).WithAlpha(0.6f));
        shape.Line(64 + i * 10.f, 40, 64 + i * 10.f, 88, 2, metal.Darker(0.3f).WithAlpha(0.6f));
    }
    shape.Ellipse(52, 48, 12, 8, Paint{1, 1, 1, 0.55f});
    if (tier >= 2) shape.Circle(64, 132, 6 + tier, accent.Lighter(0.2f));
    if (tier >= 3) shape.Ring(64, 64, 38, 5, accent);
    if (tier >= 5) shape.Ring(64, 18, 20, 4, Paint::Hex(0xFFF3A0));
    Painter out(128, 256);
    Finish(out, shape, metal.Darker(0.6f));
    // Index 15 gets 3 sparkles and index 29 gets 11: three more per tier, plus up to two that vary
    // between neighbours.
    if (tier >= 3) Sparkles(out, (tier - 2) * 3 + index % 3, static_cast<std::uint32_t>(index), 8);
    return out;
}

Painter DrawStage(int index) {
    const int tier = ToolTier(index);
    const Paint accent = Accent(index);
    constexpr std::array<std::uint32_t, 6> tops{0xB98352, 0xA0683C, 0x8E5B34, 0xB2243A, 0xE9E4F0, 0xF2C543};
    const Paint top = Paint::Hex(tops[static_cast<std::size_t>(tier)]);
    Painter shape(512, 192);
    if (tier == 0) {  // a few crates
        for (int i = 0; i < 3; ++i) {
            const float x = 40 + i * 150.f;
            // Only the middle crate takes a quarter of the accent, so the three do not look
            // identical.
            const Paint wood = i == 1 ? top.Mix(accent, 0.25f) : top;
            shape.RoundRect(x, 70, 140, 110, 6, wood);
            shape.Line(x + 8, 78, x + 132, 172, 6, wood.Darker(0.25f));
            shape.Line(x + 132, 78, x + 8, 172, 6, wood.Darker(0.25f));
        }
        shape.RoundRect(60, 56, 392, 18, 6, accent.Mix(top, 0.4f));  // a plank laid across
        // The place within the tier shows as stars: index 3 has three, and the first item of a
        // tier none.
        for (int i = 0; i < index % 5; ++i) shape.Star(110 + i * 90.f, 64, 10, 4, 5, accent.Lighter(0.4f));
    } else {
        shape.RoundRect(16, 96, 480, 84, 10, top.Darker(0.3f));  // front face
        shape.Ellipse(256, 92, 244, 40, top);                    // floor
        // The rug grows from a radius of 190 at tier 1 to 230 at tier 5, always inside the floor's
        // 244.
        if (tier >= 1) shape.Ellipse(256, 92, 180 + tier * 10, 26, accent.WithAlpha(0.85f));  // rug
        if (tier >= 2) shape.RoundRect(16, 100, 480, 12, 6, TierMetal(tier));               // trim
        if (tier >= 3)  // footlights
            for (int i = 0; i < 7; ++i) shape.Circle(56 + i * 66.f, 146, 9, Paint::Hex(0xFFF2A8));
        if (tier >= 4)  // spotlights from above
            for (int side = -1; side <= 1; side += 2)
                shape.Polygon({{256.f + side * 200, 0}, {256.f + side * 170, 0}, {256.f + side * 60, 92}, {256.f + side * 150, 92}},
                              Paint{1, 1, 0.85f, 0.35f});
        for (int i = 0; i < index % 5; ++i) shape.Star(70 + i * 90.f, 128, 10, 4, 5, accent.Lighter(0.4f));
    }
    Painter out(512, 192);
    Finish(out, shape, top.Darker(0.6f));
    if (tier >= 5) Sparkles(out, 12, static_cast<std::uint32_t>(index), 10);
    return out;
}

Painter DrawDonationBox(int index) {
    const int tier = ToolTier(index);
    const Paint accent = Accent(index);
    const Paint gold = Paint::Hex(0xF6C945);
    Painter shape(192, 192);
    // Unlike the other two tools, each tier is a different object rather than an addition to the
    // last; tiers 4 and 5 share the chest.
    switch (tier) {
        case 0:  // cardboard box
            shape.RoundRect(30, 70, 132, 100, 6, Paint::Hex(0xC89B6A));
            shape.Polygon({{30, 70}, {60, 46}, {162, 46}, {162, 70}}, Paint::Hex(0xDDB485));
            shape.RoundRect(70, 54, 52, 8, 3, Paint::Hex(0x5A3E26));
            break;
        case 1:  // an upturned hat
            shape.Ellipse(96, 150, 82, 20, accent.Darker(0.3f));
            shape.RoundRect(42, 66, 108, 86, 12, accent.Darker(0.1f));
            shape.RoundRect(42, 122, 108, 16, 4, accent.Lighter(0.3f));
            shape.Ellipse(96, 68, 54, 12, accent.Darker(0.55f));
            break;
        case 2:  // wooden box with a coin slot
            shape.RoundRect(26, 60, 140, 112, 10, Paint::Hex(0x9A6438));
            shape.RoundRect(26, 92, 140, 10, 3, Paint::Hex(0x6E4424));
            shape.RoundRect(72, 70, 48, 10, 4, Paint::Hex(0x2E1D10));
            shape.Circle(96, 132, 14, accent);
            break;
        case 3:  // a glass jar of coins
            shape.RoundRect(40, 44, 112, 132, 26, Paint{0.85f, 0.95f, 1, 0.45f});
            shape.RoundRect(50, 30, 92, 20, 6, accent.Darker(0.2f));
            // Two rows of four, drawn after the translucent glass and therefore at full strength.
            for (int i = 0; i < 8; ++i) shape.Circle(62 + (i % 4) * 22.f, 160 - (i / 4) * 18.f, 11, gold);
            break;
        default: {  // treasure chest, jewelled at the top tier
            const Paint wood = tier == 5 ? gold : Paint::Hex(0x8A4F2A);
            shape.RoundRect(22, 84, 148, 90, 8, wood);
            shape.RoundRect(22, 46, 148, 50, 24, wood.Lighter(0.1f));
            shape.RoundRect(22, 84, 148, 10, 3, TierMetal(tier));
            shape.RoundRect(86, 78, 20, 28, 4, TierMetal(tier).Darker(0.2f));
            for (int i = 0; i < 5; ++i) shape.Circle(50 + i * 23.f, 44, 10, gold);
            if (tier == 5)
                for (int i = 0; i < 3; ++i) shape.Circle(56 + i * 40.f, 134, 9, Paint::Hsv(i * 120.f + index * 20.f, 0.7f, 1));
        }
    }
    // Because of the <=, even the first item of a tier shows one coin; index 13 shows four.
    for (int i = 0; i <= index % 5; ++i)  // coins showing: more within a tier as it climbs
        shape.Circle(48 + i * 24.f, 178, 9, gold);
    Painter out(192, 192);
    Finish(out, shape, Paint::Hex(0x3A2616));
    // Tier 4 gets 8 sparkles and tier 5 gets 10. The 7 added to the seed gives the box a different
    // scatter from the microphone or stage of the same index.
    if (tier >= 4) Sparkles(out, tier * 2, static_cast<std::uint32_t>(index) + 7, 7);
    return out;
}

}  // namespace sdl::art
