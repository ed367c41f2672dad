/*
 * Paints the larger pictures on Painter canvases: streets, story pictures, the logo and shop
 * goods. Maps and story pictures share one route: the index is reduced to one of ten themes,
 * Street lays down sky, buildings, landmark and road, and a story picture then stamps cats and
 * props on top. Later calls paint over earlier ones, so the order of calls is the order of depth,
 * back to front. Street and Landmark draw into a canvas owned by their caller, while the public
 * functions return their own by value. Stars and buildings are scattered by Hash from the map
 * number, so a street comes out the same each time.
 */
#include "platform/sdl/ArtGenerators.h"

#include <array>
#include <cmath>

namespace sdl::art {

namespace {

struct Theme {
    // Written as 0xRRGGBB. The buildings colour also serves the landmark, darkened by 0.25, and
    // the street colour is the tone at the horizon, from which the road darkens towards the
    // viewer.
    std::uint32_t skyTop, skyBottom, buildings, street;
    // Picks stars and a moon instead of a sun and clouds, and yellow window panes instead of pale
    // ones.
    bool night;
};

// One look per street of the world tour, from a quiet home alley to a night concert.
constexpr std::array<Theme, 10> kThemes{{
    {0x8FD3F4, 0xE6F6FF, 0xD9A98B, 0xB9A48F, false},  // home alley
    {0xFFC98B, 0xFFF1D6, 0xC98E6B, 0xA99078, false},  // morning market
    {0x7CC8F0, 0xD8F1D0, 0x6FAE6A, 0x9DB07E, false},  // park
    {0xF78E69, 0xFBD38D, 0x8F6E8E, 0x8A7A86, false},  // riverside at sunset
    {0x5B6FB5, 0xE59AA6, 0x4C5A8A, 0x6F7395, false},  // tower city at dusk
    {0x3E4C7A, 0xC7A6D9, 0x6A5474, 0x6D6170, false},  // old town clock
    {0x14122E, 0x3A1E5C, 0x272042, 0x34304A, true},   // neon city
    {0x67C7EB, 0x9FE8F0, 0xF0E0C0, 0xE9D8A6, false},  // seaside pier
    {0xF5B24E, 0xFBE3A1, 0xD9A25A, 0xD6B27A, false},  // desert
    {0x0B0B1F, 0x26284F, 0x1C1B36, 0x2A2844, true},   // concert night
}};

// Heights and most spacings are fixed pixels measured up from the horizon, while the pyramids, the
// searchlights and cx follow the width. On the 562 x 1000 map the horizon is at 620 and the tall
// tower's body tops out at y = 60; on a 480 x 480 story picture the horizon is near 298, which
// puts the same top at about -262.
void Landmark(Painter& p, int map, float w, float horizon, Paint color) {
    const float cx = w * 0.68f;
    switch (map) {
        case 1:  // market awnings
            for (int i = 0; i < 4; ++i) p.Polygon({{40 + i * 125.f, horizon - 140}, {150 + i * 125.f, horizon - 140}, {160 + i * 125.f, horizon - 100}, {30 + i * 125.f, horizon - 100}}, Paint::Hsv(i * 70.f, 0.6f, 0.95f));
            break;
        case 2:  // trees
            for (int i = 0; i < 5; ++i) {
                p.RoundRect(60 + i * 110.f, horizon - 120, 16, 120, 6, Paint::Hex(0x7A5230));
                p.Circle(68 + i * 110.f, horizon - 150, 56, Paint::Hex(0x4E9A4A).Lighter(i * 0.05f));
            }
            break;
        case 3:  // bridge
            p.RoundRect(0, horizon - 160, w, 20, 6, color);
            for (int i = 0; i < 5; ++i) p.Ring(54 + i * 108.f, horizon - 100, 52, 10, color);
            break;
        case 4:  // a tall tower
            p.Polygon({{cx - 40, horizon}, {cx - 8, horizon - 560}, {cx + 8, horizon - 560}, {cx + 40, horizon}}, color);
            p.Ellipse(cx, horizon - 420, 52, 24, color.Lighter(0.2f));
            p.Line(cx, horizon - 640, cx, horizon - 560, 6, color);
            break;
        case 5:  // clock tower
            p.RoundRect(cx - 60, horizon - 520, 120, 520, 4, color);
            p.Polygon({{cx - 72, horizon - 520}, {cx, horizon - 640}, {cx + 72, horizon - 520}}, color.Darker(0.2f));
            p.Circle(cx, horizon - 440, 42, Paint::Hex(0xFFF6D8));
            p.Line(cx, horizon - 440, cx, horizon - 470, 5, Paint::Hex(0x333333));
            p.Line(cx, horizon - 440, cx + 22, horizon - 440, 5, Paint::Hex(0x333333));
            break;
        case 6:  // neon signs
            for (int i = 0; i < 6; ++i) p.RoundRect(30 + i * 88.f, horizon - 360 + (i % 3) * 70.f, 60, 120, 10, Paint::Hsv(280 + i * 40.f, 0.8f, 1, 0.9f));
            break;
        case 7:  // the sea and a lighthouse
            p.Gradient(0, horizon - 140, w, 140, Paint::Hex(0x2E8BC0), Paint::Hex(0x5FC4E0));
            p.Polygon({{cx - 30, horizon - 140}, {cx - 16, horizon - 420}, {cx + 16, horizon - 420}, {cx + 30, horizon - 140}}, Paint::Hex(0xFFFFFF));
            for (int i = 0; i < 4; ++i) p.RoundRect(cx - 24 + i * 2.f, horizon - 380 + i * 70.f, 48 - i * 4.f, 20, 2, Paint::Hex(0xE04848));
            break;
        case 8:  // pyramids
            p.Polygon({{w * 0.2f, horizon}, {w * 0.45f, horizon - 300}, {w * 0.7f, horizon}}, color);
            p.Polygon({{w * 0.55f, horizon}, {w * 0.75f, horizon - 220}, {w * 0.95f, horizon}}, color.Darker(0.1f));
            break;
        case 9:  // searchlights over a concert stage
            // Each beam starts as a point on the horizon and widens to a tenth of the width at the
            // top. The feet are 0.2 of the width apart but the tops 0.3, so the beams fan out.
            for (int i = 0; i < 4; ++i)
                p.Polygon({{w * (0.2f + i * 0.2f), horizon}, {w * (0.05f + i * 0.3f), 0}, {w * (0.15f + i * 0.3f), 0}}, Paint{1, 1, 0.8f, 0.18f});
            break;
        default:  // home alley: washing line
            p.Line(20, horizon - 300, w - 20, horizon - 280, 3, Paint::Hex(0x555555));
            for (int i = 0; i < 5; ++i) p.RoundRect(60 + i * 90.f, horizon - 292, 40, 50, 4, Paint::Hsv(i * 60.f + 20, 0.5f, 0.95f));
    }
}

// The map must be 0 to 9, since it indexes kThemes directly; both callers take it modulo 10. The
// canvas must also be large enough for its width and 0.7 of its horizon to be at least 1, as they
// serve as divisors for the night stars.
void Street(Painter& p, int map, bool detailed) {
    const Theme& theme = kThemes[static_cast<std::size_t>(map)];
    const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    const float horizon = h * 0.62f;
    p.Gradient(0, 0, w, horizon, Paint::Hex(theme.skyTop), Paint::Hex(theme.skyBottom));
    if (theme.night) {
        for (int i = 0; i < 40; ++i) {
            // One hash supplies all of a star's features: x from the whole value, y from the bits
            // above 12 and a radius of 1.5 or 2.5 from the top byte. Steps of 1000 keep the seeds
            // of the 40 stars apart from those of another map.
            const std::uint32_t s = Hash(static_cast<std::uint32_t>(map * 1000 + i));
            p.Circle(static_cast<float>(s % static_cast<std::uint32_t>(w)), static_cast<float>((s >> 12) % static_cast<std::uint32_t>(horizon * 0.7f)), 1.5f + (s >> 24) % 2, Paint{1, 1, 0.9f, 0.9f});
        }
        p.Circle(w * 0.2f, h * 0.1f, w * 0.06f, Paint::Hex(0xFFF6C8));
    } else {
        p.Circle(w * 0.8f, h * 0.09f, w * 0.07f, Paint::Hex(0xFFF2A0, 0.95f));
        for (int i = 0; i < 3; ++i) p.Ellipse(w * (0.2f + i * 0.3f), h * (0.14f + (i % 2) * 0.06f), w * 0.1f, h * 0.025f, Paint{1, 1, 1, 0.8f});
    }
    // Buildings on both sides, windows lit at night.
    const Paint building = Paint::Hex(theme.buildings);
    for (int i = 0; i < 7; ++i) {
        const std::uint32_t s = Hash(static_cast<std::uint32_t>(map * 37 + i));
        // The hash gives a height between 0.18 and 0.378 of the canvas.
        const float bw = w * 0.16f, bh = h * (0.18f + (s % 100) / 500.f);
        // Buildings start about 0.154 of the width apart but are 0.16 wide, so each overlaps the
        // next and no sky shows between them. The first begins at -0.04 and the last ends at about
        // 1.04, which fills the row to both edges.
        const float x = i * w / 6.5f - w * 0.04f;
        const Paint shade = building.Darker((s >> 8) % 3 * 0.08f);
        p.RoundRect(x, horizon - bh, bw, bh, 4, shade);
        if (detailed)
            for (float wy = horizon - bh + 16; wy < horizon - 30; wy += 42)
                for (float wx = x + 12; wx < x + bw - 20; wx += 30)
                    p.RoundRect(wx, wy, 16, 22, 3, theme.night ? Paint::Hex(0xFFE27A, 0.9f) : shade.Lighter(0.45f));
    }
    // Comes after the buildings so that it stands in front of them, and before the road, which
    // then covers whatever reaches below the horizon.
    Landmark(p, map, w, horizon, building.Darker(0.25f));
    p.Gradient(0, horizon, w, h - horizon, Paint::Hex(theme.street), Paint::Hex(theme.street).Darker(0.25f));
    if (detailed)
        for (int i = 0; i < 8; ++i) p.Line(0, horizon + 40 + i * 40.f, w, horizon + 40 + i * 40.f, 2, Paint::Hex(theme.street).Darker(0.15f));
}

}  // namespace

Painter DrawMap(int index) {
    // The street fills the main camera's view (10 units high at 100 pixels a unit, 9 : 16) without
    // passing its edges, where a cut picture would be scaled anew in every partly redrawn frame.
    Painter p(562, 1000);
    // Indices from 10 on repeat the ten streets. The index must not be negative, because % keeps
    // the sign and the theme lookup would leave the table.
    Street(p, index % 10, true);
    return p;
}

Painter DrawCutScene(int index) {
    // Four pictures per story, one story per map reached after the first: arriving, playing,
    // the crowd cheering, and the band bowing under the evening sky.
    const int story = index / 4;
    // Index 6, for example, is story 1, beat 2: the cheering crowd on map 2.
    const int beat = index % 4;
    Painter p(480, 480);
    // The backdrop goes without windows and road lines, whose fixed pixel sizes suit the larger
    // map picture. Map 0 is only reached when the story number wraps, at story 9.
    Street(p, (story + 1) % 10, false);
    // Drawn on the first call and kept for the rest of the run, so later pictures only stamp it.
    static const Painter lead = DrawCat(CatLookFor(0), 256);  // the same singer in every story
    switch (beat) {
        case 0:
            p.Stamp(lead, 40, 240, 170, 170);
            p.RoundRect(200, 350, 70, 50, 8, Paint::Hex(0x8A4F2A));  // suitcase
            break;
        case 1:
            p.Stamp(lead, 150, 180, 200, 200);
            p.Stamp(DrawMicrophone(story * 3), 330, 200, 60, 120);
            for (int i = 0; i < 3; ++i) p.Star(120 + i * 120.f, 140 - i * 20.f, 16, 6, 5, Paint::Hex(0xFFE066));
            break;
        case 2:
            // Story 0 gets cats 1, 14, 27 and 40. With steps of 7 per story and 13 per place, a
            // number cannot recur until 13 stories later.
            for (int i = 0; i < 4; ++i)
                p.Stamp(DrawCat(CatLookFor(story * 7 + i * 13 + 1), 128), 10 + i * 118.f, 300, 110, 110, i % 2 == 1);
            for (int i = 0; i < 5; ++i) p.Heart(60 + i * 90.f, 240 - (i % 2) * 30.f, 34, Paint::Hex(0xF25C7A));
            break;
        default:
            // The evening tint goes over the street but under the cats and the star, which keep
            // their own colours.
            p.Gradient(0, 0, 480, 480, Paint{1, 0.6f, 0.3f, 0.25f}, Paint{0.3f, 0.1f, 0.4f, 0.35f});
            p.Stamp(lead, 60, 220, 180, 180);
            p.Stamp(DrawCat(CatLookFor(story + 40), 256), 240, 220, 180, 180, true);
            p.Star(240, 120, 60, 24, 5, Paint::Hex(0xFFD23F));
    }
    // A film frame, so the pictures read as a story strip.
    for (int i = 0; i < 2; ++i) p.RoundRect(0, i * 468.f, 480, 12, 0, Paint::Hex(0x1C1A20));
    return p;
}

Painter DrawLogo() {
    Painter p(512, 512);
    p.Circle(256, 256, 240, Paint::Hex(0x3A2A6E));
    p.Circle(256, 256, 220, Paint::Hex(0x5B3FA8));
    for (int i = 0; i < 12; ++i) {
        // 0.5236 is a twelfth of a full turn in radians, so the twelve stars close the circle
        // evenly. At 200 from the centre with a radius of 18 they stay on the inner disc, whose
        // radius is 220.
        const float a = i * 0.5236f;
        p.Star(256 + 200 * std::cos(a), 256 + 200 * std::sin(a), 18, 7, 5, Paint::Hex(0xFFD23F));
    }
    p.Stamp(DrawCat(CatLookFor(0), 256), 96, 90, 320, 320);
    // Index 15 is the first microphone of tier 3, which has a ring round its head and sparkles.
    // The 70 x 140 target keeps the 1 : 2 shape of its canvas.
    p.Stamp(DrawMicrophone(15), 350, 200, 70, 140);
    return p;
}

Painter DrawGachaBox(int index) {
    constexpr std::array<std::uint32_t, 3> colors{0xC98A4B, 0xF2C543, 0x9B6BE0};
    // The remainder picks the kind and index >= 3 the state: index 4 is the premium box, opened,
    // in the second colour and with the star badge.
    const Paint body = Paint::Hex(colors[static_cast<std::size_t>(index % 3)]);
    const bool open = index >= 3;
    Painter shape(256, 256);
    shape.RoundRect(40, 110, 176, 130, 12, body);
    shape.RoundRect(116, 110, 24, 130, 2, Paint::Hex(0xE84A5F));
    if (open) {
        shape.Polygon({{30, 110}, {226, 110}, {250, 40}, {60, 20}}, body.Lighter(0.15f));
        for (int i = 0; i < 5; ++i) shape.Star(70 + i * 30.f, 70 - (i % 2) * 20.f, 14, 5, 5, Paint::Hex(0xFFF3A0));
    } else {
        shape.RoundRect(28, 80, 200, 44, 10, body.Lighter(0.15f));
        shape.RoundRect(116, 80, 24, 44, 2, Paint::Hex(0xE84A5F));
        shape.Ellipse(104, 66, 26, 16, Paint::Hex(0xE84A5F));
        shape.Ellipse(152, 66, 26, 16, Paint::Hex(0xE84A5F));
    }
    if (index % 3 == 1) shape.Star(88, 176, 18, 7, 5, Paint::Hex(0xFFFFFF));
    if (index % 3 == 2) shape.Heart(88, 176, 36, Paint::Hex(0xFFFFFF));
    Painter out(256, 256);
    // The box is assembled on its own canvas first so that the outline follows the whole
    // silhouette; drawing the box over it afterwards leaves the rim round the outside, not between
    // the parts.
    out.Outline(shape, 3, body.Darker(0.6f));
    out.Draw(shape);
    return out;
}

Painter DrawCoinPile(int index) {
    Painter p(192, 128);
    const int coins = 3 + index * 3;
    for (int i = 0; i < coins; ++i) {
        // Five coins to a row, each row 18 px higher and every second one shifted by 14, half the
        // spacing. Index 2 has nine coins: five at y = 100 and four at y = 82.
        const float x = 40 + (i % 5) * 28.f + (i / 5 % 2) * 14, y = 100 - (i / 5) * 18.f;
        p.Ellipse(x, y, 22, 10, Paint::Hex(0xC98A1B));
        // The brighter face is smaller and 3 px higher, so the dark ellipse shows below it as the
        // coin's edge.
        p.Ellipse(x, y - 3, 20, 8, Paint::Hex(0xF7C843));
    }
    return p;
}

Painter DrawFishPackage(int index) {
    Painter p(256, 256);
    p.RoundRect(28, 60, 200, 170, 24, Paint::Hex(0x4F8FD8).Lighter(index * 0.05f));
    const int fish = 1 + index;
    for (int i = 0; i < fish; ++i) {
        // Three fish to a row. Two rows, at y = 110 and 170, hold six fish, which is index 5; a
        // third row would be centred on the bag's bottom edge at 230.
        const float x = 70 + (i % 3) * 58.f, y = 110 + (i / 3) * 60.f;
        p.Ellipse(x, y, 26, 14, Paint::Hex(0xBFE3FF));
        p.Polygon({{x + 20, y}, {x + 38, y - 14}, {x + 38, y + 14}}, Paint::Hex(0xBFE3FF));
    }
    if (index >= 3) p.Star(210, 70, 26, 10, 5, Paint::Hex(0xFFD23F));
    return p;
}

}  // namespace sdl::art
