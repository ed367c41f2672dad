#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/WindowMain.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--headless") {
            std::puts("{\"status\":\"the game scene is not built yet\"}");
            return 0;
        }
    sdl::WindowCommand command;
    if (const auto error = sdl::ParseWindowCommand(args, command)) {
        std::fprintf(stderr, "pawstreet: %s\n", error->c_str());
        return 2;
    }
    return sdl::RunWindowCommand(command);
}
