#pragma once
#include <array>
#include <string_view>

namespace engine {

// The named sorting layers, back to front: the street behind the band, one layer per band cat
// (the lead cat first, then the stage slots; BackCat7 is the dress-up screen), then UI on top.
// Within a layer, a higher sorting order draws later. Unknown names draw as "Default".
inline constexpr std::array<std::string_view, 10> kSortingLayers = {
    "Default", "BackCat0", "BackCat1", "BackCat2", "BackCat3", "BackCat4", "BackCat5", "BackCat6", "BackCat7", "UI"};

inline int SortingLayerRank(std::string_view name) {
    for (std::size_t i = 0; i < kSortingLayers.size(); ++i)
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    return 0;
}

}  // namespace engine
