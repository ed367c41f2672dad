#pragma once
#include <vector>

#include "game/cats/MoveCat.h"
#include "platform/engine/Behaviour.h"

// Makes every spectator stop and talk when the fever starts.
class ChatController : public engine::Behaviour {
public:
    // Spectator chat
    std::vector<MoveCat*> moveCats;

    void ActiveNormalCatChat();

protected:
    void Register(engine::Registry& registry) override;
};
