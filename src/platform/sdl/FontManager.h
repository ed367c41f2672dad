#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>

namespace sdl {

// The one Korean face the game is drawn with (Debian's fonts-nanum).
inline constexpr const char* kKoreanFontPath = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";

// Opens the font once per pixel size. Resizing a shared TTF_Font would throw away its glyph
// cache on every label of another size, so each size keeps a font of its own.
class FontManager {
public:
    // Throws std::runtime_error naming the file (and the package to install) when it is missing.
    explicit FontManager(std::filesystem::path fontPath = kKoreanFontPath);
    ~FontManager();
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    // Sizes are clamped to 1..512 pixels.
    TTF_Font* Get(int pixelSize);
    int Width(std::string_view utf8, int pixelSize);
    int LineHeight(int pixelSize);
    int Ascent(int pixelSize);
    std::size_t OpenFontCount() const { return fonts_.size(); }

private:
    struct CloseFont {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    std::filesystem::path path_;
    std::map<int, std::unique_ptr<TTF_Font, CloseFont>> fonts_;
};

}  // namespace sdl
