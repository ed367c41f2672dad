#include "backend/ChatHub.h"

#include "backend/JsonChecks.h"
#include "backend/Reply.h"
#include "backend/TypedValue.h"

namespace backend {

namespace {

// A participant that stops polling must not make the hub grow without end.
constexpr size_t kMaxQueuedEvents = 256;

}  // namespace

ChatHub::ChatHub(ChatConfig config) : config_(std::move(config)) {
    for (const auto& channel : config_.channels) channels_.push_back({channel, {}});
}

nlohmann::json ChatHub::ChannelRows() const {
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& channel : channels_) {
        rows.push_back(ToTypedMembers({
            {"uuid", channel.config.uuid},
            {"serverHostName", channel.config.serverHostName},
            {"serverPort", channel.config.serverPort},
            {"joinedUserCount", channel.participants.size()},
            {"maxUserCount", channel.config.maxUserCount},
        }));
    }
    return rows;
}

ChatHub::Channel* ChatHub::ChannelOf(int64_t account) {
    auto it = channelOfAccount_.find(account);
    return it == channelOfAccount_.end() ? nullptr : &channels_[it->second];
}

void ChatHub::Announce(Channel& channel, const std::string& type, int64_t subject, int64_t except,
                       const std::string* text) {
    const std::string& nickname = channel.participants.at(subject).nickname;
    for (auto& [account, receiver] : channel.participants) {
        if (account == except) continue;
        nlohmann::json event = {{"type", type}, {"participant", {{"nickname", nickname}, {"isRemote", account != subject}}}};
        if (text) event["text"] = receiver.wordFilter ? Filtered(*text) : *text;
        if (receiver.events.size() >= kMaxQueuedEvents) receiver.events.pop_front();
        receiver.events.push_back(std::move(event));
    }
}

void ChatHub::Join(int64_t account, const std::string& nickname, const std::string& uuid, const std::string& host,
                   int port, int64_t now) {
    size_t index = 0;
    while (index < channels_.size() && channels_[index].config.uuid != uuid) ++index;
    if (index == channels_.size() || channels_[index].config.serverHostName != host ||
        channels_[index].config.serverPort != port) {
        throw RequestError("404", "no such channel at that host and port");
    }
    Channel& channel = channels_[index];
    bool alreadyThere = channel.participants.count(account) > 0;
    if (!alreadyThere && channel.participants.size() >= static_cast<size_t>(channel.config.maxUserCount)) {
        throw RequestError("409", "the channel is full");
    }
    if (!alreadyThere) Leave(account);  // one public channel at a time
    Participant& participant = channel.participants[account];
    participant.nickname = nickname;
    participant.lastPoll = now;
    participant.offline = false;
    channelOfAccount_[account] = index;
    Announce(channel, "joined", account, /*except=*/0);
}

void ChatHub::Send(int64_t account, const std::string& text) {
    Channel* channel = ChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    Announce(*channel, "message", account, /*except=*/0, &text);
    channel->recent.emplace_back(channel->participants.at(account).nickname, text);
    if (channel->recent.size() > kRecentMessages) channel->recent.pop_front();
}

nlohmann::json ChatHub::Snapshot() const {
    nlohmann::json channels = nlohmann::json::array();
    for (const auto& channel : channels_) {
        nlohmann::json members = nlohmann::json::array(), recent = nlohmann::json::array();
        for (const auto& [id, participant] : channel.participants) members.push_back(participant.nickname);
        for (const auto& [nickname, text] : channel.recent) recent.push_back({{"nickname", nickname}, {"text", text}});
        channels.push_back({{"uuid", channel.config.uuid}, {"members", members}, {"recent", recent}});
    }
    return channels;
}

void ChatHub::Leave(int64_t account) {
    Channel* channel = ChannelOf(account);
    if (!channel) return;
    channel->participants.erase(account);
    channelOfAccount_.erase(account);
}

bool ChatHub::IsConnected(int64_t account) const { return channelOfAccount_.count(account) > 0; }

void ChatHub::SetWordFilter(int64_t account, bool on) {
    Channel* channel = ChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    channel->participants.at(account).wordFilter = on;
}

nlohmann::json ChatHub::Poll(int64_t account, int64_t now) {
    Channel* channel = ChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    Participant& self = channel->participants.at(account);
    self.lastPoll = now;
    if (self.offline) {
        self.offline = false;
        Announce(*channel, "participantOnline", account, account);
    }
    const int64_t offlineAfter = config_.offlineAfterSeconds * 1000000;
    for (auto& [other, participant] : channel->participants) {
        if (other == account || participant.offline || now - participant.lastPoll <= offlineAfter) continue;
        participant.offline = true;
        Announce(*channel, "participantOffline", other, other);
    }
    nlohmann::json events = nlohmann::json::array();
    for (auto& event : self.events) events.push_back(std::move(event));
    self.events.clear();
    return events;
}

std::string ChatHub::Filtered(const std::string& text) const {
    std::string out = text;
    for (const auto& word : config_.filteredWords) {
        const std::string stars(CountCodePoints(word), '*');
        for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + stars.size())) {
            out.replace(at, word.size(), stars);
        }
    }
    return out;
}

}  // namespace backend
