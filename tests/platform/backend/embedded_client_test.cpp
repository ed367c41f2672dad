/*
 * Tests what only the embedded client can show, because they need a service clock moved by hand or
 * the client's own token file. The first checks that simulated latency is measured on the service
 * clock; the second signs in, drops the client, moves the clock on and lets a new client resume
 * from the stored tokens. Both go through the Backend fixture, whose `now` is the time the service
 * sees.
 */
#include "ClientFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using namespace clienttest;
using nlohmann::json;
using platform::BackendReply;
using platform::TransactionWrite;

struct DeterministicClient : ::testing::Test {
    void SetUp() override {
        client = backend.Client();
        SignIn(*client, "token-a");
        auto inserted = client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}, {"holdingCat", {0}}})});
        ASSERT_TRUE(inserted.IsSuccess()) << inserted.ToString();
        item = inserted.Body()["inDates"][0];
    }
    int64_t Fish() { return client->DumpMyRows()["item"]["fish"]; }

    Backend backend;
    std::unique_ptr<platform::ServiceBackendClient> client;
    std::string item;
};

// The request is due once the service clock has moved the full 2,000,000 microseconds. The real 5
// ms pause counts for nothing, 1,999,999 is still too early, and one more microsecond lets it
// through.
TEST_F(DeterministicClient, LatencyPassesOnTheServiceClockOnly) {
    client->SetLatency(2 * kSecond);
    int delivered = 0;
    client->GetServerTimeAsync([&](const BackendReply&) { ++delivered; });
    client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    client->Poll();
    EXPECT_EQ(delivered, 0);
    backend.now += 2 * kSecond - 1;
    client->Poll();
    EXPECT_EQ(delivered, 0);
    backend.now += 1;
    client->Poll();
    EXPECT_EQ(delivered, 1);
    client->SetLatency(0);
    // MoveClock counts in seconds: the 2 s passed above and these 10 make 10:00:12 out of the
    // 10:00:00 start.
    client->MoveClock(10);  // jumping the service clock lets waiting requests through as well
    EXPECT_EQ(client->GetServerTime().Body()["utcTime"], "2024-05-01T10:00:12.000Z");
}

TEST(EmbeddedClient, TokensLiveInAPrivateFileAndNeverInReplies) {
    Backend backend;
    const auto dataDirectory = std::filesystem::temp_directory_path() / ("pawstreet-client-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a stored token
    // would change the outcome.
    std::filesystem::remove_all(dataDirectory);
    std::filesystem::create_directories(dataDirectory);
    const auto tokenFile = dataDirectory / platform::EmbeddedBackendClient::kTokenFileName;
    {
        // The inner scope ends this client before the second one opens the same directory, so only
        // the file carries the sign-in over.
        auto client = backend.Client(platform::DeliveryMode::Deterministic, dataDirectory);
        auto reply = client->FederationSignIn("google", "token-a", "gpgs");
        ASSERT_TRUE(reply.IsSuccess());
        EXPECT_FALSE(reply.Body().contains("access_token"));
        EXPECT_FALSE(reply.Body().contains("refresh_token"));
        struct stat info {};
        ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
        // Read and write for the owner, nothing for group or others.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::ifstream in(tokenFile);
        json stored = json::parse(in);
        // The tokens are taken from the file and searched for in the whole printed reply, which
        // would catch them under any member name.
        EXPECT_EQ(reply.ToString().find(stored["access_token"].get<std::string>()), std::string::npos);
        EXPECT_EQ(reply.ToString().find(stored["refresh_token"].get<std::string>()), std::string::npos);
        ASSERT_TRUE(client->CreateNickname("나비").IsSuccess());
    }
    backend.now += 2 * 3600 * kSecond;  // the stored access token has expired meanwhile
    auto client = backend.Client(platform::DeliveryMode::Deterministic, dataDirectory);
    BackendReply alive, login;
    client->IsAccessTokenAliveAsync([&](const BackendReply& r) { alive = r; });
    // The stored access token is refused with "401", yet the login from the same file succeeds two
    // hours later.
    client->LoginWithStoredTokenAsync([&](const BackendReply& r) { login = r; });
    client->Poll();
    EXPECT_EQ(alive.StatusCode(), "401");
    EXPECT_TRUE(login.IsSuccess()) << login.ToString();
    BackendReply info;
    client->GetUserInfoAsync([&](const BackendReply& r) { info = r; });
    client->Poll();
    // The nickname given by the first client proves that the login led back to the same user.
    EXPECT_EQ(info.Body()["row"]["nickname"], "나비");
    std::filesystem::remove_all(dataDirectory);
}

}  // namespace
