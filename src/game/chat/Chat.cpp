/*
 * Runs the public chat: it joins a channel, shows messages in a fixed set of 20 reusable lines,
 * sends text and switches chat on or off. StartChat requests the channel list, JoinChannel picks a
 * channel and installs the handlers, and incoming messages reach the panel through ShowMessage.
 * SendChat draws nothing itself. CHAT_NUM and CHAT_COUNT track which line is written next and how
 * many are in use, and they must advance together with the line objects.
 */
#include "game/chat/Chat.h"

#include <ctime>
#include <string>

#include "game/cats/UIManager.h"
#include "game/chat/ChatText.h"
#include "game/startup/Server.h"
#include "platform/engine/Device.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/LocalSettings.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"

namespace {

// ShowMessage checks only chatText against this number, so the time, edge and row lists must be at
// least as long.
constexpr int kLines = 20;
constexpr std::size_t kMaxSendChars = 40;
constexpr float kLineSpacing = 33;
constexpr const char* kKeyboardExemptModel = "Google PIXEL 2 XL";

// A value of the service's typed notation ({"S":"text"} or {"N":"12"}) as text.
std::string TypedText(const nlohmann::json& value) {
    if (!value.is_object()) return {};
    // The string form is tried before the number form. A bare JSON number is accepted too, so
    // {"N":12} and {"N":"12"} both give "12".
    for (const char* key : {"S", "N"}) {
        auto it = value.find(key);
        if (it == value.end()) continue;
        if (it->is_string()) return it->get<std::string>();
        if (it->is_number()) return it->dump();
    }
    return {};
}

// Missing, empty, non-numeric or overflowing text makes stol throw, which yields 0 here.
long TypedNumber(const nlohmann::json& value) {
    try {
        return std::stol(TypedText(value));
    } catch (const std::exception&) {
        return 0;
    }
}

// The device's local time of day as "HH:MM".
std::string LocalClockLabel() {
    // The clock value is divided down from microseconds to the whole seconds that time_t needs.
    const std::time_t seconds = static_cast<std::time_t>(engine::DeviceClock::Now() / 1'000'000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char label[8];
    std::snprintf(label, sizeof label, "%02d:%02d", local.tm_hour, local.tm_min);
    return label;
}

engine::Routine RefreshLayout(engine::VerticalLayoutGroup* layout) {
    // Flipping the alignment forces the layout to rebuild once the new line has its size.
    for (int i = 0; i < 4; ++i) {
        if (layout) {
            layout->SetChildAlignment(engine::TextAnchor::MiddleLeft);
            layout->SetChildAlignment(engine::TextAnchor::MiddleCenter);
        }
        // There is no wait after the last pass, so the four flips happen at about 0, 0.05, 0.10
        // and 0.15 seconds. Each pass ends on MiddleCenter, which is therefore the final
        // alignment.
        if (i < 3) co_await engine::Wait(0.05f);
    }
}

}  // namespace

void Chat::Update() {
    if (backend) backend->PollChat();
}

void Chat::StartChat() {
    if (!backend) return;
    backend->GetChatChannelsAsync(WhileAlive([this](const platform::BackendReply& reply) { JoinChannel(reply); }));
}

void Chat::JoinChannel(const platform::BackendReply& reply) {
    if (reply.StatusCode() == "500") return;
    const nlohmann::json rows = reply.Body().value("rows", nlohmann::json::array());
    if (!rows.is_array() || rows.empty()) return;
    // The first channel is the fallback, so when all of them are full a join is still attempted.
    const nlohmann::json* pick = &rows.front();
    // Takes the first channel with room: with 200/200 followed by 35/200, the second is picked. A
    // row without counts compares 0 < 0 and is passed over.
    for (const auto& row : rows)
        if (TypedNumber(row.value("joinedUserCount", nlohmann::json())) <
            TypedNumber(row.value("maxUserCount", nlohmann::json()))) {
            pick = &row;
            break;
        }
    const long port = TypedNumber(pick->value("serverPort", nlohmann::json()));
    const platform::BackendReply joined =
        backend->JoinChatChannel(TypedText(pick->value("serverHostName", nlohmann::json())),
                                 static_cast<uint16_t>(port), TypedText(pick->value("uuid", nlohmann::json())));
    // Recorded before the success test, so the reason for a failed join can also be read through
    // the registry.
    errorInfo = {joined.StatusCode(), joined.Message()};
    if (!joined.IsSuccess()) return;

    // The handlers stay with the backend client, which outlives the scene.
    platform::ChatHandlers handlers;
    handlers.joined = WhileAlive([this](const platform::ChatErrorInfo& info, const platform::ChatParticipant& who) {
        // Only this player's own arrival continues; otherwise every client would send a join
        // marker whenever somebody else entered.
        if (!info.IsSuccess() || who.isRemote) return;
        if (chatting) chatting->SetActive(true);
        if (frontChatText) frontChatText->gameObject().SetActive(true);
        // The marker travels as an ordinary message, and LineText and PreviewText turn it into the
        // entrance notice.
        backend->SendChatMessage(std::string(chattext::kJoinMarker));
        backend->EnableWordFilter();
    });
    handlers.message = WhileAlive([this](const platform::ChatParticipant& who, const std::string& text) {
        ShowMessage(who.nickname, text);
    });
    // Presence changes show nothing, as entrance notices come from the marker message.
    handlers.participantOffline = [](const platform::ChatParticipant&) {};
    handlers.participantOnline = [](const platform::ChatParticipant&) {};
    backend->SetChatHandlers(std::move(handlers));
}

// Without a label the result is empty. That cannot match a sender, because ShowMessage turns away
// empty nicknames before comparing.
std::string Chat::PlayerNickname() const {
    return server && server->nameText ? chattext::NicknameOfBandLabel(server->nameText->text) : std::string();
}

// Own messages are aligned right with the time on the left, and other people's the other way
// round. Lines are reused for different senders, so every property has to be set in both cases.
void Chat::ChangeColorAndPosition(int line, bool own) {
    engine::Text* text = chatText[static_cast<std::size_t>(line)];
    engine::Text* time = chatTimeText[static_cast<std::size_t>(line)];
    engine::Image* edge = chatEdge[static_cast<std::size_t>(line)];
    const engine::Color color = own ? engine::Color{1, 0.964f, 0.835f, 1} : engine::Color{1, 0.937f, 0.701f, 1};
    text->alignment = own ? engine::TextAnchor::UpperRight : engine::TextAnchor::UpperLeft;
    time->alignment = own ? engine::TextAnchor::UpperLeft : engine::TextAnchor::UpperRight;
    engine::GameObject& tail = edge->gameObject();
    tail.transform.anchorMin = tail.transform.anchorMax = own ? engine::Vector2{1, 0} : engine::Vector2{0, 0};
    tail.SetAnchoredPosition(own ? engine::Vector2{15, -23.9f} : engine::Vector2{-14.8f, -24.1f});
    // A negative x scale mirrors the bubble's tail so that it points to the player's side.
    tail.transform.localScale = own ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1};
    edge->color = color;
    if (engine::GameObject* bubble = text->gameObject().parent())
        if (auto* image = bubble->GetComponent<engine::Image>()) image->color = color;
}

void Chat::ShowMessage(const std::string& nickname, const std::string& text) {
    if (nickname.empty()) {
        uIManager->ActivePuchaseFailedPopup(99, "잠시 후 다시 시도해주세요.");
        return;
    }
    if (static_cast<int>(chatText.size()) < kLines) return;
    // Lines are used as a ring. After 20 messages CHAT_NUM is back at 0, so message 21 overwrites
    // the oldest line.
    const int line = CHAT_NUM;
    ChangeColorAndPosition(line, nickname == PlayerNickname());
    chatTimeText[static_cast<std::size_t>(line)]->text = LocalClockLabel();
    chatText[static_cast<std::size_t>(line)]->text = chattext::LineText(nickname, text);
    if (frontChatText) frontChatText->text = chattext::PreviewText(nickname, text);
    // Only the first pass through the ring has to switch lines on; from then on the count stays at
    // 20.
    if (CHAT_COUNT < kLines) {
        ++CHAT_COUNT;
        chatRt[static_cast<std::size_t>(line)]->SetActive(true);
        if (engine::GameObject* bubble = chatText[static_cast<std::size_t>(line)]->gameObject().parent())
            bubble->SetActive(true);
    }
    // A reused line keeps its index but moves to the end of its siblings, so the newest message
    // comes last in the layout.
    chatRt[static_cast<std::size_t>(line)]->SetAsLastSibling();
    CHAT_NUM = (CHAT_NUM + 1) % kLines;
    if (rt) {
        float height = 0;
        for (int i = 0; i < CHAT_COUNT; ++i) height += chatRt[static_cast<std::size_t>(i)]->RectSize().y + kLineSpacing;
        rt->transform.sizeDelta.y = height;
    }
    StartOnOffverticalLayoutGroup();
}

void Chat::StartOnOffverticalLayoutGroup() {
    // Stopping the earlier run keeps a burst of messages from having several refreshes going at
    // once.
    StopRoutine("OnOffverticalLayoutGroup");
    StartRoutine("OnOffverticalLayoutGroup", RefreshLayout(verticalLayoutGroup2));
}

void Chat::SendChat() {
    if (!chatInputField || !backend) return;
    const std::string text = chatInputField->text();
    // The limit counts characters, not bytes, so 40 Korean letters pass. Refused text stays in the
    // input field.
    if (text.empty() || chattext::CharCount(text) > kMaxSendChars) return;
    if (!backend->SendChatMessage(text).IsSuccess()) {
        uIManager->ActivePuchaseFailedPopup(
            99, "<size=50>일시적으로 채팅 연결이 끊어져 다시 연결 중입니다.</size>\n잠시 후 다시 시도해주세요.");
        // A failed send is taken as a lost connection, so the whole join sequence starts again.
        StartChat();
    }
    // Reached after a failed send as well, so the field is emptied in both cases.
    chatInputField->SetText("");
}

void Chat::SetActiveChatting() {
    if (!ChatSettingToggle) return;
    const bool on = ChatSettingToggle->isOn();
    if (chatting) chatting->SetActive(on);
    // Stored before the panel test below, so the setting is written even when the panel is not
    // visible and no channel is joined or left.
    engine::LocalSettings::SetString("ChatOn", on ? "True" : "False");
    engine::GameObject* panel = ChatSettingToggle->gameObject().parent();
    if (!panel || !panel->ActiveInHierarchy()) return;  // the start-up loader setting the switch
    if (on) {
        StartChat();
    } else {
        if (backend) backend->LeaveChatChannel();
        // The preview line comes back in the joined handler, once a new join has succeeded.
        if (frontChatText) frontChatText->gameObject().SetActive(false);
    }
}

namespace {
// The panel makes room for a keyboard shown over the screen; with a keyboard of the machine's own
// (a desktop window) it stays where the player is pointing.
bool KeyboardCoversThePanel() {
    return engine::Device::hasOnScreenKeyboard() && engine::Device::model() != kKeyboardExemptModel;
}
}  // namespace

void Chat::SelectInputField() {
    // Raises the panel to clear the keyboard; DeselectInputField lowers it to its resting height.
    // Both use the same condition, so a panel that was not raised is not moved on leaving the
    // field.
    if (KeyboardCoversThePanel() && innerBG) innerBG->SetAnchoredPosition({0, 505.54f});
}

void Chat::DeselectInputField() {
    if (KeyboardCoversThePanel() && innerBG) innerBG->SetAnchoredPosition({0, 35.3f});
}
void Chat::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Chat", *this);
    // Computed on each read, because the two-part result has to be turned into JSON.
    entry.Computed("errorInfo",
                   [this] {
                       return nlohmann::json{{"statusCode", errorInfo.statusCode}, {"message", errorInfo.message}};
                   });
    entry.Field("CHAT_COUNT", CHAT_COUNT);
    entry.Field("CHAT_NUM", CHAT_NUM);
    entry.Object("chatText", chatText);
    entry.Object("chatTimeText", chatTimeText);
    entry.Object("chatEdge", chatEdge);
    entry.Object("chatRt", chatRt);
    entry.Object("rt", rt);
    entry.Object("verticalLayoutGroup2", verticalLayoutGroup2);
    entry.Object("frontChatText", frontChatText);
    entry.Object("chatting", chatting);
    entry.Object("chatInputField", chatInputField);
    entry.Object("inputFieldText", inputFieldText);
    entry.Object("ChatSettingToggle", ChatSettingToggle);
    entry.Object("innerBG", innerBG);
    entry.Op("StartChat", [this] { StartChat(); });
    entry.Op("SendChat", [this] { SendChat(); });
    entry.Op("SetActiveChatting", [this] { SetActiveChatting(); });
    entry.Op("SelectInputField", [this] { SelectInputField(); });
    entry.Op("DeselectInputField", [this] { DeselectInputField(); });
    entry.Op("StartOnOffverticalLayoutGroup", [this] { StartOnOffverticalLayoutGroup(); });
}
