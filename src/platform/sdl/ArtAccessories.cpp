/*
 * Paints one of 64 accessories, chosen by number, on a 256 by 256 canvas. DrawAccessory wraps the
 * number into range, draws the shapes into a first painter, then lays an outline of the whole
 * picture and the picture itself into a second one, which it returns. The small helpers hold
 * shapes that recur or sit at a fixed place on the cat, and draw straight into the painter they
 * are given. Shapes are painted in order and later ones cover earlier ones, so reordering the
 * lines of a case changes the picture. Y grows downwards, so a smaller y is higher on the cat.
 */
#include "platform/sdl/ArtGenerators.h"

#include <cmath>

// Accessories are drawn on the cat's 256-unit square, where they are worn: on the head (its top
// at y 44, the ears up to y 20 at x 70 and 186), on the face (eyes at y 100, x 100 and 156, the
// mouth at y 128), round the neck (y 150), on the chest (y 185), or held in the front paw on the
// right (x 176, y 210). Each number is drawn as what its name in the accessory table says.
namespace sdl::art {

namespace {

// Colours shared by several accessories; those that belong to one accessory are written out in its
// case. They are const, so Darker and WithAlpha give the caller a variant and the shared colour
// stays as it is.
const Paint kGold = Paint::Hex(0xF6C945);
const Paint kWhite = Paint::Hex(0xFFFFFF);
const Paint kInk = Paint::Hex(0x2A2A30);
const Paint kWood = Paint::Hex(0x9C6B3C);

// Two triangles meet tip to tip at (x, y), and the knot goes on last to cover the tips. The bow
// reaches `size` to each side and 0.6 of it up and down: size 22 at (176, 54) spans x 154 to 198
// and y about 41 to 67.
void Bow(Painter& p, float x, float y, float size, Paint paint) {
    p.Polygon({{x, y}, {x - size, y - size * 0.6f}, {x - size, y + size * 0.6f}}, paint);
    p.Polygon({{x, y}, {x + size, y - size * 0.6f}, {x + size, y + size * 0.6f}}, paint);
    p.Circle(x, y, size * 0.28f, paint.Darker(0.3f));
}

// Petal centres lie on a circle of radius r and each petal has radius 0.7r, so the flower reaches
// 1.7r from its centre: r = 10 covers 17 units each way. Leave room for that when placing one.
// With five petals, neighbouring centres are about 1.18r apart, less than a petal's width of 1.4r,
// so the petals overlap without gaps.
void Flower(Painter& p, float x, float y, float r, Paint petals, Paint heart, int count = 5) {
    for (int i = 0; i < count; ++i) {
        // 6.2832 is a full turn in radians. The product is already a float when it is divided, so
        // no integer division cuts the angle short.
        const float a = i * 6.2832f / count;
        p.Circle(x + r * std::cos(a), y + r * std::sin(a), r * 0.7f, petals);
    }
    p.Circle(x, y, r * 0.6f, heart);
}

// A band over the top of the head, from ear to ear, as headbands and headphones are worn.
void Headband(Painter& p, Paint paint, float thickness = 8) {
    // The arc runs over an ellipse centred at (128, 106), from 3.4 to 6.02 radians, in twelve
    // straight pieces. With y growing downwards these angles give the upper half: it starts near
    // (58, 91), peaks at y 46 and ends near (198, 90).
    constexpr int kSteps = 12;
    for (int i = 0; i < kSteps; ++i) {
        // The end angle of one piece is worked out just as the start of the next, so the pieces
        // join up.
        const float a0 = 3.4f + i * 2.62f / kSteps, a1 = 3.4f + (i + 1) * 2.62f / kSteps;
        p.Line(128 + 72 * std::cos(a0), 106 + 60 * std::sin(a0), 128 + 72 * std::cos(a1), 106 + 60 * std::sin(a1), thickness, paint);
    }
}

// A round badge pinned on the chest; what it shows is drawn over it.
void Badge(Painter& p, Paint rim, Paint face) {
    // Both discs share a centre, which leaves a rim 4 units wide. A symbol drawn on top has to
    // stay within 13 units of (158, 186) to keep off the rim.
    p.Circle(158, 186, 17, rim);
    p.Circle(158, 186, 13, face);
}

// A pendant's cord round the neck down to (128, y).
void Cord(Painter& p, float y, Paint paint, float thickness = 3) {
    // The two halves meet at (128, y), so the pendant has to be drawn after the cord to hide the
    // join.
    p.Line(90, 146, 128, y, thickness, paint);
    p.Line(166, 146, 128, y, thickness, paint);
}

// The accessories worn behind the cat (numbers 2 and 16): only what reaches past it shows.
void DrawBackAccessory(Painter& p, int index) {
    // Every number except 16 gets the guitar case, so another accessory worn behind the cat needs
    // a branch here as well as a label in the switch.
    if (index == 16) {  // angel wings
        // `side` mirrors the wing about the middle line x = 128. Each of the three feathers lies
        // 14 units further out and 20 higher than the last, and is smaller and a little darker,
        // which keeps overlapping feathers apart to the eye.
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 3; ++i)
                p.Ellipse(128 + side * (78.f + i * 14), 150 - i * 20.f, 42 - i * 6.f, 20, kWhite.Darker(i * 0.05f));
        return;
    }
    // A guitar case slung across the back: its neck over the right shoulder, its body low on the left.
    const Paint cloth = Paint::Hex(0x3B3B46);
    p.Line(200, 40, 120, 170, 26, cloth);
    p.RoundRect(190, 26, 26, 34, 8, cloth.Darker(0.2f));
    // Two overlapping ellipses make the body, the smaller one towards the neck. The strap comes
    // last because it runs over the cloth.
    p.Ellipse(70, 196, 46, 40, cloth);
    p.Ellipse(100, 160, 34, 30, cloth);
    p.Line(72, 130, 214, 118, 5, Paint::Hex(0x8E5A2B));  // the strap
}

}  // namespace

Painter DrawAccessory(int index) {
    Painter p(256, 256);
    // In C++ the remainder of a negative number is negative or zero, so 64 is added and the
    // remainder taken again. Thus 64 gives 0, 130 gives 2 and -1 gives 63.
    const int n = ((index % 64) + 64) % 64;
    switch (n) {
        case 2:
        // The wrapped n is passed on, not the caller's index: 80 wraps to 16 and has to compare
        // equal to 16 in there to get the wings.
        case 16: DrawBackAccessory(p, n); break;
        case 0: Bow(p, 176, 54, 22, Paint::Hex(0xE03131)); break;  // red ribbon
        case 1:  // sunglasses
            // The lenses are centred at x 99 and 157, over the eyes, and the bridge runs 2 units
            // into each lens so that no gap shows.
            p.RoundRect(76, 88, 46, 30, 10, kInk.WithAlpha(0.95f));
            p.RoundRect(134, 88, 46, 30, 10, kInk.WithAlpha(0.95f));
            p.Line(120, 96, 136, 96, 4, kInk);
            p.Line(84, 94, 100, 94, 3, kWhite.WithAlpha(0.5f));
            break;
        case 3:  // headphones
            Headband(p, kInk, 10);
            // The ear cups come after the band because they cover its two ends, near x 58 and 198.
            p.RoundRect(38, 84, 26, 48, 10, Paint::Hex(0xE03131));
            p.RoundRect(192, 84, 26, 48, 10, Paint::Hex(0xE03131));
            break;
        case 4:  // flower headband
            Headband(p, Paint::Hex(0x6BBF59));
            Flower(p, 84, 52, 9, Paint::Hex(0xFF8FB1), Paint::Hex(0xFFE066));
            Flower(p, 128, 36, 10, Paint::Hex(0xFFFFFF), Paint::Hex(0xFFE066));
            Flower(p, 172, 52, 9, Paint::Hex(0xB197FC), Paint::Hex(0xFFE066));
            break;
        case 5:  // butterfly pin
            p.Ellipse(166, 50, 14, 11, Paint::Hex(0x4DABF7));
            p.Ellipse(190, 50, 14, 11, Paint::Hex(0x4DABF7));
            p.Ellipse(168, 66, 10, 8, Paint::Hex(0x74C0FC));
            p.Ellipse(188, 66, 10, 8, Paint::Hex(0x74C0FC));
            p.Line(178, 44, 178, 72, 4, kInk);
            break;
        case 6:  // star earrings
            for (int side = -1; side <= 1; side += 2) {
                // The hook and star hang at x 62 and 194, as 66 units are added on one side of the
                // middle and taken off on the other.
                p.Line(128 + side * 66.f, 70, 128 + side * 66.f, 84, 2, kGold);
                p.Star(128 + side * 66.f, 92, 11, 5, 5, kGold);
            }
            break;
        case 7:  // bell necklace: a collar with a golden bell
            p.RoundRect(76, 140, 104, 14, 7, Paint::Hex(0xE03131));
            p.Circle(128, 166, 13, kGold);
            p.Line(118, 168, 138, 168, 3, kGold.Darker(0.35f));
            p.Circle(128, 174, 3, kGold.Darker(0.5f));
            break;
        case 8:  // pearl necklace
            // Eleven pearls, as both ends are included. Half a sine wave makes the string sag from
            // y 146 at the ends to 168 in the middle, where t is 0.5. The centres are 8.8 units
            // apart in x and the pearls 12 wide, so the row stays closed.
            for (int i = 0; i <= 10; ++i) {
                const float t = i / 10.f;
                p.Circle(84 + t * 88, 146 + 22 * std::sin(t * 3.1416f), 6, Paint::Hex(0xFAF3E8));
            }
            break;
        case 9:  // beret
            p.Ellipse(120, 46, 66, 22, Paint::Hex(0xC92A2A));
            p.Line(118, 26, 120, 16, 4, Paint::Hex(0x8E1B1B));
            break;
        case 10:  // crown
            // The points mirror each other about x = 128: each pair of x values adds up to 256, as
            // 88 and 168 do. Keep that when moving one.
            p.Polygon({{88, 58}, {90, 18}, {109, 38}, {128, 8}, {147, 38}, {166, 18}, {168, 58}}, kGold);
            p.Circle(128, 44, 7, Paint::Hex(0xE03131));
            p.Circle(104, 48, 5, Paint::Hex(0x4DABF7));
            p.Circle(152, 48, 5, Paint::Hex(0x40C057));
            break;
        case 11:  // wizard hat
            p.Ellipse(128, 54, 76, 14, Paint::Hex(0x5F3DC4));
            p.Polygon({{92, 54}, {150, -8}, {164, 54}}, Paint::Hex(0x7048E8));
            p.Star(124, 34, 8, 3.5f, 5, Paint::Hex(0xFFE066));
            p.Star(146, 14, 6, 2.5f, 5, Paint::Hex(0xFFE066));
            break;
        case 12:  // baseball cap
            p.Ellipse(128, 52, 62, 30, Paint::Hex(0x1C7ED6));
            p.Ellipse(174, 64, 44, 11, Paint::Hex(0x1864AB));
            p.Circle(128, 24, 5, Paint::Hex(0x1864AB));
            break;
        case 13:  // wool hat
            p.Ellipse(128, 50, 62, 38, Paint::Hex(0x37B24D));
            // The ribs are 20 apart at the top and 24 at the bottom, so they spread with the hat.
            // They end at y 58, beneath the brim that starts at y 52 and is drawn next.
            for (int i = -2; i <= 2; ++i) p.Line(128 + i * 20.f, 20, 128 + i * 24.f, 58, 4, Paint::Hex(0x2B8A3E));
            p.RoundRect(64, 52, 128, 18, 8, Paint::Hex(0xF8F9FA));
            p.Circle(128, 12, 13, Paint::Hex(0xF8F9FA));
            break;
        case 14:  // round glasses
            p.Ring(100, 102, 19, 4, Paint::Hex(0x8E5A2B));
            p.Ring(156, 102, 19, 4, Paint::Hex(0x8E5A2B));
            // The bridge joins the two rims exactly: 100 + 19 is 119 and 156 - 19 is 137.
            p.Line(119, 100, 137, 100, 3, Paint::Hex(0x8E5A2B));
            break;
        case 15:  // monocle on its chain
            p.Ring(156, 102, 20, 4, kGold);
            // The glass is mostly transparent, so the eye behind it can still be seen.
            p.Circle(156, 102, 16, kWhite.WithAlpha(0.25f));
            p.Line(172, 114, 180, 150, 2, kGold);
            break;
        case 17:  // heart balloon on its string, held up
            p.Line(178, 206, 196, 96, 2, Paint::Hex(0x868E96));
            p.Heart(200, 66, 54, Paint::Hex(0xF03E3E));
            p.Circle(188, 56, 6, kWhite.WithAlpha(0.6f));
            break;
        case 18:  // bouquet in its paper
            // The paper goes first, so that the two lower flowers, which reach down to about y
            // 198, cover its top edge at y 196.
            p.Polygon({{162, 196}, {194, 196}, {182, 242}, {174, 242}}, Paint::Hex(0xFFF3BF));
            Flower(p, 166, 184, 8, Paint::Hex(0xF783AC), Paint::Hex(0xFFE066));
            Flower(p, 190, 184, 8, Paint::Hex(0xFF922B), Paint::Hex(0xFFE066));
            Flower(p, 178, 168, 8, Paint::Hex(0xE64980), Paint::Hex(0xFFE066));
            break;
        case 19:  // microphone badge
            Badge(p, kGold, Paint::Hex(0x4263EB));
            p.Circle(158, 181, 5, Paint::Hex(0xDEE2E6));
            p.Line(158, 186, 158, 194, 3, Paint::Hex(0xDEE2E6));
            break;
        case 20:  // music note badge
            Badge(p, kGold, Paint::Hex(0xE64980));
            p.Circle(154, 191, 4, kWhite);
            p.Line(157, 191, 157, 177, 2.5f, kWhite);
            p.Line(157, 177, 164, 181, 2.5f, kWhite);
            break;
        case 21: Bow(p, 128, 152, 28, kInk); break;  // black bow tie
        case 22:  // scarf
            p.RoundRect(68, 138, 120, 22, 10, Paint::Hex(0x4DABF7));
            p.RoundRect(150, 150, 22, 54, 8, Paint::Hex(0x339AF0));
            break;
        case 23:  // wool muffler: thick, striped, with fringes
            p.RoundRect(64, 134, 128, 30, 14, Paint::Hex(0xE8590C));
            for (int i = 0; i < 5; ++i) p.Line(78 + i * 24.f, 136, 78 + i * 24.f, 162, 5, Paint::Hex(0xFFD8A8));
            p.RoundRect(144, 150, 28, 56, 10, Paint::Hex(0xE8590C));
            // The fringes start at y 206, just where the hanging end stops (150 + 56), so the two
            // lengths have to change together.
            for (int i = 0; i < 4; ++i) p.Line(148 + i * 7.f, 206, 148 + i * 7.f, 218, 3, Paint::Hex(0xFFD8A8));
            break;
        case 24:  // lei: a ring of flowers round the neck
            // Nine flowers along the same sagging curve as the pearls, from x 80 to 176 and 20
            // units deep. The hue grows by 25 from 330 and passes 360 at the third flower (380),
            // so this relies on Hsv accepting hues beyond a full turn.
            for (int i = 0; i <= 8; ++i) {
                const float t = i / 8.f;
                Flower(p, 80 + t * 96, 146 + 20 * std::sin(t * 3.1416f), 6,
                       Paint::Hsv(330 + i * 25.f, 0.55f, 1), Paint::Hex(0xFFE066));
            }
            break;
        case 25:  // leather bracelet on the front paw
            p.RoundRect(150, 212, 40, 14, 6, Paint::Hex(0x7F4F24));
            for (int i = 0; i < 3; ++i) p.Circle(160 + i * 10.f, 219, 2.5f, Paint::Hex(0xC0C0C0));
            break;
        case 26:  // wristwatch on the other front paw
            // The strap's centre, x 86, mirrors the bracelet's, x 170. Both hands start at the
            // dial's centre (86, 218), so moving the watch means moving them too.
            p.RoundRect(66, 212, 40, 12, 5, kInk);
            p.Circle(86, 218, 11, Paint::Hex(0xC0C0C0));
            p.Circle(86, 218, 8, kWhite);
            p.Line(86, 218, 86, 212, 2, kInk);
            p.Line(86, 218, 91, 218, 2, kInk);
            break;
        case 27:  // a ring on the tail
            p.Ring(222, 166, 13, 5, kGold);
            p.Circle(222, 152, 5, Paint::Hex(0x74C0FC));
            break;
        case 28:  // pirate eye patch
            // The strap slants across the face and passes the eye at about y 107, so the patch is
            // drawn after it and covers that stretch.
            p.Line(66, 76, 188, 118, 4, kInk);
            p.Ellipse(156, 104, 20, 17, kInk);
            break;
        case 29:  // moustache
            // The halves reach 18 units from centres 16 units off the middle, so they overlap by 4
            // under the nose. The circles, set 6 units higher, turn the outer ends up.
            p.Ellipse(112, 128, 18, 8, Paint::Hex(0x5C3D2E));
            p.Ellipse(144, 128, 18, 8, Paint::Hex(0x5C3D2E));
            p.Circle(94, 122, 6, Paint::Hex(0x5C3D2E));
            p.Circle(162, 122, 6, Paint::Hex(0x5C3D2E));
            break;
        case 30:  // cat-ear headband
            Headband(p, kInk);
            p.Polygon({{82, 52}, {90, 14}, {114, 42}}, kInk);
            p.Polygon({{174, 52}, {166, 14}, {142, 42}}, kInk);
            // The pink inner ears sit inside the dark ones, so they have to be drawn after them.
            p.Polygon({{92, 44}, {94, 26}, {106, 40}}, Paint::Hex(0xF783AC));
            p.Polygon({{164, 44}, {162, 26}, {150, 40}}, Paint::Hex(0xF783AC));
            break;
        case 31:  // bunny-ear headband
            Headband(p, Paint::Hex(0xF8F9FA));
            for (int side = -1; side <= 1; side += 2) {
                p.Ellipse(128 + side * 24.f, 10, 13, 36, Paint::Hex(0xF8F9FA));
                p.Ellipse(128 + side * 24.f, 14, 6, 26, Paint::Hex(0xF783AC));
            }
            break;
        case 32:  // horn headband
            Headband(p, kInk);
            p.Polygon({{94, 48}, {84, 10}, {112, 40}}, Paint::Hex(0xE03131));
            p.Polygon({{162, 48}, {172, 10}, {144, 40}}, Paint::Hex(0xE03131));
            break;
        case 33:  // a halo floating over the head
            p.EllipseRing(128, 22, 46, 12, 7, Paint::Hex(0xFFE066));
            // A thin pale ring along the same ellipse puts a shine on the middle of the thicker
            // one.
            p.EllipseRing(128, 22, 46, 12, 2, kWhite.WithAlpha(0.8f));
            break;
        case 34: Flower(p, 180, 52, 14, Paint::Hex(0xFCC419), Paint::Hex(0x7F4F24), 10); break;  // sunflower
        case 35:  // cherry blossom twig
            p.Line(150, 72, 206, 30, 5, kWood);
            p.Line(182, 50, 196, 62, 4, kWood);
            Flower(p, 168, 58, 7, Paint::Hex(0xFFC9DE), Paint::Hex(0xF06595));
            Flower(p, 200, 34, 7, Paint::Hex(0xFFC9DE), Paint::Hex(0xF06595));
            Flower(p, 196, 64, 6, Paint::Hex(0xFFC9DE), Paint::Hex(0xF06595));
            break;
        case 36:  // maple leaf
            p.Star(178, 52, 22, 10, 5, Paint::Hex(0xE8590C));
            p.Line(178, 56, 184, 80, 3, Paint::Hex(0xA33A0A));
            break;
        case 37:  // snowflake pin
            // Three strokes through the centre, 60 degrees apart (1.0472 radians), make six arms,
            // because each stroke runs 18 units both ways.
            for (int i = 0; i < 3; ++i) {
                const float a = i * 1.0472f;
                p.Line(178 - 18 * std::cos(a), 54 - 18 * std::sin(a), 178 + 18 * std::cos(a), 54 + 18 * std::sin(a), 4,
                       Paint::Hex(0x74C0FC));
            }
            p.Circle(178, 54, 5, kWhite);
            break;
        case 38:  // shell necklace
            Cord(p, 168, Paint::Hex(0x8E5A2B));
            p.Polygon({{114, 168}, {128, 190}, {142, 168}, {128, 160}}, Paint::Hex(0xFFC9C9));
            // The ribs fan out from one point near the shell's tip to x 118, 128 and 138 at the
            // upper edge.
            for (int i = -1; i <= 1; ++i) p.Line(128, 188, 128 + i * 10.f, 166, 2, Paint::Hex(0xE599A1));
            break;
        case 39:  // anchor badge
            Badge(p, Paint::Hex(0x1C3D7A), Paint::Hex(0xF8F9FA));
            p.Line(158, 176, 158, 196, 3, Paint::Hex(0x1C3D7A));
            p.Line(151, 181, 165, 181, 3, Paint::Hex(0x1C3D7A));
            p.Line(150, 192, 158, 197, 3, Paint::Hex(0x1C3D7A));
            p.Line(166, 192, 158, 197, 3, Paint::Hex(0x1C3D7A));
            break;
        case 40:  // a little paper lantern on a stick
            p.Line(170, 232, 192, 150, 4, kWood);
            p.Ellipse(194, 178, 18, 22, Paint::Hex(0xF03E3E));
            // A narrower, see-through ellipse of the same height lightens the middle, as if lit
            // from within. The gold caps follow and cover the lantern's top and bottom ends.
            p.Ellipse(194, 178, 10, 22, Paint::Hex(0xFFA8A8).WithAlpha(0.6f));
            p.RoundRect(186, 154, 16, 6, 2, kGold);
            p.RoundRect(186, 198, 16, 6, 2, kGold);
            break;
        case 41:  // cactus in its pot
            p.Polygon({{160, 212}, {196, 212}, {190, 244}, {166, 244}}, Paint::Hex(0xD9480F));
            p.RoundRect(170, 170, 16, 44, 8, Paint::Hex(0x40C057));
            p.RoundRect(158, 184, 12, 18, 6, Paint::Hex(0x40C057));
            p.RoundRect(186, 178, 12, 20, 6, Paint::Hex(0x40C057));
            p.Circle(178, 168, 4, Paint::Hex(0xF783AC));
            break;
        case 42:  // star wand
            p.Line(170, 232, 194, 150, 5, kWhite.Darker(0.1f));
            p.Star(198, 138, 22, 9, 5, Paint::Hex(0xFFE066));
            break;
        case 43:  // gold medal on its ribbon
            // The ribbons cross on their way down, the red over the blue. Their lower ends lie
            // within 15 units of (128, 188), so the medal drawn afterwards hides them.
            p.Polygon({{108, 144}, {122, 144}, {134, 178}, {124, 180}}, Paint::Hex(0x1C7ED6));
            p.Polygon({{148, 144}, {134, 144}, {122, 178}, {132, 180}}, Paint::Hex(0xE03131));
            p.Circle(128, 188, 15, kGold);
            p.Star(128, 188, 8, 3.5f, 5, kGold.Darker(0.25f));
            break;
        case 44:  // small trophy
            p.Polygon({{160, 170}, {196, 170}, {188, 200}, {168, 200}}, kGold);
            p.Ring(158, 180, 8, 3, kGold);
            p.Ring(198, 180, 8, 3, kGold);
            p.RoundRect(174, 200, 8, 16, 2, kGold.Darker(0.2f));
            p.RoundRect(164, 214, 28, 10, 3, kWood);
            break;
        case 45:  // maracas, one in each paw
            for (int side = -1; side <= 1; side += 2) {
                // Every sideways offset is multiplied by `side`, so the right maraca is the left
                // one mirrored and both lean outwards; only the colour is chosen by side.
                const float x = 128 + side * 50.f;
                p.Line(x, 236, x + side * 10, 206, 5, kWood);
                p.Ellipse(x + side * 14, 192, 14, 18, side < 0 ? Paint::Hex(0xFA5252) : Paint::Hex(0x40C057));
                p.Line(x + side * 6, 186, x + side * 22, 198, 3, Paint::Hex(0xFFE066));
            }
            break;
        case 46:  // tambourine
            p.Ring(180, 198, 24, 7, kWood);
            p.Circle(180, 198, 18, Paint::Hex(0xFFF3BF).WithAlpha(0.9f));
            // The six jingles sit 60 degrees apart at radius 24, the same as the hoop's, so a
            // change to the hoop's size belongs here too.
            for (int i = 0; i < 6; ++i) {
                const float a = i * 1.0472f;
                p.Circle(180 + 24 * std::cos(a), 198 + 24 * std::sin(a), 5, kGold);
            }
            break;
        case 47:  // castanets
            p.Ellipse(172, 206, 16, 11, Paint::Hex(0x7F2F1A));
            p.Ellipse(172, 196, 16, 10, Paint::Hex(0xA0522D));
            p.Line(160, 190, 184, 190, 2, Paint::Hex(0xE03131));
            break;
        case 48:  // harmonica on a neck holder, at the mouth
            p.Line(84, 120, 104, 136, 3, Paint::Hex(0xADB5BD));
            p.Line(172, 120, 152, 136, 3, Paint::Hex(0xADB5BD));
            p.RoundRect(98, 134, 60, 16, 4, Paint::Hex(0xC0C0C0));
            // Six holes 5 wide, one every 9 units, run from x 103 to 153. That leaves 5 units free
            // at each end of the body, which spans 98 to 158.
            for (int i = 0; i < 6; ++i) p.RoundRect(103 + i * 9.f, 139, 5, 6, 1, kInk);
            break;
        case 49:  // drum sticks, crossed
            p.Line(150, 236, 210, 160, 6, Paint::Hex(0xE9C46A));
            p.Line(210, 236, 150, 160, 6, Paint::Hex(0xE9C46A));
            p.Circle(210, 160, 5, Paint::Hex(0xF4E3B1));
            p.Circle(150, 160, 5, Paint::Hex(0xF4E3B1));
            break;
        case 50:  // violin bow
            p.Line(160, 236, 226, 110, 4, Paint::Hex(0x7F4F24));
            p.Line(166, 230, 230, 118, 1.5f, Paint::Hex(0xF8F9FA));
            // The dark grip comes last, over the lower end of the hair at (166, 230).
            p.RoundRect(156, 224, 14, 12, 3, kInk);
            break;
        case 51:  // conductor's baton
            p.Line(172, 224, 220, 136, 3, kWhite);
            p.Ellipse(170, 228, 7, 10, Paint::Hex(0xC69C6D));
            break;
        case 52:  // sheet music
            p.RoundRect(150, 160, 56, 70, 4, Paint::Hex(0xFFFDF5));
            for (int i = 0; i < 5; ++i) p.Line(156, 174 + i * 10.f, 200, 174 + i * 10.f, 1.5f, Paint::Hex(0x868E96));
            p.Circle(166, 190, 4, kInk);
            p.Line(169, 190, 169, 176, 2, kInk);
            p.Circle(186, 204, 4, kInk);
            p.Line(189, 204, 189, 190, 2, kInk);
            break;
        case 53:  // megaphone
            p.Polygon({{170, 196}, {220, 168}, {232, 216}, {176, 210}}, Paint::Hex(0xFD7E14));
            p.Ellipse(226, 192, 8, 24, Paint::Hex(0xFFC078));
            p.RoundRect(166, 196, 14, 18, 3, kInk);
            break;
        case 54:  // light stick
            p.RoundRect(172, 196, 12, 40, 4, kInk);
            p.Ellipse(178, 170, 16, 28, Paint::Hex(0xFF8FF0).WithAlpha(0.95f));
            // The wider, fainter ellipse shares the light's centre and makes its glow. Being drawn
            // last, it also tints the top of the handle.
            p.Ellipse(178, 170, 24, 36, Paint::Hex(0xFF8FF0).WithAlpha(0.3f));
            break;
        case 55:  // a bubble of gum at the mouth
            p.Circle(128, 140, 22, Paint::Hex(0xFF8FB1));
            p.Circle(120, 132, 6, kWhite.WithAlpha(0.7f));
            break;
        case 56:  // cotton candy
            p.Line(176, 240, 184, 186, 4, kWhite.Darker(0.1f));
            p.Circle(180, 170, 20, Paint::Hex(0xFFC9DE));
            p.Circle(196, 160, 16, Paint::Hex(0xFFDEEB));
            p.Circle(168, 154, 14, Paint::Hex(0xFFB3D1));
            break;
        case 57:  // ice cream cone
            p.Polygon({{164, 186}, {196, 186}, {180, 236}}, Paint::Hex(0xE0A458));
            p.Line(168, 196, 190, 214, 2, Paint::Hex(0xB7791F));
            p.Line(192, 196, 172, 218, 2, Paint::Hex(0xB7791F));
            // The scoops follow the cone and its waffle lines, so they hide the cone's straight
            // upper edge at y 186.
            p.Circle(172, 180, 12, Paint::Hex(0xFFC9DE));
            p.Circle(188, 180, 12, Paint::Hex(0xB2F2BB));
            p.Circle(180, 166, 12, Paint::Hex(0xFFF3BF));
            break;
        case 58:  // fish doll
            p.Ellipse(182, 204, 28, 16, Paint::Hex(0x74C0FC));
            p.Polygon({{206, 204}, {228, 188}, {228, 220}}, Paint::Hex(0x4DABF7));
            p.Circle(168, 200, 4, kInk);
            p.Line(184, 194, 188, 214, 2, Paint::Hex(0x4DABF7));
            break;
        case 59:  // ball of yarn
            p.Circle(186, 218, 22, Paint::Hex(0xDA77F2));
            for (int i = -1; i <= 1; ++i) p.Line(170 + i * 6.f, 202, 198 + i * 6.f, 236, 2.5f, Paint::Hex(0xAE3EC9));
            p.Line(166, 214, 204, 208, 2.5f, Paint::Hex(0xAE3EC9));
            // The loose end starts on the ball's edge and trails away to the right.
            p.Line(208, 228, 236, 240, 2, Paint::Hex(0xAE3EC9));
            break;
        case 60:  // a jingle toy: bells on a ribboned stick
            p.Line(170, 236, 196, 164, 4, kWood);
            p.Circle(196, 158, 11, kGold);
            p.Circle(210, 172, 9, kGold);
            p.Line(190, 158, 202, 158, 2, kGold.Darker(0.4f));
            Bow(p, 188, 176, 10, Paint::Hex(0xE03131));
            break;
        case 61:  // rainbow ribbon
            // Five bows on one centre, with sizes 26, 22, 18, 14 and 10, hues 60 degrees apart.
            // The largest has to come first: each smaller bow then leaves a stripe of the one
            // before, while the reverse order would cover them all.
            for (int i = 0; i < 5; ++i) Bow(p, 176, 54, 26 - i * 4.f, Paint::Hsv(i * 60.f, 0.6f, 1));
            break;
        case 62:  // galaxy brooch
            // An oval at the same spot on the chest as the round badges, so it draws its own rim
            // and face instead of calling Badge.
            p.Ellipse(158, 186, 17, 13, kGold);
            p.Ellipse(158, 186, 14, 10, Paint::Hex(0x3B2C85));
            p.Star(153, 184, 4, 1.5f, 4, kWhite);
            p.Star(164, 189, 3, 1, 4, Paint::Hex(0xFFE066));
            p.Circle(159, 181, 1.5f, kWhite);
            break;
        // n lies between 0 and 63 and 0 to 62 have labels, so only 63 arrives here. A new label
        // has to stay below 64, or the wrapping above keeps it from being reached.
        default:  // 63 legendary badge: a golden shield with a star
            p.Polygon({{142, 172}, {174, 172}, {174, 190}, {158, 204}, {142, 190}}, kGold);
            p.Polygon({{146, 176}, {170, 176}, {170, 189}, {158, 199}, {146, 189}}, Paint::Hex(0xE03131));
            p.Star(158, 186, 8, 3.5f, 5, kGold);
            break;
    }
    // The outline needs the finished picture, so it goes into a second painter: first the outline
    // of p, then p on top. One line then runs round the accessory as a whole instead of round each
    // shape.
    Painter out(256, 256);
    out.Outline(p, 2, Paint::Hex(0x3A2A30));
    out.Draw(p);
    return out;
}

}  // namespace sdl::art
