/*
 * Lets seeded bots play the real game and checks the CSV they write: that a seed repeats exactly,
 * that the last row agrees with the state the game reports, and that sittings spread over two days
 * line up. Small helpers give each bot an empty data folder and cut the CSV into lines, cells and
 * rows keyed by column name. PlayFirstMinutes leaves its game running so that a test can still
 * read the state; such a test must call StopGame before the next bot starts. The two-day test uses
 * Play, which runs the sittings itself.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/driver/Driver.h"
#include "sim/Bot.h"

namespace {

namespace fs = std::filesystem;

// Returns a path that does not exist yet. Names must differ within a process, or a second bot
// would erase the first one's data and start in its place.
fs::path FreshDir(const std::string& name) {
    const fs::path dir = fs::path(testing::TempDir()) / ("pawstreet-sim-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

sim::BotOptions Options(sim::Strategy strategy, std::uint64_t seed, const std::string& dirName) {
    // One day is the default here; a test that needs more changes the returned options.
    return {.strategy = strategy, .seed = seed, .days = 1, .dataDir = FreshDir(dirName), .shippedData = PAWSTREET_SOURCE_DATA_DIR};
}

// A final newline adds no empty line: "a\nb\n" gives two entries. The row counts in the tests
// depend on this.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Splits at each comma and knows no quoting. "a,,b" gives three cells, but "a,b," gives two,
// because an empty cell at the very end is dropped.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

// The row's cells by the header's column names.
nlohmann::json Row(const std::string& header, const std::string& line) {
    nlohmann::json row;
    const auto names = Cells(header);
    const auto values = Cells(line);
    // Fills in an empty string where the line has fewer cells than the header, which covers the
    // trailing cell that Cells drops. Values stay strings, even for numbers.
    for (std::size_t i = 0; i < names.size(); ++i) row[names[i]] = i < values.size() ? values[i] : "";
    return row;
}

// The list holds base-10000 digits with the lowest first: [25, 3] is 3 * 10000 + 25 = 30025. The
// loop runs from the highest digit down, testing before it decrements so the unsigned index stops
// at 0; an empty list gives 0.
double Gold(const nlohmann::json& digits) {
    double gold = 0;
    for (std::size_t i = digits.size(); i-- > 0;) gold = gold * 10000 + digits[i].get<double>();
    return gold;
}

// A new player's first minutes: the tutorial, then three minutes of play.
std::string PlayFirstMinutes(sim::Bot& bot) {
    std::ostringstream csv;
    bot.StartGame();
    bot.PlaySession(180, csv);
    return csv.str();
}

// One game runs at a time in a process, so the two players take turns.
TEST(BotTest, TheSameSeedPlaysTheSameGame) {
    sim::Bot first(Options(sim::Strategy::Active, 7, "first"));
    const std::string a = PlayFirstMinutes(first);
    // The first game has to be closed before the second bot is started.
    first.StopGame();
    sim::Bot second(Options(sim::Strategy::Active, 7, "second"));
    const std::string b = PlayFirstMinutes(second);
    second.StopGame();
    // One row for each of the three minutes and no header, which PlaySession does not write.
    EXPECT_EQ(Lines(a).size(), 3u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(first.milestones().firstUpgrade, second.milestones().firstUpgrade);
}

// The last row of a sitting says what the game itself holds, read through the driver's state.
TEST(BotTest, RowsSayWhatTheGameHolds) {
    for (sim::Strategy strategy : {sim::Strategy::Active, sim::Strategy::Idle}) {
        SCOPED_TRACE(std::string(sim::NameOf(strategy)));
        sim::Bot bot(Options(strategy, 3, std::string(sim::NameOf(strategy))));
        const auto lines = Lines(PlayFirstMinutes(bot));
        ASSERT_FALSE(lines.empty());
        const nlohmann::json row = Row(sim::Bot::CsvHeader(), lines.back());
        driver::Driver& game = *bot.driver();
        // State returns an object keyed by the manager's name, so the name is used twice: to ask
        // and to unwrap.
        const auto state = [&game](const char* manager) { return game.State(manager)[manager]; };
        const nlohmann::json upgrades = state("UpgradeManager");
        int toolLevels = 0;
        for (const char* kind : {"mikeLevels", "stageLevels", "donationBoxLevels"})
            for (int level : upgrades[kind]) toolLevels += level;

        // Compared as numbers, because the game keeps gold as a digit list and the CSV as one
        // figure.
        EXPECT_EQ(std::stod(row["gold"].get<std::string>()), Gold(state("GoldManager")["goldStorageList"]));
        // CSV cells are strings, so the state's value is dumped to text: the number 3 becomes "3"
        // and matches the cell.
        EXPECT_EQ(row["gold_per_tap"], state("GoldManager")["goldPerClick"].dump());
        EXPECT_EQ(row["map"], state("MapManager")["mapLevel"].dump());
        EXPECT_EQ(row["mission_level"], state("Mission")["missionLevel"].dump());
        EXPECT_EQ(row["cats"], std::to_string(state("CatCaching")["holdingCat"].size()));
        EXPECT_EQ(row["fish"], state("FishManager")["fish"].dump());
        EXPECT_EQ(row["jelly"], state("Server")["jelly"].dump());
        EXPECT_EQ(row["silk"], state("Server")["silk"].dump());
        EXPECT_EQ(row["normal_boxes"], state("Shop")["normalBoxOpenCount"].dump());
        EXPECT_EQ(row["tool_levels"], std::to_string(toolLevels));
        EXPECT_EQ(row["play_minute"], "3");
        EXPECT_GT(toolLevels, 2) << "three minutes of play buy more than the tutorial's two levels";
        // Comes after the last state read, and is needed before the next strategy starts its own
        // game.
        bot.StopGame();
    }
}

// Whole days of sittings: the game is closed in between, the clock runs on, and each return
// pays the offline reward; the second day starts on the next day's clock.
TEST(BotTest, DaysOfSittingsWithTheGameClosedBetween) {
    sim::BotOptions options = Options(sim::Strategy::Idle, 5, "days");
    options.days = 2;
    options.sessionSeconds = 60;
    sim::Bot bot(options);
    std::ostringstream csv;
    bot.Play(csv);
    const auto lines = Lines(csv.str());
    // Two days of four sittings give 8 rows, and the header makes 9.
    ASSERT_EQ(lines.size(), 1u + 2 * 4);  // the header, one row per one-minute sitting
    EXPECT_EQ(lines[0], sim::Bot::CsvHeader());
    const nlohmann::json firstDay = Row(lines[0], lines[1]);
    const nlohmann::json secondDay = Row(lines[0], lines[5]);
    EXPECT_EQ(firstDay["day"], "1");
    EXPECT_EQ(secondDay["day"], "2");
    // The hour column keeps counting past midnight and does not return to 0.
    EXPECT_GE(std::stod(secondDay["clock_hour"].get<std::string>()), 24.0);
    EXPECT_NE(Row(lines[0], lines[2])["bought"].get<std::string>().find("offline"), std::string::npos)
        << "the second sitting collects the offline reward";
}

}  // namespace
