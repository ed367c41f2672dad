// What a stranger can send, and what the server answers: every refusal is a clear status, is
// logged without the secret, and leaves the server serving.
#include "backend/Clock.h"
#include "backend/Credentials.h"
#include "backend/DeviceToken.h"
#include "support/ServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

int64_t NowSeconds() { return backend::SystemClockMicros() / 1000000; }

struct Answer {
    int http = 0;
    std::string status;
    json body;
    std::string retryAfter;
};

Answer Post(httplib::Client& http, const std::string& operation, const std::string& body, const std::string& token = "") {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto result = http.Post(("/v1/" + operation).c_str(), headers, body, "application/json");
    if (!result) return {};
    json answer = json::parse(result->body, nullptr, false);
    return {result->status, answer.is_object() ? answer.value("status", "") : "",
            answer.is_object() ? answer.value("body", json::object()) : json::object(),
            result->get_header_value("Retry-After")};
}

Answer SignIn(httplib::Client& http, const std::string& idToken) {
    return Post(http, "FederationSignIn", json{{"provider", "google"}, {"idToken", idToken}}.dump());
}

// The server closes a timed-out socket before it writes the log line about it: wait a little.
bool LogSoonHas(const ServerProcess& server, const std::string& text) {
    for (int attempt = 0; attempt < 300; ++attempt) {
        if (server.Log().find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool Healthy(const ServerProcess& server) {
    httplib::Client http("127.0.0.1", server.port());
    auto result = http.Get("/healthz");
    return result && result->status == 200;
}

// A raw connection to the server, for what no well-behaved client sends.
int Connect(const ServerProcess& server) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server.port());
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    timeval wait{5, 0};  // a bound on the test, far above the server's timeouts
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    return socket;
}

// 0 when the server closed the connection; -1 when it kept it open for the whole wait.
ssize_t ReadOneByte(int socket) {
    char byte = 0;
    return ::recv(socket, &byte, 1, 0);
}

TEST(Refusals, OnlyAVerifiedDeviceTokenSignsIn) {
    ServerProcess server;
    httplib::Client http("127.0.0.1", server.port());
    const std::string seedA = backend::DigestHex("device-a"), seedB = backend::DigestHex("device-b");
    const std::string good = backend::SignDeviceToken(seedA, "subject-a", "pawstreet", NowSeconds());
    std::string forged = good;
    forged[forged.size() - 3] = forged[forged.size() - 3] == 'A' ? 'B' : 'A';
    // The claims of device A under device B's key: a token B could make, never one of A's.
    const std::string keyOfB = backend::SignDeviceToken(seedB, "subject-a", "pawstreet", NowSeconds());
    struct Case {
        const char* what;
        std::string token;
        int http;
    } cases[] = {
        {"an opaque token asserting an identity", "pawstreet-local-v1.subject.secret", 401},
        {"a forged signature", forged, 401},
        {"an expired token", backend::SignDeviceToken(seedA, "subject-a", "pawstreet", NowSeconds() - 3600), 401},
        {"another audience", backend::SignDeviceToken(seedA, "subject-a", "another-game", NowSeconds()), 401},
        {"a good token", good, 200},
    };
    for (const auto& c : cases) {
        Answer answer = SignIn(http, c.token);
        EXPECT_EQ(answer.http, c.http) << c.what;
        EXPECT_EQ(answer.status, std::to_string(c.http)) << c.what;
    }
    const std::string accountA = SignIn(http, good).body.value("gamerInDate", "");
    EXPECT_EQ(SignIn(http, backend::SignDeviceToken(seedA, "subject-a", "pawstreet", NowSeconds())).body["gamerInDate"],
              accountA);
    EXPECT_NE(SignIn(http, keyOfB).body.value("gamerInDate", ""), accountA);

    const std::string log = server.Log();
    EXPECT_NE(log.find("\"reason\":\"id_token\""), std::string::npos);
    EXPECT_EQ(log.find(good), std::string::npos) << "a token reached the log";
    EXPECT_TRUE(Healthy(server));
}

TEST(Refusals, ARefreshTokenWorksOnceAndOnlyIssuedAccessTokensAreTaken) {
    ServerProcess server;
    httplib::Client http("127.0.0.1", server.port());
    Answer first = SignIn(http, backend::SignDeviceToken(backend::DigestHex("d"), "s", "pawstreet", NowSeconds()));
    ASSERT_EQ(first.http, 200);
    const std::string refresh = first.body["refresh_token"];
    const json request = {{"refreshToken", refresh}};
    EXPECT_EQ(Post(http, "RefreshToken", request.dump()).http, 200);
    EXPECT_EQ(Post(http, "RefreshToken", request.dump()).http, 401);  // replayed
    EXPECT_EQ(Post(http, "GetUserInfo", "{}", "not-a-token").http, 401);
    EXPECT_EQ(Post(http, "GetUserInfo", "{}").http, 401);
}

TEST(Refusals, OversizedMalformedAndUnknownRequests) {
    ServerProcess server;
    httplib::Client http("127.0.0.1", server.port());
    // A body over the cap is refused from its header, before a byte of it is taken.
    const int socket = Connect(server);
    const std::string header = "POST /v1/GetServerTime HTTP/1.1\r\nHost: x\r\nContent-Type: application/json\r\n"
                               "Content-Length: 2097152\r\n\r\n";
    ASSERT_EQ(::send(socket, header.data(), header.size(), MSG_NOSIGNAL), static_cast<ssize_t>(header.size()));
    char answer[64] = {};
    ASSERT_GT(::recv(socket, answer, sizeof answer - 1, 0), 12);
    EXPECT_EQ(std::string(answer).substr(0, 12), "HTTP/1.1 413");
    ::close(socket);
    EXPECT_EQ(Post(http, "GetServerTime", "{not json").http, 400);
    EXPECT_EQ(Post(http, "NoSuchOperation", "{}").http, 404);
    EXPECT_EQ(Post(http, "GetServerTime", "{}").http, 200);
    EXPECT_NE(server.Log().find("\"reason\":\"body_limit\""), std::string::npos);
    EXPECT_TRUE(Healthy(server));
}

TEST(Refusals, ASlowClientIsCutOffAndOthersAreServed) {
    ServerProcess server({}, {"--request-timeout-ms", "300"});
    const int socket = Connect(server);
    const std::string start = "POST /v1/GetServerTime HTTP/1.1\r\nHost: x\r\n";  // and never the rest
    ASSERT_EQ(::send(socket, start.data(), start.size(), 0), static_cast<ssize_t>(start.size()));
    EXPECT_EQ(ReadOneByte(socket), 0) << "the server kept the connection open";
    ::close(socket);
    EXPECT_TRUE(LogSoonHas(server, "\"reason\":\"slow_client\""));
    EXPECT_TRUE(Healthy(server));
}

TEST(Refusals, ASourceHoldsOnlyItsShareOfConnections) {
    ServerProcess server({}, {"--connections-per-source", "2", "--idle-timeout-ms", "20000"});
    const int first = Connect(server), second = Connect(server);
    const int third = Connect(server);
    EXPECT_EQ(ReadOneByte(third), 0) << "a third connection was kept";
    ::close(third);
    EXPECT_TRUE(LogSoonHas(server, "\"reason\":\"connections_per_source\""));
    ::close(first);
    // A slot given back is free again (the server may take a moment to see the close).
    bool served = false;
    for (int attempt = 0; attempt < 100 && !served; ++attempt) {
        served = Healthy(server);
        if (!served) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(served);
    ::close(second);
}

TEST(Refusals, AFloodIsAnsweredWith429AndRetryAfter) {
    ServerProcess server({}, {"--source-rate", "5", "--account-rate", "2"});
    httplib::Client http("127.0.0.1", server.port());
    int refused = 0;
    std::string retryAfter;
    for (int i = 0; i < 40; ++i) {
        Answer answer = Post(http, "GetServerTime", "{}");
        if (answer.http == 429) {
            ++refused;
            retryAfter = answer.retryAfter;
            EXPECT_EQ(answer.status, "429");
        }
    }
    EXPECT_GT(refused, 0);  // forty at once are well over a burst of ten
    EXPECT_FALSE(retryAfter.empty());
    EXPECT_GE(std::stoi(retryAfter), 1);
    EXPECT_NE(server.Log().find("\"reason\":\"source_rate\""), std::string::npos);
    EXPECT_TRUE(Healthy(server));
}

// The service locks an id after a few wrong passwords; a source that guesses across many ids is
// stopped as well, for every id, right ones included, until it has waited.
TEST(Refusals, WrongPasswordsFromOneSourceAcrossManyIdsAreThrottled) {
    ServerProcess server;
    httplib::Client http("127.0.0.1", server.port());
    const std::string right = json{{"id", "band-owner"}, {"password", "a-long-password"}}.dump();
    ASSERT_EQ(Post(http, "CustomSignUp", right).http, 200);
    for (int i = 0; i < 20; ++i) {
        const Answer wrong = Post(http, "CustomLogin", json{{"id", "guess-" + std::to_string(i)}, {"password", "12345678"}}.dump());
        ASSERT_EQ(wrong.http, 401) << "attempt " << i;
    }
    const Answer stopped = Post(http, "CustomLogin", right);
    EXPECT_EQ(stopped.http, 429);
    EXPECT_GE(std::stoi(stopped.retryAfter.empty() ? "0" : stopped.retryAfter), 1);
    EXPECT_TRUE(LogSoonHas(server, "\"reason\":\"failed_logins\""));
    EXPECT_EQ(Post(http, "GetServerTime", "{}").http, 200) << "other calls of the source go on";
}

}  // namespace
