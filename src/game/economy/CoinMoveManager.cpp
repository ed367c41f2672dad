#include "game/economy/CoinMoveManager.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Input.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"

void CoinMoveManager::SetCoin() {
    if (coins.empty()) return;
    if (coinsNumber >= static_cast<int>(coins.size())) coinsNumber = 0;
    engine::GameObject* coin = coins[coinsNumber];
    coinsNumber = coinsNumber + 1 >= static_cast<int>(coins.size()) ? 0 : coinsNumber + 1;
    coin->SetActive(false);
    const engine::Vector2 touch = engine::Input::touchPosition();
    engine::Vector3 at{touch.x, touch.y, 0};
    if (engine::GameObject* cameraObject = scene().Find("Main Camera"))
        if (auto* camera = cameraObject->GetComponent<engine::Camera>()) at = camera->ScreenToWorldPoint(at);
    coin->SetWorldPosition({at.x, at.y, 0});
    coin->SetActive(true);
}

void CoinMoveManager::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("CoinMoveManager", *this);
    entry.Field("coinsNumber", coinsNumber);
    entry.Object("coins", coins);
    entry.Op("SetCoin", [this] { SetCoin(); });
}
