/*
 * Registers the ChatStart manager with the registry under that name.
 */
#include "game/chat/ChatStart.h"

#include "platform/engine/Registry.h"

void ChatStart::OnEnable() {}

void ChatStart::Register(engine::Registry& registry) {
    registry.Manager("ChatStart", *this);
}
