#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/engine/Routine.h"

namespace engine {

// What the scene's audio sources were asked to play, newest last. Tests read it; the window's
// mixer reads the entries after the sequence number it has already played. Only the latest
// entries are kept, so a long headless run does not grow it without end.
struct AudioEvent {
    std::uint64_t sequence = 0;
    Micros time = 0;
    std::string source;  // path of the source's object
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool oneShot = false;
};

class AudioLog {
public:
    static constexpr std::size_t kKept = 512;

    void Record(AudioEvent event) {
        event.sequence = ++total_;
        events_.push_back(std::move(event));
        if (events_.size() > kKept) events_.pop_front();
    }
    const std::deque<AudioEvent>& events() const { return events_; }
    std::uint64_t total() const { return total_; }
    void Clear() { events_.clear(); }

private:
    std::deque<AudioEvent> events_;
    std::uint64_t total_ = 0;
};

}  // namespace engine
