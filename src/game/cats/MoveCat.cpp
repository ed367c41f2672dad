#include "game/cats/MoveCat.h"

#include "game/cats/CatCaching.h"
#include "game/economy/GaugeManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

constexpr int kLastWalkDraw = 47;  // a spectator stops on this draw at the latest

// The bubble is the reward icon's parent.
engine::GameObject* Bubble(engine::Image* chatRewardIcon) {
    return chatRewardIcon ? chatRewardIcon->gameObject().parent() : nullptr;
}

}  // namespace

void MoveCat::OnEnable() {
    if (engine::GameObject* bubble = Bubble(chatRewardIcon)) bubble->SetActive(false);
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    speed = catCaching->crowdCatSpeed;
    if (spriteRenderer) spriteRenderer->flipX = speed < 0;
    isIdle = false;
    StartRoutine("CheckSeconds", CheckSeconds());
    catCaching->currentSpectatorCount += 1;
}

void MoveCat::OnDisable() { catCaching->currentSpectatorCount -= 1; }

void MoveCat::Update() {
    if (isIdle) {
        animator->speed = static_cast<float>(gaugeManager->currrentLevel) * 0.5f + 0.5f;
    } else {
        crowdCat->transform.localPosition.x += engine::Time::deltaTime() * static_cast<float>(speed);
        animator->speed = 1;
    }
    const float x = camera2->WorldToViewportPoint(crowdCat->WorldPosition()).x;
    if (x > 1.2f || x < -0.2f) crowdCat->SetActive(false);
}

engine::Routine MoveCat::CheckSeconds() {
    co_await engine::Wait(3);
    for (int draw = 1;; ++draw) {
        if (engine::Random::Range(0, 23) == 1 || draw == kLastWalkDraw) break;
        co_await engine::Wait(0.1f);
    }
    isIdle = true;
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
    StartCheckIdleCo();
    engine::GameObject* bubble = Bubble(chatRewardIcon);
    if (!bubble) co_return;
    co_await engine::Wait(1.3f);
    if (isSpecialCat || engine::Random::Range(0, 2) == 0) bubble->SetActive(true);
}

engine::Routine MoveCat::CheckIdle() {
    animator->SetBool("Idle", true);
    co_await engine::Wait(static_cast<float>(engine::Random::Range(10, 15)));
    if (spriteRenderer) spriteRenderer->SetEnabled(true);
    if (engine::GameObject* bubble = Bubble(chatRewardIcon)) bubble->SetActive(false);
    animator->SetBool("Idle", false);
    isIdle = false;
}

void MoveCat::StartCheckIdleCo() { StartRoutine("CheckIdle", CheckIdle()); }
void MoveCat::StopCheckIdleCo() { StopRoutine("CheckIdle"); }
void MoveCat::StopCheckSecondsCo() { StopRoutine("CheckSeconds"); }

