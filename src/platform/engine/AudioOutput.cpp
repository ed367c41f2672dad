/*
 * Keeps one record of the sound device for the whole process, reading as headless silence until
 * Set replaces it.
 */
#include "platform/engine/AudioOutput.h"

namespace engine {

namespace {
AudioOutput& Kept() {
    static AudioOutput output{false, "no audio device: headless"};
    return output;
}
}  // namespace

std::string AudioOutput::Describe() const {
    return open ? "sound: playing through " + device : "sound: silent (" + device + ")";
}

const AudioOutput& AudioOutput::Current() { return Kept(); }
void AudioOutput::Set(AudioOutput output) { Kept() = std::move(output); }

}  // namespace engine
