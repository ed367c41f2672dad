/*
 * Keeps the chat channels in memory and hands each participant its events when it polls. Joining
 * and sending go through Announce, which queues an event for each participant on this node, and
 * through Tell, which passes a note to the other nodes. Absorb brings in their notes and Take
 * applies them, so every node also lists the remote participants; no other method here calls
 * Absorb, so the caller must do it. A channel's participants and channelOfAccount_ must always
 * agree. The methods take no lock of their own.
 */
#include "backend/ChatHub.h"

#include "backend/JsonChecks.h"
#include "backend/Reply.h"
#include "backend/TypedValue.h"

namespace backend {

namespace {

// A participant that stops polling must not make the hub grow without end.
constexpr size_t kMaxQueuedEvents = 256;

}  // namespace

// The channels are created here and none is added or removed later, so the indexes in
// channelOfAccount_ and pointers to channels stay valid.
ChatHub::ChatHub(ChatConfig config, std::unique_ptr<ChatBus> bus) : config_(std::move(config)), bus_(std::move(bus)) {
    for (const auto& channel : config_.channels) channels_.push_back({channel, {}});
}

// The joined count includes participants of other nodes, as the limit in Join does.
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

// Finds the channel only if the player talks through this node. Sending, polling and leaving use
// this, so a player known only from another node's notes counts as not being in a channel.
ChatHub::Channel* ChatHub::LocalChannelOf(int64_t account) {
    Channel* channel = ChannelOf(account);
    return channel && channel->participants.at(account).local ? channel : nullptr;
}

ChatHub::Channel* ChatHub::ChannelWithUuid(const std::string& uuid) {
    for (auto& channel : channels_) {
        if (channel.config.uuid == uuid) return &channel;
    }
    return nullptr;
}

// The subject must still be in the channel, because its nickname is read from there. Callers pass
// the subject as except when it should not hear of its own change, and 0 when no one is left out.
void ChatHub::Announce(Channel& channel, const std::string& type, int64_t subject, int64_t except,
                       const std::string* text) {
    const std::string& nickname = channel.participants.at(subject).nickname;
    // The operators' view keeps the channel's last messages, from this node and the others.
    if (type == "message" && text) {
        channel.recent.emplace_back(nickname, *text);
        if (channel.recent.size() > kRecentMessages) channel.recent.pop_front();
    }
    for (auto& [account, receiver] : channel.participants) {
        // A remote participant's events are queued by its own node.
        if (account == except || !receiver.local) continue;
        // isRemote is seen from the receiver: when account 7 speaks, 7 itself gets false and 9
        // gets true.
        nlohmann::json event = {{"type", type}, {"participant", {{"nickname", nickname}, {"isRemote", account != subject}}}};
        // The filter is each receiver's own choice, so the text is masked per receiver and the
        // copy in recent stays as it was sent.
        if (text) event["text"] = receiver.wordFilter ? Filtered(*text) : *text;
        // A full queue loses its oldest event, so a slow poller still gets the newest 256.
        if (receiver.events.size() >= kMaxQueuedEvents) receiver.events.pop_front();
        receiver.events.push_back(std::move(event));
    }
}

void ChatHub::Tell(nlohmann::json note) {
    if (!bus_) return;
    try {
        bus_->Publish(note);
    } catch (const std::exception&) {
        // The bus is down: this node's own participants still talk; the others miss this note.
    }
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

// Removes the player from both maps together and tells no one; Leave adds the note. References to
// the participant are invalid afterwards.
void ChatHub::Drop(int64_t account) {
    Channel* channel = ChannelOf(account);
    if (!channel) return;
    channel->participants.erase(account);
    channelOfAccount_.erase(account);
}

void ChatHub::Absorb() {
    if (!bus_) return;
    // The hello asks the other nodes who is there. It waits until this node is listening, as the
    // answers would otherwise be lost, and it is sent only once.
    if (!greeted_ && bus_->IsListening()) {
        greeted_ = true;
        Tell({{"kind", "hello"}});
    }
    for (const auto& note : bus_->Received()) {
        // Each note has its own try, so a bad one does not hold up those after it.
        try {
            Take(note);
        } catch (const std::exception&) {
            // a malformed note from a peer changes nothing here
        }
    }
}

void ChatHub::Take(const nlohmann::json& note) {
    const std::string kind = note.at("kind").get<std::string>();
    if (kind == "hello") {
        // Answers a new node with one note for each participant of this node; each node speaks
        // only for its own.
        for (auto& channel : channels_) {
            for (auto& [account, participant] : channel.participants) {
                if (!participant.local) continue;
                Tell({{"kind", "present"}, {"channel", channel.config.uuid}, {"account", account},
                      {"nickname", participant.nickname}, {"at", participant.lastPoll}});
            }
        }
        return;
    }
    const int64_t account = note.at("account").get<int64_t>();
    if (kind == "joined" || kind == "present") {
        Channel* channel = ChannelWithUuid(note.at("channel").get<std::string>());
        if (!channel) return;
        if (kind == "present" && ChannelOf(account)) return;  // known already, maybe better
        Drop(account);  // the player now talks through the other node
        Participant& participant = channel->participants[account];
        participant.nickname = note.at("nickname").get<std::string>();
        participant.lastPoll = note.at("at").get<int64_t>();
        participant.local = false;
        // The distance from the first channel is its index in channels_.
        channelOfAccount_[account] = static_cast<size_t>(channel - channels_.data());
        // A present note tells of someone who was there before, so only a real join is announced.
        if (kind == "joined") Announce(*channel, "joined", account, /*except=*/0);
        return;
    }
    Channel* channel = ChannelOf(account);
    // This also keeps a late "left" from the old node from removing a player who has since joined
    // here.
    if (!channel || channel->participants.at(account).local) return;  // unknown, or ours by now
    Participant& participant = channel->participants.at(account);
    if (kind == "left") {
        // The participant reference above is dead after this call, so nothing may use it in this
        // branch.
        Drop(account);
    } else if (kind == "message") {
        const std::string text = note.at("text").get<std::string>();
        Announce(*channel, "message", account, /*except=*/0, &text);
    } else if (kind == "seen") {
        participant.lastPoll = note.at("at").get<int64_t>();
        // Poll marks remote participants offline by the age of lastPoll; a fresh sign of life
        // reverses that and tells the others.
        if (participant.offline) {
            participant.offline = false;
            Announce(*channel, "participantOnline", account, account);
        }
    }
}

void ChatHub::Join(int64_t account, const std::string& nickname, const std::string& uuid, const std::string& host,
                   int port, int64_t now) {
    Channel* found = ChannelWithUuid(uuid);
    if (!found || found->config.serverHostName != host || found->config.serverPort != port) {
        throw RequestError("404", "no such channel at that host and port");
    }
    Channel& channel = *found;
    // Joining the same channel again keeps the existing entry, with its queued events and word
    // filter, and is not stopped by a full channel.
    bool alreadyThere = channel.participants.count(account) > 0;
    // Checked before Leave, so a player turned away from a full channel stays in the old one.
    if (!alreadyThere && channel.participants.size() >= static_cast<size_t>(channel.config.maxUserCount)) {
        throw RequestError("409", "the channel is full");
    }
    if (!alreadyThere) {
        Leave(account);  // one public channel at a time
        Drop(account);   // also where another node had it before it came here
    }
    Participant& participant = channel.participants[account];
    participant.nickname = nickname;
    participant.lastPoll = now;
    // The joined note below carries the same time, so the first "seen" note can wait its full
    // interval.
    participant.lastSeenNote = now;
    participant.offline = false;
    participant.local = true;
    channelOfAccount_[account] = static_cast<size_t>(&channel - channels_.data());
    Announce(channel, "joined", account, /*except=*/0);
    Tell({{"kind", "joined"}, {"channel", uuid}, {"account", account}, {"nickname", nickname}, {"at", now}});
}

// The sender is among the receivers, so its own message comes back to it with the next poll.
void ChatHub::Send(int64_t account, const std::string& text) {
    Channel* channel = LocalChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    Announce(*channel, "message", account, /*except=*/0, &text);
    Tell({{"kind", "message"}, {"account", account}, {"text", text}});
}

// Does nothing for a player who is not on this node, so Join can call it without asking first.
// Participants get no event about it; only the other nodes get a note.
void ChatHub::Leave(int64_t account) {
    if (!LocalChannelOf(account)) return;
    Drop(account);
    Tell({{"kind", "left"}, {"account", account}});
}

bool ChatHub::IsConnected(int64_t account) const {
    auto it = channelOfAccount_.find(account);
    return it != channelOfAccount_.end() && channels_[it->second].participants.at(account).local;
}

// Applies to messages announced from now on; those already queued keep their text. Joining another
// channel makes a new entry, so the choice is not carried over.
void ChatHub::SetWordFilter(int64_t account, bool on) {
    Channel* channel = LocalChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    channel->participants.at(account).wordFilter = on;
}

nlohmann::json ChatHub::Poll(int64_t account, int64_t now) {
    Channel* channel = LocalChannelOf(account);
    if (!channel) throw RequestError("409", "not in a channel");
    Participant& self = channel->participants.at(account);
    // Times are in microseconds: a setting of 30 seconds becomes 30000000.
    const int64_t offlineAfter = config_.offlineAfterSeconds * 1000000;
    self.lastPoll = now;
    if (self.offline) {
        self.offline = false;
        Announce(*channel, "participantOnline", account, account);
    }
    // Signs of life go out at most once per third of the limit, with 30 seconds one every 10, so
    // other nodes hear in time without a note for each poll.
    if (now - self.lastSeenNote >= offlineAfter / 3) {
        self.lastSeenNote = now;
        Tell({{"kind", "seen"}, {"account", account}, {"at", now}});
    }
    // There is no timer: silent participants are noticed only when someone else in the channel
    // polls. Exactly at the limit still counts as online, and the offline flag makes sure that
    // each absence is announced once.
    for (auto& [other, participant] : channel->participants) {
        if (other == account || participant.offline || now - participant.lastPoll <= offlineAfter) continue;
        participant.offline = true;
        Announce(*channel, "participantOffline", other, other);
    }
    // Collected after the loop above, so that someone found offline just now is reported in this
    // same answer.
    nlohmann::json events = nlohmann::json::array();
    for (auto& event : self.events) events.push_back(std::move(event));
    self.events.clear();
    return events;
}

// A cheap check for when Poll would have nothing to say: true means that it would return no events
// and change only lastPoll, which is done here. Its conditions mirror those in Poll and must
// change with them. On false nothing has been touched, and the caller needs the full Poll.
bool ChatHub::PollIfQuiet(int64_t account, int64_t now) {
    if (bus_) return false;  // other nodes' notes may be waiting: only Absorb knows
    Channel* channel = LocalChannelOf(account);
    if (!channel) return false;
    Participant& self = channel->participants.at(account);
    if (self.offline || !self.events.empty()) return false;
    const int64_t offlineAfter = config_.offlineAfterSeconds * 1000000;
    for (const auto& [other, participant] : channel->participants) {
        if (other != account && !participant.offline && now - participant.lastPoll > offlineAfter) return false;
    }
    self.lastPoll = now;
    return true;
}

// Matches exact bytes anywhere in the text, also inside longer words: with "bad" filtered, "badge"
// becomes "***ge".
std::string ChatHub::Filtered(const std::string& text) const {
    std::string out = text;
    for (const auto& word : config_.filteredWords) {
        // One star for each character and not each byte, so a two-byte "é" gives a single star.
        const std::string stars(CountCodePoints(word), '*');
        // The search goes on behind the stars just written: "badbad" is masked at 0 and then at 3.
        for (size_t at = out.find(word); at != std::string::npos; at = out.find(word, at + stars.size())) {
            out.replace(at, word.size(), stars);
        }
    }
    return out;
}

}  // namespace backend
