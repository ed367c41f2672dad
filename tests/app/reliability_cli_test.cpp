// The game as a process meets bad luck: killed mid-session, a long outage, its database lost or
// damaged, its own files damaged. Each case runs the built binary on a data dir of its own.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/PawstreetRun.h"

// Handed to posix_spawn, so the game that gets killed runs with this test's own environment.
extern char** environ;

namespace {

using apptest::Outcome;
using apptest::RunPawstreet;
using nlohmann::json;

// A directory for one test, named after the process and the test so that tests running side by
// side do not meet. It is wiped at both ends of the object's life but not created here: a test
// that puts its own file into it before the first run has to create it. The name comes from the
// running test, so an object can only be made inside a test body.
struct DataRoot {
    DataRoot() {
        root = std::filesystem::path(testing::TempDir()) /
               ("pawstreet-reliable-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
    }
    ~DataRoot() { std::filesystem::remove_all(root); }
    std::filesystem::path data() const { return root / "data"; }
    std::filesystem::path database() const { return data() / "backend.db"; }
    // The script goes in through standard input, and the call returns once the game has exited.
    // `extra` lands unquoted in a shell command, so it has to be quoted by the caller where
    // needed.
    Outcome Run(const std::string& script, const std::string& extra = "") const {
        return RunPawstreet("--headless --data-dir " + root.string() + " " + extra + " --script -", script);
    }
    std::filesystem::path root;
};

// The JSON line of the last `command` output of a run (a line cut short by a kill is skipped).
json LastOutput(const std::string& out, const std::string& command) {
    // Parsing with exceptions off turns a broken line into a discarded value, which is not an
    // object and so is passed over. The result is what stands under the command's key, or null
    // when no line has it; callers that cannot count on output test for an object first.
    std::istringstream lines(out);
    json last;
    for (std::string line; std::getline(lines, line);) {
        json parsed = json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains(command)) last = parsed[command];
    }
    return last;
}

// `item` is null when there is no such row and a discarded value when its text is not JSON;
// is_object() is false for both.
struct Stored {
    std::string integrity;
    json item;
};

// What a reader of the database finds, as the next start would.
Stored ReadDatabase(const std::filesystem::path& file) {
    Stored stored;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Returns the first column of the first row, and an empty string when the statement fails or
    // finds nothing. The text is copied before the statement is finalized because SQLite's pointer
    // does not outlive it.
    auto query = [db](const char* sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // Needed on every path: sqlite3_close refuses to close a connection that still has open
        // statements. Finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        return text;
    };
    // SQLite answers with the single word "ok" when it finds no damage, which is what the tests
    // compare with.
    stored.integrity = query("PRAGMA integrity_check");
    const std::string item = query("SELECT data FROM player_rows WHERE table_name = 'item'");
    stored.item = item.empty() ? json() : json::parse(item, nullptr, false);
    sqlite3_close(db);
    return stored;
}

// The ASSERT leaves only this function, not the calling test, which carries on with the failure
// recorded.
void Execute(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Keeps just the permission bits, dropping the file type that st_mode also holds, so the result
// compares directly with values such as 0600.
mode_t ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// A session that earns and saves for as long as it is let run, printing the stored rows as it goes.
std::string EarningSession(int rounds) {
    // Every round earns first and prints the stored rows a second later, so the output is a
    // running record of what had been saved by then.
    std::string script = "wait 3\n";
    for (int i = 0; i < rounds; ++i) script += "invoke GoldManager.AddTestGold\nwait 1\nrows\n";
    return script;
}

// Looks through all the output where LastOutput keeps only the final match, which suits a notice
// that comes and goes. The search runs over the serialized JSON: Korean text appears there as it
// is, but quotes and backslashes would be escaped.
bool AnyOutputContains(const std::string& out, const std::string& command, const std::string& part) {
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        json parsed = json::parse(line, nullptr, false);
        if (parsed.is_object() && parsed.contains(command) && parsed[command].dump().find(part) != std::string::npos)
            return true;
    }
    return false;
}

// Starts the game on `script`; once its output holds `waitFor` (at most 30 s), lets it run for
// `delay` more, kills it with SIGKILL and returns what it printed.
std::string RunAndKill(const DataRoot& root, const std::filesystem::path& scriptFile, std::chrono::milliseconds delay,
                       const std::string& waitFor = "") {
    // The output file lies in the data root, so that directory must exist before the call. It is
    // truncated for each run, and what is read back belongs to this run alone.
    const auto out = root.root / "killed.out";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, scriptFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const std::string binary = apptest::PawstreetBinary();
    const std::string dataDir = root.root.string();
    // The game is started directly and not through a shell, so `pid` is the game itself and the
    // signal cannot stop at a shell in between. The strings behind these pointers have to live
    // until posix_spawn returns.
    const char* argv[] = {binary.c_str(), "--headless", "--data-dir", dataDir.c_str(), "--script", "-", nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&files);
    EXPECT_EQ(spawned, 0);
    // Without this return `pid` could still be 0, and kill(0, SIGKILL) would hit the test's own
    // process group.
    if (spawned != 0) return {};
    // 600 polls of 50 ms make the 30 seconds. Running out of polls is not reported here; the
    // caller notices when the output it wants is absent.
    for (int polls = 0; !waitFor.empty() && polls < 600 && apptest::Slurp(out).find(waitFor) == std::string::npos; ++polls)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    // Waiting for the process to be gone means nothing writes to the database or the output any
    // more when they are read.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The last line may be cut off in the middle, which LastOutput copes with.
    return apptest::Slurp(out);
}

// All kills share one data root, so each run goes on from the database the previous kill left.
// What a run printed as stored is the promise: if one printed 29997 fish, every later look at the
// database must find at least 29997.
TEST(Reliability, KilledAtRandomMomentsTheDatabaseStaysWholeAndKeepsEveryAcknowledgedWrite) {
    DataRoot root;
    std::filesystem::create_directories(root.root);
    const auto scriptFile = root.root / "session.script";
    std::ofstream(scriptFile) << EarningSession(2000);
    std::mt19937 random(20261225);  // fixed, so a failure can be replayed
    // The delay counts from the spawn, since no output is waited for, so kills can fall during the
    // start as well as during play.
    std::uniform_int_distribution<int> delayMillis(150, 2500);

    int64_t acknowledged = 0;  // the most fish any run saw stored
    constexpr int kKills = 24;
    for (int kill = 0; kill < kKills; ++kill) {
        const std::string out = RunAndKill(root, scriptFile, std::chrono::milliseconds(delayMillis(random)));
        const json rows = LastOutput(out, "rows");
        // The maximum is kept because a run killed early may print no rows at all, and that must
        // not lower the mark.
        if (rows.is_object() && rows.contains("item")) acknowledged = std::max(acknowledged, rows["item"]["fish"].get<int64_t>());
        if (!std::filesystem::exists(root.database())) continue;  // killed before the database was made
        const Stored stored = ReadDatabase(root.database());
        ASSERT_EQ(stored.integrity, "ok") << "after kill " << kill;
        if (stored.item.is_object()) {
            // At least, not equal: a write may have been stored after the last rows line that got
            // out.
            ASSERT_GE(stored.item["fish"].get<int64_t>(), acknowledged) << "after kill " << kill;
        }
    }
    // With a mark of 0 the comparisons above would hold without proving anything.
    EXPECT_GT(acknowledged, 0) << "no run got far enough to save";

    // The checks so far read the file through SQLite; this one has the game itself start on it and
    // exit normally.
    const Outcome last = root.Run("wait 3\nrows\n");
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_GE(LastOutput(last.out, "rows")["item"]["fish"].get<int64_t>(), acknowledged);
    EXPECT_EQ(ReadDatabase(root.database()).integrity, "ok");
}

TEST(Reliability, SavesOfALongOutageLandAfterTheRestartAndThePlayerIsTold) {
    DataRoot root;
    // The backend goes down after three seconds and is never brought up again, so the game quits
    // with both gains still unsent.
    const Outcome first = root.Run(
        "wait 3\nbackend down\n"
        "invoke GoldManager.AddTestGold\nwait 30\ninvoke GoldManager.AddTestGold\nwait 25\n" + [] {
            std::string every;  // the notice hides itself after a while: look at every second
            for (int i = 0; i < 10; ++i) every += "wait 1\ntexts\n";
            return every;
        }() + "state FishManager\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const int64_t fish = LastOutput(first.out, "state")["FishManager"]["fish"];
    // Each call adds 9999 fish, so the running game holds 19998 although the service has stored
    // neither gain.
    EXPECT_EQ(fish, 2 * 9999);
    EXPECT_TRUE(AnyOutputContains(first.out, "texts", "저장되지 않았어요")) << first.out;
    EXPECT_NE(ReadDatabase(root.database()).item["fish"], fish);  // nothing reached the service

    const Outcome second = root.Run("wait 3\nrows\nstate FishManager\n");
    ASSERT_EQ(second.status, 0) << second.err;
    // The rows show what the service now holds and the state what the game loaded; both must have
    // the fish of the outage.
    EXPECT_EQ(LastOutput(second.out, "rows")["item"]["fish"], fish);
    EXPECT_EQ(LastOutput(second.out, "state")["FishManager"]["fish"], fish);
    // Delivered writes must leave the outbox, or the following start would find them there again.
    EXPECT_EQ(json::parse(apptest::Slurp(root.data() / "unsent_writes.json"))["writes"], json::array());
}

TEST(Reliability, ALostDatabaseIsRefusedAndTheLastBackupBringsThePlayerBack) {
    DataRoot root;
    const Outcome first = root.Run("wait 3\ninvoke GoldManager.AddTestGold\nwait 1\nrows\nquit\n");
    ASSERT_EQ(first.status, 0) << first.err;
    const json rows = LastOutput(first.out, "rows");
    // Only the owner gets any access: 0700 for the directory, 0600 for the database file.
    EXPECT_EQ(ModeOf(root.data()), 0700u);
    EXPECT_EQ(ModeOf(root.database()), 0600u);

    // The first pass leaves no file and the second a file of zero bytes. Both must be refused
    // instead of quietly starting a new player, and the message has to name the file and the way
    // back.
    for (const bool empty : {false, true}) {
        std::filesystem::remove(root.database());
        if (empty) std::ofstream(root.database()).close();
        const Outcome refused = root.Run("wait 3\nrows\n");
        EXPECT_EQ(refused.status, 1);
        EXPECT_NE(refused.err.find(root.database().string() + (empty ? " is empty" : " is missing")), std::string::npos)
            << refused.err;
        EXPECT_NE(refused.err.find("--restore-backup 1"), std::string::npos) << refused.err;
        // Empty output shows that the refusal came before the script's `rows` could print.
        EXPECT_EQ(refused.out, "");
    }
    // The empty file from the second pass was kept under another name.
    EXPECT_TRUE(std::filesystem::exists(root.database().string() + ".empty-copy"));

    const Outcome list = RunPawstreet("--data-dir " + root.root.string() + " --restore-backup LIST");
    ASSERT_EQ(list.status, 0) << list.err;
    // rfind from position 0 can only match at the very start, so this checks that the list opens
    // with entry 1 and its path.
    EXPECT_EQ(list.out.rfind("1  " + (root.data() / "backups" / "backend-").string(), 0), 0u) << list.out;
    // A number with no backup behind it fails, and the restore that follows still works.
    EXPECT_EQ(RunPawstreet("--data-dir " + root.root.string() + " --restore-backup 9").status, 1);
    const Outcome restored = RunPawstreet("--data-dir " + root.root.string() + " --restore-backup 1");
    ASSERT_EQ(restored.status, 0) << restored.err;

    const Outcome back = root.Run("wait 3\nrows\n");
    ASSERT_EQ(back.status, 0) << back.err;
    // Equal fish shows that the progress returned, and equal inDate that it is the same stored row
    // and not that of a new player.
    EXPECT_EQ(LastOutput(back.out, "rows")["item"]["fish"], rows["item"]["fish"]);
    EXPECT_EQ(LastOutput(back.out, "rows")["item"]["inDate"], rows["item"]["inDate"]);
}

TEST(Reliability, ADamagedRowStopsLoadingWithAWordInsteadOfWaitingForEver) {
    DataRoot root;
    ASSERT_EQ(root.Run("wait 3\nquit\n").status, 0);
    // The JSON breaks off after the key while the database stays well formed, so only reading the
    // row's content can reveal the damage.
    Execute(root.database(), "UPDATE player_rows SET data = '{\"fish\":' WHERE table_name = 'item'");

    const Outcome damaged = root.Run("wait 5\ntexts\nrows\n");
    // The player sees the reason on the screen, while the exit status and stderr below tell
    // whoever started the process.
    EXPECT_NE(LastOutput(damaged.out, "texts").dump().find("데이터가 손상되어 불러올 수 없어요"), std::string::npos) << damaged.out;
    EXPECT_EQ(damaged.status, 1);
    EXPECT_NE(damaged.err.find("\"item\" row"), std::string::npos) << damaged.err;
    EXPECT_NE(damaged.err.find("damaged"), std::string::npos) << damaged.err;
}

TEST(Reliability, DamagedFilesOfTheGameItselfNeverStopTheStart) {
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        std::string warning;  // a part of what stderr must say; empty: nothing in particular
    };
    // The large clock value still fits a signed 64-bit integer but amounts to some 285,000 years
    // in microseconds, so it has to be caught by its range and not by the parser. The last case
    // parses as JSON too; there the entry inside is unusable.
    const std::vector<Case> cases = {
        {"number_for_a_token", "backend_tokens.json", R"({"access_token":5,"refresh_token":"x"})", ""},
        {"half_a_token_file", "backend_tokens.json", "{\"access_token\":", ""},
        {"clock_far_out", "virtual_clock.json", R"({"utcMicros":9000000000000000000})", "outside the years"},
        {"clock_before_2000", "virtual_clock.json", R"({"utcMicros":-5})", "outside the years"},
        {"clock_not_a_number", "virtual_clock.json", R"({"utcMicros":"soon"})", "unreadable"},
        {"outbox_damaged", "unsent_writes.json", R"({"writes":[{"operation":7}]})", "unsent_writes.json.damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so one damaged file cannot influence the next. The name is the
        // same each time, which works because the previous object has already removed its
        // directory.
        DataRoot root;
        // A normal run first creates the data directory, so the damage meets an existing player's
        // files.
        ASSERT_EQ(root.Run("wait 3\nquit\n").status, 0);
        std::ofstream(root.data() / c.file, std::ios::trunc) << c.text;
        const Outcome run = root.Run("wait 3\nstate Server\n");
        ASSERT_EQ(run.status, 0) << run.err;
        // Exit status 0 alone would not show that loading finished; this flag does.
        EXPECT_EQ(LastOutput(run.out, "state")["Server"]["isReadEnd"], true);
        if (!c.warning.empty()) {
            EXPECT_NE(run.err.find(c.warning), std::string::npos) << run.err;
        }
    }
}

TEST(Reliability, ADataDirThatCannotBeMadeEndsInAClearMessage) {
    // /dev/null is not a directory, so nothing can be created below it, even by root.
    const Outcome run = RunPawstreet("--headless --data-dir /dev/null/pawstreet --script -", "wait 1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("the data directory cannot be used"), std::string::npos) << run.err;
    // The C++ runtime prints this word when an exception goes uncaught, so its absence shows that
    // the error was handled.
    EXPECT_EQ(run.err.find("terminate"), std::string::npos) << run.err;
}

TEST(Reliability, AKilledHeadlessRunNeverTurnsTheClockBack) {
    DataRoot root;
    std::filesystem::create_directories(root.root);
    const auto scriptFile = root.root / "clock.script";
    // A day on, and the service's time read again on resume; then play goes on until the kill.
    std::ofstream(scriptFile) << "wait 3\nclock +86400\nwait 1\npause\nresume\nwait 1\nstate Server\n" + EarningSession(2000);
    // Waiting for the state line makes sure the day's jump and the resume are over before the
    // kill; a fixed delay alone could strike too early.
    const std::string out = RunAndKill(root, scriptFile, std::chrono::milliseconds(300), "\"state\"");
    const json state = LastOutput(out, "state");
    ASSERT_TRUE(state.is_object()) << "the killed run did not get far enough";
    const std::string seen = state["Server"]["currentTime"];
    // This script does not move the clock, so a time later than `seen` can only build on what the
    // killed run had saved.
    const Outcome next = root.Run("wait 3\nstate Server\n");
    ASSERT_EQ(next.status, 0) << next.err;
    const std::string after = LastOutput(next.out, "state")["Server"]["currentTime"];
    EXPECT_GT(after, seen);  // the service's time format sorts as text
}

}  // namespace

namespace {

// An installed game reads its data beside its prefix (bin/../share/pawstreet); the same rules as
// pawstreet-data check refuse a text table there before anything starts.
TEST(InstalledLayout, AFaultyTextTableBesideTheGameStopsTheStartAndNamesTheFile) {
    namespace fs = std::filesystem;
    const fs::path prefix = fs::path(testing::TempDir()) / ("pawstreet-prefix-" + std::to_string(getpid()));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "bin");
    std::error_code linked;
    // A hard link is a full name of the file, so the game finds itself in this prefix; a symbolic
    // link could lead back to the build directory. Hard links cannot cross file systems, hence the
    // skip.
    fs::create_hard_link(apptest::PawstreetBinary(), prefix / "bin" / "pawstreet", linked);
    if (linked) GTEST_SKIP() << "cannot link the game into " << prefix << ": " << linked.message();
    fs::create_directories(prefix / "share");
    // A real copy, so the line added below does not touch the source data.
    fs::copy(PAWSTREET_SOURCE_DATA_DIR, prefix / "share" / "pawstreet", fs::copy_options::recursive);
    // The script is empty input, so the exit status reflects little more than whether the game
    // could start.
    const auto run = [&] {
        const std::string command = (prefix / "bin" / "pawstreet").string() + " --headless --data-dir " +
                                    (prefix / "play").string() + " --script - </dev/null >" +
                                    (prefix / "out").string() + " 2>" + (prefix / "err").string();
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    // The untouched copy has to start first; otherwise the failure below could come from the
    // layout and not from the added line.
    EXPECT_EQ(run(), 0) << apptest::Slurp(prefix / "err");

    // Appending leaves the existing rows as they were, so this one line is all that differs
    // between the two runs.
    std::ofstream(prefix / "share" / "pawstreet" / "text" / "AccData.csv", std::ios::app) << "선글라스,햇빛도, 시선도\n";
    EXPECT_EQ(run(), 1);
    EXPECT_NE(apptest::Slurp(prefix / "err").find("AccData.csv"), std::string::npos) << apptest::Slurp(prefix / "err");
    fs::remove_all(prefix);
}

}  // namespace
