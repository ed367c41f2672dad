#pragma once
// Runs the built game as a separate process, as a player or a script would.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace apptest {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string Slurp(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

inline std::string PawstreetBinary() { return std::string(PAWSTREET_BINARY_DIR) + "/src/app/pawstreet"; }

// Runs the game with `args` (a shell-quoted string of our own making, no outside input).
inline Outcome RunPawstreet(const std::string& args, const std::string& input = "") {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "stdin") << input;
    const std::string command = PawstreetBinary() + " " + args + " <" + (dir / "stdin").string() + " >" +
                                (dir / "stdout").string() + " 2>" + (dir / "stderr").string();
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = Slurp(dir / "stdout");
    outcome.err = Slurp(dir / "stderr");
    std::filesystem::remove_all(dir);
    return outcome;
}

}  // namespace apptest
