#pragma once
#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace sdl {

// A picture's bytes, to keep or compare.
inline std::vector<Uint8> Pixels(SDL_Surface* surface) {
    const auto* bytes = static_cast<const Uint8*>(surface->pixels);
    return std::vector<Uint8>(bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h);
}

// Share of pixels whose colour differs noticeably.
inline double Difference(const std::vector<Uint8>& a, const std::vector<Uint8>& b) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i + 3 < a.size(); i += 4)
        differing += std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 30;
    return static_cast<double>(differing) / (static_cast<double>(a.size()) / 4.0);
}

// Share of pixels that are not black.
inline double LitShare(const std::vector<Uint8>& pixels) {
    std::size_t lit = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) lit += pixels[i] + pixels[i + 1] + pixels[i + 2] > 30;
    return static_cast<double>(lit) / (static_cast<double>(pixels.size()) / 4.0);
}

}  // namespace sdl
