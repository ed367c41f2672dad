#include "platform/sdl/SpriteTextures.h"

namespace sdl {

const SpriteTexture& SpriteTextures::Get(std::string_view sheet, int index) {
    // Both accessory sheets hold the same pictures: one texture serves both.
    std::pair<std::string, int> key{std::string(sheet == "accBack" ? "accFront" : sheet), index};
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.sprite;
    const Picture picture = DrawSprite(key.first, index);
    Entry entry;
    entry.owner.reset(SDL_CreateTextureFromSurface(renderer_, picture.surface.get()));
    if (entry.owner) SDL_SetTextureBlendMode(entry.owner.get(), SDL_BLENDMODE_BLEND);
    entry.sprite = {entry.owner.get(), picture.surface->w, picture.surface->h, picture.slices};
    return textures_.emplace(std::move(key), std::move(entry)).first->second.sprite;
}

}  // namespace sdl
