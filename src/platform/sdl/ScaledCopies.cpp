/*
 * Caches pictures pre-scaled into render-target textures, keyed by everything that shapes their
 * pixels. Get hands out a cached copy or renders one, borrowing the renderer and the source
 * texture and putting their state back. EndFrame advances the frame counter that Get stamps on
 * copies, and drops stale ones, so returned pointers stay owned by the cache.
 */
#include "platform/sdl/ScaledCopies.h"

namespace sdl {

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, const SDL_Rect& source, int width, int height, bool flipX) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    const Key key{texture, source.x, source.y, source.w, source.h, width, height, flipX};
    auto found = copies_.find(key);
    if (found != copies_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second.texture.get();
    }
    TexturePtr copy(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    // A failure is not remembered, so the next call with the same key tries again.
    if (!copy) return nullptr;
    // Scale into the copy as it is (no blending, no tint): the tint is applied when it is drawn.
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer_);
    SDL_Rect previousClip;
    const bool clipped = SDL_RenderIsClipEnabled(renderer_);
    SDL_RenderGetClipRect(renderer_, &previousClip);
    SDL_BlendMode mode;
    SDL_GetTextureBlendMode(texture, &mode);
    Uint8 r, g, b, a;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_SetRenderTarget(renderer_, copy.get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    const SDL_Rect whole{0, 0, width, height};
    SDL_RenderCopyEx(renderer_, texture, &source, &whole, 0, nullptr, flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetRenderTarget(renderer_, previousTarget);
    // Restored after the target, because a clip applies to the current target; null turns clipping
    // off again.
    SDL_RenderSetClipRect(renderer_, clipped ? &previousClip : nullptr);
    // The copy inherits the source's blend mode, so drawing it blends as the source would.
    SDL_SetTextureBlendMode(copy.get(), mode);
    return copies_.emplace(key, Copy{std::move(copy), frame_}).first->second.texture.get();
}

void ScaledCopies::EndFrame() {
    ++frame_;
    // A copy last used in frame 10 survives until the counter reaches 131.
    std::erase_if(copies_, [this](const auto& item) { return item.second.lastUsedFrame + kKeepFrames < frame_; });
}

}  // namespace sdl
