#pragma once
#include "platform/engine/Scene.h"
#include "platform/sdl/AudioMixer.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace sdl {

// Plays what the scene's audio sources asked for. Clip names are "name" or "name:index"
// ("coin", "catVoice:12", "tune:3"); each source is one voice of the mixer, looping sources are
// music, the rest effects. A looping source is followed every frame, so that stopping it or
// moving its volume is heard. One-shots share a small pool of voices and overlap.
class SceneAudio {
public:
    explicit SceneAudio(AudioMixer& mixer) : mixer_(mixer) {}

    void Update(engine::Scene& scene);
    // ("tune", 3) for "tune:3"; index 0 when the name has none.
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
