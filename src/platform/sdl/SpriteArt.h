#pragma once
#include "platform/sdl/ArtGenerators.h"
#include "platform/sdl/SdlHandles.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sdl {

// One drawn sprite: its pixels, the borders kept when it is stretched, and whether the id was
// unknown (then it is the magenta placeholder).
struct Picture {
    SDL_Surface* surface = nullptr;
    art::Slices slices;
    bool placeholder = false;
};

// Turns sprite ids (sheet + index) into procedurally drawn surfaces, each drawn once and kept.
// Sheets and what their index means:
//   cat 0-99 cat number; mike, stage, donation 0-30 tool item; costume 0-51; accFront and
//   accBack 0-63 accessory number (the same picture on both; the game chooses the layer);
//   map 0-9 map number - 1; cutscene 0-35 four pictures per story; spectator 0 silver,
//   1 gold, 2-31 ordinary crowd cats; icon, ui, effect: see docs/art-and-sound.md.
class SpriteArt {
public:
    // How many indices a sheet has (0 for an unknown sheet).
    static int SheetSize(std::string_view sheet);

    const Picture& Get(std::string_view sheet, int index);
    std::size_t size() const { return pictures_.size(); }

private:
    struct Entry {
        SurfacePtr surface;
        Picture picture;
    };
    std::map<std::pair<std::string, int>, Entry> pictures_;
};

}  // namespace sdl
