/*
 * Gets clips from synthesis to SDL_mixer channels. Play uses a clip from `clips_` if it is there,
 * makes effects and voices on the spot, and leaves tunes to the ClipMaker's thread, with the voice
 * parked in `waiting_` until Update finds the bytes. Clips stay in the map until the destructor,
 * because the mixer's chunks point into their byte vectors. The worker runs DeviceBytes and
 * touches no member of the mixer, so the maps need no lock.
 */
#include "platform/sdl/AudioMixer.h"

#include "platform/engine/AudioOutput.h"
#include "platform/engine/Debug.h"
#include "platform/sdl/Synth.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace sdl {

namespace {

// Clip `name` synthesised and converted to the device's format; empty for an unknown name.
std::vector<Uint8> DeviceBytes(const std::string& name, int index, int frequency, Uint16 format, int channels) {
    synth::Pcm pcm;
    if (name == "catVoice") pcm = synth::CatVoice(index, frequency);
    else if (name == "tune") pcm = synth::Tune(index, frequency);
    else pcm = synth::Effect(name, frequency);
    if (pcm.samples.empty()) return {};

    // Mono floats at the device rate, duplicated to every channel, then converted to the
    // device's sample format by SDL itself.
    std::vector<float> interleaved(pcm.samples.size() * static_cast<std::size_t>(channels));
    // With two channels, sample 3 fills positions 6 and 7.
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        std::fill_n(interleaved.begin() + static_cast<std::ptrdiff_t>(i * channels), channels, pcm.samples[i]);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(channels), frequency, format, static_cast<Uint8>(channels),
                          frequency) < 0)
        return {};
    const int sourceBytes = static_cast<int>(interleaved.size() * sizeof(float));
    // SDL converts in place and may need more room on the way than the source takes, hence
    // `len_mult`. The converted length is known afterwards from `len_cvt`: 8000 bytes of stereo
    // floats become 4000 as 16-bit samples at the same rate.
    std::vector<Uint8> work(static_cast<std::size_t>(sourceBytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), interleaved.data(), static_cast<std::size_t>(sourceBytes));
    cvt.buf = work.data();
    cvt.len = sourceBytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    work.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : sourceBytes));
    return work;
}

// A street's tune takes tens of milliseconds to make, the effects and voices about one: only the
// music is made behind the game (and may start a frame late); an effect sounds on its frame.
bool MadeBehind(const std::string& name) { return name == "tune"; }

}  // namespace

AudioMixer::AudioMixer() {
    open_ = Open();
    if (open_) {
        // Created after Open has filled in the device's format. The function copies those values,
        // so the worker does not read the mixer's members.
        maker_ = std::make_unique<ClipMaker>([frequency = frequency_, format = format_, channels = channels_](const ClipMaker::Key& key) {
            return DeviceBytes(key.first, key.second, frequency, format, channels);
        });
    }
    // Said once at start, so whoever plays can tell whether the game is meant to be heard.
    engine::AudioOutput::Set({open_, open_ ? Describe() : "no audio device opened: " + std::string(SDL_GetError())});
    engine::Debug::Log(engine::AudioOutput::Current().Describe());
}

bool AudioMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Ask for the common format but take whatever the device prefers; clips are converted to it.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        // Balances the successful init above, since the destructor does no cleanup when `open_` is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    // The device was free to change the request, so the actual values are read back; clips are
    // converted to these.
    Mix_QuerySpec(&frequency_, &format_, &channels);
    channels_ = channels;
    return true;
}

std::string AudioMixer::Describe() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string(driver != nullptr ? driver : "an audio device") + ", " + std::to_string(frequency_) + " Hz, " +
           std::to_string(channels_) + (channels_ == 1 ? " channel" : " channels");
}

AudioMixer::~AudioMixer() {
    // Joins the worker first, which can take as long as the clip it is making. Then the order is
    // fixed: channels stop before their chunks are freed, and chunks go before the device closes.
    // The sample bytes belong to the vectors and are released with the map.
    maker_.reset();
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, clip] : clips_) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const DeviceClip* AudioMixer::Clip(const std::string& name, int index) {
    if (!open_) return nullptr;
    const ClipMaker::Key key{name, index};
    if (auto found = clips_.find(key); found != clips_.end()) return &found->second;
    // May block while the clip is synthesised, here or on the worker. An unknown name gives empty
    // bytes the first time and nothing after that; both end as nullptr.
    std::optional<std::vector<Uint8>> bytes = maker_->Take(key);
    return bytes ? Keep(key, std::move(*bytes)) : nullptr;
}

const DeviceClip* AudioMixer::Keep(const ClipMaker::Key& key, std::vector<Uint8> bytes) {
    if (bytes.empty()) return nullptr;
    DeviceClip clip;
    clip.bytes = std::move(bytes);
    clip.chunk = Mix_QuickLoad_RAW(clip.bytes.data(), static_cast<Uint32>(clip.bytes.size()));
    if (clip.chunk == nullptr) return nullptr;
    // The vector's buffer does not move when the clip is moved into the map.
    return &clips_.emplace(key, std::move(clip)).first->second;
}

void AudioMixer::Play(int voice, const std::string& clipName, int clipIndex, float volume, bool loop, Group group) {
    // A negative voice must not get through: SDL_mixer reads channel -1 as all channels, so the
    // halt below would silence everything.
    if (!open_ || voice < 0) return;
    const ClipMaker::Key key{clipName, clipIndex};
    // Still null after the next two lines just for a tune that is not in the map yet; an effect
    // that can't be made returns early and leaves the voice as it was.
    const DeviceClip* clip = nullptr;
    if (const auto found = clips_.find(key); found != clips_.end()) clip = &found->second;
    else if (!MadeBehind(clipName) && (clip = Clip(clipName, clipIndex)) == nullptr) return;
    // Passing -1 asks for the count without changing it. With 8 channels, voice 8 grows them to
    // 16, so the next few voices need no further call.
    if (voice >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(voice + 8);
    // Must be stored before ApplyVolume, which looks the voice up with at().
    voices_[voice] = {std::clamp(volume, 0.f, 1.f), group};
    Mix_HaltChannel(voice);
    // Drops an earlier tune still being made, which would otherwise cut in over this clip later.
    waiting_.erase(voice);
    ApplyVolume(voice);
    if (clip != nullptr) {
        Mix_PlayChannel(voice, clip->chunk, loop ? -1 : 0);
        return;
    }
    maker_->Ask(key);
    waiting_[voice] = {key, loop};
}

// Without a device `waiting_` stays empty, because Play returns early, so the null `maker_` is not
// reached.
void AudioMixer::Update() {
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        const auto& [voice, wait] = *it;
        const DeviceClip* clip = nullptr;
        // The map is checked first because the maker gives out a clip's bytes once. If two voices
        // wait for one tune, the first takes and keeps it, and the second finds it here.
        if (const auto found = clips_.find(wait.clip); found != clips_.end()) {
            clip = &found->second;
        } else if (std::optional<std::vector<Uint8>> bytes = maker_->TakeIfMade(wait.clip)) {
            clip = Keep(wait.clip, std::move(*bytes));
            if (clip == nullptr) {  // an unknown name: nothing to play
                it = waiting_.erase(it);
                continue;
            }
        }
        if (clip == nullptr) {
            ++it;
            continue;
        }
        Mix_PlayChannel(voice, clip->chunk, wait.loop ? -1 : 0);
        // SetPaused reached the channels in use at the time; one started since has to be held
        // separately until the resume.
        if (paused_) Mix_Pause(voice);
        it = waiting_.erase(it);
    }
}

void AudioMixer::Stop(int voice) {
    // The tune itself is still made, ready for a later Play.
    waiting_.erase(voice);
    if (open_ && voices_.contains(voice)) Mix_HaltChannel(voice);
}

void AudioMixer::SetVoiceVolume(int voice, float volume) {
    auto found = voices_.find(voice);
    if (found == voices_.end()) return;
    found->second.volume = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(voice);
}

bool AudioMixer::IsPlaying(int voice) const {
    // SDL_mixer counts a paused channel as playing, so voices held by SetPaused still return true.
    return open_ && voices_.contains(voice) && (waiting_.contains(voice) || Mix_Playing(voice) != 0);
}

void AudioMixer::SetPaused(bool paused) {
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void AudioMixer::SetGroupVolume(Group group, float volume) {
    (group == Group::Music ? musicVolume_ : effectsVolume_) = std::clamp(volume, 0.f, 1.f);
    for (const auto& [voice, state] : voices_)
        if (state.group == group) ApplyVolume(voice);
}

void AudioMixer::ApplyVolume(int voice) {
    if (!open_) return;
    const VoiceState& state = voices_.at(voice);
    const float volume = state.volume * GroupVolume(state.group);
    // Voice and group volumes multiply: 0.5 of 0.5 gives 32 of 128. The added 0.5 rounds to the
    // nearest step, so 0.7 becomes 90 and not 89.
    Mix_Volume(voice, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

}  // namespace sdl
