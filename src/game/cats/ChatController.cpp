#include "game/cats/ChatController.h"

#include "platform/engine/Registry.h"

// The fever makes the whole crowd stop and talk at once, walkers and watchers alike.
void ChatController::ActiveNormalCatChat() {
    for (MoveCat* cat : moveCats) {
        if (!cat->gameObject().activeSelf()) continue;
        cat->StopCheckIdleCo();
        cat->StopCheckSecondsCo();
        cat->isIdle = true;
        if (cat->spriteRenderer) cat->spriteRenderer->SetEnabled(false);
        cat->StartCheckIdleCo();
        if (cat->chatRewardIcon)
            if (engine::GameObject* bubble = cat->chatRewardIcon->gameObject().parent()) bubble->SetActive(true);
    }
}

void ChatController::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("ChatController", *this);
    entry.Object("moveCats", moveCats);
    entry.Op("ActiveNormalCatChat", [this] { ActiveNormalCatChat(); });
}
