// pawstreet: the game. For now only headless runs exist (the window comes with the desktop
// front end): a script of taps and waits on a simulated clock, printing JSON lines.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "game/scene/GameScenes.h"
#include "datacheck/DesignDataCheck.h"
#include "platform/driver/Driver.h"
#include "platform/host/PlatformHost.h"
#include "platform/driver/Headless.h"
#include "platform/driver/SceneDump.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kUsage =
    "usage: pawstreet --headless [--data-dir DIR] [--seed N] [--step SECONDS] --script FILE|-\n"
    "       pawstreet --headless [--data-dir DIR] --dump-scene\n";

struct CommandLine {
    bool headless = false;
    bool dumpScene = false;
    std::optional<std::string> script;
    driver::HeadlessOptions options;
};

// Parses the arguments; on a mistake prints it with the usage and returns nothing.
std::optional<CommandLine> Parse(int argc, char** argv) {
    CommandLine line;
    auto fail = [](const std::string& message) -> std::optional<CommandLine> {
        std::cerr << "pawstreet: " << message << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--dump-scene") {
            line.dumpScene = true;
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--seed" || arg == "--step") {
            const auto given = value();
            if (!given) return fail(std::string(arg) + " needs a value");
            if (arg == "--script") {
                line.script = *given;
            } else if (arg == "--data-dir") {
                line.options.dataDir = *given;
            } else if (arg == "--seed") {
                if (!engine::Registry::Parse(*given, line.options.seed)) return fail("--seed needs a whole number, got " + *given);
            } else {
                double seconds = 0;
                if (!engine::Registry::Parse(*given, seconds) || !(seconds > 0) || seconds > 60)
                    return fail("--step needs seconds above 0 and at most 60, got " + *given);
                line.options.step = engine::SecondsToMicros(seconds);
            }
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    if (line.headless && !line.script && !line.dumpScene) return fail("--headless needs --script FILE (or - for stdin) or --dump-scene");
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = Parse(argc, argv);
    if (!line) return 2;
    if (!line->headless && !line->dumpScene) {
        std::cout << "The game window comes with a later change; for now run the game headless:\n"
                     "  pawstreet --headless --script scripts/demo.script\n";
        return 0;
    }

    driver::HeadlessOptions options = line->options;
    options.clockStart = engine::DeviceClock::RealNow();
    driver::PrepareHeadless(options);
    engine::Resources::SetRoot(std::string(PAWSTREET_SOURCE_DATA_DIR) + "/text");

    std::vector<std::string> errors;
    auto host = platform::PlatformHost::Create(
        {.shippedData = PAWSTREET_SOURCE_DATA_DIR, .deterministic = true, .chartValidator = datacheck::ChartFaultLines},
        errors);
    if (!host) {
        for (const auto& error : errors) std::cerr << "pawstreet: " << error << "\n";
        return 1;
    }

    // Headless runs start in the main scene: the logo in front of it only shows a picture.
    engine::Engine engine;
    host->Attach(engine);
    RegisterGameScenes(engine, host->services());
    engine.LoadSceneNow(kMainScene);
    if (line->dumpScene) {
        std::cout << driver::SceneTreeText(*engine.scene());
        return 0;
    }

    driver::Driver run(engine, options.step);
    host->RegisterDriverCommands(run);
    if (*line->script == "-") return run.RunScript(std::cin, std::cout, std::cerr);
    std::ifstream script(*line->script);
    if (!script) {
        std::cerr << "pawstreet: cannot read the script " << *line->script << "\n";
        return 2;
    }
    return run.RunScript(script, std::cout, std::cerr);
}
