#pragma once
// Shared set-up of the service tests: the shipped configuration (data/backend) on an in-memory
// or temporary database, a hand-driven clock and cheap password hashing.
//
// The same tests run on both stores: with PAWSTREET_TEST_STORE=postgres (ctest's "postgres:"
// copies of these tests), every database a test opens is a fresh schema of the PostgreSQL server
// that PAWSTREET_TEST_POSTGRES names (scripts/services.sh starts one).
#include "backend/Service.h"
#include "support/TestPostgres.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace servicetest {

// 2024-05-01T10:00:00Z
constexpr int64_t kStartMicros = 1714557600LL * 1000000;
constexpr int64_t kSecond = 1000000;

struct ManualClock {
    int64_t now = kStartMicros;
    backend::Clock AsClock() {
        return [this] { return now; };
    }
};

inline backend::ServiceConfig TestConfig() {
    auto load = backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
    EXPECT_TRUE(load.errors.empty()) << load.errors.front();
    // The shipped cost is deliberately slow; the tests only need the same algorithm.
    load.config.settings.passwordCost = {1, 8192};
    return load.config;
}

inline std::unique_ptr<backend::Service> OpenService(ManualClock& clock, const std::string& path = ":memory:") {
    std::string error;
    auto service = backend::Service::Open({TestConfig(), testsupport::StoreLocation(path), clock.AsClock()}, error);
    EXPECT_TRUE(service) << error;
    return service;
}

// A database file (or, on PostgreSQL, a schema) that several services open as the nodes of one
// server would.
class SharedStore {
public:
    explicit SharedStore(const std::string& name)
        : path_((std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()) + ".db")).string()) {
        Remove();
    }
    ~SharedStore() { Remove(); }
    SharedStore(const SharedStore&) = delete;
    SharedStore& operator=(const SharedStore&) = delete;

    // A node of the store; `locksMaxAge` is how old its copy of the operators' locks may grow.
    std::unique_ptr<backend::Service> Node(ManualClock& clock, backend::ServiceConfig config = TestConfig(),
                                           std::chrono::milliseconds locksMaxAge = std::chrono::milliseconds(2000)) const {
        std::string error;
        auto service = backend::Service::Open({std::move(config), location(), clock.AsClock(), "", "", locksMaxAge}, error);
        EXPECT_TRUE(service) << error;
        return service;
    }
    std::string location() const { return testsupport::StoreLocation(path_); }

private:
    void Remove() const {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
    }
    std::string path_;
};

struct Player {
    std::string access;
    std::string refresh;
    std::string gamerInDate;
};

// A new account through federation (one account per ID token), with a nickname unless empty.
inline Player SignIn(backend::Service& service, const std::string& idToken, const std::string& nickname = "") {
    auto reply = service.Call("FederationSignIn", {{"provider", "google"}, {"idToken", idToken}});
    EXPECT_EQ(reply.status, "200") << reply.message;
    Player player{reply.body.value("access_token", ""), reply.body.value("refresh_token", ""),
                  reply.body.value("gamerInDate", "")};
    if (!nickname.empty()) {
        auto named = service.Call("CreateNickname", {{"nickname", nickname}}, player.access);
        EXPECT_EQ(named.status, "200") << named.message;
    }
    return player;
}

inline backend::Reply Call(backend::Service& service, const Player& player, const char* operation,
                           const nlohmann::json& request = nlohmann::json::object()) {
    return service.Call(operation, request, player.access);
}

// Inserts a row and returns its handle.
inline std::string Insert(backend::Service& service, const Player& player, const std::string& table,
                          const nlohmann::json& values) {
    auto reply = Call(service, player, "InsertRow", {{"table", table}, {"values", values}});
    EXPECT_EQ(reply.status, "200") << reply.message;
    return reply.body.value("inDate", "");
}

inline nlohmann::json Dump(backend::Service& service, const Player& player) {
    return Call(service, player, "DumpMyRows").body["rows"];
}

}  // namespace servicetest
