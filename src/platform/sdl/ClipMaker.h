#pragma once
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdl {

// Clips made on a thread of their own. A street's tune takes tens of milliseconds to synthesise:
// made on the main thread, the frame that starts the music would stall. A clip is asked for,
// made behind the game, and taken once it is ready; one needed at once is taken at once (waited
// for while the thread makes it, or made by the one asking), and no clip is made twice.
class ClipMaker {
public:
    using Key = std::pair<std::string, int>;
    using Bytes = std::vector<Uint8>;
    // `make` runs on either thread: it must touch nothing shared.
    explicit ClipMaker(std::function<Bytes(const Key&)> make);
    // Stops after the clip in hand.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Queues `key` to be made, unless it is queued, being made or made.
    void Ask(const Key& key);
    // The clip's bytes once the thread has made them (and gives them only once); nullopt before.
    std::optional<Bytes> TakeIfMade(const Key& key);
    // The clip's bytes now: made, waited for, or made here. nullopt when it was taken already.
    std::optional<Bytes> Take(const Key& key);

private:
    enum class State { Queued, Making, Made, Taken };
    struct Slot {
        State state = State::Queued;
        Bytes bytes;
    };
    void MakeAsAsked();

    std::function<Bytes(const Key&)> make_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Key> queue_;
    std::map<Key, Slot> slots_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace sdl
