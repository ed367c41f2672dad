#pragma once
#include "platform/sdl/ArtGenerators.h"
#include "platform/sdl/SdlHandles.h"

#include <string_view>

namespace sdl {

// One drawn sprite: its pixels, the borders kept when it is stretched, and whether the id was
// unknown (then it is the magenta placeholder).
struct Picture {
    SurfacePtr surface;
    art::Slices slices;
    bool placeholder = false;
};

// Sprite ids (sheet + index) drawn procedurally. Sheets and what their index means:
//   cat 0-99 cat number; mike, stage, donation 0-30 tool item; costume 0-51; accFront and
//   accBack 0-63 accessory number (the same picture on both; the game chooses the layer);
//   map 0-9 map number - 1; cutscene 0-35 four pictures per story; spectator 0 silver,
//   1 gold, 2-31 ordinary crowd cats; icon, ui, effect: see docs/art-and-sound.md.
// How many indices a sheet has (0 for an unknown sheet).
int SheetSize(std::string_view sheet);
// Draws the picture anew each time: callers keep what they need (the renderer keeps textures).
Picture DrawSprite(std::string_view sheet, int index);

}  // namespace sdl
