#pragma once
#include <SDL.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sdl {

// Clips made on a thread of their own before they are asked for. A street's tune takes tens of
// milliseconds to synthesise: made on the main thread, the frame that starts the music would
// stall. The thread makes the clips in the order given; a clip asked for before its turn is
// made at once by the one asking, and no clip is made twice.
class ClipsAhead {
public:
    using Key = std::pair<std::string, int>;
    using Bytes = std::vector<Uint8>;
    // `make` runs on either thread: it must touch nothing shared.
    ClipsAhead(std::vector<Key> order, std::function<Bytes(const Key&)> make);
    // Stops after the clip in hand.
    ~ClipsAhead();
    ClipsAhead(const ClipsAhead&) = delete;
    ClipsAhead& operator=(const ClipsAhead&) = delete;

    // The bytes of a clip in the order, once: made ahead, waited for while the thread makes it,
    // or made now. nullopt for a clip not in the order, or one already taken.
    std::optional<Bytes> Take(const Key& key);

private:
    enum class State { Waiting, Making, Made, Taken };
    struct Slot {
        State state = State::Waiting;
        Bytes bytes;
    };
    void MakeInOrder();

    std::vector<Key> order_;
    std::function<Bytes(const Key&)> make_;
    std::mutex mutex_;
    std::condition_variable made_;
    std::map<Key, Slot> slots_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above is ready
};

}  // namespace sdl
