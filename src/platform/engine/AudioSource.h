#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace engine {

// Plays named clips. Every request is recorded in the scene's AudioLog (tests check what
// played; the window's mixer plays it). A non-looping clip counts as playing for its length
// (SetClipLength; 1 s for a clip nobody measured), a looping one until Stop. An inactive source
// plays nothing, and going inactive stops it.
class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    void Play();
    void Stop() { playing_ = false; }
    void PlayOneShot(const std::string& clip, float volumeScale = 1);
    bool isPlaying() const;

    static void SetClipLength(const std::string& clip, float seconds);
    static Micros ClipLength(const std::string& clip);

private:
    void OnBecameActive() override;
    void OnBecameInactive() override { Stop(); }

    bool playing_ = false;
    Micros startedAt_ = 0;
};

}  // namespace engine
