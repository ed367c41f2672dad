#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include "support/ServerProcess.h"
#include <nlohmann/json.hpp>

#include "app/PawstreetRun.h"

namespace {

using apptest::Outcome;
using apptest::RunPawstreet;

std::string DataDir() {
    return (std::filesystem::path(testing::TempDir()) / ("pawstreet-cli-data-" + std::to_string(getpid()))).string();
}

struct UsageCase {
    const char* name;
    std::string args;
    int status;
    std::string errorPart;
};
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class CommandLineMistakes : public testing::TestWithParam<UsageCase> {};

TEST_P(CommandLineMistakes, AreExplainedWithTheUsage) {
    const Outcome run = RunPawstreet(GetParam().args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(GetParam().errorPart), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineMistakes,
    testing::Values(UsageCase{"headless_without_script", "--headless", 2, "--headless needs --script"},
                    UsageCase{"unknown_option", "--fast", 2, "unknown option --fast"},
                    UsageCase{"option_without_value", "--headless --script", 2, "--script needs a value"},
                    UsageCase{"bad_step", "--headless --step fast --script -", 2, "--step needs seconds"},
                    UsageCase{"bad_seed", "--headless --seed -3 --script -", 2, "--seed needs a whole number"},
                    UsageCase{"missing_script", "--headless --script /nonexistent/play.script", 2, "cannot read the script"},
                    UsageCase{"save_file_with_headless", "--headless --export-save x.json --script -", 2, "go alone"},
                    UsageCase{"yes_without_import", "--yes", 2, "--yes goes with --import-save"},
                    UsageCase{"bad_server", "--headless --server ftp://x:1 --script -", 2, "--server needs http://HOST:PORT"},
                    UsageCase{"bad_clock_start", "--headless --clock-start noon --script -", 2, "--clock-start needs whole seconds"},
                    UsageCase{"clock_start_in_the_window", "--clock-start 5", 2, "--clock-start goes with --headless"}),
    [](const testing::TestParamInfo<UsageCase>& p) { return std::string(p.param.name); });

TEST(CommandLine, HeadlessScriptFromStdinPrintsJsonLines) {
    const Outcome run = RunPawstreet("--headless --seed 3 --data-dir " + DataDir() + " --script -",
                                     "tap Canvas/Menu/Bar/Shop\nwait 1.5\nstate Server\ntexts\n");
    std::filesystem::remove_all(DataDir());
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["state"]["Server"]["isReadEnd"], true);  // loaded within the 1.5 s
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_TRUE(nlohmann::json::parse(line).contains("texts"));
    EXPECT_FALSE(std::getline(lines, line));
}

// The "rows" line of a headless run's output.
nlohmann::json RowsOf(const std::string& out) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object() && json.contains("rows")) return json["rows"];
    }
    return nullptr;
}

TEST(CommandLine, HeadlessGamesPlayAgainstASharedServerAndComeBackToTheirOwnRows) {
    ServerProcess server;
    const std::string first = DataDir() + "-first", second = DataDir() + "-second";
    // The driver's backend faults work against the server as they do against the embedded one.
    const std::string script = "wait 8\nbackend down\nwait 2\nbackend up\nwait 8\nrows\n";
    const Outcome one = RunPawstreet("--headless --data-dir " + first + " --server " + server.url() + " --script -", script);
    const Outcome two = RunPawstreet("--headless --data-dir " + second + " --server " + server.url() + " --script -", script);
    const Outcome again = RunPawstreet("--headless --data-dir " + first + " --server " + server.url() + " --script -", "wait 5\nrows\n");
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    ASSERT_EQ(again.status, 0) << again.err;
    const auto rowsOne = RowsOf(one.out), rowsTwo = RowsOf(two.out), rowsAgain = RowsOf(again.out);
    ASSERT_TRUE(rowsOne.contains("item")) << one.out;
    ASSERT_TRUE(rowsTwo.contains("item")) << two.out;
    EXPECT_NE(rowsOne["item"]["inDate"], rowsTwo["item"]["inDate"]);  // two players
    EXPECT_EQ(rowsAgain["item"]["inDate"], rowsOne["item"]["inDate"]);  // the same player again
}

// A run that must come out the same whenever it is made starts its simulated clock where it is
// told: what the service stamps on the first rows is that moment, not the real time.
TEST(CommandLine, AHeadlessRunsClockStartsWhereItIsTold) {
    const Outcome run = RunPawstreet("--headless --data-dir " + DataDir() + " --clock-start 1767225600 --script -", "wait 1\nrows\n");
    std::filesystem::remove_all(DataDir());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"2026-01-01T00:00:0"), std::string::npos) << run.out.substr(0, 400);
}

TEST(CommandLine, BadScriptLineFailsTheRun) {
    const Outcome run = RunPawstreet("--headless --data-dir " + DataDir() + " --script -", "wait 1\ntap Canvas/Nowhere\n");
    std::filesystem::remove_all(DataDir());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("script line 2: no object at Canvas/Nowhere"), std::string::npos) << run.err;
}

TEST(CommandLine, DumpSceneListsTheTree) {
    const Outcome run = RunPawstreet("--headless --dump-scene --data-dir " + DataDir());
    std::filesystem::remove_all(DataDir());
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\n      StageTap  [Image, Button, Canvas, GraphicRaycaster]  (tap)  (inactive)\n"), std::string::npos) << run.out;
}

TEST(CommandLine, WithoutHeadlessItOpensTheWindowOrSaysWhatToDoWithoutADisplay) {
    // No video driver can start here, as on a machine without a display.
    setenv("SDL_VIDEODRIVER", "nosuchdriver", 1);
    const Outcome run = RunPawstreet("--data-dir " + DataDir());
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("Is there a display?"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless --script"), std::string::npos) << run.err;
}

// The window's libraries are loaded only when something is drawn: a headless start needs none of
// them, and a picture asked for by a headless script still gets drawn.
TEST(CommandLine, HeadlessRunsLoadNoWindowLibrariesUntilAPictureIsTaken) {
    // With this set the loader lists what the game loads at start, and stops.
    const std::string listing = DataDir() + "-libraries";
    ASSERT_EQ(std::system(("LD_TRACE_LOADED_OBJECTS=1 " + apptest::PawstreetBinary() + " >" + listing).c_str()), 0);
    const std::string loaded = apptest::Slurp(listing);
    std::filesystem::remove(listing);
    EXPECT_NE(loaded.find("libsqlite3"), std::string::npos) << loaded;
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos) << loaded;

    const std::string picture = DataDir() + "-picture.png";
    const Outcome run = RunPawstreet("--headless --data-dir " + DataDir() + " --script -", "frames 2\nscreenshot " + picture + "\n");
    std::filesystem::remove_all(DataDir());
    EXPECT_EQ(run.status, 0) << run.err;
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(picture, error), 0u) << run.err;
    std::filesystem::remove(picture, error);
}

// A one-player game on SQLite needs none of what nodes sharing a database need: PostgreSQL's
// client (with Kerberos and LDAP), hiredis, and no TLS either (the network client speaks plain
// HTTP), so none of them is loaded at start; the module of the shared stores stays beside it.
TEST(CommandLine, TheGameStartsWithoutPostgresRedisOrTlsLibraries) {
    const std::string listing = DataDir() + "-start-libraries";
    ASSERT_EQ(std::system(("LD_TRACE_LOADED_OBJECTS=1 " + apptest::PawstreetBinary() + " >" + listing).c_str()), 0);
    const std::string loaded = apptest::Slurp(listing);
    std::filesystem::remove(listing);
    EXPECT_NE(loaded.find("libsqlite3"), std::string::npos) << loaded;
    for (const char* library : {"libpq.", "libpqxx", "libhiredis", "libssl", "libcrypto", "libgssapi", "libldap",
                                "libcpp-httplib", "libbrotli", "pawstreet-remote"}) {
        EXPECT_EQ(loaded.find(library), std::string::npos) << library << " is loaded at start:\n" << loaded;
    }
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(apptest::PawstreetBinary()).parent_path() / "pawstreet-remote.so"));
}

TEST(CommandLine, HelpAndVersionSayWhatTheGameIs) {
    const Outcome version = RunPawstreet("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "pawstreet " PAWSTREET_VERSION_TEXT "\n");
    const Outcome help = RunPawstreet("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"--headless", "--export-save", "--import-save", "--data-dir", "usage: pawstreet"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

// A band played on one device, exported, and taken to a fresh device, where it is a returning
// player's with the same rows; taking another file over existing progress asks first and keeps
// what it replaces.
TEST(CommandLine, ASaveFileCarriesTheProgressToAnotherDevice) {
    namespace fs = std::filesystem;
    const fs::path root = fs::path(testing::TempDir()) / ("pawstreet-save-" + std::to_string(getpid()));
    fs::remove_all(root);
    const std::string oldDevice = (root / "old").string(), newDevice = (root / "new").string();
    const std::string file = (root / "band.json").string();
    std::ifstream band(std::string(PAWSTREET_SOURCE_DIR) + "/scripts/new-band.script");
    std::stringstream newBand;
    newBand << band.rdbuf();
    ASSERT_EQ(RunPawstreet("--headless --data-dir " + oldDevice + " --script -", newBand.str()).status, 0);

    const Outcome exported = RunPawstreet("--export-save " + file + " --data-dir " + oldDevice);
    ASSERT_EQ(exported.status, 0) << exported.err;
    const Outcome imported = RunPawstreet("--import-save " + file + " --data-dir " + newDevice);
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out.find("[y/N]"), std::string::npos) << "a device with no progress has nothing to ask about";

    // Rows as the service stores them, less the service's own columns.
    const auto rowsOf = [](const std::string& dataDir) {
        const Outcome run = RunPawstreet("--headless --data-dir " + dataDir + " --script -", "rows\n");
        EXPECT_EQ(run.status, 0) << run.err;
        nlohmann::json rows = nlohmann::json::parse(run.out.substr(0, run.out.find('\n')))["rows"];
        for (auto& [table, row] : rows.items())
            for (const char* own : {"inDate", "updatedAt", "gamerInDate"}) row.erase(own);
        return rows;
    };
    const nlohmann::json played = rowsOf(oldDevice);
    ASSERT_TRUE(played.contains("item"));
    EXPECT_EQ(rowsOf(newDevice), played);
    const Outcome returning = RunPawstreet("--headless --data-dir " + newDevice + " --script -",
                                           "wait 8\ntexts\n");
    EXPECT_NE(returning.out.find("치즈냥<size=47>밴드</size>"), std::string::npos) << "the band's name came along";

    // Over existing progress: "no" changes nothing, --yes replaces and keeps a backup.
    const Outcome declined = RunPawstreet("--import-save " + file + " --data-dir " + oldDevice, "n\n");
    EXPECT_EQ(declined.status, 1);
    EXPECT_NE(declined.out.find("[y/N]"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "old" / "data" / "save-backups"));
    const Outcome replaced = RunPawstreet("--import-save " + file + " --yes --data-dir " + oldDevice);
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    ASSERT_TRUE(fs::exists(root / "old" / "data" / "save-backups"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "old" / "data" / "save-backups"), fs::directory_iterator()), 1);

    // A damaged file is refused with its reason and nothing is changed.
    const nlohmann::json before = rowsOf(newDevice);
    std::ofstream(root / "broken.json") << "{\"format\":\"pawstreet-save\",\"version\":1,\"rows\":{},\"sha256\":\"00\"}";
    const Outcome broken = RunPawstreet("--import-save " + (root / "broken.json").string() + " --yes --data-dir " + newDevice);
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("손상"), std::string::npos) << broken.err;
    EXPECT_EQ(rowsOf(newDevice), before);
    fs::remove_all(root);
}

}  // namespace
