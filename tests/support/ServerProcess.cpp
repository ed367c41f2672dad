/*
 * Runs the server binary as a child process and learns its port by reading its log. The
 * constructor settles the directory and the store arguments once, and Spawn uses them for the
 * first start and for each Restart. pid_ is positive only while there is a child to wait for, and
 * the stopping methods rely on that. Each start writes its own numbered log file, and Log reads
 * them in order.
 */
#include "support/ServerProcess.h"

#include "support/TestPostgres.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
// Shared by directory names and schema tags, so servers in one test process do not collide.
std::atomic<int> serial{0};
}

ServerProcess::ServerProcess(std::filesystem::path dataDir, std::vector<std::string> extraArgs)
    : dataDir_(std::move(dataDir)), extraArgs_(std::move(extraArgs)) {
    if (dataDir_.empty()) {
        dataDir_ = std::filesystem::path(testing::TempDir()) /
                   ("pawstreet-server-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
        // An earlier process may have had the same id and left a database here.
        std::filesystem::remove_all(dataDir_);
        ownsDir_ = true;
    }
    std::filesystem::create_directories(dataDir_);
    if (testsupport::OnPostgres() && !testsupport::PostgresUrl().empty()) {
        // The "postgres:" runs: the same tests against a node on PostgreSQL, with its ranks and
        // chat in Redis where there is one. A test's own arguments still come last and win.
        const std::string tag = "srv" + std::to_string(::getpid()) + "_" + std::to_string(serial++);
        // Made in the constructor and not in Spawn, because creating the schema drops any old one;
        // a restart must find its data again.
        std::vector<std::string> shared = {"--store", testsupport::FreshPostgresSchema(tag)};
        if (!testsupport::RedisUrl().empty()) {
            shared.insert(shared.end(), {"--rankings", testsupport::RedisUrl() + "/" + tag, "--chat-bus",
                                         testsupport::RedisUrl() + "/" + tag});
        }
        // Put in front of the test's arguments but, in Spawn, after the SQLite default, so the
        // order is default, shared, then the test's own.
        extraArgs_.insert(extraArgs_.begin(), shared.begin(), shared.end());
    }
    Spawn();
}

ServerProcess::~ServerProcess() {
    // The server has its database in this directory, so it is stopped before the directory is
    // removed.
    if (pid_ > 0) Terminate();
    if (ownsDir_) std::filesystem::remove_all(dataDir_);
}

std::string ServerProcess::Log() const {
    std::ostringstream text;
    for (int i = 0; i < starts_; ++i) text << std::ifstream(dataDir_ / ("server-" + std::to_string(i) + ".log")).rdbuf();
    return text.str();
}

void ServerProcess::Spawn() {
    const std::string binary = std::string(PAWSTREET_BINARY_DIR) + "/src/app/pawstreet-server";
    const std::string data = PAWSTREET_SOURCE_DATA_DIR;
    // On the first start port_ is 0, which asks the system for a free port. On a restart it still
    // holds the previous port, so the address stays the same.
    std::vector<std::string> args = {binary,
                                     "--listen", "127.0.0.1:" + std::to_string(port_),
                                     "--config", data + "/backend",
                                     "--charts", data + "/charts",
                                     "--store", "sqlite:" + (dataDir_ / "server.db").string()};
    args.insert(args.end(), extraArgs_.begin(), extraArgs_.end());
    const auto logFile = dataDir_ / ("server-" + std::to_string(starts_++) + ".log");
    port_ = 0;  // named again by the server's first log line
    pid_ = ::fork();
    if (pid_ == 0) {
        const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDERR_FILENO);
        ::dup2(log, STDOUT_FILENO);
        std::vector<char*> argv;
        // These pointers refer into `args`, which must stay unchanged until execv; the list has to
        // end with a null pointer.
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(binary.c_str(), argv.data());
        ::_exit(127);
    }
    // The server names its port in its first log line; wait for it, but not for ever.
    for (int attempt = 0; attempt < 1000 && port_ == 0; ++attempt) {
        // The file is read from the start on each attempt, as it may not exist yet or may end in a
        // half-written line. Such a line parses to a discarded value instead of throwing, and the
        // next attempt sees it whole. With 1000 attempts and 10 ms sleeps the wait is roughly ten
        // seconds.
        std::ifstream in(logFile);
        std::string line;
        while (std::getline(in, line)) {
            auto entry = nlohmann::json::parse(line, nullptr, false);
            if (entry.is_object() && entry.value("event", "") == "listening") port_ = entry.value("port", 0);
        }
        int status = 0;
        // Notices a server that exited before listening, so the loop need not run out. The child
        // has been reaped by this call, and clearing pid_ keeps the destructor from signalling a
        // process id that may be reused.
        if (port_ == 0 && ::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            break;
        }
        if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Does not stop the test; started() then returns false. After a mere timeout pid_ is still
    // set, so the destructor ends the process.
    EXPECT_NE(port_, 0) << "the server did not start:\n" << Log();
}

int ServerProcess::Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit status and gives -1, the same value Terminate returns
    // when nothing is running.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::Terminate() {
    // The check matters beyond saving a call: kill with -1 would signal every process this user
    // may signal.
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    return Wait();
}

void ServerProcess::Kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    Wait();
}

void ServerProcess::Restart() {
    // A running server is stopped first, since the new one needs its port and database.
    if (pid_ > 0) Terminate();
    Spawn();
}
