// Own rank and top entries among 1,000,000 ranked players, answered by the service (no network):
// the store is seeded directly, the service starts (building its rank index from the store), and
// each iteration asks one random player's GetMyRank. Reports the p50 and p99 of single calls.
// With PAWSTREET_BENCH_REDIS=redis://host:port the ranks live in Redis instead of in process.
#include "backend/Credentials.h"
#include "backend/Service.h"
#include "backend/SqliteStore.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

constexpr int64_t kPlayers = 1000000;
// Must divide into kPlayers: every 1,000th account gets a token, from 0 to 999000, which makes
// 1,000 callers spread over the accounts.
constexpr int kSignedIn = 1000;
// The seeded entries and both benchmark requests have to name the same ranking.
const std::string kCatCount = "5f0c2a1e-7d3b-4c8e-9a41-1b2f6e8d0c01";

// The destructor closes the service first, so the database is no longer in use when its file and
// SQLite's -wal and -shm companions are deleted. Removing one that does not exist is no error.
struct Seeded {
    std::unique_ptr<backend::Service> service;
    std::vector<std::string> tokens;
    std::string path;
    ~Seeded() {
        service.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
};

void Seed(Seeded& seeded) {
    seeded.path = (std::filesystem::temp_directory_path() / ("pawstreet-rank-bench-" + std::to_string(::getpid()) + ".db")).string();
    const int64_t farFuture = int64_t{4102444800} * 1000000;  // 2100
    // A fixed seed gives the same scores on every run.
    std::mt19937_64 random(1);
    {
        // The inner scope closes the store before the service opens the same file. One transaction
        // covers all million accounts, sparing a commit per row, and has to be committed before
        // the scope ends.
        backend::SqliteStore store(seeded.path);
        backend::StoreTransaction transaction(store);
        for (int64_t i = 0; i < kPlayers; ++i) {
            int64_t id = store.CreateAccount("g" + std::to_string(i), i);
            store.SetNickname(id, "n" + std::to_string(i));
            // Scores bunched so that ties are common: the tie-break does real work.
            store.PutRankingEntry({kCatCount, id, static_cast<int64_t>(random() % 5000), static_cast<int64_t>(random() % 100000)});
            if (i % (kPlayers / kSignedIn) == 0) {
                seeded.tokens.push_back("bench-token-" + std::to_string(i));
                // The store receives the token's digest, while the plain token stays in
                // seeded.tokens for the calls.
                store.AddToken({backend::DigestHex(seeded.tokens.back()), id, false, farFuture});
            }
        }
        transaction.Commit();
    }
    auto load = backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
    // When set, the process id is appended, so process 42 uses the suffix /bench42 and runs do not
    // share keys. When unset, an empty string is passed.
    const char* redis = std::getenv("PAWSTREET_BENCH_REDIS");
    std::string error;
    seeded.service = backend::Service::Open(
        {load.config, seeded.path, {}, redis ? std::string(redis) + "/bench" + std::to_string(::getpid()) : ""}, error);
    if (!seeded.service) std::abort();
}

// Seeding happens on the first call, ahead of the timed loop, and both benchmarks then share the
// same world.
Seeded& World() {
    static Seeded world;
    if (!world.service) Seed(world);
    return world;
}

// Sorts the caller's samples in place and picks by index: 20,000 samples give p50 at 10000 and p99
// at 19800. The index stays in range for any non-empty list.
void Percentiles(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void BM_OwnRankAmongAMillion(benchmark::State& state) {
    Seeded& world = World();
    std::mt19937 random(2);
    std::vector<double> micros;
    for (auto _ : state) {
        const std::string& token = world.tokens[random() % world.tokens.size()];
        // The clock brackets the call alone, leaving out the choice of token and the status check.
        auto start = std::chrono::steady_clock::now();
        auto reply = world.service->Call("GetMyRank", {{"uuid", kCatCount}}, token);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (reply.status != "200") state.SkipWithError(reply.message.c_str());
        benchmark::DoNotOptimize(reply);
    }
    Percentiles(state, micros);
}
// A fixed count leaves about 200 samples above the p99, enough to keep it from resting on a few
// outliers.
BENCHMARK(BM_OwnRankAmongAMillion)->Unit(benchmark::kMicrosecond)->Iterations(20000);

// Repeats one identical request with the first token, so the spread comes from the service and the
// machine, not from varied input.
void BM_Top100AmongAMillion(benchmark::State& state) {
    Seeded& world = World();
    std::vector<double> micros;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        auto reply = world.service->Call("GetRankingTop", {{"uuid", kCatCount}, {"limit", 100}}, world.tokens[0]);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (reply.status != "200") state.SkipWithError(reply.message.c_str());
        benchmark::DoNotOptimize(reply);
    }
    Percentiles(state, micros);
}
BENCHMARK(BM_Top100AmongAMillion)->Unit(benchmark::kMicrosecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
