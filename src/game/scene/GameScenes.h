#pragma once
#include "platform/engine/Engine.h"
#include "platform/host/GameServices.h"

// The game's scenes, by number and name: 0 "Logo", 1 "Main". The game starts with the logo.
inline constexpr int kLogoScene = 0;
inline constexpr int kMainScene = 1;
void RegisterGameScenes(engine::Engine& engine, platform::GameServices services = {});
