/*
 * Publishes the spectator list and the chat operation under the name "ChatController", so registry
 * users reach both by name.
 */
#include "game/cats/ChatController.h"

#include "platform/engine/Registry.h"

void ChatController::ActiveNormalCatChat() {}

void ChatController::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("ChatController", *this);
    entry.Object("moveCats", moveCats);
    entry.Op("ActiveNormalCatChat", [this] { ActiveNormalCatChat(); });
}
