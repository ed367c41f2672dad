// server_load: how many players one pawstreet-server core holds at p99 < 50 ms.
//
// Starts a server on loopback (one I/O thread and two service threads — one commits a unit of
// calls while the other takes the next calls in —, the limits opened for one source), then
// simulates players at the game's own cadence, each on a kept-alive connection: sign-in, the
// loading reads and first rows, then a save every 8 s, a second save every 20 s, a ranked update
// every 60 s and, for one player in ten, a look at the rankings. Each step runs for a bounded time
// in two phases: the ramp (the first half), over which the players arrive and load, and the steady
// phase after the last arrival, when every player is in and only plays. Holding players is the
// steady phase's work, so the figure is the players of the largest step whose steady p99 stayed
// under 50 ms, divided by the server cores the steady phase used; the ramp's cost is reported
// beside it.
//
//   server_load [--players 500,1000,2000] [--seconds 40] [--nodes N] [--threads N] [--commit-window-ms N]
//               [--store postgresql://…] [--rankings redis://…] [--chat-bus redis://…]
//
// With --nodes N, N servers share the store (which must then be PostgreSQL) and the players are
// dealt over them in turn; the cores are the sum of the nodes'. Each step on PostgreSQL gets a
// fresh schema of its own, as each step on SQLite gets a fresh file.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// What every load thread shares, read-only once the step runs.
struct Plan {
    std::vector<tcp::endpoint> servers;  // player n talks to servers[n % size]
    int playersPerSource = 0;            // then the next loopback source address, 127.0.0.2, …
    Clock::time_point steadyFrom;
    Clock::time_point stopAt;
};

// One load thread's players and what they measured: each thread has its own, so no lock.
// Loading: sign-in, reads and first rows; playing: the periodic saves once a player is in, in the
// ramp or in the steady phase by when they were answered.
struct Load {
    const Plan* plan = nullptr;
    std::vector<double> loadingMs;
    std::vector<double> rampPlayingMs;
    std::vector<double> steadyMs;
    int failures = 0;
    int signedIn = 0;
};

struct Request {
    std::string operation;
    json body;
    std::string token;
};

// The requests a player sends, built outside the coroutines (g++ 12 mishandles braced lists
// of string literals inside a coroutine body).
Request SignIn(int number) {
    const std::string who = "load-" + std::to_string(number);
    const std::string idToken =
        backend::SignDeviceToken(backend::DigestHex(who), who, "pawstreet", backend::SystemClockMicros() / 1000000);
    return {"FederationSignIn", {{"provider", "google"}, {"idToken", idToken}}, ""};
}
std::vector<Request> LoadingReads(int number, const std::string& token) {
    return {{"CreateNickname", {{"nickname", "band" + std::to_string(number)}}, token},
            {"GetServerTime", json::object(), token},
            {"GetChartList", json::object(), token},
            {"GetMyRow", {{"table", "item"}}, token},
            {"GetRankingList", json::object(), token}};
}
Request FirstRows(const std::string& token) {
    return {"Transaction",
            {{"writes", {{{"action", "insert"}, {"table", "item"}, {"values", {{"fish", 0}}}},
                         {{"action", "insert"}, {"table", "ranking"}, {"values", {{"CAT_COUNT", 1}}}}}}},
            token};
}
// What one 4-second tick of the game sends: a save every 8 s, a second save every 20 s, a ranked
// update every 60 s, and for one player in ten a look at the rankings every 32 s.
std::vector<Request> Tick(int tick, int number, const json& inDates, const std::string& ranking, const std::string& token) {
    std::vector<Request> requests;
    if (tick % 2 == 0)
        requests.push_back({"UpdateRow", {{"table", "item"}, {"inDate", inDates[0]}, {"values", {{"fish", tick}}}}, token});
    if (tick % 5 == 0)
        requests.push_back({"Transaction",
                            {{"writes", {{{"action", "update"}, {"table", "item"}, {"inDate", inDates[0]},
                                          {"values", {{"goldStorageArray", {tick, 1}}}}}}}},
                            token});
    if (tick % 15 == 0)
        requests.push_back({"UpdateRankedColumn",
                            {{"table", "ranking"}, {"column", "CAT_COUNT"}, {"value", tick}, {"inDate", inDates[1]}},
                            token});
    if (tick % 8 == 0 && number % 10 == 0) requests.push_back({"GetRankingTop", {{"uuid", ranking}}, token});
    return requests;
}
std::string Text(const json& value, const char* key) {
    return value.is_object() && value.contains(key) && value[key].is_string() ? value[key].get<std::string>() : "";
}

asio::awaitable<json> Call(beast::tcp_stream& stream, Load& load, const Request& request, bool playing = false) {
    http::request<http::string_body> message{http::verb::post, "/v1/" + request.operation, 11};
    message.set(http::field::host, "127.0.0.1");
    message.set(http::field::content_type, "application/json");
    if (!request.token.empty()) message.set(http::field::authorization, "Bearer " + request.token);
    message.body() = request.body.dump();
    message.prepare_payload();
    const auto started = Clock::now();
    co_await http::async_write(stream, message, asio::use_awaitable);
    beast::flat_buffer buffer;
    http::response<http::string_body> answer;
    co_await http::async_read(stream, buffer, answer, asio::use_awaitable);
    const auto answered = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(answered - started).count();
    if (!playing) load.loadingMs.push_back(ms);
    else (answered >= load.plan->steadyFrom ? load.steadyMs : load.rampPlayingMs).push_back(ms);
    if (answer.result_int() != 200 && answer.result_int() != 428) ++load.failures;
    json body = json::parse(answer.body(), nullptr, false);
    co_return body.is_object() && body.contains("body") ? body["body"] : json::object();
}

asio::awaitable<void> Wait(std::chrono::milliseconds how) {
    asio::steady_timer timer(co_await asio::this_coro::executor, how);
    co_await timer.async_wait(asio::use_awaitable);
}

// A loopback source address has only the ephemeral port range to connect from: past
// `playersPerSource` players, each next block of players connects from the next 127.0.0.x.
asio::awaitable<void> Connect(beast::tcp_stream& stream, const Plan& plan, int number) {
    const tcp::endpoint& server = plan.servers[static_cast<size_t>(number) % plan.servers.size()];
    const int source = number / std::max(1, plan.playersPerSource);
    if (source > 0) {
        auto& socket = stream.socket();
        socket.open(tcp::v4());
        // The port is chosen at connect, by the whole four-tuple, not reserved by the bind.
        const int yes = 1;
        ::setsockopt(socket.native_handle(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
        socket.bind(tcp::endpoint(asio::ip::address_v4(0x7F000001u + static_cast<uint32_t>(source)), 0));
    }
    co_await stream.async_connect(server, asio::use_awaitable);
}

asio::awaitable<void> Player(Load& load, int number, std::chrono::milliseconds startAfter) {
    const Plan& plan = *load.plan;
    try {
        co_await Wait(startAfter);
        beast::tcp_stream stream(co_await asio::this_coro::executor);
        co_await Connect(stream, plan, number);
        const json signedIn = co_await Call(stream, load, SignIn(number));
        const std::string token = Text(signedIn, "access_token");
        if (token.empty()) co_return;
        ++load.signedIn;
        json rankings;
        for (const Request& read : LoadingReads(number, token)) rankings = co_await Call(stream, load, read);
        const json inserted = co_await Call(stream, load, FirstRows(token));
        if (!inserted.contains("inDates") || inserted["inDates"].size() != 2) co_return;
        const json inDates = inserted["inDates"];
        std::string ranking;
        if (rankings.contains("rows") && !rankings["rows"].empty()) ranking = Text(rankings["rows"][0]["uuid"], "S");
        for (int tick = 1; Clock::now() < plan.stopAt; ++tick) {
            co_await Wait(std::chrono::milliseconds(4000));
            if (Clock::now() >= plan.stopAt) break;
            for (const Request& request : Tick(tick, number, inDates, ranking, token))
                co_await Call(stream, load, request, true);
        }
    } catch (const std::exception&) {
        ++load.failures;
    }
}

struct ServerRun {
    pid_t pid = -1;
    uint16_t port = 0;
};

// Where the nodes keep their state and share ranks and chat (empty: the defaults).
struct Backends {
    std::string store;  // postgresql://…, or empty for a SQLite file of the step's own
    std::string rankings;
    std::string chatBus;
    std::string commitWindowMs;  // empty: the server's default
};

// A fresh, empty schema on the server `url` names, as a connection URI for the nodes.
std::string FreshSchema(const std::string& url, const std::string& schema) {
    pqxx::connection admin(url);
    pqxx::nontransaction work(admin);
    work.exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE");  // the name is ours, not input
    work.exec("CREATE SCHEMA " + schema);
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "options=-c%20search_path%3D" + schema;
}

ServerRun StartServer(const std::filesystem::path& dir, int node, const Backends& backends) {
    const std::string binary = std::string(PAWSTREET_BINARY_DIR) + "/src/app/pawstreet-server";
    const std::string data = PAWSTREET_SOURCE_DATA_DIR;
    std::vector<std::string> args = {binary, "--listen", "127.0.0.1:0", "--config", data + "/backend", "--charts",
                                     data + "/charts", "--store",
                                     backends.store.empty() ? "sqlite:" + (dir / "load.db").string() : backends.store,
                                     "--io-threads", "1", "--work-threads", "2", "--connections-per-source", "1000000",
                                     "--source-rate", "1000000", "--account-rate", "1000"};
    if (!backends.rankings.empty()) args.insert(args.end(), {"--rankings", backends.rankings});
    if (!backends.chatBus.empty()) args.insert(args.end(), {"--chat-bus", backends.chatBus});
    if (!backends.commitWindowMs.empty()) args.insert(args.end(), {"--commit-window-ms", backends.commitWindowMs});
    const auto logFile = dir / ("server" + std::to_string(node) + ".log");
    ServerRun run;
    run.pid = ::fork();
    if (run.pid == 0) {
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDERR_FILENO);
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    for (int attempt = 0; attempt < 1000 && run.port == 0; ++attempt) {
        std::ifstream in(logFile);
        std::string line;
        while (std::getline(in, line)) {
            auto entry = json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("event", "") == "listening") run.port = entry.value("port", 0);
        }
        if (run.port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return run;
}

double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) user = std::stod(field);
        if (i == 15) system = std::stod(field);
    }
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// How many connections one source address can open to one server: the ephemeral port range,
// less a margin for what else the machine connects.
int EphemeralPorts() {
    std::ifstream in("/proc/sys/net/ipv4/ip_local_port_range");
    int low = 32768, high = 60999;
    in >> low >> high;
    return std::max(1000, high - low + 1 - 1000);
}

template <typename T>
void Append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> steps = {500, 1000, 2000, 4000};
    int seconds = 40;
    int nodes = 1;
    int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 4, 1u, 4u));
    Backends shared;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i], value = argv[i + 1];
        if (arg == "--players") {
            steps.clear();
            std::stringstream list(value);
            for (std::string item; std::getline(list, item, ',');) steps.push_back(std::stoi(item));
        } else if (arg == "--seconds") {
            seconds = std::clamp(std::stoi(value), 10, 600);
        } else if (arg == "--nodes") {
            nodes = std::clamp(std::stoi(value), 1, 8);
        } else if (arg == "--threads") {
            threads = std::clamp(std::stoi(value), 1, 8);
        } else if (arg == "--store") {
            shared.store = value;
        } else if (arg == "--rankings") {
            shared.rankings = value;
        } else if (arg == "--chat-bus") {
            shared.chatBus = value;
        } else if (arg == "--commit-window-ms") {
            shared.commitWindowMs = value;
        }
    }
    if (nodes > 1 && shared.store.empty()) {
        std::fprintf(stderr, "server_load: several nodes share a PostgreSQL store: give --store postgresql://…\n");
        return 2;
    }
    // Every player holds a connection here and one at its node: open the descriptor limit (each
    // process has its own; the nodes raise theirs themselves).
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    const int maxPlayers = static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1u << 20)) - 200;
    std::printf("server_load: descriptors %ju, ephemeral ports per source %d, %d load threads, %u cores\n",
                static_cast<uintmax_t>(files.rlim_cur), EphemeralPorts(), threads, std::thread::hardware_concurrency());

    double bestPerCore = 0;
    int bestPlayers = 0;
    for (int players : steps) {
        if (players > maxPlayers || players > maxPlayers * nodes) {
            std::printf("server_load: %d players would exceed the descriptor limit; stopping\n", players);
            break;
        }
        const auto dir = std::filesystem::temp_directory_path() / ("pawstreet-load-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Backends backends = shared;
        if (!backends.store.empty()) {
            backends.store = FreshSchema(shared.store, "load" + std::to_string(::getpid()) + "_" + std::to_string(players));
        }
        const std::string keys = "/load" + std::to_string(::getpid()) + "_" + std::to_string(players);
        if (!backends.rankings.empty()) backends.rankings += keys;
        if (!backends.chatBus.empty()) backends.chatBus += keys;
        Plan plan;
        plan.playersPerSource = EphemeralPorts() * nodes;  // players are dealt over the nodes
        std::vector<ServerRun> servers;
        for (int node = 0; node < nodes; ++node) {
            servers.push_back(StartServer(dir, node, backends));
            if (servers.back().port == 0) {
                std::fprintf(stderr, "server_load: a server did not start\n");
                return 1;
            }
            plan.servers.push_back(tcp::endpoint(asio::ip::make_address("127.0.0.1"), servers.back().port));
        }
        // Players arrive over the first half of the run; the steady phase starts once the last has
        // had a second to load, and is all of them playing.
        const auto start = Clock::now();
        const auto rampMs = seconds * 500;
        plan.steadyFrom = start + std::chrono::milliseconds(rampMs + 1000);
        plan.stopAt = start + std::chrono::seconds(seconds);
        std::vector<Load> loads(static_cast<size_t>(threads));
        std::vector<std::unique_ptr<asio::io_context>> ios;
        for (auto& load : loads) {
            load.plan = &plan;
            ios.push_back(std::make_unique<asio::io_context>(1));
        }
        for (int p = 0; p < players; ++p) {
            const auto t = static_cast<size_t>(p % threads);
            asio::co_spawn(*ios[t], Player(loads[t], p, std::chrono::milliseconds(int64_t{rampMs} * p / players)),
                           asio::detached);
        }
        auto cpuOfServers = [&] {
            double total = 0;
            for (const auto& server : servers) total += CpuSeconds(server.pid);
            return total;
        };
        const double cpuAtStart = cpuOfServers();
        std::vector<std::thread> runners;
        for (auto& io : ios) runners.emplace_back([&io] { io->run(); });
        std::this_thread::sleep_until(plan.steadyFrom);
        const double cpuAtSteady = cpuOfServers();
        std::this_thread::sleep_until(plan.stopAt);
        const double cpuAtStop = cpuOfServers();
        for (auto& runner : runners) runner.join();  // each player stops at its next tick
        for (const auto& server : servers) ::kill(server.pid, SIGTERM);
        for (const auto& server : servers) ::waitpid(server.pid, nullptr, 0);
        std::filesystem::remove_all(dir);

        Load all;
        for (const auto& load : loads) {
            Append(all.loadingMs, load.loadingMs);
            Append(all.rampPlayingMs, load.rampPlayingMs);
            Append(all.steadyMs, load.steadyMs);
            all.failures += load.failures;
            all.signedIn += load.signedIn;
        }
        const double rampSeconds = std::chrono::duration<double>(plan.steadyFrom - start).count();
        const double steadySeconds = std::chrono::duration<double>(plan.stopAt - plan.steadyFrom).count();
        const double rampCores = (cpuAtSteady - cpuAtStart) / rampSeconds;
        const double steadyCores = std::max(0.001, (cpuAtStop - cpuAtSteady) / steadySeconds);
        const double wholeCores = (cpuAtStop - cpuAtStart) / (rampSeconds + steadySeconds);
        std::vector<double> playing = all.rampPlayingMs;
        Append(playing, all.steadyMs);
        const double p99 = Percentile(all.steadyMs, 0.99);
        const double perCore = all.signedIn / steadyCores;
        std::printf("server_load players=%d signed_in=%d failures=%d | ramp %.0fs: loading requests=%zu p99=%.2fms "
                    "server_cores=%.3f | steady %.0fs: requests=%zu p50=%.2fms p99=%.2fms server_cores=%.3f "
                    "players_per_core=%.0f | whole step: playing p99=%.2fms server_cores=%.3f players_per_core=%.0f\n",
                    players, all.signedIn, all.failures, rampSeconds, all.loadingMs.size(),
                    Percentile(all.loadingMs, 0.99), rampCores, steadySeconds, all.steadyMs.size(),
                    Percentile(all.steadyMs, 0.50), p99, steadyCores, perCore, Percentile(playing, 0.99), wholeCores,
                    all.signedIn / std::max(0.001, wholeCores));
        std::fflush(stdout);
        if (p99 >= 50.0 || all.signedIn < players) break;
        if (perCore > bestPerCore) {
            bestPerCore = perCore;
            bestPlayers = players;
        }
    }
    std::printf("server_load: players held per server core in the steady phase at p99 < 50 ms: %.0f (step of %d "
                "players)\n",
                bestPerCore, bestPlayers);
    return 0;
}
