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

#include "app/ShippedData.h"
#include "app/WindowBackend.h"
#include "game/scene/GameScenes.h"
#include "datacheck/DesignDataCheck.h"
#include "platform/driver/Driver.h"
#include "platform/host/DatabaseBackups.h"
#include "platform/host/PlatformHost.h"
#include "platform/host/SaveFileCommands.h"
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
#include "platform/ads/VideoCover.h"
#include "platform/share/ShareSheet.h"

namespace {

// Printed to stderr after the message of a command-line mistake, and to stdout behind kHelp for
// --help. An option added to Parse has to be added here by hand, as nothing ties the two together.
constexpr const char* kUsage =
    "usage: pawstreet [--data-dir DIR] [--seed N] [--showcase] [--server http://HOST:PORT]\n"
    "       pawstreet --headless [--data-dir DIR] [--seed N] [--step SECONDS] [--clock-start UNIX_SECONDS] [--server URL] --script FILE|-\n"
    "       pawstreet --headless [--data-dir DIR] --dump-scene\n"
    "       pawstreet --screenshot FILE.png [--after SECONDS] [--script FILE] [--outline] [--showcase] [--data-dir DIR] [--seed N]\n"
    "       pawstreet [--data-dir DIR] --restore-backup LIST|N\n"
    "       pawstreet --export-save FILE | --import-save FILE [--yes] [--data-dir DIR]\n"
    "       pawstreet --help | --version\n";

// Ends in an empty line because --help prints kUsage straight after it.
constexpr const char* kHelp =
    "Pawstreet: an idle clicker game of a band of cats busking in the street.\n"
    "\n"
    "With no options it opens the game's window. The player's progress is kept in\n"
    "$XDG_DATA_HOME/pawstreet and the local settings in $XDG_CONFIG_HOME/pawstreet.\n"
    "\n"
    "  --data-dir DIR      keep the progress and settings under DIR instead\n"
    "  --seed N            seed the game's random numbers\n"
    "  --headless          run without a window on a simulated clock, printing JSON lines\n"
    "  --script FILE|-     the taps and waits of a headless run (or of a screenshot)\n"
    "  --step SECONDS      simulated time per frame of a headless run (default 1/60)\n"
    "  --clock-start UNIX_SECONDS  where a headless run's or a picture's simulated clock starts\n"
    "                      in a data directory that has none yet (default: now), for runs\n"
    "                      that must come out the same whenever they are made\n"
    "  --dump-scene        print the scene tree and exit\n"
    "  --screenshot FILE   save a PNG of the scene after the script and --after SECONDS\n"
    "  --outline           the screenshot outlines and names every rect\n"
    "  --showcase          the art and controls showcase instead of the game\n"
    "  --server URL        play on a shared server (http://HOST:PORT) instead of this\n"
    "                      device's own service; the setting \"Server\" does the same\n"
    "  --export-save FILE  write this device's progress to a save file\n"
    "  --import-save FILE  make a save file's progress this device's (asks first; --yes\n"
    "                      does not ask); the progress it replaces is kept in\n"
    "                      save-backups/ of the data directory\n"
    "  --restore-backup LIST|N  list the kept copies of the progress, or put copy N back\n"
    "  --help, --version   this text; the game's version\n"
    "\n";

// The key in the local settings, also used in the message when the address stored under it cannot
// be parsed.
constexpr const char* kServerSetting = "Server";

// What Parse makes of the arguments. An optional without a value means that its option was not
// given, which Play and the checks at the end of Parse rely on; a repeated option keeps its last
// value.
struct CommandLine {
    bool headless = false;
    bool dumpScene = false;
    bool showcase = false;  // the art and controls showcase instead of the game
    bool outline = false;   // the screenshot outlines and names every rect
    std::optional<std::string> script;
    std::optional<std::string> screenshot;
    std::optional<std::string> restoreBackup;  // LIST, or the number of the copy to put back
    std::optional<std::string> exportSave;
    std::optional<std::string> importSave;
    bool assumeYes = false;
    std::optional<std::string> server;  // a shared server instead of the embedded service
    // Simulated seconds to run before the picture. 0 also stands for "not given", so --after 0
    // passes without --screenshot.
    double after = 0;
    std::optional<engine::Micros> clockStart;  // else the simulated clock starts at the real time
    // dataDir, seed and step are filled while parsing; its clockStart is set only in Play, from
    // the field above or the real time.
    driver::HeadlessOptions options;
};

// Parses the arguments; on a mistake prints it with the usage and returns nothing.
std::optional<CommandLine> Parse(int argc, char** argv) {
    CommandLine line;
    // Returning fail(...) ends the parse, and the empty result makes main exit with 2.
    auto fail = [](const std::string& message) -> std::optional<CommandLine> {
        std::cerr << "pawstreet: " << message << "\n" << kUsage;
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop does not read
        // it as an option. Its form is not looked at: in "--script --headless" the script's name
        // is "--headless". At the end of the arguments i stays and nothing is returned.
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
        } else if (arg == "--yes") {
            line.assumeYes = true;
        } else if (arg == "--export-save" || arg == "--import-save") {
            const auto given = value();
            if (!given) return fail(std::string(arg) + " needs a file");
            (arg == "--export-save" ? line.exportSave : line.importSave) = *given;
        } else if (arg == "--server") {
            // Only the text is kept here. Play parses it again, because there the address may come
            // from the setting instead.
            line.server = value();
            if (!line.server || !platform::ServerAddress::Parse(*line.server))
                return fail("--server needs http://HOST:PORT");
        } else if (arg == "--outline") {
            line.outline = true;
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
                // Written as !(seconds > 0) and not seconds <= 0 so that a NaN, for which both
                // comparisons are false, is refused too. 60 itself is accepted.
                if (!engine::Registry::Parse(*given, seconds) || !(seconds > 0) || seconds > 60)
                    return fail("--step needs seconds above 0 and at most 60, got " + *given);
                line.options.step = engine::SecondsToMicros(seconds);
            }
        } else if (arg == "--clock-start") {
            const auto given = value();
            std::uint64_t seconds = 0;
            if (!given || !engine::Registry::Parse(*given, seconds))
                return fail("--clock-start needs whole seconds since 1970, got " + given.value_or(""));
            // The clock counts in microseconds: --clock-start 60 gives 60,000,000.
            line.clockStart = static_cast<engine::Micros>(seconds) * 1'000'000;
        } else if (arg == "--restore-backup") {
            line.restoreBackup = value();
            if (!line.restoreBackup) return fail("--restore-backup needs LIST or the number of a backup");
        } else if (arg == "--help" || arg == "-h") {
            // --help and --version end the program right here: options before them have been
            // checked, those after them are not looked at, and the combination checks below do not
            // run.
            std::cout << kHelp << kUsage;
            std::exit(0);
        } else if (arg == "--version") {
            std::cout << "pawstreet " PAWSTREET_VERSION "\n";
            std::exit(0);
        } else {
            return fail("unknown option " + std::string(arg));
        }
    }
    // From here on the options are checked against each other, which has to wait for the end of
    // the loop because they may come in any order.
    const bool saveFile = line.exportSave || line.importSave;
    if (saveFile && (line.headless || line.screenshot || line.script || (line.exportSave && line.importSave)))
        return fail("--export-save and --import-save go alone (with --data-dir)");
    if (line.assumeYes && !line.importSave) return fail("--yes goes with --import-save");
    // Play counts on this rule: a headless run either leaves at --dump-scene or has a script to
    // run at its end.
    if (line.headless && !line.script && !line.dumpScene) return fail("--headless needs --script FILE (or - for stdin) or --dump-scene");
    if (line.after > 0 && !line.screenshot) return fail("--after goes with --screenshot FILE");
    if (line.outline && !line.screenshot) return fail("--outline goes with --screenshot FILE");
    if (line.clockStart && !line.headless && !line.screenshot) return fail("--clock-start goes with --headless or --screenshot");
    if (line.script && !line.headless && !line.screenshot) return fail("--script goes with --headless or --screenshot");
    // Checked before anything opens the player's data: a mistyped name must not touch it.
    if (line.script && *line.script != "-" && !std::ifstream(*line.script)) return fail("cannot read the script " + *line.script);
    return line;
}

// Why the game cannot start: on stderr, and in a message box when it was to open a window.
void ReportStartupFailure(bool window, const std::vector<std::string>& lines) {
    // Written to stderr first, so the reason comes out even when no message box can be opened.
    for (const auto& error : lines) std::cerr << "pawstreet: " << error << "\n";
    if (!window) return;
    // The module that shows the box may itself be what failed to load, and Window then throws
    // again. It is caught here because main calls this from its own catch block, where a further
    // exception would end the program through std::terminate.
    try {
        app::Window().showStartupError(lines);
    } catch (const std::exception& error) {
        std::cerr << "pawstreet: " << error.what() << "\n";
    }
}

// --restore-backup LIST prints the kept copies, newest first and numbered; N puts copy N back.
int RestoreBackup(const std::string& what) {
    // Play has to choose the paths before this runs, since the database and its copies are looked
    // up under DataDir.
    const platform::DatabaseBackups backups(engine::Paths::DataDir() / platform::PlatformHost::kDatabaseFileName);
    const auto copies = backups.List();
    if (what == "LIST") {
        if (copies.empty()) std::cout << "no backups in " << (engine::Paths::DataDir() / "backups").string() << "\n";
        for (std::size_t i = 0; i < copies.size(); ++i) std::cout << i + 1 << "  " << copies[i].string() << "\n";
        return 0;
    }
    std::size_t number = 0;
    if (!engine::Registry::Parse(what, number)) {
        std::cerr << "pawstreet: --restore-backup needs LIST or the number of a backup, got " << what << "\n";
        return 2;
    }
    // An empty string means success. The list was read before the restore, so for N = 2 the name
    // printed below is copies[1], the one LIST shows as 2. That index counts on Restore having
    // refused 0 and numbers past the end of the list.
    if (std::string error = backups.Restore(number); !error.empty()) {
        std::cerr << "pawstreet: " << error << "\n";
        return 1;
    }
    std::cout << "restored " << copies[number - 1].string() << "\n";
    return 0;
}

// Declared ahead because main, which calls it, stands before the body. Both parts must stay in the
// unnamed namespace, or they would be two different functions.
int Play(const CommandLine& commandLine, bool window);

}  // namespace

// The exit status is 2 for a mistake in the arguments and 1 when an exception ends the run;
// otherwise it is whatever Play returns, which may be the status of a script.
int main(int argc, char** argv) {
    const auto line = Parse(argc, argv);
    if (!line) return 2;
    // The window plays on the real clocks; everything else on a simulated one.
    const bool saveFile = line->exportSave || line->importSave;
    // The window is what is left when no other mode was asked for. A new mode has to be added to
    // this condition as well, or Play would treat it as a window run.
    const bool window = !line->headless && !line->dumpScene && !line->screenshot && !line->restoreBackup && !saveFile;
    try {
        // If Play throws, its locals, host and engine among them, are destroyed before the handler
        // runs, so the message box opens after the game has been taken down.
        return Play(*line, window);
    } catch (const std::exception& error) {
        ReportStartupFailure(window, {error.what()});
        return 1;
    }
}

namespace {

// Runs the chosen mode and returns the exit status. The order matters: paths first, then settings
// and text tables, then the host, then the engine with its first scene. Modes leave as soon as
// they have what they need: a restore before the host exists, the save-file commands before the
// engine, a scene dump before the driver.
int Play(const CommandLine& commandLine, bool window) {
    const auto line = &commandLine;
    const bool saveFile = line->exportSave || line->importSave;
    driver::HeadlessOptions options = line->options;
    // The save-file commands set up their paths as the window does; PrepareHeadless is kept for
    // the runs on a simulated clock.
    if (window || saveFile) {
        if (options.dataDir)
            engine::Paths::UseRoot(*options.dataDir);
        else
            engine::Paths::UseDefaults();
        engine::Random::InitState(options.seed);
    } else if (line->restoreBackup) {
        if (options.dataDir)
            engine::Paths::UseRoot(*options.dataDir);
        else
            engine::Paths::UseDefaults();
        // Returns before the host is created, so this process has not opened the database through
        // it when the copy is put back.
        return RestoreBackup(*line->restoreBackup);
    } else {
        // Without --clock-start the simulated clock starts at the present time, so runs made at
        // different times can differ even with the same seed.
        options.clockStart = line->clockStart.value_or(engine::DeviceClock::RealNow());
        driver::PrepareHeadless(options);
    }
    const std::string shipped = app::ShippedDataDir().string();
    // The same folder is checked below, so the tables that pass the check are the ones the game
    // reads.
    engine::Resources::SetRoot(shipped + "/text");

    // The server to play against: the command line's, else the setting's; none means the embedded service.
    const std::string serverUrl = line->server.value_or(engine::LocalSettings::GetString(kServerSetting));
    // Stays empty for the embedded service. An address from --server has passed this parse once
    // already, so a failure here comes from the setting, which is why the message names it.
    std::optional<platform::ServerAddress> server;
    if (!serverUrl.empty()) {
        server = platform::ServerAddress::Parse(serverUrl);
        if (!server) {
            std::cerr << "pawstreet: the setting " << kServerSetting << " needs http://HOST:PORT, got " << serverUrl << "\n";
            return 2;
        }
    }
    // The same rules as pawstreet-data check: text tables it refuses do not start the game.
    std::vector<std::string> errors = datacheck::TextTableFaultLines(shipped + "/text");
    if (!errors.empty()) {
        ReportStartupFailure(window, errors);
        return 1;
    }
    // The errors list is empty at this point and takes the reasons when no host comes back.
    // deterministic is true for everything but the window, the save-file commands included.
    auto host = platform::PlatformHost::Create({.shippedData = shipped,
                                                .deterministic = !window,
                                                .chartValidator = datacheck::ChartFaultLines,
                                                .server = server},
                                               errors);
    if (!host) {
        ReportStartupFailure(window, errors);
        return 1;
    }
    // Both commands need the host but no scene, so they leave before an engine is made. The import
    // gets std::cin for its question, which --yes skips.
    if (line->exportSave) return platform::ExportSaveCommand(*host, shipped, *line->exportSave, std::cout, std::cerr);
    if (line->importSave)
        return platform::ImportSaveCommand(*host, shipped, *line->importSave, line->assumeYes, std::cin, std::cout,
                                           std::cerr);

    // Headless runs start in the main scene: the logo in front of it only shows a picture.
    engine::Engine engine;
    // Locals are destroyed in reverse order: declared after host, the engine goes first, while the
    // services handed to its scenes still exist. Keep the two declarations in this order.
    host->Attach(engine);
    if (line->showcase) {
        // The builder comes from the window module, so --showcase loads that module even in a
        // headless run.
        engine.RegisterScene(0, "Showcase", app::Window().buildShowcaseScene);
        engine.LoadSceneNow(0);
    } else {
        RegisterGameScenes(engine, host->services());
        engine.LoadSceneNow(window ? kLogoScene : kMainScene);
    }
    if (window) {
        // The window shares through the desktop's clipboard and covers the game while a video plays.
        const app::WindowBackend& backend = app::Window();
        platform::ShareSheet::SetSink(platform::ShareSheet::ClipboardSink(backend.copyToClipboard));
        // The callback holds a reference to the host's ads, so it must not be used after host is
        // gone. It is a callback and not a string because the cover changes during play.
        return backend.runWindow(engine, [&ads = host->ads()] { return platform::VideoCover(ads); });
    }
    if (line->dumpScene) {
        // Shows the scene as loaded, before the driver has run any simulated time. A script or
        // screenshot asked for along with --dump-scene is left undone.
        std::cout << driver::SceneTreeText(*engine.scene());
        return 0;
    }

    driver::Driver run(engine, options.step);
    host->RegisterDriverCommands(run);
    // `click` hit-tests as the window's mouse does, on a drawing made off screen when needed.
    std::unique_ptr<app::PointerTester> pointer;
    run.UsePointer([&pointer](engine::Scene& scene, engine::Vector2 at) {
        // The tester is made at the first click and kept for the later ones, so a script without
        // clicks does not load the window module for it. A failure to load is passed on as a
        // ScriptError, as the picture code below does.
        try {
            if (!pointer) pointer = app::Window().newPointerTester();
        } catch (const std::runtime_error& error) {
            throw driver::ScriptError(error.what());
        }
        return pointer->ControlAt(scene, at);
    });
    // Pictures of the scene as it is, drawn off screen (no display needed).
    std::unique_ptr<app::PictureTaker> shots;
    // Shared by the script's command and by --screenshot. Parse allows --outline only with
    // --screenshot, so a plain headless script takes its pictures without outlines, while the
    // script of an outlined screenshot run takes them with outlines.
    const auto screenshot = [&](const std::string& file) {
        if (engine.scene() == nullptr) throw driver::ScriptError("there is no scene to take a picture of");
        try {
            // One picture taker serves the whole run, and a run without pictures never makes one.
            if (!shots) shots = app::Window().newPictureTaker();
            shots->Save(*engine.scene(), file, line->outline);
        } catch (const std::runtime_error& error) {
            throw driver::ScriptError(error.what());
        }
    };
    // Parse made sure a script file can be read, before anything opened the player's data.
    std::ifstream scriptFile;
    if (line->script && *line->script != "-") scriptFile.open(*line->script);
    // Without --script this names the unopened scriptFile, which is then never read: the
    // screenshot branch checks line->script first, and a headless run without a script has already
    // left at --dump-scene.
    std::istream& script = line->script && *line->script == "-" ? std::cin : scriptFile;
    run.AddCommand("screenshot", [&](const driver::ScriptLine& command) -> nlohmann::ordered_json {
        // words holds only what follows the command's name, so words[0] is the file. The same name
        // is returned as the command's JSON result.
        if (command.words.size() != 1) throw driver::ScriptError("usage: screenshot FILE.png");
        screenshot(command.words[0]);
        return command.words[0];
    });
    if (line->screenshot) {
        // With "--screenshot a.png --script tour --after 5" the script runs first, then 5
        // simulated seconds pass, then the picture is taken. A script that fails ends the run with
        // its own status and without that picture. When --after is absent the wait is 0 seconds.
        if (line->script) {
            if (const int status = run.RunScript(script, std::cout, std::cerr); status != 0) return status;
        }
        try {
            run.Wait(line->after);
            screenshot(*line->screenshot);
        } catch (const std::exception& error) {
            std::cerr << "pawstreet: " << error.what() << "\n";
            return 1;
        }
        // The double braces make an object of one pair and not an array, so the line reads
        // {"screenshot":"a.png"}. It is printed only once the picture has been saved.
        std::cout << nlohmann::ordered_json{{"screenshot", *line->screenshot}}.dump() << "\n";
        return 0;
    }
    // Only a headless run with a script gets this far, and the script's status becomes the
    // program's.
    return run.RunScript(script, std::cout, std::cerr);
}

}  // namespace
