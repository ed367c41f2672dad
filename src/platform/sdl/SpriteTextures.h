#pragma once
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteArt.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sdl {

// A sprite as the renderer holds it: the texture, the picture's size and its borders.
struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    art::Slices slices;
};

// The renderer's textures of the procedural sprites, drawn and uploaded once per id; the
// pixels themselves are not kept, only the texture.
class SpriteTextures {
public:
    explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

    const SpriteTexture& Get(std::string_view sheet, int index);
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr owner;
        SpriteTexture sprite;
    };
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, Entry> textures_;
};

}  // namespace sdl
