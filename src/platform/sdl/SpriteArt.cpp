#include "platform/sdl/SpriteArt.h"

#include <array>

namespace sdl {

namespace {

struct Sheet {
    std::string_view name;
    int size;
};

constexpr std::array<Sheet, 13> kSheets{{{"cat", 100},      {"mike", 31},     {"stage", 31},  {"donation", 31},
                                         {"costume", 52},   {"accFront", 64}, {"accBack", 64}, {"map", 10},
                                         {"cutscene", 36},  {"spectator", 32}, {"icon", 28},  {"ui", 20},
                                         {"effect", 8}}};

Painter Draw(std::string_view sheet, int index, art::Slices& slices) {
    if (sheet == "cat") return art::DrawCat(art::CatLookFor(index), 256);
    if (sheet == "mike") return art::DrawMicrophone(index);
    if (sheet == "stage") return art::DrawStage(index);
    if (sheet == "donation") return art::DrawDonationBox(index);
    if (sheet == "costume") return art::DrawCostume(index);
    if (sheet == "accFront" || sheet == "accBack") return art::DrawAccessory(index);
    if (sheet == "map") return art::DrawMap(index);
    if (sheet == "cutscene") return art::DrawCutScene(index);
    if (sheet == "spectator") return art::DrawSpectator(index);
    if (sheet == "icon") return art::DrawIcon(index);
    if (sheet == "ui") return art::DrawUi(index, slices);
    return art::DrawEffect(index);
}

}  // namespace

int SheetSize(std::string_view sheet) {
    for (const Sheet& known : kSheets)
        if (known.name == sheet) return known.size;
    return 0;
}

Picture DrawSprite(std::string_view sheet, int index) {
    Picture picture;
    picture.placeholder = index < 0 || index >= SheetSize(sheet);
    picture.surface = picture.placeholder ? art::DrawPlaceholder(64, 64).ToSurface() : Draw(sheet, index, picture.slices).ToSurface();
    return picture;
}

}  // namespace sdl
