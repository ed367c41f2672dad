#include "game/chat/Chat.h"

#include "platform/engine/Registry.h"

void Chat::Update() {}
void Chat::StartChat() {}
void Chat::SendChat() {}
void Chat::SetActiveChatting() {}
void Chat::SelectInputField() {}
void Chat::DeselectInputField() {}
void Chat::StartOnOffverticalLayoutGroup() {}

void Chat::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Chat", *this);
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
