#pragma once
#include <array>
#include <string_view>

namespace engine {

// The named sorting layers, back to front: the street behind the band, one layer per band cat
// (the lead cat first, then the stage slots; BackCat7 is the dress-up screen), then UI on top.
// Within a layer, a higher sorting order draws later. Unknown names draw as "Default".
// The world's figures keep to the street's layers, Default to BackCat6 (what must stay over the
// band, the spectators' bubbles, at the top of BackCat6), so that they are drawn under the
// interface everywhere: BackCat7 and UI hold only canvases and the figures they show (a cat in a
// window, the stage-slot choice). A picture of the street made on a canvas takes a canvas of its
// own in a street layer.
inline constexpr std::array<std::string_view, 10> kSortingLayers = {
    "Default", "BackCat0", "BackCat1", "BackCat2", "BackCat3", "BackCat4", "BackCat5", "BackCat6", "BackCat7", "UI"};

inline int SortingLayerRank(std::string_view name) {
    for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    return 0;
}

}  // namespace engine
