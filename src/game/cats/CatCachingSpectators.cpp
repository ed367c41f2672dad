#include <algorithm>
#include <vector>

#include "game/cats/CatCaching.h"
#include "game/economy/GoldManager.h"
#include "game/economy/MapManager.h"
#include "game/startup/ChartCell.h"
#include "game/startup/Server.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"

namespace {

// Spectators enter just off one edge of the screen and walk across it.
struct Entrance {
    int speed;
    float viewportX;
};

Entrance DrawEntrance() {
    return engine::Random::Range(0, 2) == 0 ? Entrance{70, -0.2f} : Entrance{-70, 1.2f};
}

int SortingOrderOf(const engine::GameObject& obj) {
    const auto* sprite = obj.GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->sortingOrder : 0;
}

void SetSortingOrder(engine::GameObject* obj, int order) {
    if (!obj) return;
    if (auto* sprite = obj->GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = order;
}

}  // namespace

void CatCaching::AddSpectator() {
    if (currentSpectatorCount >= maxCatNumber) return;
    const int d = engine::Random::Range(0, 101);
    if (d >= 86) {
        AddSpecialSpectator(d >= 96);
        return;
    }
    const int crowd = static_cast<int>(crowdCats.size());
    if (crowd == 0) return;

    // Search downward from a random lane for a free crowd cat; index 0 is only ever the first
    // draw, past it the search wraps to the top lane the map allows. One pass at most: a street
    // whose visited lanes are all busy gets nobody this time.
    const int top = std::clamp(maxCatNumber - 1, 0, crowd - 1);
    std::vector<bool> visited(crowd, false);
    int i = engine::Random::Range(0, crowd);
    while (crowdCats[i]->activeSelf()) {
        visited[i] = true;
        i = i - 1 <= 0 ? top : i - 1;
        if (visited[i]) return;
    }

    const Entrance entrance = DrawEntrance();
    crowdCatSpeed = entrance.speed;
    engine::GameObject& spectator = *crowdCats[i];
    engine::Vector3 position = spectator.WorldPosition();
    position.x = cam->ViewportToWorldPoint({entrance.viewportX, 0, 0}).x;
    spectator.SetWorldPosition(position);
    spectator.SetActive(true);
}

void CatCaching::AddSpecialSpectator(bool isGold) {
    const size_t index = isGold ? 1 : 0;
    if (index >= SpecialCats.size()) return;
    engine::GameObject& special = *SpecialCats[index];
    if (special.activeSelf()) return;

    const float viewportY = engine::Random::Range(0.2f, 0.4f);
    const Entrance entrance = DrawEntrance();
    crowdCatSpeed = entrance.speed;
    const engine::Vector3 point = cam->ViewportToWorldPoint({entrance.viewportX, viewportY, 0});
    engine::Vector3 position = special.WorldPosition();
    position.x = point.x;
    position.y = point.y;
    special.SetWorldPosition(position);

    // Drawn just behind the first crowd lane below it; below every lane it sits behind the lowest.
    int s = 0;
    if (!crowdCats.empty()) {
        size_t k = 0;
        for (engine::GameObject* lane : crowdCats)
            if (lane->WorldPosition().y > position.y) ++k;
        if (k < crowdCats.size()) {
            s = SortingOrderOf(*crowdCats[k]);
        } else {
            const auto lowest = std::min_element(crowdCats.begin(), crowdCats.end(), [](auto* a, auto* b) {
                return a->WorldPosition().y < b->WorldPosition().y;
            });
            s = SortingOrderOf(**lowest);
        }
    }
    SetSortingOrder(&special, s - 3);
    SetSortingOrder(special.GetChild(0), s - 3);
    SetSortingOrder(special.GetChild(1), s - 2);
    for (int c = 2; c < 7; ++c) SetSortingOrder(special.GetChild(c), s - 1);
    special.SetActive(true);
}

engine::Routine CatCaching::AddSpectatorCo() {
    while (true) {
        co_await engine::Wait(chart::Float(server->stageData, mapManager->currentMap - 1, "Spectator_time_Counter"));
        AddSpectator();
    }
}

void CatCaching::CheckTouchCount() {
    goldManager->touchCount += 1;
    if (static_cast<int>(goldManager->touchCount) < SpectatorTouchCounter) return;
    goldManager->touchCount = 0;
    StopRoutine("AddSpectatorCo");
    AddSpectator();
    StartRoutine("AddSpectatorCo", AddSpectatorCo());
}
