#include "game/economy/Logo.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Time.h"

namespace {

constexpr float kSecondsOnScreen = 1.1f;

}  // namespace

void Logo::Start() {
    StartRoutine("FadeIn", FadeIn());
    StartRoutine("ChangeScene", ChangeScene());
}

engine::Routine Logo::FadeIn() {
    if (logoImage == nullptr) co_return;
    logoImage->color.a = 0;
    while (logoImage->color.a < 1) {
        co_await engine::NextFrame();
        logoImage->color.a = std::min(1.0f, logoImage->color.a + engine::Time::deltaTime());
    }
}

engine::Routine Logo::ChangeScene() {
    co_await engine::Wait(kSecondsOnScreen);
    engine::SceneManager::LoadScene("Main");
}

void Logo::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Logo", *this);
    entry.Object("logoImage", logoImage);
}
