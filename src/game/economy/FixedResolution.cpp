#include "game/economy/FixedResolution.h"

#include <array>
#include <string_view>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Device.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Scene.h"

namespace {

// Phones whose screens are 9 : 18.5 and that get the exact letterbox.
constexpr std::array<std::string_view, 4> kListedDevices = {"samsung SM-G965N", "samsung SM-G960N",
                                                            "samsung SM-G950N", "samsung SM-G955N"};
constexpr float kOtherDevicesHeight = 0.94792783f;

}  // namespace

void FixedResolution::Awake() { UpdateResolution(); }

void FixedResolution::UpdateResolution() {
    const float w = static_cast<float>(engine::Application::screenWidth());
    const float h = static_cast<float>(engine::Application::screenHeight());
    const bool listed = CheckDevice();
    const float u = h / (listed ? 18.5f : 18.6f);
    if (w / 9 >= u) return;  // not taller than the game is laid out for
    const float f = listed ? 1 - 0.5f * (u - w / 9) / u : kOtherDevicesHeight;
    for (engine::Camera* camera : scene().FindObjectsOfType<engine::Camera>(true)) camera->rect.height *= f;
}

bool FixedResolution::CheckDevice() {
    const std::string model = engine::Device::model();
    for (std::string_view listed : kListedDevices)
        if (model == listed) return true;
    return false;
}

void FixedResolution::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("FixedResolution", *this);
    entry.Op("UpdateResolution", [this] { UpdateResolution(); });
    entry.Op("CheckDevice", [this] { return CheckDevice(); });
}
