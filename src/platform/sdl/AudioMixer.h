#pragma once
#include <SDL_mixer.h>

#include "platform/sdl/ClipMaker.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sdl {

// A synthesised clip converted to the open device's own format, ready for SDL_mixer.
struct DeviceClip {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;  // borrows `bytes`
};

// The game's sound output through SDL_mixer. Each sound source of the scene is one voice
// (a mixer channel): playing a voice again restarts it, as a source does. Music and effects
// are two groups with their own volume on top of each voice's. Without an audio device every
// call quietly does nothing, so the game runs the same on a silent machine. Opening it logs one
// line saying which device plays, or that none does, and keeps it as engine::AudioOutput.
class AudioMixer {
public:
    enum class Group { Music, Effects };

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    bool available() const { return open_; }
    // The device's format: frequency, SDL audio format, channel count (all 0 when unavailable).
    int frequency() const { return frequency_; }
    Uint16 format() const { return format_; }
    int channels() const { return channels_; }

    // Clip `name` ("coin", ..., "catVoice" by cat number, "tune" by map index) synthesised on
    // first use; nullptr when there is no device or the name is unknown.
    const DeviceClip* Clip(const std::string& name, int index = 0);

    // A tune not made yet is made behind the game: its voice counts as playing and starts
    // sounding at the Update after the tune is ready.
    void Play(int voice, const std::string& clipName, int clipIndex, float volume, bool loop, Group group);
    // Once a frame: starts the voices whose tunes have been made since.
    void Update();
    void Stop(int voice);
    void SetVoiceVolume(int voice, float volume);
    bool IsPlaying(int voice) const;

    // While the game is away (a minimised window) everything holds and resumes where it was.
    void SetPaused(bool paused);

    void SetGroupVolume(Group group, float volume);
    float GroupVolume(Group group) const { return group == Group::Music ? musicVolume_ : effectsVolume_; }

private:
    struct VoiceState {
        float volume = 1;
        Group group = Group::Effects;
    };
    struct Waiting {
        ClipMaker::Key clip;
        bool loop = false;
    };
    const DeviceClip* Keep(const ClipMaker::Key& key, std::vector<Uint8> bytes);
    void ApplyVolume(int voice);
    bool Open();
    std::string Describe() const;

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::map<std::pair<std::string, int>, DeviceClip> clips_;
    std::map<int, VoiceState> voices_;
    std::map<int, Waiting> waiting_;  // voices told to play a tune still being made
    bool paused_ = false;
    std::unique_ptr<ClipMaker> maker_;  // while the device is open
};

}  // namespace sdl
