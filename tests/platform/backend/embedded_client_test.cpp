#include "ClientFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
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
    std::unique_ptr<platform::EmbeddedBackendClient> client;
    std::string item;
};

TEST_F(DeterministicClient, HandlersRunOnlyInPollInTheOrderOfTheRequests) {
    std::vector<std::string> seen;
    client->UpdateRowAsync("item", item, {{"fish", 5}}, [&](const BackendReply& r) {
        seen.push_back("update " + r.StatusCode());
        // Asked from inside a handler: answered by this same Poll, after every earlier request.
        client->GetServerTimeAsync([&](const BackendReply&) { seen.push_back("time"); });
    });
    client->GetMyRowAsync("item", [&](const BackendReply& r) {
        seen.push_back("read " + r.Body()["rows"][0]["fish"]["N"].get<std::string>());
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(Fish(), 0);  // queued requests have not run yet
    client->Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"update 200", "read 5", "time"}));
}

TEST_F(DeterministicClient, AChainOfRepliesWaitsOnlyForAddedLatencyAndCannotHoldTheFrame) {
    int asked = 0;
    std::function<void(const BackendReply&)> askAgain = [&](const BackendReply&) {
        ++asked;
        client->GetServerTimeAsync(askAgain);
    };
    client->GetServerTimeAsync(askAgain);
    client->Poll();
    EXPECT_EQ(asked, platform::RequestPump::kMaxRepliesPerPoll);
    client->Poll();
    EXPECT_EQ(asked, 2 * platform::RequestPump::kMaxRepliesPerPoll);

    client->SetLatency(kSecond);
    client->Poll();  // the one asked last was queued before the latency: it is answered, and its follower waits
    EXPECT_EQ(asked, 2 * platform::RequestPump::kMaxRepliesPerPoll + 1);
    client->Poll();
    EXPECT_EQ(asked, 2 * platform::RequestPump::kMaxRepliesPerPoll + 1);
    backend.now += kSecond;
    client->SetLatency(0);
    client->Poll();
    EXPECT_EQ(asked, 3 * platform::RequestPump::kMaxRepliesPerPoll + 1);
}

TEST_F(DeterministicClient, ABlockingCallRunsAfterTheRequestsMadeBeforeIt) {
    std::string answered;
    client->UpdateRowAsync("item", item, {{"fish", 5}}, [&](const BackendReply& r) { answered = r.StatusCode(); });
    ASSERT_TRUE(client->UpdateRow("item", item, {{"fish", 6}}).IsSuccess());
    EXPECT_EQ(Fish(), 6);        // the older value did not land after the newer one
    EXPECT_EQ(answered, "");     // and its handler still waits for the frame
    client->Poll();
    EXPECT_EQ(answered, "200");
    EXPECT_EQ(Fish(), 6);

    // Requests still queued when the client goes away are sent all the same.
    client->UpdateRowAsync("item", item, {{"fish", 7}}, nullptr);
    client.reset();
    client = backend.Client();
    ASSERT_TRUE(client->FederationSignIn("google", "token-a", "gpgs").IsSuccess());
    EXPECT_EQ(Fish(), 7);
}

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
    client->MoveClock(10);  // jumping the service clock lets waiting requests through as well
    EXPECT_EQ(client->GetServerTime().Body()["utcTime"], "2024-05-01T10:00:12.000Z");
}

TEST_F(DeterministicClient, AServiceClockSetBackDoesNotHoldRepliesBack) {
    int delivered = 0;
    client->GetServerTimeAsync([&](const BackendReply&) { ++delivered; });
    backend.now -= 30 * kSecond;  // a device clock found behind the last save
    client->Poll();
    EXPECT_EQ(delivered, 1);
}

TEST_F(DeterministicClient, AnInjectedFailureReachesItsHandlerAndChangesNothing) {
    EXPECT_FALSE(client->FailNext("NoSuchCall", 1));
    ASSERT_TRUE(client->FailNext("UpdateRow", 2, "503"));
    std::vector<std::string> statuses;
    auto record = [&](const BackendReply& r) { statuses.push_back(r.StatusCode()); };
    client->UpdateRowAsync("item", item, {{"fish", 1}}, record);
    client->UpdateRowAsync("item", item, {{"fish", 2}}, record);
    client->UpdateRowAsync("item", item, {{"fish", 3}}, record);
    client->GetMyRowAsync("item", record);  // other operations are not touched
    client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503", "200", "200"}));
    EXPECT_EQ(Fish(), 3);

    ASSERT_TRUE(client->FailNext("Transaction", 1, "500"));
    auto failed = client->Transaction({TransactionWrite::Update("item", item, {{"fish", 4}})});
    EXPECT_EQ(failed.StatusCode(), "500");
    EXPECT_FALSE(failed.IsSuccess());
    EXPECT_EQ(Fish(), 3);
}

TEST_F(DeterministicClient, DownThenUp) {
    client->SetDown(true);
    std::vector<std::string> statuses;
    auto record = [&](const BackendReply& r) { statuses.push_back(r.StatusCode()); };
    client->InitializeAsync(record);
    client->UpdateRowAsync("item", item, {{"fish", 9}}, record);
    EXPECT_EQ(client->GetMyRow("item").StatusCode(), "503");
    EXPECT_EQ(client->RefreshAccessToken().StatusCode(), "503");
    EXPECT_FALSE(client->IsChatConnected());
    client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503"}));
    EXPECT_EQ(Fish(), 0);

    client->SetDown(false);
    client->InitializeAsync(record);
    client->UpdateRowAsync("item", item, {{"fish", 9}}, record);
    client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503", "200", "200"}));
    EXPECT_EQ(Fish(), 9);
}

TEST_F(DeterministicClient, RowsDumpHoldsThePlainValuesAsStored) {
    ASSERT_TRUE(client->UpdateRow("item", item, {{"catMap", {{"c0", {{"level", 2}, {"progress", 5}}}}}}).IsSuccess());
    json rows = client->DumpMyRows();
    ASSERT_TRUE(rows.contains("item"));
    EXPECT_EQ(rows["item"]["fish"], 0);
    EXPECT_EQ(rows["item"]["holdingCat"], json({0}));
    EXPECT_EQ(rows["item"]["catMap"], json({{"c0", {{"level", 2}, {"progress", 5}}}}));
    EXPECT_EQ(rows["item"]["inDate"], item);
    EXPECT_EQ(rows["item"]["updatedAt"], "2024-05-01T10:00:00.000Z");
}

TEST(EmbeddedClient, TokensLiveInAPrivateFileAndNeverInReplies) {
    Backend backend;
    const auto dataDirectory = std::filesystem::temp_directory_path() / ("pawstreet-client-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDirectory);
    std::filesystem::create_directories(dataDirectory);
    const auto tokenFile = dataDirectory / platform::EmbeddedBackendClient::kTokenFileName;
    {
        auto client = backend.Client(platform::DeliveryMode::Deterministic, dataDirectory);
        auto reply = client->FederationSignIn("google", "token-a", "gpgs");
        ASSERT_TRUE(reply.IsSuccess());
        EXPECT_FALSE(reply.Body().contains("access_token"));
        EXPECT_FALSE(reply.Body().contains("refresh_token"));
        struct stat info {};
        ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        std::ifstream in(tokenFile);
        json stored = json::parse(in);
        EXPECT_EQ(reply.ToString().find(stored["access_token"].get<std::string>()), std::string::npos);
        EXPECT_EQ(reply.ToString().find(stored["refresh_token"].get<std::string>()), std::string::npos);
        ASSERT_TRUE(client->CreateNickname("나비").IsSuccess());
    }
    backend.now += 2 * 3600 * kSecond;  // the stored access token has expired meanwhile
    auto client = backend.Client(platform::DeliveryMode::Deterministic, dataDirectory);
    BackendReply alive, login;
    client->IsAccessTokenAliveAsync([&](const BackendReply& r) { alive = r; });
    client->LoginWithStoredTokenAsync([&](const BackendReply& r) { login = r; });
    client->Poll();
    EXPECT_EQ(alive.StatusCode(), "401");
    EXPECT_TRUE(login.IsSuccess()) << login.ToString();
    BackendReply info;
    client->GetUserInfoAsync([&](const BackendReply& r) { info = r; });
    client->Poll();
    EXPECT_EQ(info.Body()["row"]["nickname"], "나비");
    std::filesystem::remove_all(dataDirectory);
}

TEST(EmbeddedClient, WorkerModeDeliversOnThePollingThreadOnly) {
    Backend backend;
    auto client = backend.Client(platform::DeliveryMode::Worker);
    SignIn(*client, "token-a");
    auto inserted = client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}})});
    ASSERT_TRUE(inserted.IsSuccess());
    const std::string item = inserted.Body()["inDates"][0];

    const auto mainThread = std::this_thread::get_id();
    std::vector<int> delivered;
    for (int fish = 1; fish <= 20; ++fish) {
        client->UpdateRowAsync("item", item, {{"fish", fish}}, [&, fish](const BackendReply& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_TRUE(r.IsSuccess());
            delivered.push_back(fish);
        });
    }
    ASSERT_TRUE(client->GetMyRow("item").IsSuccess());  // waits for the twenty before it
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(client->DumpMyRows()["item"]["fish"], 20);
    for (int i = 0; i < 1000 && delivered.size() < 20; ++i) {
        client->Poll();
        if (delivered.size() < 20) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<int> expected;
    for (int fish = 1; fish <= 20; ++fish) expected.push_back(fish);
    EXPECT_EQ(delivered, expected);
}

TEST(EmbeddedClient, ChatEventsArriveThroughPollChat) {
    Backend backend;
    auto a = backend.Client();
    auto b = backend.Client();
    SignIn(*a, "token-a", "고양이");
    SignIn(*b, "token-b", "나비");
    BackendReply channels;
    a->GetChatChannelsAsync([&](const BackendReply& r) { channels = r; });
    a->Poll();
    ASSERT_TRUE(channels.IsSuccess());
    const json& row = channels.Body()["rows"][0];
    const std::string host = row["serverHostName"]["S"];
    const auto port = static_cast<uint16_t>(std::stoi(row["serverPort"]["N"].get<std::string>()));
    const std::string uuid = row["uuid"]["S"];

    std::vector<std::string> events;
    a->SetChatHandlers({
        [&](const platform::ChatErrorInfo& error, const platform::ChatParticipant& who) {
            events.push_back("joined " + who.nickname + (who.isRemote ? " remote" : " self") +
                             (error.IsSuccess() ? "" : " failed"));
        },
        [&](const platform::ChatParticipant& who, const std::string& text) { events.push_back(who.nickname + ": " + text); },
        nullptr,
        nullptr,
    });
    ASSERT_TRUE(a->JoinChatChannel(host, port, uuid).IsSuccess());
    ASSERT_TRUE(b->JoinChatChannel(host, port, uuid).IsSuccess());
    EXPECT_TRUE(a->IsChatConnected());
    ASSERT_TRUE(a->EnableWordFilter().IsSuccess());
    ASSERT_TRUE(b->SendChatMessage("안녕 바보").IsSuccess());
    a->PollChat();
    EXPECT_EQ(events, (std::vector<std::string>{"joined 고양이 self", "joined 나비 remote", "나비: 안녕 **"}));

    a->SetDown(true);
    ASSERT_TRUE(b->SendChatMessage("거기 있어?").IsSuccess());
    a->PollChat();
    EXPECT_EQ(events.size(), 3u);
    a->SetDown(false);
    a->PollChat();  // nothing was lost while the line was down
    EXPECT_EQ(events.back(), "나비: 거기 있어?");
    ASSERT_TRUE(a->LeaveChatChannel().IsSuccess());
    EXPECT_FALSE(a->IsChatConnected());
    EXPECT_FALSE(a->SendChatMessage("hi").IsSuccess());
}

}  // namespace
