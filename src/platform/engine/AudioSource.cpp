/*
 * Turns play requests into entries in the scene's AudioLog and works out from the clock whether a
 * clip is still playing. Nothing fires when a clip ends: Play notes the start time, and isPlaying
 * compares it with a table of clip lengths shared by all sources.
 */
#include "platform/engine/AudioSource.h"

#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
std::map<std::string, Micros, std::less<>>& Lengths() {
    static std::map<std::string, Micros, std::less<>> lengths;
    return lengths;
}
}  // namespace

void AudioSource::SetClipLength(const std::string& clip, float seconds) { Lengths()[clip] = SecondsToMicros(seconds); }

Micros AudioSource::ClipLength(const std::string& clip) {
    const auto it = Lengths().find(clip);
    return it == Lengths().end() ? 1'000'000 : it->second;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("cannot play inactive audio source " + gameObject().Path());
        return;
    }
    playing_ = true;
    startedAt_ = Time::timeMicros();
    // The leading 0 is only a placeholder, as Record numbers the entry. A muted source is still
    // logged, at volume 0.
    scene().audio().Record({0, startedAt_, gameObject().Path(), clip, mute ? 0 : volume, loop, false});
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("cannot play inactive audio source " + gameObject().Path());
        return;
    }
    // A one-shot leaves playing_ and startedAt_ alone, so isPlaying does not reflect it.
    scene().audio().Record(
        {0, Time::timeMicros(), gameObject().Path(), oneShotClip, mute ? 0 : volume * volumeScale, false, true});
}

bool AudioSource::isPlaying() const {
    // An unmeasured clip started at 2,000,000 µs counts as playing up to, but not at, 3,000,000.
    return playing_ && (loop || Time::timeMicros() < startedAt_ + ClipLength(clip));
}

void AudioSource::OnBecameActive() {
    if (playOnAwake) Play();
}

}  // namespace engine
