/*
 * One font file is opened once per pixel size, on first use, and kept in fonts_. The measuring
 * methods fetch their font through Get, so they may open one and throw if that fails.
 */
#include "platform/sdl/FontManager.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace sdl {

FontManager::FontManager(std::filesystem::path fontPath) : path_(std::move(fontPath)) {
    std::error_code error;
    // The error_code form returns false on a failed lookup, so that case also ends in the message
    // below.
    if (!std::filesystem::is_regular_file(path_, error))
        throw std::runtime_error("the Korean font " + path_.string() +
                                 " is missing; install the Debian package fonts-nanum (bash scripts/install-deps.sh)");
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

FontManager::~FontManager() {
    // Members are destroyed after this body, so the fonts are released here, while SDL_ttf is
    // still running.
    fonts_.clear();
    TTF_Quit();  // SDL_ttf counts its initialisations, so other owners keep it alive
}

TTF_Font* FontManager::Get(int pixelSize) {
    // Clamped before the lookup, so sizes 0 and -5 share the entry for 1.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second.get();
    TTF_Font* font = TTF_OpenFont(path_.c_str(), pixelSize);
    if (font == nullptr)
        throw std::runtime_error("cannot open the font " + path_.string() + ": " + TTF_GetError());
    fonts_.emplace(pixelSize, font);
    return font;
}

int FontManager::Width(std::string_view utf8, int pixelSize) {
    if (utf8.empty()) return 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(Get(pixelSize), text.c_str(), &width, &height) != 0) return 0;
    return width;
}

int FontManager::LineHeight(int pixelSize) { return TTF_FontLineSkip(Get(pixelSize)); }

int FontManager::Ascent(int pixelSize) { return TTF_FontAscent(Get(pixelSize)); }

}  // namespace sdl
