/*
 * Registers the two scene builders with the engine; the main scene's lambda holds its own copy of
 * services.
 */
#include "game/scene/GameScenes.h"

#include "game/scene/LogoScene.h"
#include "game/scene/MainScene.h"

void RegisterGameScenes(engine::Engine& engine, platform::GameServices services) {
    engine.RegisterScene(kLogoScene, "Logo", BuildLogoScene);
    engine.RegisterScene(kMainScene, "Main", [services](engine::Scene& scene) { BuildMainScene(scene, services); });
}
