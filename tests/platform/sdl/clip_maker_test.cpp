#include "platform/sdl/ClipMaker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace sdl {
namespace {

using Key = ClipMaker::Key;
using namespace std::chrono_literals;

ClipMaker::Bytes Expected(const Key& key) {
    ClipMaker::Bytes bytes(key.first.begin(), key.first.end());
    bytes.push_back(static_cast<Uint8>(key.second));
    return bytes;
}

// Counts how often each clip is made, and can hold whoever makes one inside it: the first tune,
// or every tune after it.
struct Maker {
    std::mutex mutex;
    std::map<Key, int> made;
    std::atomic<bool> holdFirst{false}, holdRest{false}, inFirst{false};
    ClipMaker::Bytes operator()(const Key& key) {
        if (key.second == 0) inFirst = true;
        std::atomic<bool>& hold = key.second == 0 ? holdFirst : holdRest;
        while (hold) std::this_thread::sleep_for(1ms);
        const std::lock_guard lock(mutex);
        ++made[key];
        return Expected(key);
    }
};

// Whoever gets to a clip first, it is given once and made once: asked for and taken when made,
// taken at once before the thread got to it, or never asked for and made by the one taking it.
TEST(ClipMakerTest, EveryClipIsGivenOnceAndMadeOnceWhoeverMadeIt) {
    Maker maker;
    {
        ClipMaker clips([&maker](const Key& key) { return maker(key); });
        for (int i = 0; i < 6; ++i) clips.Ask({"tune", i});
        clips.Ask({"tune", 2});  // asked twice, made once
        EXPECT_EQ(clips.Take({"tune", 5}), Expected({"tune", 5}));
        EXPECT_EQ(clips.Take({"coin", 0}), Expected({"coin", 0}));
        for (int i = 0; i < 5; ++i) {
            std::optional<ClipMaker::Bytes> bytes;
            for (int wait = 0; wait < 5000 && !bytes; ++wait, std::this_thread::sleep_for(1ms)) bytes = clips.TakeIfMade({"tune", i});
            EXPECT_EQ(bytes, Expected({"tune", i})) << i;
        }
        EXPECT_EQ(clips.TakeIfMade({"tune", 3}), std::nullopt) << "a clip is given once";
        EXPECT_EQ(clips.Take({"tune", 3}), std::nullopt);
        EXPECT_EQ(clips.TakeIfMade({"tune", 9}), std::nullopt) << "never asked for";
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(maker.made[Key("tune", i)], 1) << i;
}

// Needed while the thread is making it, a clip is waited for rather than made again; and going
// away stops the thread after the clip in hand instead of making the rest.
TEST(ClipMakerTest, AClipInTheMakingIsWaitedForAndStoppingLeavesTheRestUnmade) {
    Maker maker;
    maker.holdFirst = true;
    maker.holdRest = true;
    std::thread release;
    std::atomic<bool> leaving{false};
    {
        ClipMaker clips([&maker](const Key& key) { return maker(key); });
        for (int i = 0; i < 5; ++i) clips.Ask({"tune", i});
        while (!maker.inFirst) std::this_thread::sleep_for(1ms);
        release = std::thread([&maker, &leaving] {
            std::this_thread::sleep_for(30ms);
            maker.holdFirst = false;  // the taker below is waiting by now
            while (!leaving) std::this_thread::sleep_for(1ms);
            std::this_thread::sleep_for(30ms);
            maker.holdRest = false;  // the thread, inside the second clip, is being stopped by now
        });
        EXPECT_EQ(clips.Take({"tune", 0}), Expected({"tune", 0}));
        leaving = true;
    }
    release.join();
    EXPECT_EQ(maker.made, (std::map<Key, int>{{{"tune", 0}, 1}, {{"tune", 1}, 1}}));
}

}  // namespace
}  // namespace sdl
