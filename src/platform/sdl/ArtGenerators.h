#pragma once
#include "platform/sdl/Painter.h"

#include <cstdint>

// The procedural generators behind SpriteArt, one per family of pictures.
namespace sdl::art {

// A well-mixed 32-bit hash, so that neighbouring indices get unrelated features.
std::uint32_t Hash(std::uint32_t value);

// How one cat looks; derived from its number so that the same cat always looks the same.
struct CatLook {
    Paint coat;
    Paint second;   // patches, stripes, points
    int pattern = 0;
    int ears = 0;
    int eyes = 0;
    Paint leftEye;
    Paint rightEye;
    bool blush = false;
    bool crown = false;     // the gold spectator
    bool glitter = false;   // silver and gold spectators
};

CatLook CatLookFor(int catNumber);
// Draws a sitting cat filling a size x size square.
Painter DrawCat(const CatLook& look, int size);

Painter DrawMicrophone(int index);
Painter DrawStage(int index);
Painter DrawDonationBox(int index);
Painter DrawCostume(int index);
Painter DrawAccessory(int index);
Painter DrawSpectator(int index);
Painter DrawMap(int index);
Painter DrawCutScene(int index);
Painter DrawIcon(int index);
Painter DrawEffect(int index);
Painter DrawPlaceholder(int width, int height);
// The game's logo: the lead singer with a microphone in a ring of stars.
Painter DrawLogo();
// Gacha boxes: 0 normal, 1 premium, 2 equipment; 3-5 the same boxes opened.
Painter DrawGachaBox(int index);
// Coin piles on the street, growing with the index.
Painter DrawCoinPile(int index);
// Fish packages of the shop, more fish for a higher index.
Painter DrawFishPackage(int index);

// Borders kept unscaled when a frame is stretched (nine-slice); all zero stretches the whole.
struct Slices {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// Buttons, frames, gauge fills and other pieces of the interface; `slices` receives the borders.
Painter DrawUi(int index, Slices& slices);
// The bottom menu's five tabs, each with its own picture: 0-4, and 5-9 selected.
Painter DrawMenuButton(int index);

// Tier 0..5 of an item of a 31-item tool list: every few items the look steps up.
int ToolTier(int index);
Paint TierMetal(int tier);

}  // namespace sdl::art
