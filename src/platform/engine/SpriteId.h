#pragma once
#include <string>

namespace engine {

// A sprite is named, not loaded: the sheet says what kind of picture it is ("cat", "stage", "ui",
// ...) and the index which one. The headless engine never needs pixels; the window draws each id
// procedurally. An empty sheet means no sprite. The game's sheets: "cat", "mike", "stage",
// "donation", "costume", "accFront", "accBack", "map", "cutscene", "spectator", "icon", "ui",
// "effect".
struct SpriteId {
    std::string sheet;
    int index = 0;

    bool empty() const { return sheet.empty(); }
    friend bool operator==(const SpriteId&, const SpriteId&) = default;
};

}  // namespace engine
