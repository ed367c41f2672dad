#include "platform/sdl/ClipsAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace sdl {
namespace {

using Key = ClipsAhead::Key;

// Counts how often each clip is made, and can hold whoever makes one inside it: the first clip,
// or every clip after it.
struct Maker {
    std::mutex mutex;
    std::map<Key, int> made;
    std::atomic<bool> holdFirst{false}, holdRest{false}, inFirst{false};
    ClipsAhead::Bytes operator()(const Key& key) {
        if (key.second == 0) inFirst = true;
        std::atomic<bool>& hold = key.second == 0 ? holdFirst : holdRest;
        while (hold) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const std::lock_guard lock(mutex);
        ++made[key];
        ClipsAhead::Bytes bytes(key.first.begin(), key.first.end());
        bytes.push_back(static_cast<Uint8>(key.second));
        return bytes;
    }
};

std::vector<Key> Tunes(int count) {
    std::vector<Key> keys;
    for (int i = 0; i < count; ++i) keys.emplace_back("tune", i);
    return keys;
}

ClipsAhead::Bytes Expected(const Key& key) {
    ClipsAhead::Bytes bytes(key.first.begin(), key.first.end());
    bytes.push_back(static_cast<Uint8>(key.second));
    return bytes;
}

// Whichever side gets to a clip first, asking gives that clip's bytes once and it is made once:
// clips asked for at once (likely before the thread's turn) and after the thread finished.
TEST(ClipsAheadTest, EveryClipIsGivenOnceAndMadeOnceWhoeverMadeIt) {
    Maker maker;
    {
        ClipsAhead ahead(Tunes(8), [&maker](const Key& key) { return maker(key); });
        EXPECT_EQ(ahead.Take({"tune", 7}), Expected({"tune", 7}));  // asked for before its turn
        for (const Key& key : Tunes(8)) {
            if (key.second == 7) continue;
            EXPECT_EQ(ahead.Take(key), Expected(key)) << key.second;
        }
        EXPECT_EQ(ahead.Take({"tune", 3}), std::nullopt) << "a clip is given once";
        EXPECT_EQ(ahead.Take({"coin", 0}), std::nullopt) << "not one of the clips made ahead";
    }
    for (const Key& key : Tunes(8)) EXPECT_EQ(maker.made[key], 1) << key.second;
}

// Asked for while the thread is making it, a clip is waited for rather than made again; and
// going away stops the thread after the clip in hand instead of making the rest.
TEST(ClipsAheadTest, AClipInTheMakingIsWaitedForAndStoppingLeavesTheRestUnmade) {
    Maker maker;
    maker.holdFirst = true;
    maker.holdRest = true;
    std::thread release;
    std::atomic<bool> leaving{false};
    {
        ClipsAhead ahead(Tunes(5), [&maker](const Key& key) { return maker(key); });
        while (!maker.inFirst) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        release = std::thread([&maker, &leaving] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            maker.holdFirst = false;  // the asker below is waiting by now
            while (!leaving) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            maker.holdRest = false;  // the thread, inside the second clip, is being stopped by now
        });
        EXPECT_EQ(ahead.Take({"tune", 0}), Expected({"tune", 0}));
        leaving = true;
    }
    release.join();
    EXPECT_EQ(maker.made, (std::map<Key, int>{{{"tune", 0}, 1}, {{"tune", 1}, 1}}));
}

}  // namespace
}  // namespace sdl
