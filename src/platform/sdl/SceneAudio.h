#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/AudioMixer.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace sdl {

// Plays what the scene's audio sources asked for. Clip names are the game's own ("sfx/coin",
// "cat/12", "music/map3") or the synthesiser's, "name" or "name:index" ("coin", "catVoice:12",
// "tune:2"); each source is one voice of the mixer, looping sources are
// music, the rest effects. A looping source is followed every frame, so that stopping it or
// moving its volume is heard. One-shots share a small pool of voices and overlap.
class SceneAudio {
public:
    explicit SceneAudio(AudioMixer& mixer) : mixer_(mixer) {}

    void Update(engine::Scene& scene);
    // The synthesiser's clip for a clip name: ("tune", 3) for "tune:3" and for "music/map4",
    // ("catVoice", 12) for "cat/12", ("coin", 0) for "sfx/coin"; index 0 when the name has none.
    static std::pair<std::string, int> ParseClip(const std::string& clip);

private:
    static constexpr int kOneShotVoices = 8;

    int VoiceOf(const std::string& source);
    void Reset();

    AudioMixer& mixer_;
    const engine::Scene* scene_ = nullptr;
    std::uint64_t played_ = 0;
    std::map<std::string, int> voices_;
    std::map<int, std::string> looping_;  // voice -> source path
    int nextVoice_ = kOneShotVoices;
    int nextOneShot_ = 0;
};

}  // namespace sdl
