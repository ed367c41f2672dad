#pragma once
// The back ends a client test can run against: the embedded service (the shipped set-up on an
// in-memory database, a hand-driven service clock, cheap password hashing) and a real
// pawstreet-server process on loopback. Both hand out clients with the same contract.
#include "support/ServerProcess.h"
#include "support/TestPostgres.h"
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "platform/backend/EmbeddedBackendClient.h"
#include "platform/backend/NetworkBackendClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace clienttest {

constexpr int64_t kStartMicros = 1714557600LL * 1000000;  // 2024-05-01T10:00:00Z
constexpr int64_t kSecond = 1000000;

struct Backend {
    Backend() {
        auto load = backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
        EXPECT_TRUE(load.errors.empty());
        load.config.settings.passwordCost = {1, 8192};
        std::string error;
        service = backend::Service::Open({load.config, testsupport::StoreLocation(":memory:"), [this] { return now; }}, error);
        EXPECT_TRUE(service) << error;
    }
    std::unique_ptr<platform::ServiceBackendClient> Client(
        platform::DeliveryMode mode = platform::DeliveryMode::Deterministic, std::filesystem::path dataDirectory = {}) {
        return std::make_unique<platform::EmbeddedBackendClient>(service,
                                                                 platform::EmbeddedBackendOptions{mode, dataDirectory});
    }

    // The embedded service takes any ID token as the identity it names.
    std::string IdToken(const std::string& who) const { return who; }

    int64_t now = kStartMicros;
    std::shared_ptr<backend::Service> service;
};

struct ServerBackend {
    std::unique_ptr<platform::ServiceBackendClient> Client(
        platform::DeliveryMode mode = platform::DeliveryMode::Deterministic, std::filesystem::path dataDirectory = {}) {
        return std::make_unique<platform::NetworkBackendClient>(platform::ServerAddress{"127.0.0.1", server.port()},
                                                                platform::BackendClientOptions{mode, dataDirectory});
    }

    // A server takes only tokens signed by a device key: one key per name.
    std::string IdToken(const std::string& who) const {
        return backend::SignDeviceToken(backend::DigestHex(who), who, "pawstreet", backend::SystemClockMicros() / 1000000);
    }

    ServerProcess server;
};

inline void SignIn(platform::BackendClient& client, const std::string& idToken, const std::string& nickname = "") {
    auto reply = client.FederationSignIn("google", idToken, "gpgs");
    ASSERT_TRUE(reply.IsSuccess()) << reply.ToString();
    if (!nickname.empty()) {
        ASSERT_TRUE(client.CreateNickname(nickname).IsSuccess());
    }
}

// Polls the chat until `done` holds: at once for the embedded service, within a few seconds for
// a server's push.
inline bool PollChatUntil(platform::BackendClient& client, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        client.PollChat();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace clienttest
