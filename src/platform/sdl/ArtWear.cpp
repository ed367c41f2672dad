/*
 * Draws costumes and accessories as outlined 256-unit canvases. The index does two jobs: its
 * remainder selects one of a fixed set of designs, and its full value sets the hue, so higher
 * indices repeat the designs in other colours instead of reaching a placeholder. Costumes are
 * painted through a torso-shaped mask, which is lifted before the sleeves are added. Accessories 2
 * and 16 have a drawing routine of their own, and the remaining ones are renumbered to close those
 * two gaps before a design is picked.
 */
#include "platform/sdl/ArtGenerators.h"

#include <cmath>

// Costumes and accessories are drawn on the cat's 256-unit square, so they line up with the cat
// sprite they are worn over.
namespace sdl::art {

namespace {

// Hues a golden angle apart: consecutive items never share a colour.
Paint WearColor(int ordinal, float offset) { return Paint::Hsv(ordinal * 137.5f + offset, 0.6f, 0.9f); }

}  // namespace

Painter DrawCostume(int index) {
    // Thirteen designs, counting the default. Index 14 gives kind 1, stripes again, but asks for
    // hue 14 * 137.5 = 1925, which is 125 degrees after five full turns, where index 1 has 137.5.
    const int kind = index % 13;
    const Paint main = WearColor(index, 0);
    // Even kinds are trimmed in white and odd ones in a darker shade of the cloth: white for the
    // heart of kind 12, dark for the stripes of kind 1.
    const Paint trim = kind % 2 == 0 ? Paint::Hex(0xFFFFFF) : main.Darker(0.35f);
    Painter torso(256, 256);
    // This ellipse serves as the mask and is not painted into the result. It spans x 62 to 194 and
    // y 144 to 244.
    torso.Ellipse(128, 194, 66, 50, Paint{1, 1, 1, 1});
    Painter cloth(256, 256);
    // While the mask is set, details may run past the body and are cut to its shape. The stripes
    // use this: they are drawn from x = 40 to 216.
    cloth.SetMask(&torso);
    cloth.Gradient(0, 140, 256, 116, main.Lighter(0.15f), main.Darker(0.15f));
    switch (kind) {
        case 1:  // stripes
            for (int i = 0; i < 5; ++i) cloth.Line(40, 156 + i * 20.f, 216, 156 + i * 20.f, 8, trim);
            break;
        case 2:  // overalls: bib and straps
            cloth.RoundRect(98, 160, 60, 60, 6, trim.Mix(main, 0.5f));
            cloth.Line(100, 140, 104, 170, 8, trim);
            cloth.Line(156, 140, 152, 170, 8, trim);
            break;
        case 3:  // hoodie pocket and strings
            cloth.RoundRect(90, 200, 76, 30, 10, main.Darker(0.2f));
            cloth.Line(116, 144, 114, 180, 3, trim);
            cloth.Line(140, 144, 142, 180, 3, trim);
            break;
        case 4:  // suit and tie
            cloth.Polygon({{128, 140}, {100, 230}, {156, 230}}, Paint::Hex(0xFFFFFF));
            // Three steps of 137.5 degrees come to 52.5 past a full turn, so the tie's hue differs
            // clearly from the jacket's. The sash of kind 7 uses five steps, which end 32.5
            // degrees short of two turns.
            cloth.Polygon({{128, 150}, {120, 200}, {128, 214}, {136, 200}}, WearColor(index + 3, 0));
            break;
        case 5:  // dress with a frilled hem
            // The frills are centred near the bottom of the torso, where the mask trims the row to
            // the body's curve.
            for (int i = 0; i < 8; ++i) cloth.Circle(70 + i * 17.f, 236, 11, trim);
            break;
        case 6:  // raincoat buttons
            for (int i = 0; i < 3; ++i) cloth.Circle(128, 166 + i * 22.f, 6, Paint::Hex(0x333333));
            break;
        case 7:  // a wrap with a sash
            cloth.Line(80, 150, 176, 232, 14, trim);
            cloth.RoundRect(62, 196, 132, 16, 4, WearColor(index + 5, 0));
            break;
        case 8:  // sailor collar
            cloth.Polygon({{70, 146}, {186, 146}, {128, 196}}, Paint::Hex(0x23418F));
            cloth.Polygon({{112, 180}, {144, 180}, {128, 200}}, Paint::Hex(0xD83A3A));
            break;
        case 9:  // hero emblem
            cloth.Star(128, 190, 26, 11, 5, Paint::Hex(0xFFD93D));
            break;
        case 10:  // armour plates
            // Plates are 20 high at a spacing of 26, so 6 units of the coloured cloth show between
            // them.
            for (int i = 0; i < 3; ++i) cloth.RoundRect(70, 160 + i * 26.f, 116, 20, 6, Paint::Hex(0xC9CED6));
            break;
        case 11:  // bow tie on a jacket
            cloth.Polygon({{128, 160}, {104, 148}, {104, 172}}, Paint::Hex(0x222222));
            cloth.Polygon({{128, 160}, {152, 148}, {152, 172}}, Paint::Hex(0x222222));
            break;
        case 12:  // sweater heart
            cloth.Heart(128, 192, 40, trim);
            break;
        default:  // plain tee with a pocket
            cloth.RoundRect(140, 170, 26, 22, 4, trim.WithAlpha(0.7f));
    }
    // The sleeves reach from x = 48 to 208, wider than the torso, and would lose their outer edges
    // if the mask were still set.
    cloth.SetMask(nullptr);
    for (int side = -1; side <= 1; side += 2)  // short sleeves over the front paws' shoulders
        cloth.Ellipse(128 + side * 62.f, 168, 18, 22, main.Darker(0.05f));
    Painter out(256, 256);
    // Sleeves and body share one canvas by now, so a single outline runs around both.
    out.Outline(cloth, 2, main.Darker(0.6f));
    out.Draw(cloth);
    return out;
}

namespace {

// The accessories worn behind the cat; every other one is worn in front.
Painter DrawBackAccessory(int index) {
    Painter item(256, 256);
    // The caller passes 2 or 16 here, so the other branch stands for 16. A further back item needs
    // its own test here as well as in DrawAccessory.
    if (index == 2) {  // wings
        // Each of the three feathers on a side sits 14 units further out and 20 higher than the
        // one before, and is 6 narrower and slightly darker. On the right their centres are (206,
        // 150), (220, 130) and (234, 110).
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i)
                item.Ellipse(128 + side * (78.f + i * 14), 150 - i * 20.f, 42 - i * 6.f, 20, Paint{1, 1, 1, 1}.Darker(i * 0.05f));
    } else {  // a cape
        item.Polygon({{84, 140}, {172, 140}, {214, 250}, {42, 250}}, Paint::Hex(0xC0223B));
        // The darker panel is inset within the first, leaving a bright border around the cape.
        item.Polygon({{96, 150}, {160, 150}, {190, 244}, {66, 244}}, Paint::Hex(0x8E1329));
    }
    Painter out(256, 256);
    out.Outline(item, 2, Paint::Hex(0x3A2A30));
    out.Draw(item);
    return out;
}

}  // namespace

Painter DrawAccessory(int index) {
    if (index == 2 || index == 16) return DrawBackAccessory(index);
    // Each comparison subtracts 1 once the index is past a back item, so the front designs follow
    // on without holes: index 3 becomes 2, the crown, and index 17 becomes 15, which is kind 1,
    // the top hat in another colour.
    const int ordinal = index - (index > 2) - (index > 16);
    const int kind = ordinal % 14;
    // The offset of 20 degrees separates an accessory's hue from that of the costume with the same
    // number.
    const Paint main = WearColor(ordinal, 20);
    const Paint dark = main.Darker(0.4f);
    Painter item(256, 256);
    switch (kind) {
        case 0:  // beanie
            item.Ellipse(128, 52, 62, 38, main);
            item.RoundRect(64, 52, 128, 18, 8, dark);
            item.Circle(128, 14, 12, Paint::Hex(0xFFFFFF));
            break;
        case 1:  // top hat
            item.RoundRect(92, 0, 72, 54, 6, Paint::Hex(0x2A2A30));
            item.RoundRect(70, 46, 116, 12, 6, Paint::Hex(0x2A2A30));
            item.RoundRect(92, 36, 72, 10, 2, main);
            break;
        case 2:  // crown
            item.Polygon({{90, 56}, {92, 18}, {110, 38}, {128, 10}, {146, 38}, {164, 18}, {166, 56}}, Paint::Hex(0xF6C945));
            item.Circle(128, 42, 6, main);
            break;
        case 3:  // party hat
            item.Polygon({{100, 58}, {128, 0}, {156, 58}}, main);
            item.Line(110, 38, 146, 30, 5, Paint::Hex(0xFFFFFF));
            item.Circle(128, 4, 7, Paint::Hex(0xFFE066));
            break;
        case 4:  // cap
            item.Ellipse(128, 56, 60, 30, main);
            item.Ellipse(170, 64, 40, 10, dark);
            break;
        case 5:  // beret
            item.Ellipse(118, 48, 66, 22, main);
            item.Circle(112, 26, 5, dark);
            break;
        case 6:  // flower
            for (int i = 0; i < 5; ++i) {
                // 1.2566 is a fifth of a full turn, so the petals stand 72 degrees apart. They
                // begin 5 units from the middle, and the yellow disc of radius 9 covers their
                // inner ends.
                const float a = i * 1.2566f;
                item.Circle(172 + 16 * std::cos(a), 52 + 16 * std::sin(a), 11, main);
            }
            item.Circle(172, 52, 9, Paint::Hex(0xFFE066));
            break;
        case 7:  // ribbon bow on the head
            item.Polygon({{150, 46}, {122, 28}, {122, 64}}, main);
            item.Polygon({{150, 46}, {178, 28}, {178, 64}}, main);
            item.Circle(150, 46, 8, dark);
            break;
        case 8:  // headphones
            item.Ring(128, 96, 74, 10, dark);
            item.RoundRect(40, 86, 24, 44, 10, main);
            item.RoundRect(192, 86, 24, 44, 10, main);
            break;
        case 9:  // sunglasses
            item.RoundRect(78, 88, 42, 28, 10, Paint::Hex(0x1E1E24, 0.92f));
            item.RoundRect(136, 88, 42, 28, 10, Paint::Hex(0x1E1E24, 0.92f));
            // The lenses end at 120 and begin again at 136; the bridge overlaps each by 2 units to
            // leave no gap.
            item.Line(118, 96, 138, 96, 4, main);
            break;
        case 10:  // round glasses
            item.Ring(100, 102, 18, 4, main);
            item.Ring(156, 102, 18, 4, main);
            item.Line(118, 100, 138, 100, 3, main);
            break;
        case 11:  // bow tie
            item.Polygon({{128, 160}, {100, 146}, {100, 174}}, main);
            item.Polygon({{128, 160}, {156, 146}, {156, 174}}, main);
            item.Circle(128, 160, 7, dark);
            break;
        case 12:  // scarf
            item.RoundRect(66, 146, 124, 22, 10, main);
            item.RoundRect(150, 156, 22, 52, 8, dark);
            break;
        default:  // pendant necklace
            item.Line(92, 146, 128, 166, 3, Paint::Hex(0xF6C945));
            item.Line(164, 146, 128, 166, 3, Paint::Hex(0xF6C945));
            // Painted after the chain so that it hides the point where the two halves meet.
            item.Circle(128, 172, 10, main);
    }
    Painter out(256, 256);
    out.Outline(item, 2, dark.Darker(0.4f));
    out.Draw(item);
    return out;
}

}  // namespace sdl::art
