#pragma once
#include <string>

namespace engine {

// Where the game's sound goes: the device the front end opened, or none (headless runs, a machine
// without sound). The window sets it once, as it opens its mixer, and logs it; the headless
// driver's `audio` command reports it beside what the scene asked to play, so a tester can tell
// whether sound is heard.
struct AudioOutput {
    bool open = false;
    std::string device;  // the audio driver and format when open, else why there is none

    // One line for the log: "sound: …".
    std::string Describe() const;

    static const AudioOutput& Current();
    static void Set(AudioOutput output);
};

}  // namespace engine
