#pragma once
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/RewardedAdProvider.h"
#include "platform/engine/Engine.h"

namespace adstest {

// A running engine whose frames poll one provider (as the app wires it), and a log of every
// event as "<tag> <event>[: message]".
struct AdsFixture {
    static constexpr engine::Micros kStep = 100'000;  // 0.1 s frames keep the arithmetic plain

    AdsFixture() { engine.AddFrameStartHook([this] { ads.Poll(); }); }

    platform::RewardedAdEvents Recorder(const std::string& tag) {
        auto note = [this, tag](std::string what) { return [this, tag, what] { log.push_back(tag + " " + what); }; };
        auto noteWith = [this, tag](std::string what) {
            return [this, tag, what](const std::string& message) { log.push_back(tag + " " + what + ": " + message); };
        };
        return {note("loaded"), noteWith("failedToLoad"), note("opening"),
                noteWith("failedToShow"), note("rewardEarned"), note("closed")};
    }
    platform::RewardedAdProvider::Handle Create(const std::string& tag, const std::string& adUnitId = "unit-test") {
        return ads.CreateRewardedAd(adUnitId, Recorder(tag));
    }
    // Creates and loads a video and runs the frame that delivers its load.
    platform::RewardedAdProvider::Handle Loaded(const std::string& tag) {
        const auto ad = Create(tag);
        ads.Load(ad, {"test-device"});
        Frames(1);
        EXPECT_TRUE(ads.IsLoaded(ad));
        Take();
        return ad;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(kStep);
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::Engine engine;
    platform::RewardedAdProvider ads;
    std::vector<std::string> log;
};

}  // namespace adstest
