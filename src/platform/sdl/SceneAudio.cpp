/*
 * Turns a scene's log of audio events into mixer calls. Update, meant to run once a frame, first
 * drops everything if the scene changed, then plays the events not yet handled, and last brings
 * looping voices in line with their sources. Voices below kOneShotVoices rotate among one-shots;
 * higher ones are bound to a source path by VoiceOf.
 */
#include "platform/sdl/SceneAudio.h"

#include "platform/engine/AudioSource.h"

#include <charconv>
#include <map>
#include <string_view>

namespace sdl {

namespace {

// The game names its sounds by what they mean ("sfx/coin", "cat/12", "music/map3"); the
// synthesiser knows them by what they sound like.
const std::map<std::string, std::string, std::less<>> kEffects = {
    {"coin", "coin"},           {"fever", "feverStart"},          {"newCat", "reward"},
    {"boxOpen", "boxOpen"},     {"equipmentBox", "boxShake"},     {"shop", "menuClick"},
    {"menuButton", "menuClick"}, {"waitingRoomButton", "waitingRoomClick"}, {"fullGet", "reward"},
    {"quit", "quit"},           {"introRanking", "rankingIntro"}, {"chat", "waitingRoomClick"},
};

// The whole text must be a number: "" and "12a" fail, though "12a" still leaves 12 in value.
bool Number(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::pair<std::string, int> SceneAudio::ParseClip(const std::string& clip) {
    const std::string_view name = clip;
    int index = 0;
    if (name.starts_with("sfx/")) {
        const auto found = kEffects.find(name.substr(4));
        // An unlisted effect keeps its full name, prefix included.
        return {found != kEffects.end() ? found->second : clip, 0};
    }
    if (name.starts_with("cat/") && Number(name.substr(4), index)) return {"catVoice", index};
    // Maps count from 1 and tunes from 0, so "music/map3" gives ("tune", 2).
    if (name.starts_with("music/map") && Number(name.substr(9), index)) return {"tune", index - 1};
    const std::size_t colon = clip.rfind(':');
    // Returns a literal 0, as a failed Number may have changed index. Only the last colon splits:
    // "a:b:3" gives ("a:b", 3).
    if (colon == std::string::npos || !Number(name.substr(colon + 1), index)) return {clip, 0};
    return {clip.substr(0, colon), index};
}

int SceneAudio::VoiceOf(const std::string& source) {
    auto found = voices_.find(source);
    if (found != voices_.end()) return found->second;
    return voices_.emplace(source, nextVoice_++).first->second;
}

// Clearing played_ lets the new scene's sequence numbers, starting over, pass the check in Update.
void SceneAudio::Reset() {
    for (const auto& [source, voice] : voices_) mixer_.Stop(voice);
    for (int voice = 0; voice < kOneShotVoices; ++voice) mixer_.Stop(voice);
    voices_.clear();
    looping_.clear();
    played_ = 0;
}

void SceneAudio::Update(engine::Scene& scene) {
    mixer_.Update();
    if (&scene != scene_) {  // a new scene starts with a log of its own and silence
        Reset();
        scene_ = &scene;
    }
    for (const engine::AudioEvent& event : scene.audio().events()) {
        // Events may still be in the log from earlier frames; played_ holds the highest sequence
        // handled, which relies on ascending order.
        if (event.sequence <= played_) continue;
        played_ = event.sequence;
        const auto [name, index] = ParseClip(event.clip);
        if (event.oneShot) {
            mixer_.Play(nextOneShot_, name, index, event.volume, false, AudioMixer::Group::Effects);
            // After voice 7 comes voice 0 again, so a ninth one-shot reuses the first one's voice.
            nextOneShot_ = (nextOneShot_ + 1) % kOneShotVoices;
            continue;
        }
        const int voice = VoiceOf(event.source);
        mixer_.Play(voice, name, index, event.volume, event.loop,
                    event.loop ? AudioMixer::Group::Music : AudioMixer::Group::Effects);
        // A source that now plays without looping leaves the map, so the loop below no longer
        // stops it or sets its volume.
        if (event.loop) looping_[voice] = event.source;
        else looping_.erase(voice);
    }
    // Music keeps playing until its source stops, at the source's current volume.
    for (auto it = looping_.begin(); it != looping_.end();) {
        // Looked up by path every frame rather than kept as a pointer, so an object that is gone
        // simply ends its music.
        const engine::GameObject* object = scene.Find(it->second);
        const auto* source = object != nullptr ? object->GetComponent<engine::AudioSource>() : nullptr;
        if (source == nullptr || !source->isPlaying()) {
            mixer_.Stop(it->first);
            it = looping_.erase(it);
            continue;
        }
        // Muting only silences the voice; it stays tracked, and unmuting brings back the volume.
        mixer_.SetVoiceVolume(it->first, source->mute ? 0 : source->volume);
        ++it;
    }
}

}  // namespace sdl
