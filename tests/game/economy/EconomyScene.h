#pragma once
#include <vector>

#include "game/scene/GameManagers.h"
#include "game/scene/GameScenes.h"
#include "game/startup/Server.h"
#include "platform/engine/Engine.h"
#include "support/ShippedCharts.h"

// The main scene with the shipped charts in place and nothing signed in: the economy's managers
// can be driven directly, frame by frame, without the start-up.
class EconomyScene {
public:
    EconomyScene() {
        RegisterGameScenes(engine);
        engine.LoadSceneNow(kMainScene);
        m = FindGameManagers(*engine.scene());
        LoadShippedCharts(*m.server);
    }

    // Frames of 1/50 s, so that whole seconds land on frames exactly.
    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds * 50 + 0.5);
        for (int i = 0; i < frames; ++i) engine.RunFrame(20'000);
    }

    engine::Engine engine;
    GameManagers m;
};
