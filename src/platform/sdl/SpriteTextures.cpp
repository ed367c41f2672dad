#include "platform/sdl/SpriteTextures.h"

namespace sdl {

SpriteTextures::Entry SpriteTextures::Get(std::string_view sheet, int index) {
    const Picture& picture = art_.Get(sheet, index);
    std::pair<std::string, int> key{std::string(sheet), index};
    auto found = textures_.find(key);
    if (found == textures_.end()) {
        TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, picture.surface));
        if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        found = textures_.emplace(std::move(key), std::move(texture)).first;
    }
    return {found->second.get(), &picture};
}

}  // namespace sdl
