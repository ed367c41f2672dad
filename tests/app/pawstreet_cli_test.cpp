#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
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
                    UsageCase{"missing_script", "--headless --script /nonexistent/play.script", 2, "cannot read the script"}),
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
