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

namespace {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the built game with `args` (a shell-quoted string of our own making, no outside input).
Outcome RunPawstreet(const std::string& args, const std::string& input = "") {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / ("pawstreet-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "stdin") << input;
    const std::string command = std::string(PAWSTREET_BINARY_DIR) + "/src/app/pawstreet " + args + " <" +
                                (dir / "stdin").string() + " >" + (dir / "stdout").string() + " 2>" +
                                (dir / "stderr").string();
    Outcome outcome;
    const int raw = std::system(command.c_str());
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const std::filesystem::path& p) {
        std::ostringstream text;
        text << std::ifstream(p).rdbuf();
        return text.str();
    };
    outcome.out = slurp(dir / "stdout");
    outcome.err = slurp(dir / "stderr");
    std::filesystem::remove_all(dir);
    return outcome;
}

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
                    UsageCase{"bad_server", "--headless --server ftp://x:1 --script -", 2, "--server needs http://HOST:PORT"}),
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

}  // namespace
