#include "platform/sdl/SpriteArt.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace sdl {

namespace {

struct Sheet {
    std::string_view name;
    int size;
};

// The art's own sheets.
constexpr std::array<Sheet, 18> kArtSheets{{{"cat", 100},     {"mike", 31},    {"stage", 31},    {"donation", 31},
                                            {"costume", 52},  {"accFront", 64}, {"accBack", 64},  {"map", 10},
                                            {"cutscene", 36}, {"crowd", 32},   {"badge", 28},    {"frame", 30},
                                            {"spark", 8},     {"logo", 1},     {"box", 6},       {"coins", 3},
                                            {"package", 6},   {"menubar", 10}}};

struct Target {
    std::string_view sheet;
    int index;
};

// Sheets of the game's scene that are another name for one of the art's, index for index.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kRenamed{{{"mic", "mike"},
                                                                                 {"micIcon", "mike"},
                                                                                 {"donationBox", "donation"},
                                                                                 {"accessory", "accFront"},
                                                                                 {"cutScene", "cutscene"},
                                                                                 {"mapPicture", "map"}}};

// The game's interface pieces, by the index its scene uses.
constexpr std::array<Target, 42> kUi{{
    {"frame", 2},  {"frame", 4},  {"frame", 17}, {"frame", 8},  {"frame", 0},  {"frame", 1},   // 0-5
    {"frame", 27}, {"frame", 2},  {"badge", 22}, {"frame", 17}, {"frame", 21}, {"frame", 6},   // 6-11
    {"badge", 12}, {"badge", 15}, {"badge", 12}, {"frame", 23}, {"frame", 12}, {"frame", 17},  // 12-17
    {"frame", 19}, {"frame", 22}, {"badge", 23}, {"frame", 20}, {"frame", 19}, {"frame", 3},   // 18-23
    {"frame", 17}, {"frame", 7},  {"frame", 6},  {"frame", 16}, {"frame", 24}, {"frame", 13},  // 24-29
    {"frame", 22}, {"frame", 29}, {"frame", 13}, {"frame", 18}, {"frame", 25}, {"frame", 26},  // 30-35
    {"frame", 5},  {"frame", 13}, {"frame", 23}, {"frame", 10}, {"frame", 11}, {"frame", 28},  // 36-41
}};

// The game's icons, by the index its scene uses.
constexpr std::array<Target, 22> kIcons{{
    {"badge", 0},  {"badge", 1},  {"badge", 21}, {"badge", 6},  {"badge", 25}, {"badge", 26},  // 0-5
    {"badge", 12}, {"badge", 2},  {"badge", 3},  {"badge", 20}, {"badge", 10}, {"badge", 21},  // 6-11
    {"badge", 15}, {"badge", 18}, {"badge", 23}, {"badge", 23}, {"badge", 13}, {"badge", 14},  // 12-17
    {"badge", 3},  {"badge", 4},  {"badge", 17}, {"badge", 15},                                // 18-21
}};

constexpr std::array<Target, 4> kSkills{{{"badge", 5}, {"badge", 5}, {"badge", 6}, {"badge", 6}}};
constexpr std::array<Target, 5> kMissionIcons{{{"badge", 5}, {"badge", 6}, {"badge", 7}, {"badge", 8}, {"badge", 9}}};

int ArtSheetSize(std::string_view sheet) {
    for (const Sheet& known : kArtSheets)
        if (known.name == sheet) return known.size;
    return 0;
}

template <std::size_t N>
std::optional<Target> From(const std::array<Target, N>& table, int index) {
    if (index < 0 || index >= static_cast<int>(N)) return std::nullopt;
    return table[static_cast<std::size_t>(index)];
}

// What the art draws for a sheet of the game's scene; nothing when it has no such picture.
// "blank" draws nothing at all (parts the art's figures already contain).
std::optional<Target> Resolve(std::string_view sheet, int index) {
    if (ArtSheetSize(sheet) > 0) {
        if (index < 0 || index >= ArtSheetSize(sheet)) return std::nullopt;
        return Target{sheet, index};
    }
    for (const auto& [from, to] : kRenamed)
        if (from == sheet) return Resolve(to, index);
    if (sheet == "ui") return From(kUi, index);
    if (sheet == "icon") return From(kIcons, index);
    if (sheet == "skill") return From(kSkills, index);
    if (sheet == "missionIcon") return From(kMissionIcons, index);
    if (sheet == "plain" && index == 0) return Target{"frame", 14};
    if (sheet == "title" && index == 0) return Target{"map", 0};
    if (sheet == "manager" && index == 0) return Target{"cat", 27};
    if (sheet == "menu") {  // the bottom menu's buttons: 0-4 off, 10-14 on; 5 and 15 its toggle
        if (index == 5 || index == 15) return Target{"frame", 15};
        if (index >= 0 && index < 5) return Target{"menubar", index};
        if (index >= 10 && index < 15) return Target{"menubar", index - 5};
        if (index >= 0 && index < 10) return Target{"frame", 6};
        if (index >= 10 && index < 16) return Target{"frame", 7};
        return std::nullopt;
    }
    if (sheet == "effect") {  // level effects 0-9, the tap burst 10
        if (index == 10) return Target{"spark", 2};
        if (index >= 0 && index < 10) return Target{"spark", index % 8};
        return std::nullopt;
    }
    if (sheet == "spectator") {  // 0 ordinary, 1 gold, 2 silver; 10 a shadow; 11, 12 face and tail
        if (index == 0) return Target{"crowd", 2};
        if (index == 1) return Target{"crowd", 1};
        if (index == 2) return Target{"crowd", 0};
        if (index == 10) return Target{"frame", 20};
        if (index == 11 || index == 12) return Target{"blank", 0};
        if (index > 2 && index < 32) return Target{"crowd", index};
        return std::nullopt;
    }
    return std::nullopt;
}

int TableSize(std::string_view sheet) {
    if (sheet == "ui") return static_cast<int>(kUi.size());
    if (sheet == "icon") return static_cast<int>(kIcons.size());
    if (sheet == "skill") return static_cast<int>(kSkills.size());
    if (sheet == "missionIcon") return static_cast<int>(kMissionIcons.size());
    if (sheet == "plain" || sheet == "title" || sheet == "manager") return 1;
    if (sheet == "menu") return 16;
    if (sheet == "effect") return 11;
    if (sheet == "spectator") return 32;
    for (const auto& [from, to] : kRenamed)
        if (from == sheet) return ArtSheetSize(to);
    return ArtSheetSize(sheet);
}

Painter Draw(std::string_view sheet, int index, art::Slices& slices) {
    if (sheet == "cat") return art::DrawCat(art::CatLookFor(index), 256);
    if (sheet == "mike") return art::DrawMicrophone(index);
    if (sheet == "stage") return art::DrawStage(index);
    if (sheet == "donation") return art::DrawDonationBox(index);
    if (sheet == "costume") return art::DrawCostume(index);
    if (sheet == "accFront" || sheet == "accBack") return art::DrawAccessory(index);
    if (sheet == "map") return art::DrawMap(index);
    if (sheet == "cutscene") return art::DrawCutScene(index);
    if (sheet == "crowd") return art::DrawSpectator(index);
    if (sheet == "badge") return art::DrawIcon(index);
    if (sheet == "frame") return art::DrawUi(index, slices);
    if (sheet == "logo") return art::DrawLogo();
    if (sheet == "box") return art::DrawGachaBox(index);
    if (sheet == "coins") return art::DrawCoinPile(index);
    if (sheet == "package") return art::DrawFishPackage(index);
    if (sheet == "menubar") return art::DrawMenuButton(index);
    if (sheet == "blank") return Painter(8, 8);
    return art::DrawEffect(index);
}

}  // namespace

int SheetSize(std::string_view sheet) { return TableSize(sheet); }

Picture DrawSprite(std::string_view sheet, int index) {
    Picture picture;
    const std::optional<Target> target = Resolve(sheet, index);
    picture.placeholder = !target;
    picture.surface = target ? Draw(target->sheet, target->index, picture.slices).ToSurface() : art::DrawPlaceholder(64, 64).ToSurface();
    return picture;
}

}  // namespace sdl
