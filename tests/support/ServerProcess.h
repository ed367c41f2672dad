#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// A real pawstreet-server process on 127.0.0.1 and an ephemeral port, with its database in a
// directory of its own; stopped (SIGTERM, then waited for) when it goes away. Its log lines are
// kept in a file, for tests that look at what it logged.
class ServerProcess {
public:
    // `dataDir` empty: a fresh temporary directory, removed at the end.
    explicit ServerProcess(std::filesystem::path dataDir = {}, std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool started() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::string Log() const;

    int Terminate();  // SIGTERM and wait: the exit status
    void Kill();      // SIGKILL and wait

    // Starts again on the same database and port (after Terminate or Kill).
    void Restart();

private:
    void Spawn();
    int Wait();

    std::filesystem::path dataDir_;
    bool ownsDir_ = false;
    std::vector<std::string> extraArgs_;
    pid_t pid_ = -1;
    uint16_t port_ = 0;
    int starts_ = 0;
};
