// pawstreet: the game in a window, or headless: a script of taps and waits on a simulated clock,
// printing JSON lines; or a screenshot of the scene after some simulated play.
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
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
#include "platform/engine/LocalSettings.h"
#include "platform/backend/NetworkBackendClient.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/Screenshots.h"
#include "platform/sdl/ShowcaseScene.h"
#include "platform/sdl/WindowMain.h"

namespace {

constexpr const char* kUsage =
    "usage: pawstreet [--data-dir DIR] [--seed N] [--showcase] [--server http://HOST:PORT]\n"
    "       pawstreet --headless [--data-dir DIR] [--seed N] [--step SECONDS] [--server URL] --script FILE|-\n"
    "       pawstreet --headless [--data-dir DIR] --dump-scene\n"
    "       pawstreet --screenshot FILE.png [--after SECONDS] [--script FILE] [--showcase] [--data-dir DIR] [--seed N]\n";

constexpr const char* kServerSetting = "Server";

struct CommandLine {
    bool headless = false;
    bool dumpScene = false;
    bool showcase = false;  // the art and controls showcase instead of the game
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> server;  // a shared server instead of the embedded service
    double after = 0;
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
        } else if (arg == "--showcase") {
            line.showcase = true;
        } else if (arg == "--server") {
            line.server = value();
            if (!line.server || !platform::ServerAddress::Parse(*line.server))
                return fail("--server needs http://HOST:PORT");
        } else if (arg == "--screenshot" || arg == "--after") {
            const auto given = value();
            if (!given) return fail(std::string(arg) + " needs a value");
            if (arg == "--screenshot") {
                line.screenshot = *given;
            } else if (!engine::Registry::Parse(*given, line.after) || line.after < 0) {
                return fail("--after needs seconds not below 0, got " + *given);
            }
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
    if (line.after > 0 && !line.screenshot) return fail("--after goes with --screenshot FILE");
    if (line.script && !line.headless && !line.screenshot) return fail("--script goes with --headless or --screenshot");
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    const auto line = Parse(argc, argv);
    if (!line) return 2;
    // The window plays on the real clocks; everything else on a simulated one.
    const bool window = !line->headless && !line->dumpScene && !line->screenshot;
    driver::HeadlessOptions options = line->options;
    if (window) {
        if (options.dataDir)
            engine::Paths::UseRoot(*options.dataDir);
        else
            engine::Paths::UseDefaults();
        engine::Random::InitState(options.seed);
    } else {
        options.clockStart = engine::DeviceClock::RealNow();
        driver::PrepareHeadless(options);
    }
    engine::Resources::SetRoot(std::string(PAWSTREET_SOURCE_DATA_DIR) + "/text");

    // The server to play against: the command line's, else the setting's; none means the embedded service.
    const std::string serverUrl = line->server.value_or(engine::LocalSettings::GetString(kServerSetting));
    std::optional<platform::ServerAddress> server;
    if (!serverUrl.empty()) {
        server = platform::ServerAddress::Parse(serverUrl);
        if (!server) {
            std::cerr << "pawstreet: the setting " << kServerSetting << " needs http://HOST:PORT, got " << serverUrl << "\n";
            return 2;
        }
    }
    std::vector<std::string> errors;
    auto host = platform::PlatformHost::Create({.shippedData = PAWSTREET_SOURCE_DATA_DIR,
                                                .deterministic = !window,
                                                .chartValidator = datacheck::ChartFaultLines,
                                                .server = server},
                                               errors);
    if (!host) {
        for (const auto& error : errors) std::cerr << "pawstreet: " << error << "\n";
        return 1;
    }

    // Headless runs start in the main scene: the logo in front of it only shows a picture.
    engine::Engine engine;
    host->Attach(engine);
    if (line->showcase) {
        engine.RegisterScene(0, "Showcase", sdl::BuildShowcaseScene);
        engine.LoadSceneNow(0);
    } else {
        RegisterGameScenes(engine, host->services());
        engine.LoadSceneNow(window ? kLogoScene : kMainScene);
    }
    if (window) return sdl::RunWindow(engine);
    if (line->dumpScene) {
        std::cout << driver::SceneTreeText(*engine.scene());
        return 0;
    }

    driver::Driver run(engine, options.step);
    host->RegisterDriverCommands(run);
    // Pictures of the scene as it is, drawn off screen (no display needed).
    std::unique_ptr<sdl::Screenshots> shots;
    const auto screenshot = [&](const std::string& file) {
        if (!shots) shots = std::make_unique<sdl::Screenshots>();
        if (engine.scene() == nullptr) throw driver::ScriptError("there is no scene to take a picture of");
        try {
            shots->Save(*engine.scene(), file);
        } catch (const std::runtime_error& error) {
            throw driver::ScriptError(error.what());
        }
    };
    run.AddCommand("screenshot", [&](const driver::ScriptLine& command) -> nlohmann::ordered_json {
        if (command.words.size() != 1) throw driver::ScriptError("usage: screenshot FILE.png");
        screenshot(command.words[0]);
        return command.words[0];
    });
    if (line->screenshot) {
        if (line->script) {
            std::ifstream script(*line->script);
            if (!script) {
                std::cerr << "pawstreet: cannot read the script " << *line->script << "\n";
                return 2;
            }
            if (const int status = run.RunScript(script, std::cout, std::cerr); status != 0) return status;
        }
        try {
            run.Wait(line->after);
            screenshot(*line->screenshot);
        } catch (const std::exception& error) {
            std::cerr << "pawstreet: " << error.what() << "\n";
            return 1;
        }
        std::cout << nlohmann::ordered_json{{"screenshot", *line->screenshot}}.dump() << "\n";
        return 0;
    }
    if (*line->script == "-") return run.RunScript(std::cin, std::cout, std::cerr);
    std::ifstream script(*line->script);
    if (!script) {
        std::cerr << "pawstreet: cannot read the script " << *line->script << "\n";
        return 2;
    }
    return run.RunScript(script, std::cout, std::cerr);
}
