#include "platform/sdl/SpriteTextures.h"

namespace sdl {

namespace {

// Opaque pictures (the streets) are copied without blending, which costs far less.
bool IsOpaque(SDL_Surface* surface) {
    const auto* pixels = static_cast<const Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
            if (pixels[y * surface->pitch + x * 4 + 3] != 255) return false;
    return true;
}

}  // namespace

const SpriteTexture& SpriteTextures::Get(std::string_view sheet, int index) {
    // Both accessory sheets hold the same pictures: one texture serves both.
    std::pair<std::string, int> key{std::string(sheet == "accBack" ? "accFront" : sheet), index};
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second.sprite;
    const Picture picture = DrawSprite(key.first, index);
    Entry entry;
    entry.owner.reset(SDL_CreateTextureFromSurface(renderer_, picture.surface.get()));
    if (entry.owner)
        SDL_SetTextureBlendMode(entry.owner.get(), IsOpaque(picture.surface.get()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    entry.sprite = {entry.owner.get(), picture.surface->w, picture.surface->h, picture.slices};
    return textures_.emplace(std::move(key), std::move(entry)).first->second.sprite;
}

}  // namespace sdl
