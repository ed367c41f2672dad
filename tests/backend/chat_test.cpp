/*
 * Runs chat on a single service with two signed-in players and a clock that moves only when a test
 * moves it. SetUp keeps the first row of the channel list, and Join hands that row's address back
 * to the service. What happens in the channel waits for each player until that player's PollChat
 * takes it, so tests poll once to clear earlier events before the step they check. Going offline
 * also depends on polling, measured against the manual clock.
 */
#include "ServiceFixture.h"

#include <vector>

namespace {

using namespace servicetest;
using nlohmann::json;

struct ChatRoom : ::testing::Test {
    void SetUp() override {
        service = OpenService(clock);
        a = SignIn(*service, "token-a", "고양이");
        b = SignIn(*service, "token-b", "나비");
        auto list = Call(*service, a, "GetChatChannels");
        ASSERT_EQ(list.status, "200");
        channel = list.body["rows"][0];
    }
    backend::Reply Join(const Player& player) {
        // The list carries the port as text under "N", while the join call is given a number,
        // hence the conversion.
        return Call(*service, player, "JoinChatChannel",
                    {{"uuid", channel["uuid"]["S"]},
                     {"serverHostName", channel["serverHostName"]["S"]},
                     {"serverPort", std::stoi(channel["serverPort"]["N"].get<std::string>())}});
    }
    json Poll(const Player& player) { return Call(*service, player, "PollChat").body["events"]; }

    ManualClock clock;
    std::unique_ptr<backend::Service> service;
    Player a, b;
    json channel;
};

TEST_F(ChatRoom, JoinSendAndEventsOnPoll) {
    EXPECT_EQ(channel["joinedUserCount"], json({{"N", "0"}}));
    EXPECT_EQ(channel["maxUserCount"], json({{"N", "300"}}));
    EXPECT_EQ(Call(*service, a, "IsChatConnected").body["connected"], false);
    ASSERT_EQ(Join(a).status, "200");
    ASSERT_EQ(Join(b).status, "200");
    EXPECT_EQ(Call(*service, a, "IsChatConnected").body["connected"], true);
    EXPECT_EQ(Call(*service, a, "GetChatChannels").body["rows"][0]["joinedUserCount"], json({{"N", "2"}}));

    ASSERT_EQ(Call(*service, b, "SendChatMessage", {{"text", "ahyyaoDMtjcVYmm"}}).status, "200");
    // Since a joined first, it sees its own join, then b's, then the message. isRemote is relative
    // to whoever polls: b is remote here but not in b's own poll below.
    json events = Poll(a);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], json({{"type", "joined"}, {"participant", {{"nickname", "고양이"}, {"isRemote", false}}}}));
    EXPECT_EQ(events[1], json({{"type", "joined"}, {"participant", {{"nickname", "나비"}, {"isRemote", true}}}}));
    EXPECT_EQ(events[2], json({{"type", "message"},
                               {"participant", {{"nickname", "나비"}, {"isRemote", true}}},
                               {"text", "ahyyaoDMtjcVYmm"}}));
    // A poll takes the events with it, so a second one with nothing new in between is empty.
    EXPECT_EQ(Poll(a), json::array());
    // The sender gets its own message back as well.
    EXPECT_EQ(Poll(b).back()["participant"], json({{"nickname", "나비"}, {"isRemote", false}}));

    ASSERT_EQ(Call(*service, a, "LeaveChatChannel").status, "200");
    EXPECT_EQ(Call(*service, a, "SendChatMessage", {{"text", "hi"}}).status, "409");
    EXPECT_EQ(Call(*service, a, "IsChatConnected").body["connected"], false);
}

TEST_F(ChatRoom, WordFilterMasksWordsForThoseWhoSwitchedItOn) {
    ASSERT_EQ(Join(a).status, "200");
    ASSERT_EQ(Join(b).status, "200");
    ASSERT_EQ(Call(*service, a, "SetWordFilter", {{"on", true}}).status, "200");
    // Clears the waiting "joined" events, so that index 0 below is the message.
    Poll(a);
    Poll(b);
    ASSERT_EQ(Call(*service, b, "SendChatMessage", {{"text", "이 바보야"}}).status, "200");
    // The filter works per reader, not on the message itself: the two syllables 바보 become two
    // asterisks for a, while b, who left it off, reads the text unchanged.
    EXPECT_EQ(Poll(a)[0]["text"], "이 **야");
    EXPECT_EQ(Poll(b)[0]["text"], "이 바보야");
}

TEST_F(ChatRoom, SilentParticipantsGoOfflineAndComeBackOnline) {
    ASSERT_EQ(Join(a).status, "200");
    ASSERT_EQ(Join(b).status, "200");
    Poll(a);
    Poll(b);
    // Both players are silent for these 31 seconds, but a is the one polling now, so it is told
    // about b only.
    clock.now += 31 * kSecond;
    json events = Poll(a);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], json({{"type", "participantOffline"}, {"participant", {{"nickname", "나비"}, {"isRemote", true}}}}));
    EXPECT_EQ(Poll(a), json::array());  // told once
    // b's own poll is what brings it back; a learns of it at its next poll.
    Poll(b);
    EXPECT_EQ(Poll(a), json::array({{{"type", "participantOnline"},
                                      {"participant", {{"nickname", "나비"}, {"isRemote", true}}}}}));
}

// The in-process shortcut must answer "quiet" only where the full poll would deliver nothing, and
// must keep the poller online for the others exactly as the full poll does.
TEST_F(ChatRoom, QuietPollOnlyWhereTheFullPollHasNothing) {
    EXPECT_FALSE(service->PollChatIfQuiet(a.access));  // not in a channel: the call refuses
    EXPECT_FALSE(service->PollChatIfQuiet("not-a-token"));
    ASSERT_EQ(Join(a).status, "200");
    EXPECT_FALSE(service->PollChatIfQuiet(a.access));  // its own "joined" waits
    EXPECT_EQ(Poll(a).size(), 1u);
    EXPECT_TRUE(service->PollChatIfQuiet(a.access));

    ASSERT_EQ(Join(b).status, "200");
    EXPECT_FALSE(service->PollChatIfQuiet(a.access));  // b joined
    Poll(a);
    Poll(b);
    ASSERT_EQ(Call(*service, b, "SendChatMessage", {{"text", "안녕"}}).status, "200");
    EXPECT_FALSE(service->PollChatIfQuiet(a.access));
    EXPECT_EQ(Poll(a)[0]["text"], "안녕");
    Poll(b);  // its own message back

    // a polls only the quick way for 40 s; b, polling in full, never sees a go offline.
    for (int step = 0; step < 4; ++step) {
        clock.now += 10 * kSecond;
        // Four steps of 10 s make 40 s, longer than the 31 s of silence that is enough to go
        // offline, so the quick poll must be renewing a's presence. b has to poll in each step
        // too, or its own silence would become an event for a.
        EXPECT_TRUE(service->PollChatIfQuiet(a.access)) << step;
        EXPECT_EQ(Poll(b), json::array()) << step;
    }
    // b falls silent: the poll that finds it offline is a full one.
    clock.now += 31 * kSecond;
    // Answering false leaves the offline notice in place for the full poll that follows; once that
    // has delivered it, the channel is quiet again.
    EXPECT_FALSE(service->PollChatIfQuiet(a.access));
    EXPECT_EQ(Poll(a)[0]["type"], "participantOffline");
    EXPECT_TRUE(service->PollChatIfQuiet(a.access));
}

TEST_F(ChatRoom, JoinNeedsAKnownChannelAtItsAddress) {
    // The uuid and host are right and only the port differs, which is enough for a 404.
    auto wrongPort = Call(*service, a, "JoinChatChannel",
                          {{"uuid", channel["uuid"]["S"]}, {"serverHostName", channel["serverHostName"]["S"]}, {"serverPort", 1}});
    EXPECT_EQ(wrongPort.status, "404");
    // 70000 is above 65535, the highest port there is. The uuid is unknown as well, yet the answer
    // is 400 and not 404: a malformed request is refused as such.
    EXPECT_EQ(Call(*service, a, "JoinChatChannel", {{"uuid", "x"}, {"serverHostName", "h"}, {"serverPort", 70000}}).status,
              "400");
    EXPECT_EQ(Call(*service, a, "IsChatConnected").body["connected"], false);
}

}  // namespace
