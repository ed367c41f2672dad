#pragma once
// An embedded backend for client tests: the shipped service set-up on an in-memory database,
// a hand-driven service clock and cheap password hashing.
#include "platform/backend/EmbeddedBackendClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace clienttest {

constexpr int64_t kStartMicros = 1714557600LL * 1000000;  // 2024-05-01T10:00:00Z
constexpr int64_t kSecond = 1000000;

struct Backend {
    Backend() {
        auto load = backend::LoadServiceConfig(std::filesystem::path(PAWSTREET_SOURCE_DATA_DIR) / "backend");
        EXPECT_TRUE(load.errors.empty());
        load.config.settings.passwordCost = {1, 8192};
        std::string error;
        service = backend::Service::Open({load.config, ":memory:", [this] { return now; }}, error);
        EXPECT_TRUE(service) << error;
    }
    std::unique_ptr<platform::EmbeddedBackendClient> Client(
        platform::DeliveryMode mode = platform::DeliveryMode::Deterministic, std::filesystem::path dataDirectory = {}) {
        return std::make_unique<platform::EmbeddedBackendClient>(service,
                                                                 platform::EmbeddedBackendOptions{mode, dataDirectory});
    }

    int64_t now = kStartMicros;
    std::shared_ptr<backend::Service> service;
};

inline void SignIn(platform::BackendClient& client, const std::string& idToken, const std::string& nickname = "") {
    auto reply = client.FederationSignIn("google", idToken, "gpgs");
    ASSERT_TRUE(reply.IsSuccess()) << reply.ToString();
    if (!nickname.empty()) {
        ASSERT_TRUE(client.CreateNickname(nickname).IsSuccess());
    }
}

}  // namespace clienttest
