/*
 * Typed tests that run the same steps against each kind of back end named in BackEnds.
 * Asynchronous calls queue a request whose handler runs in a later Poll, blocking calls first let
 * the queued requests run and then answer directly, and chat events come through PollChat. Most
 * tests work on one "item" row that SetUp inserts with fish 0, and compare what the handlers were
 * told with what is actually stored. Injected failures and SetDown are used to show that a refused
 * request changes no data and that chat messages survive an outage.
 */
#include "ClientFixture.h"

#include <chrono>
#include <thread>
#include <type_traits>
#include <vector>

// The contract every backend client keeps, run against the embedded service and against a real
// server process on loopback.
namespace {

using namespace clienttest;
using nlohmann::json;
using platform::BackendReply;
using platform::TransactionWrite;

template <class BackendType>
struct ClientContract : ::testing::Test {
    // Each test gets a new back end, a signed-in client and one row. The insert replies with the
    // ids of its rows in "inDates"; the first is kept because every later update has to name the
    // row by it.
    void SetUp() override {
        client = backend.Client();
        SignIn(*client, backend.IdToken("token-a"));
        auto inserted = client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}, {"holdingCat", {0}}})});
        ASSERT_TRUE(inserted.IsSuccess()) << inserted.ToString();
        item = inserted.Body()["inDates"][0];
    }
    // Looks at the stored row without disturbing the client: queued requests stay queued, and it
    // still answers while the client is set down. The tests rely on both to tell what was stored
    // from what was reported.
    int64_t Fish() { return client->DumpMyRows()["item"]["fish"]; }

    // Declared before the client so that it is destroyed after it: a client still sends its queued
    // requests when it goes away and needs its back end alive for that.
    BackendType backend;
    std::unique_ptr<platform::ServiceBackendClient> client;
    std::string item;
};

using BackEnds = ::testing::Types<Backend, ServerBackend>;
TYPED_TEST_SUITE(ClientContract, BackEnds);

// The update and the read are queued first, and the time request joins behind them while the
// update's handler runs. One Poll goes on until the queue is empty, hence update, read, time; the
// read already sees the 5 just written.
TYPED_TEST(ClientContract, HandlersRunOnlyInPollInTheOrderOfTheRequests) {
    std::vector<std::string> seen;
    this->client->UpdateRowAsync("item", this->item, {{"fish", 5}}, [&](const BackendReply& r) {
        seen.push_back("update " + r.StatusCode());
        // Asked from inside a handler: answered by this same Poll, after every earlier request.
        this->client->GetServerTimeAsync([&](const BackendReply&) { seen.push_back("time"); });
    });
    this->client->GetMyRowAsync("item", [&](const BackendReply& r) {
        // Rows in a reply wrap each value in its type, with numbers as text under "N"; DumpMyRows
        // gives the plain values instead.
        seen.push_back("read " + r.Body()["rows"][0]["fish"]["N"].get<std::string>());
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(this->Fish(), 0);  // queued requests have not run yet
    this->client->Poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"update 200", "read 5", "time"}));
}

// Order of storing and order of reporting are separate here. The queued 5 is written before the
// blocking 6, so 6 is what remains, but the handler for the 5 is held back until Poll even though
// its request has long been carried out.
TYPED_TEST(ClientContract, ABlockingCallRunsAfterTheRequestsMadeBeforeIt) {
    std::string answered;
    this->client->UpdateRowAsync("item", this->item, {{"fish", 5}}, [&](const BackendReply& r) { answered = r.StatusCode(); });
    ASSERT_TRUE(this->client->UpdateRow("item", this->item, {{"fish", 6}}).IsSuccess());
    EXPECT_EQ(this->Fish(), 6);        // the older value did not land after the newer one
    EXPECT_EQ(answered, "");     // and its handler still waits for the frame
    this->client->Poll();
    EXPECT_EQ(answered, "200");
    EXPECT_EQ(this->Fish(), 6);

    // Requests still queued when the client goes away are sent all the same.
    this->client->UpdateRowAsync("item", this->item, {{"fish", 7}}, nullptr);
    // Reset first, so that the old client has sent its last update before the new one exists; a
    // plain assignment would build the new client before destroying the old. Signing in with the
    // same identity then leads back to the same row.
    this->client.reset();
    this->client = this->backend.Client();
    ASSERT_TRUE(this->client->FederationSignIn("google", this->backend.IdToken("token-a"), "gpgs").IsSuccess());
    EXPECT_EQ(this->Fish(), 7);
}

// FailNext refuses an operation name it does not know, and otherwise fails the given number of
// coming calls to that operation alone. With a count of 2, the updates to 1 and 2 get "503", the
// third goes through and stores 3, and the read is not counted.
TYPED_TEST(ClientContract, AnInjectedFailureReachesItsHandlerAndChangesNothing) {
    EXPECT_FALSE(this->client->FailNext("NoSuchCall", 1));
    ASSERT_TRUE(this->client->FailNext("UpdateRow", 2, "503"));
    std::vector<std::string> statuses;
    auto record = [&](const BackendReply& r) { statuses.push_back(r.StatusCode()); };
    this->client->UpdateRowAsync("item", this->item, {{"fish", 1}}, record);
    this->client->UpdateRowAsync("item", this->item, {{"fish", 2}}, record);
    this->client->UpdateRowAsync("item", this->item, {{"fish", 3}}, record);
    this->client->GetMyRowAsync("item", record);  // other operations are not touched
    this->client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503", "200", "200"}));
    EXPECT_EQ(this->Fish(), 3);

    ASSERT_TRUE(this->client->FailNext("Transaction", 1, "500"));
    // Blocking calls are subject to injected failures too. The refused 4 never reaches the row,
    // which keeps its 3.
    auto failed = this->client->Transaction({TransactionWrite::Update("item", this->item, {{"fish", 4}})});
    EXPECT_EQ(failed.StatusCode(), "500");
    EXPECT_FALSE(failed.IsSuccess());
    EXPECT_EQ(this->Fish(), 3);
}

// While the client is down, queued and blocking calls alike are answered with "503", and handlers
// still hear of it through Poll. The refused update is not kept for later: after the line is back,
// the 9 is stored only because it is requested again.
TYPED_TEST(ClientContract, DownThenUp) {
    this->client->SetDown(true);
    std::vector<std::string> statuses;
    auto record = [&](const BackendReply& r) { statuses.push_back(r.StatusCode()); };
    this->client->InitializeAsync(record);
    this->client->UpdateRowAsync("item", this->item, {{"fish", 9}}, record);
    EXPECT_EQ(this->client->GetMyRow("item").StatusCode(), "503");
    EXPECT_EQ(this->client->RefreshAccessToken().StatusCode(), "503");
    EXPECT_FALSE(this->client->IsChatConnected());
    this->client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503"}));
    EXPECT_EQ(this->Fish(), 0);

    this->client->SetDown(false);
    this->client->InitializeAsync(record);
    this->client->UpdateRowAsync("item", this->item, {{"fish", 9}}, record);
    this->client->Poll();
    EXPECT_EQ(statuses, (std::vector<std::string>{"503", "503", "200", "200"}));
    EXPECT_EQ(this->Fish(), 9);
}

TYPED_TEST(ClientContract, RowsDumpHoldsThePlainValuesAsStored) {
    // Adds a member the row was not inserted with; the checks below show that the update leaves
    // the other members alone and that nested maps come back unwrapped.
    ASSERT_TRUE(this->client->UpdateRow("item", this->item, {{"catMap", {{"c0", {{"level", 2}, {"progress", 5}}}}}}).IsSuccess());
    json rows = this->client->DumpMyRows();
    ASSERT_TRUE(rows.contains("item"));
    EXPECT_EQ(rows["item"]["fish"], 0);
    EXPECT_EQ(rows["item"]["holdingCat"], json({0}));
    EXPECT_EQ(rows["item"]["catMap"], json({{"c0", {{"level", 2}, {"progress", 5}}}}));
    EXPECT_EQ(rows["item"]["inDate"], this->item);
    // Only the embedded service runs on the fixture's own clock, which gives an exact time to
    // compare. The server process keeps real time, so there only the type can be checked.
    if constexpr (std::is_same_v<TypeParam, Backend>) {
        EXPECT_EQ(rows["item"]["updatedAt"], "2024-05-01T10:00:00.000Z");  // the hand-driven clock
    } else {
        EXPECT_TRUE(rows["item"]["updatedAt"].is_string());
    }
}

TYPED_TEST(ClientContract, WorkerModeDeliversOnThePollingThreadOnly) {
    auto client = this->backend.Client(platform::DeliveryMode::Worker);
    // A separate identity, so this client starts without the row that SetUp stored for "token-a".
    SignIn(*client, this->backend.IdToken("token-w"));
    auto inserted = client->Transaction({TransactionWrite::Insert("item", {{"fish", 0}})});
    ASSERT_TRUE(inserted.IsSuccess());
    const std::string item = inserted.Body()["inDates"][0];

    const auto mainThread = std::this_thread::get_id();
    std::vector<int> delivered;
    for (int fish = 1; fish <= 20; ++fish) {
        // `fish` is captured by value because the handler runs long after the loop has moved on;
        // everything captured by reference outlives the polling below.
        client->UpdateRowAsync("item", item, {{"fish", fish}}, [&, fish](const BackendReply& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            EXPECT_TRUE(r.IsSuccess());
            delivered.push_back(fish);
        });
    }
    ASSERT_TRUE(client->GetMyRow("item").IsSuccess());  // waits for the twenty before it
    // All twenty updates have been carried out by now, yet no handler has run, since only Poll may
    // run them and nobody has called it.
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(client->DumpMyRows()["item"]["fish"], 20);
    // How many replies one Poll hands over is left open, so the loop polls until all have come,
    // giving up after 1000 rounds of 2 ms, about two seconds of sleep.
    for (int i = 0; i < 1000 && delivered.size() < 20; ++i) {
        client->Poll();
        if (delivered.size() < 20) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<int> expected;
    for (int fish = 1; fish <= 20; ++fish) expected.push_back(fish);
    EXPECT_EQ(delivered, expected);
}

TYPED_TEST(ClientContract, ChatEventsArriveThroughPollChat) {
    auto a = this->backend.Client();
    auto b = this->backend.Client();
    // The nicknames matter: chat events name people by them, and the expected texts below are
    // built from them.
    SignIn(*a, this->backend.IdToken("token-a"), "고양이");
    SignIn(*b, this->backend.IdToken("token-b"), "나비");
    BackendReply channels;
    a->GetChatChannelsAsync([&](const BackendReply& r) { channels = r; });
    a->Poll();
    ASSERT_TRUE(channels.IsSuccess());
    const json& row = channels.Body()["rows"][0];
    const std::string host = row["serverHostName"]["S"];
    // The port arrives as a number in text form and has to be converted before joining.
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
    // The order of joining decides the first two events: "a" is told of its own arrival, then of
    // "b" as a remote participant.
    ASSERT_TRUE(a->JoinChatChannel(host, port, uuid).IsSuccess());
    ASSERT_TRUE(b->JoinChatChannel(host, port, uuid).IsSuccess());
    EXPECT_TRUE(a->IsChatConnected());
    // The filter must be on before "b" sends. It masks the listed word letter by letter, so the
    // two syllables of "바보" reach "a" as "**".
    ASSERT_TRUE(a->EnableWordFilter().IsSuccess());
    ASSERT_TRUE(b->SendChatMessage("안녕 바보").IsSuccess());
    // The result is not checked here, because the comparison that follows shows the events
    // themselves if some are absent.
    PollChatUntil(*a, [&] { return events.size() >= 3; });
    EXPECT_EQ(events, (std::vector<std::string>{"joined 고양이 self", "joined 나비 remote", "나비: 안녕 **"}));

    a->SetDown(true);
    ASSERT_TRUE(b->SendChatMessage("거기 있어?").IsSuccess());
    // The message has been sent, but a poll on a client that is down delivers nothing, so the
    // count stays at 3.
    a->PollChat();
    EXPECT_EQ(events.size(), 3u);
    a->SetDown(false);
    // Nothing was lost while the line was down.
    EXPECT_TRUE(PollChatUntil(*a, [&] { return events.size() == 4; }));
    EXPECT_EQ(events.back(), "나비: 거기 있어?");

    // Failures set for the poll are used up by polls, quiet ones too, and lose nothing either.
    ASSERT_TRUE(a->FailNext("PollChat", 2, "500"));
    // Uses up the first failure with no message waiting. The poll after the next message uses up
    // the second, so the count stays at 4 until a later poll brings the fifth event.
    a->PollChat();
    ASSERT_TRUE(b->SendChatMessage("또 왔어").IsSuccess());
    a->PollChat();
    EXPECT_EQ(events.size(), 4u);
    EXPECT_TRUE(PollChatUntil(*a, [&] { return events.size() == 5; }));
    EXPECT_EQ(events.back(), "나비: 또 왔어");
    ASSERT_TRUE(a->LeaveChatChannel().IsSuccess());
    EXPECT_FALSE(a->IsChatConnected());
    // After leaving, sending is refused with a failed reply.
    EXPECT_FALSE(a->SendChatMessage("hi").IsSuccess());
}

}  // namespace
