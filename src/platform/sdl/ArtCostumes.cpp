/*
 * Draws one costume on its own 256 by 256 picture, to be laid over a cat. DrawCostume looks up a
 * row of kOutfits, fills a torso shape with the main colour, and lets DrawPattern and DrawFront
 * add to it while the torso masks them. The mask then comes off for the sleeves, DrawNeck and
 * DrawExtra, whose pieces may reach beyond the body. Later pieces cover earlier ones, so the order
 * of these calls decides what is seen. A rim is added last, and nothing is kept between calls.
 */
#include "platform/sdl/ArtGenerators.h"

#include <array>
#include <cmath>
#include <cstdint>

// Costumes are drawn on the cat's 256-unit square, so they line up with the cat they are worn
// over: the body is the ellipse at (128, 194), the head at (128, 106) reaches up to y 44, the
// neck is at y 150. Each costume is described by what it is made of, so that every one reads as
// what its name says: a straw hat is a hat, a panda suit has the panda's patches.
namespace sdl::art {

namespace {

// None means an accessory without a garment: DrawCostume then skips the torso, the front and the
// sleeves. Plain keeps the torso's shading and adds no motif.
enum class Cloth { None, Plain, Stripes, Rainbow, Flowers, Stars, Sparkles, Patches, Splashes, Ribs, Checks };
// Has an effect only when the cloth is not None, because DrawFront is called only then.
enum class Front { None, Jacket, Buttons, TwoRows, Zip, Apron, Bib, Belt, Cape, Lapels };
// Drawn for accessories too, which is how the red bow tie gets by with no cloth.
enum class Neck { None, BowTie, Tie, Sailor, Scarf, Ribbon, Stethoscope, Collar };
// One per outfit, so a costume that needs two details gets them from a single entry: Epaulettes
// also draws the sash, and Horns also draws the tail. An entry without a case in DrawExtra draws
// nothing.
enum class Extra {
    None, StrawHat, ChefHat, Badge, Sheriff, Epaulettes, Spikes, BeeWings, FrogEyes, BearEars, BunnyEars,
    PumpkinStem, Fluff, WavyHem, Frills, Horns, Hood, Visor, Letter, Reflectors, Halo, Tails, BigStar
};

// Rows are filled by position, so setting a later field means spelling out those before it, as the
// straw hat does with Front::None and Neck::None. A row's place in kOutfits is its costume number;
// inserting one in the middle renumbers all that follow.
struct Outfit {
    Cloth cloth;
    // The garment's colour as 0xRRGGBB, or the accessory's own colour when there is no cloth. It
    // also decides the colour of the rim.
    std::uint32_t main;
    // The second colour, whose use depends on the other fields: stripes, buttons, the shirt under
    // a Jacket, the lining of a Cape. One row may use it for several pieces at once.
    std::uint32_t trim;
    Front front = Front::None;
    Neck neck = Neck::None;
    Extra extra = Extra::None;
};

// By costume number, as the costume table names them.
constexpr std::array<Outfit, 52> kOutfits{{
    {Cloth::None, 0xE8C872, 0xC0392B, Front::None, Neck::None, Extra::StrawHat},          // 0 straw hat
    {Cloth::None, 0xD62F3A, 0x8E1B24, Front::None, Neck::BowTie},                         // 1 red bow tie
    {Cloth::Stripes, 0xFFFFFF, 0x2F6FD0},                                                  // 2 striped tee
    {Cloth::Plain, 0xF5F0E6, 0x3B6BB5, Front::Bib},                                       // 3 denim overalls
    {Cloth::Plain, 0x2B2B30, 0x5A5A64, Front::Jacket, Neck::None, Extra::None},           // 4 leather jacket
    {Cloth::Plain, 0x1E1E24, 0xFFFFFF, Front::Lapels, Neck::BowTie},                      // 5 tuxedo
    {Cloth::Flowers, 0x2FB5A8, 0xFFD23F, Front::Buttons, Neck::Collar},                   // 6 Hawaiian shirt
    {Cloth::Plain, 0xF7D4E0, 0xD6336C, Front::None, Neck::Ribbon},                        // 7 hanbok
    {Cloth::Plain, 0xFFD43B, 0x9C7A00, Front::Buttons, Neck::None, Extra::Hood},          // 8 yellow raincoat
    {Cloth::Plain, 0xC9A27E, 0xF3E6D3, Front::Jacket, Neck::None, Extra::Fluff},          // 9 fur vest
    {Cloth::Plain, 0x1F3A93, 0xFFFFFF, Front::Buttons, Neck::Collar, Extra::Letter},      // 10 baseball jumper
    {Cloth::Sparkles, 0xB03AD6, 0xFFF3A0, Front::None, Neck::None, Extra::Frills},        // 11 sparkly dress
    {Cloth::Plain, 0x8A5A2B, 0xF6C945, Front::Jacket, Neck::None, Extra::Sheriff},        // 12 cowboy vest
    {Cloth::Plain, 0xFFFFFF, 0x23418F, Front::None, Neck::Sailor},                        // 13 sailor suit
    {Cloth::Plain, 0xFFFFFF, 0x9AA3AD, Front::TwoRows, Neck::None, Extra::ChefHat},       // 14 chef's coat
    {Cloth::Plain, 0xD62F3A, 0xFFFFFF, Front::Belt, Neck::None, Extra::Fluff},            // 15 Santa suit
    {Cloth::Plain, 0xFFFFFF, 0x333333, Front::Buttons, Neck::Scarf},                      // 16 snowman suit
    {Cloth::Plain, 0xD9B77E, 0x9C7A4A, Front::Cape, Neck::None, Extra::Hood},             // 17 desert cloak
    {Cloth::Plain, 0x1E1E24, 0xC0223B, Front::Cape, Neck::BowTie},                        // 18 magician's cape
    {Cloth::Plain, 0xF1F3F5, 0xFF7F27, Front::Zip, Neck::None, Extra::Visor},             // 19 space suit
    {Cloth::Plain, 0xA0673C, 0xF3D7B6, Front::Buttons, Neck::None, Extra::BearEars},      // 20 bear pyjamas
    {Cloth::Patches, 0xFFFFFF, 0x1E1E24, Front::None, Neck::None, Extra::BearEars},       // 21 panda suit
    {Cloth::Plain, 0x5DBB63, 0xF6E58D, Front::None, Neck::None, Extra::Spikes},           // 22 dinosaur suit
    {Cloth::Plain, 0xFFFFFF, 0xF7A8C4, Front::None, Neck::None, Extra::BunnyEars},        // 23 rabbit suit
    {Cloth::Plain, 0x6BCB4B, 0x2E7D32, Front::Buttons, Neck::None, Extra::FrogEyes},      // 24 frog raincoat
    {Cloth::Stripes, 0xFFD43B, 0x1E1E24, Front::None, Neck::None, Extra::BeeWings},       // 25 bee suit
    {Cloth::Stripes, 0xFFFFFF, 0xC0223B, Front::Jacket, Neck::Scarf},                     // 26 pirate outfit
    {Cloth::Plain, 0xAEB6BF, 0x5D6D7E, Front::TwoRows, Neck::None, Extra::Reflectors},    // 27 knight's armour
    {Cloth::Plain, 0x2D5BD0, 0xF6C945, Front::TwoRows, Neck::Collar, Extra::Epaulettes},  // 28 prince's outfit
    {Cloth::Plain, 0xF7A8C4, 0xFFFFFF, Front::None, Neck::None, Extra::Frills},           // 29 princess dress
    {Cloth::Plain, 0x23233A, 0x6C6C8A, Front::Belt, Neck::Scarf},                         // 30 ninja outfit
    {Cloth::Plain, 0x1F3A93, 0xF6C945, Front::Buttons, Neck::Tie, Extra::Badge},          // 31 police uniform
    {Cloth::Plain, 0xC8873A, 0xF6E58D, Front::Zip, Neck::Collar, Extra::Reflectors},      // 32 firefighter's gear
    {Cloth::Plain, 0xFFFFFF, 0x5DADE2, Front::Lapels, Neck::Stethoscope},                 // 33 doctor's coat
    {Cloth::Plain, 0x2C3E70, 0xC0223B, Front::Lapels, Neck::Tie},                         // 34 school uniform
    {Cloth::Plain, 0x2F6FD0, 0xFFFFFF, Front::Zip, Neck::Collar, Extra::Tails},           // 35 tracksuit
    {Cloth::Plain, 0xF5F0E6, 0x4CAF50, Front::Apron},                                     // 36 gardener's apron
    {Cloth::Splashes, 0xF5F0E6, 0x9AA3AD, Front::Bib},                                    // 37 painter's overalls
    {Cloth::Plain, 0xC8A165, 0x7A5C2E, Front::Lapels, Neck::None, Extra::None},           // 38 detective's coat
    {Cloth::Plain, 0x6B7A3A, 0xF6C945, Front::Zip, Neck::Collar, Extra::Badge},           // 39 pilot's jumpsuit
    {Cloth::Checks, 0xE84393, 0x74B9FF, Front::Zip, Neck::Collar},                        // 40 ski suit
    {Cloth::Stripes, 0x48C9E8, 0xFFFFFF},                                                  // 41 swimsuit
    {Cloth::Flowers, 0xFFE4EC, 0xE84393, Front::None, Neck::None, Extra::Frills},         // 42 floral dress
    {Cloth::Ribs, 0xFF8C1A, 0xC25E00, Front::None, Neck::None, Extra::PumpkinStem},       // 43 pumpkin suit
    {Cloth::Plain, 0xF4F6F8, 0xB0B8C1, Front::None, Neck::None, Extra::WavyHem},          // 44 ghost cloak
    {Cloth::Plain, 0xFFFFFF, 0xF6C945, Front::None, Neck::Collar, Extra::Halo},           // 45 angel robe
    {Cloth::Plain, 0xC0223B, 0x1E1E24, Front::None, Neck::None, Extra::Horns},            // 46 devil suit
    {Cloth::Stars, 0x23418F, 0xFFE066, Front::Cape},                                      // 47 starry cape
    {Cloth::Sparkles, 0xE0B53A, 0xFFF3A0, Front::Lapels},                                 // 48 golden jacket
    {Cloth::Rainbow, 0xFFFFFF, 0xFFFFFF, Front::Zip, Neck::Collar},                       // 49 rainbow jumper
    {Cloth::Plain, 0x1E1E24, 0xFFFFFF, Front::Lapels, Neck::BowTie, Extra::Tails},        // 50 tailcoat
    {Cloth::Sparkles, 0xE84393, 0xFFE066, Front::None, Neck::None, Extra::BigStar},       // 51 superstar outfit
}};

// Needs the torso mask to be set, since many shapes are wider than the garment: stripes run from x
// 40 to 216, the torso only from 62 to 194. The base shading must already be there, as it shows
// between the motifs.
void DrawPattern(Painter& cloth, const Outfit& o) {
    const Paint trim = Paint::Hex(o.trim);
    switch (o.cloth) {
        case Cloth::Stripes:
            // Stripes 9 thick at y 156, 176, 196, 216 and 236 leave 11 units of the main colour
            // between them.
            for (int i = 0; i < 5; ++i) cloth.Line(40, 156 + i * 20.f, 216, 156 + i * 20.f, 9, trim);
            break;
        case Cloth::Rainbow:
            // Six bands of 17 reach from y 144 to 246 and hide the main colour on the torso,
            // though the sleeves still use it. Hues stop at 275 degrees, short of coming back to
            // red at 360.
            for (int i = 0; i < 6; ++i) cloth.Gradient(40, 144 + i * 17.f, 176, 17, Paint::Hsv(i * 55.f, 0.65f, 0.95f), Paint::Hsv(i * 55.f, 0.7f, 0.9f));
            break;
        case Cloth::Flowers:
            for (int i = 0; i < 7; ++i) {
                // Multiplying and wrapping scatters the flowers evenly without a random source, so
                // the cloth looks the same on each draw. Flower 3 lands at x 76 + 111 % 110 = 77
                // and y 160 + 69 = 229.
                const float x = 76 + (i * 37) % 110, y = 160 + (i * 23) % 70;
                // Five petals, each 1.2566 radians or 72 degrees on from the last, close a full
                // circle.
                for (int petal = 0; petal < 5; ++petal)
                    cloth.Circle(x + 7 * std::cos(petal * 1.2566f), y + 7 * std::sin(petal * 1.2566f), 5, trim);
                // Goes on after the petals, which reach to within 2 units of the middle and would
                // cover its edge.
                cloth.Circle(x, y, 3, Paint::Hex(0xFFFFFF));
            }
            break;
        case Cloth::Stars:
            // Same scattering as the flowers: star 3 sits at x 70 + 123 % 120 = 73, y 158 + 87 %
            // 74 = 171.
            for (int i = 0; i < 8; ++i) cloth.Star(70 + (i * 41) % 120, 158 + (i * 29) % 74, 8, 3.5f, 5, trim);
            break;
        case Cloth::Sparkles:
            // An inner radius of 1.5 against an outer one of 6 makes thin four-pointed glints
            // instead of solid stars.
            for (int i = 0; i < 12; ++i) cloth.Star(66 + (i * 47) % 126, 150 + (i * 31) % 84, 6, 1.5f, 4, trim);
            break;
        case Cloth::Patches:  // a panda's black arms and belly band
            // The arm patches continue into the sleeves, which DrawCostume paints in the trim for
            // this cloth only. BearEars makes the same exception, so all three places have to
            // agree.
            cloth.Ellipse(70, 176, 26, 34, trim);
            cloth.Ellipse(186, 176, 26, 34, trim);
            cloth.RoundRect(60, 218, 136, 30, 12, trim);
            break;
        case Cloth::Splashes:
            // Radii cycle through 6, 8 and 10, and the hues step by 60 degrees. The trim is left
            // out because the painter's overalls use it for the bib, which is drawn over the
            // splashes.
            for (int i = 0; i < 6; ++i)
                cloth.Circle(80 + (i * 43) % 100, 170 + (i * 19) % 60, 6 + i % 3 * 2.f, Paint::Hsv(i * 60.f, 0.7f, 0.95f));
            break;
        case Cloth::Ribs:
            // The ribs fan out towards the hem: the outermost goes from x 180 at the top to 188 at
            // the bottom, the middle one is straight.
            for (int i = -2; i <= 2; ++i) cloth.Line(128 + i * 26.f, 146, 128 + i * 30.f, 244, 4, trim);
            break;
        case Cloth::Checks:
            // Odd columns sit one square lower, so the square at (40, 144) is followed by one at
            // (70, 174). The slight transparency lets the main colour tint the checks.
            for (int i = 0; i < 6; ++i) cloth.RoundRect(40 + i * 30.f, 144 + (i % 2) * 30.f, 30, 30, 2, trim.WithAlpha(0.8f));
            for (int i = 0; i < 6; ++i) cloth.RoundRect(40 + i * 30.f, 204 - (i % 2) * 30.f, 30, 30, 2, trim.WithAlpha(0.8f));
            break;
        default: break;
    }
}

// Runs after DrawPattern, so panels hide the motif beneath them. It relies on the same mask:
// panels go down to y 246 or 250, while the torso ends at 244.
void DrawFront(Painter& cloth, const Outfit& o) {
    const Paint main = Paint::Hex(o.main), trim = Paint::Hex(o.trim), dark = main.Darker(0.4f);
    switch (o.front) {
        case Front::Jacket:  // an open jacket over a shirt
            // The trim is the shirt here and the main colour is the jacket. The dark edges close
            // in from 36 units apart at the neck to 12 at the hem.
            cloth.Polygon({{110, 140}, {146, 140}, {140, 246}, {116, 246}}, trim);
            cloth.Line(110, 144, 122, 246, 4, dark);
            cloth.Line(146, 144, 134, 246, 4, dark);
            break;
        case Front::Lapels:  // a shirt front between two lapels
            // On pure white cloth a white shirt would vanish, so the doctor's coat gets a pale
            // blue one. The test is for exactly 0xFFFFFF.
            cloth.Polygon({{108, 140}, {148, 140}, {128, 214}}, o.main == 0xFFFFFF ? Paint::Hex(0xEAF2F8) : Paint::Hex(0xFFFFFF));
            // Darkening the trim keeps lapels visible against the shirt when the trim itself is
            // white, as on the tuxedo and the tailcoat.
            cloth.Polygon({{108, 140}, {122, 140}, {128, 214}, {112, 176}}, trim.Darker(0.15f));
            cloth.Polygon({{148, 140}, {134, 140}, {128, 214}, {144, 176}}, trim.Darker(0.15f));
            break;
        case Front::Buttons:
            for (int i = 0; i < 3; ++i) cloth.Circle(128, 172 + i * 22.f, 5, trim);
            break;
        case Front::TwoRows:
            for (int i = 0; i < 3; ++i)
                for (int side = -1; side <= 1; side += 2) cloth.Circle(128 + side * 16.f, 170 + i * 22.f, 5, trim);
            break;
        case Front::Zip:
            cloth.Line(128, 142, 128, 246, 5, trim);
            // The pull is a fixed grey and is drawn over the zip line, so it shows whatever the
            // trim.
            cloth.RoundRect(124, 156, 8, 12, 2, Paint::Hex(0xDDDDDD));
            break;
        case Front::Apron:
            cloth.RoundRect(88, 160, 80, 90, 10, trim);
            cloth.RoundRect(108, 196, 40, 24, 6, trim.Darker(0.2f));
            // The straps start at the bib's top corners and lean outwards to the shoulders, where
            // the mask ends them.
            cloth.Line(88, 162, 70, 146, 5, trim);
            cloth.Line(168, 162, 186, 146, 5, trim);
            break;
        case Front::Bib:  // overalls: a bib on two straps
            cloth.RoundRect(96, 170, 64, 80, 8, trim);
            cloth.Line(100, 140, 104, 176, 9, trim);
            cloth.Line(156, 140, 152, 176, 9, trim);
            // The buttons must follow the straps, as they sit on the strap ends at y 176.
            cloth.Circle(104, 180, 4, Paint::Hex(0xF6C945));
            cloth.Circle(152, 180, 4, Paint::Hex(0xF6C945));
            break;
        case Front::Belt:
            // Wider than the torso on purpose of the mask, which cuts it to the body's curve. The
            // buckle is 20 high against the belt's 16, so it stands out 2 units above and below.
            cloth.RoundRect(50, 206, 156, 16, 3, Paint::Hex(0x1E1E24));
            cloth.RoundRect(116, 204, 24, 20, 3, Paint::Hex(0xF6C945));
            break;
        case Front::Cape:  // a cape over the shoulders, its lining showing at the front
            // The two panels leave a gap that widens from 12 units at the neck to 36 at the hem,
            // and the cloth shows through it.
            cloth.Polygon({{96, 140}, {60, 246}, {110, 246}, {122, 146}}, trim);
            cloth.Polygon({{160, 140}, {196, 246}, {146, 246}, {134, 146}}, trim);
            break;
        default: break;
    }
}

// Called with the mask off, because pieces sit on the neck above the torso's top edge at y 144 or
// spread past its sides. With a mask the corners of the sailor collar at y 142 would be lost.
void DrawNeck(Painter& p, const Outfit& o) {
    const Paint main = Paint::Hex(o.main), trim = Paint::Hex(o.trim);
    // An accessory has no garment to contrast with, so its tie takes the main colour; on a garment
    // it takes the trim.
    const Paint tie = o.cloth == Cloth::None ? main : trim;
    switch (o.neck) {
        case Neck::BowTie: {
            // Black cloth of exactly 0x1E1E24 gets a black bow instead of one in the trim, which
            // covers the tuxedo, the magician's cape and the tailcoat. Another near-black such as
            // 0x2B2B30 would still get the trim colour.
            const Paint bow = o.cloth == Cloth::None ? main : (o.main == 0x1E1E24 ? Paint::Hex(0x1E1E24) : trim);
            p.Polygon({{128, 152}, {98, 136}, {98, 168}}, bow);
            p.Polygon({{128, 152}, {158, 136}, {158, 168}}, bow);
            p.Circle(128, 152, 8, bow.Darker(0.3f));
            break;
        }
        case Neck::Tie:
            p.Polygon({{120, 144}, {136, 144}, {132, 154}, {124, 154}}, tie.Darker(0.2f));
            p.Polygon({{124, 154}, {132, 154}, {138, 200}, {128, 212}, {118, 200}}, tie);
            break;
        case Neck::Sailor:
            p.Polygon({{66, 142}, {190, 142}, {128, 196}}, trim);
            p.Line(74, 148, 182, 148, 3, Paint::Hex(0xFFFFFF));
            p.Polygon({{114, 180}, {142, 180}, {128, 200}}, Paint::Hex(0xD83A3A));
            break;
        case Neck::Scarf:
            p.RoundRect(70, 138, 116, 22, 10, trim);
            // The hanging end starts at y 150, inside the band that ends at 160, so no gap shows.
            // Its darker shade sets it apart from the band.
            p.RoundRect(148, 150, 22, 50, 8, trim.Darker(0.15f));
            break;
        case Neck::Ribbon:  // a hanbok's jacket tie: a long bow hanging to one side
            p.Polygon({{88, 140}, {168, 140}, {128, 176}}, Paint::Hex(0xFFFFFF));
            p.Circle(140, 170, 8, trim);
            p.Line(140, 172, 132, 222, 8, trim);
            p.Line(140, 172, 152, 226, 8, trim);
            break;
        case Neck::Stethoscope:
            // Two tubes run down and meet at (128, 204). The disc comes last and covers the joint,
            // spanning y 201 to 219. The colours are fixed, so the trim plays no part.
            p.Line(100, 142, 112, 190, 4, Paint::Hex(0x34495E));
            p.Line(156, 142, 144, 190, 4, Paint::Hex(0x34495E));
            p.Line(112, 190, 128, 204, 4, Paint::Hex(0x34495E));
            p.Line(144, 190, 128, 204, 4, Paint::Hex(0x34495E));
            p.Circle(128, 210, 9, Paint::Hex(0xBDC3C7));
            break;
        case Neck::Collar:
            // The two wings share the point (128, 150), which closes the collar at the middle.
            p.Polygon({{96, 138}, {128, 150}, {112, 164}}, trim);
            p.Polygon({{160, 138}, {128, 150}, {144, 164}}, trim);
            break;
        default: break;
    }
}

// Runs last of the drawing steps and without a mask, so hats, ears and wings can lie well outside
// the torso and cover the neck piece. Some extras use fixed colours and ignore the outfit's two.
void DrawExtra(Painter& p, const Outfit& o) {
    const Paint main = Paint::Hex(o.main), trim = Paint::Hex(o.trim);
    switch (o.extra) {
        case Extra::StrawHat:  // a wide woven brim and a crown with a red band
            // Brim first, then crown, then band, each covering part of the one before. The band
            // spans x 76 to 180, exactly the crown's width of 128 plus or minus 52.
            p.Ellipse(128, 54, 100, 20, main.Darker(0.08f));
            p.Ellipse(128, 36, 52, 30, main);
            p.RoundRect(76, 40, 104, 14, 6, trim);
            // Lines spread outwards to follow the brim: the first runs from x 50 to 38, the middle
            // one straight down.
            for (int i = -3; i <= 3; ++i) p.Line(128 + i * 26.f, 46, 128 + i * 30.f, 68, 2, main.Darker(0.3f));
            for (int i = -1; i <= 1; ++i) p.Line(96 + (i + 1) * 32.f, 12, 96 + (i + 1) * 32.f, 38, 2, main.Darker(0.25f));
            break;
        case Extra::ChefHat:
            p.RoundRect(96, 24, 64, 34, 6, Paint::Hex(0xFFFFFF));
            // Three circles of radius 20 set 24 apart overlap into one puffy top that just touches
            // y 0. The grey line below marks the band, as white on white would not show.
            for (int i = -1; i <= 1; ++i) p.Circle(128 + i * 24.f, 20, 20, Paint::Hex(0xFFFFFF));
            p.Line(100, 50, 156, 50, 2, Paint::Hex(0xD5D8DC));
            break;
        case Extra::Badge:
            p.Polygon({{150, 166}, {166, 166}, {170, 178}, {158, 190}, {146, 178}}, Paint::Hex(0xF6C945));
            break;
        case Extra::Sheriff:
            p.Star(150, 176, 13, 6, 5, trim);
            break;
        case Extra::Epaulettes:
            for (int side = -1; side <= 1; side += 2) {
                p.Ellipse(128 + side * 56.f, 150, 20, 9, trim);
                // Three fringe threads, 8 units apart, hang from each shoulder pad.
                for (int i = -1; i <= 1; ++i) p.Line(128 + side * 56.f + i * 8, 156, 128 + side * 56.f + i * 8, 166, 3, trim);
            }
            p.Line(78, 150, 178, 236, 10, Paint::Hex(0xC0223B));  // the sash
            break;
        case Extra::Spikes:  // a dinosaur's crest over the head and a pale belly
            // The crest is tallest in the middle: spike 0 goes from y 40 up to 6, while the outer
            // ones go from 48 up to 22.
            for (int i = -2; i <= 2; ++i)
                p.Polygon({{128 + i * 22.f - 10, 48 - (2 - std::abs(i)) * 4.f}, {128 + i * 22.f, 22 - (2 - std::abs(i)) * 8.f},
                           {128 + i * 22.f + 10, 48 - (2 - std::abs(i)) * 4.f}}, trim.Mix(main, 0.3f));
            break;
        case Extra::BeeWings:
            for (int side = -1; side <= 1; side += 2) {
                p.Ellipse(128 + side * 82.f, 150, 28, 18, Paint::Hex(0xE8F8FF, 0.85f));
                p.Ellipse(128 + side * 76.f, 174, 20, 12, Paint::Hex(0xE8F8FF, 0.85f));
            }
            // The feelers end just inside the knobs drawn after them, which hide the line ends.
            p.Line(112, 44, 102, 16, 3, trim);
            p.Line(144, 44, 154, 16, 3, trim);
            p.Circle(102, 14, 5, trim);
            p.Circle(154, 14, 5, trim);
            break;
        case Extra::FrogEyes:
            for (int side = -1; side <= 1; side += 2) {
                // Painted from the outside in: lid in the costume's colour, white, then a pupil 2
                // units lower.
                p.Circle(128 + side * 34.f, 40, 20, main);
                p.Circle(128 + side * 34.f, 40, 13, Paint::Hex(0xFFFFFF));
                p.Circle(128 + side * 34.f, 42, 6, Paint::Hex(0x1E1E24));
            }
            break;
        case Extra::BearEars:
            for (int side = -1; side <= 1; side += 2) {
                // For the panda suit the main colour is white, so the ears take the black trim to
                // match its patches. The bear pyjamas keep ears in the main colour with the trim
                // inside.
                p.Circle(128 + side * 56.f, 44, 22, o.cloth == Cloth::Patches ? trim : main);
                p.Circle(128 + side * 56.f, 46, 11, o.cloth == Cloth::Patches ? trim.Lighter(0.3f) : trim);
            }
            break;
        case Extra::BunnyEars:
            for (int side = -1; side <= 1; side += 2) {
                // The ears are centred at y 14 with a half-height of 40, so their tips run off the
                // top of the picture.
                p.Ellipse(128 + side * 26.f, 14, 14, 40, main);
                p.Ellipse(128 + side * 26.f, 18, 7, 30, trim);
            }
            p.Circle(128, 236, 12, Paint::Hex(0xFFFFFF));  // a round tail in front of the paws
            break;
        case Extra::PumpkinStem:
            p.RoundRect(122, 126, 12, 20, 3, Paint::Hex(0x2E7D32));
            p.Ellipse(146, 140, 16, 8, Paint::Hex(0x4CAF50));
            break;
        case Extra::Fluff:  // a fluffy white trim along the hem
            // Circles 20 wide placed every 16 units overlap into one unbroken edge.
            for (int i = 0; i < 9; ++i) p.Circle(64 + i * 16.f, 238, 10, trim.Lighter(0.3f));
            break;
        case Extra::WavyHem:
            // The circles sit 23 apart and are 26 wide, so they join while their lower edges still
            // form waves. The two dark ovals that follow are the ghost's eyes on the chest.
            for (int i = 0; i < 6; ++i) p.Circle(70 + i * 23.f, 244, 13, main);
            for (int side = -1; side <= 1; side += 2) p.Ellipse(128 + side * 20.f, 176, 7, 10, Paint::Hex(0x1E1E24, 0.7f));
            break;
        case Extra::Frills:
            for (int i = 0; i < 8; ++i) p.Circle(70 + i * 17.f, 240, 11, trim);
            break;
        case Extra::Horns:
            p.Polygon({{88, 52}, {76, 18}, {104, 44}}, trim);
            p.Polygon({{168, 52}, {180, 18}, {152, 44}}, trim);
            // The devil's tail, in the main colour while the horns are in the trim; the triangle
            // after it is drawn over the line's end.
            p.Line(196, 222, 226, 240, 5, main);
            p.Polygon({{222, 232}, {238, 238}, {226, 248}}, main);
            break;
        case Extra::Hood:  // a hood drawn up round the head
            // A ring and not a disc, so the cat's face stays uncovered.
            p.Ring(128, 102, 78, 12, main);
            break;
        case Extra::Visor:  // a round helmet's glass round the head
            // Both rings share one radius: the wide pale one goes first and the narrow grey one
            // then marks its middle. The box at y 170 is a chest panel with two lights.
            p.Ring(128, 100, 84, 8, trim.Lighter(0.5f));
            p.Ring(128, 100, 84, 3, Paint::Hex(0xBDC3C7));
            p.RoundRect(96, 170, 64, 30, 6, Paint::Hex(0xBDC3C7));
            p.Circle(110, 185, 5, trim);
            p.Circle(128, 185, 5, Paint::Hex(0x2ECC71));
            break;
        case Extra::Letter:  // the team letter on the chest
            // Three strokes make an F; the middle arm is 4 units shorter than the top one.
            p.Line(150, 168, 150, 200, 6, trim);
            p.Line(150, 168, 166, 168, 6, trim);
            p.Line(150, 184, 162, 184, 6, trim);
            break;
        case Extra::Reflectors:
            p.RoundRect(62, 208, 132, 10, 3, trim);
            p.RoundRect(62, 226, 132, 8, 3, trim);
            break;
        case Extra::Halo:
            // The ring's lower edge is near y 35, clear of the head's top at 44.
            p.EllipseRing(128, 24, 42, 11, 7, trim);
            break;
        case Extra::Tails:  // coat tails behind, either side of the paws
            // The tips reach y 252, below the torso's end at 244, so the tails show under the hem.
            p.Polygon({{74, 226}, {60, 252}, {92, 248}}, main);
            p.Polygon({{182, 226}, {196, 252}, {164, 248}}, main);
            break;
        case Extra::BigStar:
            p.Star(128, 188, 30, 13, 5, trim);
            for (int side = -1; side <= 1; side += 2) p.Star(128 + side * 52.f, 160, 9, 4, 5, trim);
            break;
        default: break;
    }
}

}  // namespace

// Accepts any index and wraps it round the table: 52 gives 0 and -1 gives 51. The 52 must match
// the size of kOutfits. Unlike DrawCat it has no size argument, so the picture is drawn at design
// size.
Painter DrawCostume(int index) {
    const Outfit& o = kOutfits[static_cast<std::size_t>(((index % 52) + 52) % 52)];
    const Paint main = Paint::Hex(o.main);
    Painter item(256, 256);
    if (o.cloth != Cloth::None) {
        Painter torso(256, 256);
        // Only the shape counts here, not the white. Its lower edge at 194 + 50 = 244 meets that
        // of the cat's body.
        torso.Ellipse(128, 194, 66, 50, Paint{1, 1, 1, 1});
        item.SetMask(&torso);
        item.Gradient(0, 140, 256, 116, main.Lighter(0.12f), main.Darker(0.12f));
        DrawPattern(item, o);
        DrawFront(item, o);
        // Taking the mask off lets the sleeves pass the torso's sides. It also has to happen
        // inside this block, because torso is destroyed at its end and item would be left pointing
        // to it.
        item.SetMask(nullptr);
        for (int side = -1; side <= 1; side += 2)  // sleeves over the front paws' shoulders
            item.Ellipse(128 + side * 62.f, 168, 18, 22, o.cloth == Cloth::Patches ? Paint::Hex(o.trim) : main.Darker(0.05f));
    }
    // Accessories without cloth start here on an empty picture.
    DrawNeck(item, o);
    DrawExtra(item, o);
    Painter out(256, 256);
    // White cloth gets a grey rim: a darker white would read as a shadow, not an edge.
    const bool pale = main.r + main.g + main.b > 2.7f;
    // The rim goes on a separate picture first and the costume on top, so only the part outside
    // its edge remains. Ghost cloth 0xF4F6F8 sums to about 2.89 and gets the grey; hanbok pink
    // 0xF7D4E0 at about 2.68 gets a darker pink.
    out.Outline(item, 2, pale ? Paint::Hex(0x8A9099) : main.Darker(0.6f));
    out.Draw(item);
    return out;
}

}  // namespace sdl::art
