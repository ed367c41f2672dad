// pawstreet-sim: plays simulated players on the real headless game, several at once, and writes
// one CSV row per player and minute of play plus one row of milestones per player.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/engine/Registry.h"
#include "sim/Bot.h"
#include "sim/Milestones.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: pawstreet-sim --out DIR [--strategies active,idle,saver] [--bots N] [--days N] [--jobs N] [--seed N]\n"
    "                     [--data DIR]\n"
    "  plays N bots of each strategy (seeds SEED, SEED+1, ...) for N days, at most JOBS at once, on the\n"
    "  shipped data of --data (charts/, text/, backend/; default the source tree's data/);\n"
    "  writes DIR/minutes.csv and DIR/milestones.csv\n";

// The defaults make a full run from --out alone: three strategies with three bots each, so nine
// players of ten days, five at a time.
struct CommandLine {
    fs::path out;
    fs::path data = PAWSTREET_SOURCE_DATA_DIR;
    std::vector<sim::Strategy> strategies{sim::Strategy::Active, sim::Strategy::Idle, sim::Strategy::Saver};
    int bots = 3;
    int days = 10;
    int jobs = 5;
    std::uint64_t seed = 1;
};

// Every option takes a value. False means a bad command line without saying which part; main then
// prints the usage text. --out is the one option that must be given.
bool Parse(int argc, char** argv, CommandLine& line) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        bool ok = true;
        if (arg == "--out") {
            line.out = value;
        } else if (arg == "--data") {
            line.data = value;
        } else if (arg == "--strategies") {
            // A given list replaces the three defaults instead of adding to them.
            line.strategies.clear();
            for (std::size_t start = 0; start <= value.size();) {
                // When no comma is left, find gives npos and min turns it into the end of the
                // text. For "active,idle", of 11 characters, the names end at 6 and 11, and start
                // becomes 7 and then 12, which ends the loop.
                const std::size_t comma = std::min(value.find(',', start), value.size());
                const auto strategy = sim::StrategyNamed(value.substr(start, comma - start));
                if (!strategy) return false;
                line.strategies.push_back(*strategy);
                start = comma + 1;
            }
        } else if (arg == "--bots") {
            // Zero and negative numbers are refused here and in the two options below.
            ok = engine::Registry::Parse(value, line.bots) && line.bots > 0;
        } else if (arg == "--days") {
            ok = engine::Registry::Parse(value, line.days) && line.days > 0;
        } else if (arg == "--jobs") {
            ok = engine::Registry::Parse(value, line.jobs) && line.jobs > 0;
        } else if (arg == "--seed") {
            ok = engine::Registry::Parse(value, line.seed);
        } else {
            return false;
        }
        if (!ok) return false;
    }
    return !line.out.empty();
}

// One simulated player: main builds the list, a child process plays each entry, and main finds the
// results again through dir.
struct Job {
    sim::Strategy strategy;
    std::uint64_t seed;
    fs::path dir;  // the bot's own two CSV parts
};

// The player's data dir lives in the temp dir (TMPDIR=/dev/shm spares the disk its synced writes).
fs::path DataDirOf(const Job& job) {
    // Only RunBot calls this, so getpid gives the child's own id: the path stays the same through
    // one bot's run, and two simulators running at once do not share a folder.
    return fs::temp_directory_path() /
           ("pawstreet-sim-" + std::to_string(::getpid()) + "-" + std::string(sim::NameOf(job.strategy)) + "-" + std::to_string(job.seed));
}

// Runs in a child process of its own: the game keeps process-wide state (the clock, the random
// source, the open map), so each bot gets a process.
int RunBot(const Job& job, int days, const fs::path& data) {
    // Leftovers of an earlier run with the same --out would mix with this one, so both folders are
    // cleared first.
    fs::remove_all(job.dir);
    fs::remove_all(DataDirOf(job));
    fs::create_directories(job.dir);
    std::ofstream minutes(job.dir / "minutes.csv");
    std::ofstream milestones(job.dir / "milestones.csv");
    try {
        sim::Bot bot({.strategy = job.strategy, .seed = job.seed, .days = days, .dataDir = DataDirOf(job),
                      .shippedData = data});
        bot.Play(minutes, false);
        // Written only after the whole play has ended, since the row sums up the finished bot.
        milestones << sim::MilestonesRow(job.strategy, job.seed, bot.milestones()) << "\n";
    } catch (const std::exception& error) {
        // The error is printed here, because the parent learns nothing but the exit code.
        std::cerr << "pawstreet-sim: " << sim::NameOf(job.strategy) << " " << job.seed << ": " << error.what() << "\n";
        fs::remove_all(DataDirOf(job));
        return 1;
    }
    fs::remove_all(DataDirOf(job));
    return 0;
}

void Append(std::ofstream& to, const fs::path& from) {
    std::ifstream in(from);
    to << in.rdbuf();
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line;
    if (!Parse(argc, argv, line)) {
        std::cerr << kUsage;
        return 2;
    }
    fs::create_directories(line.out);
    std::vector<Job> jobs;
    // The order of this list, strategy first and seed second, is also the row order of the merged
    // files, whichever child ends first.
    for (sim::Strategy strategy : line.strategies)
        for (int bot = 0; bot < line.bots; ++bot) {
            // Each strategy gets the same seeds: --seed 5 with --bots 3 gives 5, 6 and 7 for every
            // one of them.
            const std::uint64_t seed = line.seed + static_cast<std::uint64_t>(bot);
            jobs.push_back({strategy, seed, line.out / "bots" / (std::string(sim::NameOf(strategy)) + "-" + std::to_string(seed))});
        }

    int running = 0;
    int failed = 0;
    // Blocks until some child ends and frees its place. A child killed by a signal has no exit
    // code and counts as failed, like one that returned non-zero.
    const auto reap = [&] {
        int status = 0;
        if (::wait(&status) > 0) {
            --running;
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
    };
    // fork copies unwritten output into the child, where it could be printed a second time.
    std::cout.flush();
    // With the default nine bots and five jobs, the sixth fork waits until one of the first five
    // has ended.
    for (const Job& job : jobs) {
        while (running >= line.jobs) reap();
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("pawstreet-sim: fork");
            return 1;
        }
        // _Exit skips the parent's exit handlers and destructors in the child. It flushes no
        // streams either, which is fine for the CSV parts because their streams are closed when
        // RunBot returns.
        if (child == 0) std::_Exit(RunBot(job, line.days, line.data));
        ++running;
    }
    while (running > 0) reap();

    // Merged only now that no child is running, so no part is still being written.
    std::ofstream minutes(line.out / "minutes.csv");
    std::ofstream milestones(line.out / "milestones.csv");
    minutes << sim::Bot::CsvHeader() << "\n";
    milestones << sim::MilestonesHeader() << "\n";
    for (const Job& job : jobs) {
        Append(minutes, job.dir / "minutes.csv");
        Append(milestones, job.dir / "milestones.csv");
    }
    fs::remove_all(line.out / "bots");
    std::cout << "pawstreet-sim: " << jobs.size() << " bots, " << failed << " failed; wrote " << (line.out / "minutes.csv").string()
              << " and " << (line.out / "milestones.csv").string() << "\n";
    // The merged files are written even when bots failed; the exit code tells the caller.
    return failed == 0 ? 0 : 1;
}
