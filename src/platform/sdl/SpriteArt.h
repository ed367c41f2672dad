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

// Sprite ids (sheet + index) drawn procedurally. The sheets are those the game's scene asks for
// (docs/art-and-sound.md lists every one and what its indices mean); they are drawn by the
// art's own sheets (`frame`, `badge`, `crowd`, `spark`, and `cat`, `mike`, ... that the game
// shares), which can be asked for directly too.
// How many indices a sheet has (0 for an unknown sheet).
int SheetSize(std::string_view sheet);
// Draws the picture anew each time: callers keep what they need (the renderer keeps textures).
Picture DrawSprite(std::string_view sheet, int index);

}  // namespace sdl
