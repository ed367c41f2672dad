#include "game/startup/Gpgs.h"

#include "platform/engine/Registry.h"

void Gpgs::Awake() {}
void Gpgs::GPGSLogin() {}
std::optional<std::string> Gpgs::GetTokens() { return std::nullopt; }

void Gpgs::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("Gpgs", *this);
    entry.Op("GPGSLogin", [this] { GPGSLogin(); });
}
