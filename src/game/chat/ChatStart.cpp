#include "game/chat/ChatStart.h"

#include "game/chat/Chat.h"
#include "platform/engine/Registry.h"

void ChatStart::OnEnable() {
    if (chat) chat->StartOnOffverticalLayoutGroup();
}

void ChatStart::Register(engine::Registry& registry) {
    registry.Manager("ChatStart", *this);
}
