#pragma once
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SpriteArt.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace sdl {

// The renderer's textures of the procedural sprites, uploaded once per id.
class SpriteTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        const Picture* picture = nullptr;
    };

    SpriteTextures(SDL_Renderer* renderer, SpriteArt& art) : renderer_(renderer), art_(art) {}

    Entry Get(std::string_view sheet, int index);

private:
    SDL_Renderer* renderer_;
    SpriteArt& art_;
    std::map<std::pair<std::string, int>, TexturePtr> textures_;
};

}  // namespace sdl
