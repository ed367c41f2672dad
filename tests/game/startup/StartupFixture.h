#pragma once
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "game/startup/Server.h"
#include "support/GameHarness.h"

// The game up to the moment its player is signed in; the loader's steps after that are the test's
// to drive. The version check's pass is taken as given (isLogin set before the first frame), so
// loading begins only when a test calls BeginLoading.
struct SignedInGame {
    explicit SignedInGame(GameHarness::Options options = {}) : game(std::move(options)) {
        server = game.scene().Find("Managers/Server")->GetComponent<Server>();
        server->isLogin = true;
        game.Frames(5);  // initialise, device sign-in, federation, the recorded reply consumed
        EXPECT_FALSE(server->isSuccess);
        EXPECT_FALSE(game.host()->backend().DumpMyRows().is_null()) << "not signed in";
    }

    // A reply normally arrives in the frame its request was made, so a chain of them ends within
    // one frame; with a microsecond of latency each waits for the next frame, and the order of
    // the chain can be watched frame by frame.
    void OneReplyPerFrame() { game.host()->backend().SetLatency(1); }

    // What the frame step does once the version check lets the player in.
    void BeginLoading() { game.Invoke("Server.connectServer"); }

    // Runs frames until `done` holds (false when it did not within `seconds`), calling `each`
    // after every frame.
    bool RunUntil(const std::function<bool()>& done, double seconds = 10, const std::function<void()>& each = {}) {
        for (double waited = 0; waited < seconds; waited += 1.0 / 60) {
            if (done()) return true;
            game.Frames(1);
            if (each) each();
        }
        return done();
    }

    // Every chart has arrived: the countdown has moved on to the rows.
    bool ChartsLoaded() const { return !server->missionData.is_null() && !server->buskingItemData.is_null(); }

    std::string StatusLine() const { return server->serverText->text; }

    GameHarness game;
    Server* server = nullptr;
};
