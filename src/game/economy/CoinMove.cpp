#include "game/economy/CoinMove.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void CoinMove::OnEnable() { flying = true; }

void CoinMove::Update() {
    if (!flying) return;
    engine::GameObject& coin = gameObject();
    const engine::Vector3 from = coin.transform.localPosition;
    const engine::Vector3 left = target - from;
    const float distance = std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z);
    const float step = kSpeed * engine::Time::deltaTime();
    if (distance <= step) {
        coin.transform.localPosition = target;
        flying = false;
        coin.SetActive(false);
        return;
    }
    const float f = step / distance;
    coin.transform.localPosition = {from.x + left.x * f, from.y + left.y * f, from.z + left.z * f};
}
