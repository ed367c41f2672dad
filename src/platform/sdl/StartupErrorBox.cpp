/*
 * Joins the lines, each ended by a newline, into one blocking error box without a parent window.
 */
#include "platform/sdl/StartupErrorBox.h"

#include <SDL.h>

namespace sdl {

void ShowStartupError(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Pawstreet - 게임을 시작할 수 없어요", text.c_str(), nullptr);
}

}  // namespace sdl
