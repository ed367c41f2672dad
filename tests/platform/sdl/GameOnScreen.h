#pragma once
#include "game/scene/GameManagers.h"
#include "game/startup/Server.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/sdl/Letterbox.h"
#include "support/GameHarness.h"
#include "support/ShippedCharts.h"
#include "PixelChecks.h"

#include <gtest/gtest.h>


namespace sdl {

// The whole game on the embedded backend, past its title: signed in, the charts in hand and the
// managers started as the end of loading starts them, the top-rankers intro (if any) closed — the
// main screen a returning player sees. The version check and the row reads are the loader's own
// tests' business; here they are taken as done.
struct GameOnScreen {
    GameOnScreen() {
        engine::Application::SetScreenSize(kCanvasWidth, kCanvasHeight);
        m = FindGameManagers(game.scene());
        m.server->isLogin = true;
        game.Frames(5);  // initialise, device sign-in, federation
    }

    void FinishLoading() {
        LoadShippedCharts(*m.server);
        m.server->aCount = 1;
        game.Invoke("Server.ReduceCount");
        game.Advance(3.0);  // notices of the start faded and gone
        if (Shown("Canvas/Popups/IntroRanking")) {
            game.driver().Key("back");
            game.Advance(0.5);
        }
        ASSERT_TRUE(m.server->isReadEnd);
        ASSERT_FALSE(Shown("Canvas/Title"));
    }

    bool Shown(const char* path) {
        const engine::GameObject* object = game.Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }

    GameHarness game;
    GameManagers m;
};

}  // namespace sdl
