#pragma once
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <tuple>

namespace sdl {

// SDL's software renderer scales and blends a texture anew on every copy, which costs most of a
// core at 60 frames a second. Most pictures are shown at one size frame after frame, so this
// keeps each (texture, source part, size, mirroring) scaled once and copies it unscaled.
// Copies not used for a while are let go (a popup that grows in leaves a trail of sizes).
class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The copy of `source` of `texture` at width x height, or nullptr when it cannot be made.
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int width, int height, bool flipX);
    void EndFrame();
    std::size_t size() const { return copies_.size(); }

private:
    using Key = std::tuple<SDL_Texture*, int, int, int, int, int, int, bool>;
    struct Copy {
        TexturePtr texture;
        std::uint64_t lastUsedFrame = 0;
    };
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr int kMaxSide = 4096;

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    std::uint64_t frame_ = 0;
};

}  // namespace sdl
