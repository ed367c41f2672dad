#include "ServiceFixture.h"

#include <chrono>
#include <deque>
#include <map>
#include <thread>
#include <unistd.h>

namespace {

using namespace servicetest;
using nlohmann::json;

// Two nodes of one game: one database, one Redis, each player on a node of its own.
struct TwoNodes : ::testing::Test {
    void SetUp() override {
        if (testsupport::RedisUrl().empty()) GTEST_SKIP() << "no Redis to run on: set PAWSTREET_TEST_REDIS";
        const std::string bus = testsupport::RedisUrl() + "/chat" + std::to_string(::getpid());
        path = (std::filesystem::temp_directory_path() / ("pawstreet-chatbus-" + std::to_string(::getpid()) + ".db")).string();
        RemoveFiles();
        const std::string location = testsupport::StoreLocation(path);
        for (auto* node : {&nodeA, &nodeB}) {
            std::string error;
            *node = backend::Service::Open({TestConfig(), location, clock.AsClock(), "", bus}, error);
            ASSERT_TRUE(*node) << error;
        }
        for (int i = 0; i < 500 && !(nodeA->IsChatBusListening() && nodeB->IsChatBusListening()); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(nodeA->IsChatBusListening() && nodeB->IsChatBusListening());
        a = SignIn(*nodeA, "token-a", "고양이");
        b = SignIn(*nodeB, "token-b", "나비");
        channel = Call(*nodeA, a, "GetChatChannels").body["rows"][0];
    }
    void TearDown() override {
        nodeA.reset();
        nodeB.reset();
        RemoveFiles();
    }
    void RemoveFiles() {
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
    backend::Reply Join(backend::Service& node, const Player& player) {
        return Call(node, player, "JoinChatChannel",
                    {{"uuid", channel["uuid"]["S"]},
                     {"serverHostName", channel["serverHostName"]["S"]},
                     {"serverPort", std::stoi(channel["serverPort"]["N"].get<std::string>())}});
    }
    // The next event of `type` for `player`, polling until it arrives (the bus delivers in the
    // background), at most ~5 s. Events of other types before it are passed over; events after
    // it stay for the next call.
    json PollFor(backend::Service& node, const Player& player, const std::string& type) {
        auto& inbox = inboxes[player.access];
        json passed = json::array();
        for (int i = 0; i < 500; ++i) {
            while (!inbox.empty()) {
                json event = inbox.front();
                inbox.pop_front();
                if (event["type"] == type) return event;
                passed.push_back(event);
            }
            auto polled = Call(node, player, "PollChat");
            for (const auto& event : polled.body["events"]) inbox.push_back(event);
            if (inbox.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "no " << type << " event; passed over " << passed.dump();
        return json();
    }

    ManualClock clock;
    std::string path;
    std::unique_ptr<backend::Service> nodeA, nodeB;
    Player a, b;
    json channel;
    std::map<std::string, std::deque<json>> inboxes;
};

TEST_F(TwoNodes, PlayersOnDifferentNodesTalkBothWays) {
    ASSERT_EQ(Join(*nodeA, a).status, "200");
    ASSERT_EQ(Join(*nodeB, b).status, "200");
    EXPECT_EQ(PollFor(*nodeA, a, "joined")["participant"], json({{"nickname", "고양이"}, {"isRemote", false}}));
    EXPECT_EQ(PollFor(*nodeA, a, "joined")["participant"], json({{"nickname", "나비"}, {"isRemote", true}}));

    ASSERT_EQ(Call(*nodeB, b, "SendChatMessage", {{"text", "안녕"}}).status, "200");
    EXPECT_EQ(PollFor(*nodeA, a, "message"),
              json({{"type", "message"}, {"participant", {{"nickname", "나비"}, {"isRemote", true}}}, {"text", "안녕"}}));
    ASSERT_EQ(Call(*nodeA, a, "SendChatMessage", {{"text", "반가워"}}).status, "200");
    EXPECT_EQ(PollFor(*nodeB, b, "message")["participant"], json({{"nickname", "나비"}, {"isRemote", false}}));  // its own
    json reply = PollFor(*nodeB, b, "message");
    EXPECT_EQ(reply["participant"], json({{"nickname", "고양이"}, {"isRemote", true}}));
    EXPECT_EQ(reply["text"], "반가워");
    EXPECT_EQ(Call(*nodeB, b, "GetChatChannels").body["rows"][0]["joinedUserCount"], json({{"N", "2"}}));

    // Leaving on one node takes the player out of the count on the other.
    ASSERT_EQ(Call(*nodeA, a, "LeaveChatChannel").status, "200");
    json count;
    for (int i = 0; i < 500; ++i) {
        count = Call(*nodeB, b, "GetChatChannels").body["rows"][0]["joinedUserCount"];
        if (count == json({{"N", "1"}})) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(count, json({{"N", "1"}}));
}

// A player whose node stops hearing from it (it stopped polling, or its node died) shows as
// offline on the other node, and as online again once it polls.
TEST_F(TwoNodes, OfflineAndOnlineNoticesCrossNodes) {
    ASSERT_EQ(Join(*nodeA, a).status, "200");
    ASSERT_EQ(Join(*nodeB, b).status, "200");
    PollFor(*nodeA, a, "joined");
    PollFor(*nodeB, b, "joined");
    clock.now += 31 * kSecond;
    EXPECT_EQ(PollFor(*nodeB, b, "participantOffline")["participant"], json({{"nickname", "고양이"}, {"isRemote", true}}));
    Call(*nodeA, a, "PollChat");
    EXPECT_EQ(PollFor(*nodeB, b, "participantOnline")["participant"], json({{"nickname", "고양이"}, {"isRemote", true}}));
}

}  // namespace
