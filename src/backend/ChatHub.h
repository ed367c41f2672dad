#pragma once
#include "backend/ChatBus.h"
#include "backend/ServiceConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backend {

// The public chat channels: who is in which, and each participant's undelivered events. It lives
// in memory only (nothing of the chat is stored). Refusals throw RequestError.
//
// Events, as each participant receives them when it polls:
//   {"type":"joined","participant":P}       someone (maybe the receiver) joined its channel
//   {"type":"message","participant":P,"text":T}
//   {"type":"participantOffline","participant":P}  P has not polled for offlineAfterSeconds
//   {"type":"participantOnline","participant":P}   P polls again
// with P = {"nickname":N,"isRemote":bool}, isRemote false when P is the receiver itself.
//
// With a bus, a channel spans every node of the game: each node queues events for its own
// participants only and keeps a roster of the others', which the bus's notes keep current
// (joined, left, message, and "seen" every third of offlineAfterSeconds while a participant
// polls, which is how the other nodes tell that it went offline or came back). A node that
// starts asks the others who is present.
class ChatHub {
public:
    explicit ChatHub(ChatConfig config, std::unique_ptr<ChatBus> bus = nullptr);

    // Takes in what other nodes sent; every chat call of the service begins with it.
    void Absorb();
    // True without a bus; with one, whether other nodes' notes reach this node now.
    bool IsBusListening() const { return !bus_ || bus_->IsListening(); }

    nlohmann::json ChannelRows() const;  // typed rows: uuid, serverHostName, serverPort, joinedUserCount, maxUserCount

    void Join(int64_t account, const std::string& nickname, const std::string& uuid, const std::string& host, int port,
              int64_t now);
    void Send(int64_t account, const std::string& text);
    void Leave(int64_t account);
    bool IsConnected(int64_t account) const;
    void SetWordFilter(int64_t account, bool on);
    nlohmann::json Poll(int64_t account, int64_t now);  // the events waiting for `account`, oldest first
    // Polls for `account` only when that poll would deliver nothing and tell no one anything,
    // and then changes exactly what Poll would; false, changing nothing, when Poll is needed.
    bool PollIfQuiet(int64_t account, int64_t now);
    // For the operators: [{"uuid","members":[nickname],"recent":[{"nickname","text"}]}], the last
    // kRecentMessages messages of each channel as they were sent, oldest first.
    nlohmann::json Snapshot() const;
    static constexpr size_t kRecentMessages = 50;

private:
    struct Participant {
        std::string nickname;
        int64_t lastPoll = 0;
        bool offline = false;
        bool wordFilter = false;
        bool local = true;        // served by this node; others are another node's, events not kept
        int64_t lastSeenNote = 0;  // when this node last told the others that it polls
        std::deque<nlohmann::json> events;
    };
    struct Channel {
        ChatChannelConfig config;
        std::map<int64_t, Participant> participants;
        std::deque<std::pair<std::string, std::string>> recent;  // nickname, text
    };

    Channel* ChannelOf(int64_t account);       // any participant's
    Channel* LocalChannelOf(int64_t account);  // this node's participants only
    Channel* ChannelWithUuid(const std::string& uuid);
    void Drop(int64_t account);  // out of its channel, telling no one
    void Tell(nlohmann::json note);
    void Take(const nlohmann::json& note);
    // Queues an event about `subject` for every participant of `channel` but `except`.
    void Announce(Channel& channel, const std::string& type, int64_t subject, int64_t except,
                  const std::string* text = nullptr);
    std::string Filtered(const std::string& text) const;

    ChatConfig config_;
    std::unique_ptr<ChatBus> bus_;
    bool greeted_ = false;  // asked the other nodes who is present
    std::vector<Channel> channels_;
    std::map<int64_t, size_t> channelOfAccount_;
};

}  // namespace backend
