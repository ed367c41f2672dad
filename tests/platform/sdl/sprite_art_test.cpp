/*
 * Checks the drawn sprites by measuring their pixels instead of comparing them with stored images.
 * One measure is the share of pixels that are not fully transparent, which tells an empty picture
 * from a drawn one. The other shrinks a picture to 64 average colours and takes the distance
 * between two such thumbnails, so sprites must differ in their broad look and not just in a few
 * pixels. Both read four bytes per pixel with alpha last.
 */
#include "platform/sdl/SpriteArt.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string_view>

namespace sdl {
namespace {

// The share of a picture's pixels that are drawn (not transparent).
double Coverage(SDL_Surface* surface) {
    int drawn = 0;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Rows are pitch bytes apart, which can be more than width times 4 when rows are padded.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) drawn += row[x * 4 + 3] > 0;
    }
    SDL_UnlockSurface(surface);
    return static_cast<double>(drawn) / (surface->w * surface->h);
}

// Average colour of each cell of an 8 x 8 grid over the picture: what the eye takes in first.
std::array<float, 8 * 8 * 3> Thumbnail(SDL_Surface* surface) {
    std::array<float, 8 * 8 * 3> cells{};
    std::array<int, 8 * 8> counts{};
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            // Pixels less than half opaque are left out, so soft edges and the transparent
            // surround don't tint a cell's average.
            if (row[x * 4 + 3] < 128) continue;
            // Multiplying before dividing keeps the integer result in 0 to 7 for any picture size.
            // In a 64 x 64 picture, pixel (20, 40) gives row 5 and column 2, so cell 42.
            const int cell = (y * 8 / surface->h) * 8 + x * 8 / surface->w;
            for (int c = 0; c < 3; ++c) cells[static_cast<std::size_t>(cell * 3 + c)] += row[x * 4 + c];
            ++counts[static_cast<std::size_t>(cell)];
        }
    }
    SDL_UnlockSurface(surface);
    // A cell without counted pixels divides by 1 and stays 0, so it compares the same as a black
    // one.
    for (std::size_t i = 0; i < counts.size(); ++i)
        for (int c = 0; c < 3; ++c) cells[i * 3 + c] /= std::max(1, counts[i]);
    return cells;
}

// Root mean square difference over the 192 channel values, from 0 for equal thumbnails up to 255.
// If a single cell differs by 40 in all three channels, the sum is 4800, the mean 25 and the
// distance 5.
float Distance(const std::array<float, 192>& a, const std::array<float, 192>& b) {
    float sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / a.size());
}

TEST(SpriteArtTest, EveryIdOfEverySheetIsDrawn) {
    // The art's own sheets: every picture has something in it.
    for (const char* sheet : {"cat", "mike", "stage", "donation", "costume", "accFront", "accBack", "map", "cutscene",
                              "crowd", "badge", "frame", "spark", "logo", "box", "coins", "package"}) {
        const int count = SheetSize(sheet);
        // An empty sheet would skip the loop below and pass unnoticed, so the count is asserted
        // first.
        ASSERT_GT(count, 0) << sheet;
        for (int index = 0; index < count; ++index) {
            SCOPED_TRACE(std::string(sheet) + " " + std::to_string(index));
            const Picture picture = DrawSprite(sheet, index);
            ASSERT_NE(picture.surface, nullptr);
            EXPECT_FALSE(picture.placeholder);
            EXPECT_GT(Coverage(picture.surface.get()), 0.01);
            // Opposite slices may meet but not overlap, or nothing sensible would be left between
            // them.
            EXPECT_LE(picture.slices.left + picture.slices.right, picture.surface->w);
            EXPECT_LE(picture.slices.top + picture.slices.bottom, picture.surface->h);
        }
    }
    // The sheets the game's scene asks for all resolve to real pictures.
    for (const char* sheet : {"ui", "icon", "menu", "skill", "missionIcon", "spectator", "effect", "mic", "micIcon",
                              "donationBox", "accessory", "cutScene", "mapPicture", "title", "manager", "plain"}) {
        const int count = SheetSize(sheet);
        ASSERT_GT(count, 0) << sheet;
        for (int index = 0; index < count; ++index) {
            if (std::string_view(sheet) == "spectator" && index > 12) break;  // the rest are plain crowd cats
            EXPECT_FALSE(DrawSprite(sheet, index).placeholder) << sheet << " " << index;
        }
    }
    // The loops above run to whatever SheetSize returns, so only these fixed counts notice a sheet
    // that gains or loses pictures.
    EXPECT_EQ(SheetSize("cat"), 100);
    EXPECT_EQ(SheetSize("mike"), 31);
    EXPECT_EQ(SheetSize("mic"), 31);
    EXPECT_EQ(SheetSize("costume"), 52);
    EXPECT_EQ(SheetSize("accessory"), 64);
    EXPECT_EQ(SheetSize("cutScene"), 36);
    EXPECT_EQ(SheetSize("ui"), 42);
}

TEST(SpriteArtTest, EveryCatLooksDifferentFromEveryOtherCat) {
    std::vector<std::array<float, 192>> thumbnails;
    // Thumbnails are plain copies of numbers, so each picture can be released as soon as it is
    // measured.
    for (int cat = 0; cat < 100; ++cat) thumbnails.push_back(Thumbnail(DrawSprite("cat", cat).surface.get()));
    // Starting b after a visits each pair once, 4950 in all, and never compares a cat with itself.
    for (int a = 0; a < 100; ++a)
        for (int b = a + 1; b < 100; ++b)
            EXPECT_GT(Distance(thumbnails[static_cast<std::size_t>(a)], thumbnails[static_cast<std::size_t>(b)]), 4.0f)
                << "cats " << a << " and " << b << " look alike";
}

// Each costume and each accessory is drawn as the item it is: no two of a sheet look alike, as two
// items drawn from the same description would.
TEST(SpriteArtTest, EveryCostumeAndEveryAccessoryLooksDifferentFromTheOthersOfItsSheet) {
    for (auto [sheet, count] : {std::pair{"costume", 52}, std::pair{"accessory", 64}}) {
        std::vector<std::array<float, 192>> thumbnails;
        for (int item = 0; item < count; ++item) thumbnails.push_back(Thumbnail(DrawSprite(sheet, item).surface.get()));
        for (int a = 0; a < count; ++a)
            for (int b = a + 1; b < count; ++b)
                EXPECT_GT(Distance(thumbnails[static_cast<std::size_t>(a)], thumbnails[static_cast<std::size_t>(b)]), 3.0f)
                    << sheet << "s " << a << " and " << b << " look alike";
    }
}

TEST(SpriteArtTest, SpecialSpectatorsAndToolGradesAreDistinct) {
    const auto silver = Thumbnail(DrawSprite("crowd", 0).surface.get());
    const auto gold = Thumbnail(DrawSprite("crowd", 1).surface.get());
    const auto ordinary = Thumbnail(DrawSprite("crowd", 2).surface.get());
    EXPECT_GT(Distance(silver, gold), 10.0f);
    EXPECT_GT(Distance(silver, ordinary), 10.0f);
    // Only neighbouring grades are compared, with a low limit that allows small steps: one cell
    // changed by 8 in each channel gives exactly 1.0 and would still fail.
    for (const char* sheet : {"mike", "stage", "donation"})
        for (int index = 1; index < 31; ++index)
            EXPECT_GT(Distance(Thumbnail(DrawSprite(sheet, index - 1).surface.get()), Thumbnail(DrawSprite(sheet, index).surface.get())), 1.0f)
                << sheet << " " << index - 1 << " and " << index;
}

TEST(SpriteArtTest, UnknownIdsDrawTheirPlaceholder) {
    // The first index past the end, a negative index and an unknown sheet name all have to yield a
    // usable surface flagged as a placeholder.
    for (auto [sheet, index] : std::vector<std::pair<const char*, int>>{{"cat", 100}, {"cat", -1}, {"mike", 31}, {"nosuch", 0}}) {
        const Picture picture = DrawSprite(sheet, index);
        EXPECT_TRUE(picture.placeholder) << sheet << " " << index;
        ASSERT_NE(picture.surface, nullptr);
        // A placeholder fills nearly its whole picture, whereas real art needs to cover just over
        // 1 percent.
        EXPECT_GT(Coverage(picture.surface.get()), 0.9);
    }
}

}  // namespace
}  // namespace sdl
