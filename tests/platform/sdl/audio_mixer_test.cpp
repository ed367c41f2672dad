/*
 * Checks the audio mixer and the synthesizer that feeds it: opening a device, making clips in its
 * format, telling voices and tunes apart, mixing volumes and starting tunes that are made in the
 * background. The device follows from SDL_AUDIODRIVER as it stands when a mixer is constructed, so
 * tests that want none set the variable first and set it again afterwards. The mixer's voice
 * numbers are also SDL_mixer channel numbers, which lets the tests hold its answers against
 * Mix_Volume and Mix_Playing.
 */
#include "platform/sdl/AudioMixer.h"

#include "platform/engine/AudioOutput.h"
#include "platform/engine/Debug.h"

#include "platform/sdl/Synth.h"
#include "SdlTestEnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace sdl {
namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    // Runs once before the first test, so the driver is chosen before any mixer exists; a driver
    // already set in the environment is kept.
    static void SetUpTestSuite() { UseHeadlessSdl(); }
};

// Opening the mixer says once which device plays, and keeps it for the driver to report; without
// a device it says the game is silent.
TEST_F(AudioMixerTest, OpeningTellsWhichDevicePlaysOrThatNoneDoes) {
    struct Case {
        const char* driver;
        bool open;
        const char* said;
    };
    for (const Case& c : {Case{"dummy", true, "sound: playing through dummy, "}, Case{"nosuchdriver", false, "sound: silent (no audio device opened"}}) {
        SCOPED_TRACE(c.driver);
        const char* kept = std::getenv("SDL_AUDIODRIVER");
        // Copied at once, because setenv may invalidate the pointer getenv returned.
        const std::string before = kept != nullptr ? kept : "";
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        std::vector<std::string> lines;
        auto previous = engine::Debug::SetSink([&lines](engine::Debug::Level, std::string_view line) { lines.emplace_back(line); });
        {
            // The mixer is destroyed while the sink still listens, so a line written on closing
            // would also break the count of one below.
            AudioMixer mixer;
            EXPECT_EQ(mixer.available(), c.open);
            EXPECT_EQ(engine::AudioOutput::Current().open, c.open);
        }
        // Sink and variable are restored before the ASSERT, which leaves the test when it fails
        // and would otherwise keep a sink that refers to a dead vector.
        engine::Debug::SetSink(std::move(previous));
        setenv("SDL_AUDIODRIVER", before.c_str(), 1);
        ASSERT_EQ(lines.size(), 1u);
        // rfind from position 0 can only match at the start, so this tests a prefix; the rest of
        // the line may vary with the device.
        EXPECT_EQ(lines[0].rfind(c.said, 0), 0u) << lines[0];
        EXPECT_EQ(lines[0], engine::AudioOutput::Current().Describe());
    }
}

// A rough measure of pitch: counts sign changes between neighbouring samples. Zero counts as
// positive, so -0.1, 0, 0.2 is one crossing and 0.1, 0, 0.2 is none.
int ZeroCrossings(const synth::Pcm& pcm) {
    int crossings = 0;
    for (std::size_t i = 1; i < pcm.samples.size(); ++i) crossings += (pcm.samples[i - 1] < 0) != (pcm.samples[i] < 0);
    return crossings;
}

TEST_F(AudioMixerTest, ClipsAreMadeInTheDevicesOwnFormat) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.available());
    // Bytes for one sample on every channel: two channels of 16 bits give 2 * 16 / 8 = 4.
    const int frameBytes = mixer.channels() * SDL_AUDIO_BITSIZE(mixer.format()) / 8;
    for (const char* name : {"coin", "reward", "menuClick", "waitingRoomClick", "quit", "rankingIntro", "feverStart",
                             "boxShake", "boxOpen"}) {
        SCOPED_TRACE(name);
        const DeviceClip* clip = mixer.Clip(name);
        ASSERT_NE(clip, nullptr);
        const std::size_t frames = synth::Effect(name, mixer.frequency()).samples.size();
        EXPECT_EQ(clip->bytes.size(), frames * static_cast<std::size_t>(frameBytes));
        // Finds the first two neighbouring bytes that differ; reaching the end would mean every
        // byte is the same, which is silence.
        EXPECT_NE(std::adjacent_find(clip->bytes.begin(), clip->bytes.end(), std::not_equal_to<>()), clip->bytes.end());
    }
    EXPECT_EQ(mixer.Clip("nosuchsound"), nullptr);
    // The same pointer twice shows that a clip is kept and not made again.
    EXPECT_EQ(mixer.Clip("coin"), mixer.Clip("coin"));
}

TEST_F(AudioMixerTest, EachCatHasItsOwnVoiceAndEachMapItsOwnLoopingTune) {
    const int rate = 44100;
    const synth::Pcm first = synth::CatVoice(1, rate);
    // Crossings per thousand samples, so that voices of different length compare fairly: 300 in
    // 10000 samples give 30. The division drops fractions, so the voices must differ by a whole
    // step.
    EXPECT_NE(ZeroCrossings(first) * 1000 / static_cast<int>(first.samples.size()),
              ZeroCrossings(synth::CatVoice(2, rate)) * 1000 / static_cast<int>(synth::CatVoice(2, rate).samples.size()));
    for (int cat = 1; cat < 100; ++cat) EXPECT_NE(synth::CatVoice(cat, rate).samples, synth::CatVoice(cat - 1, rate).samples);
    for (int map = 0; map < 10; ++map) {
        SCOPED_TRACE(map);
        const synth::Pcm tune = synth::Tune(map, rate);
        EXPECT_GT(tune.samples.size(), static_cast<std::size_t>(rate * 4));
        // The loop point is quiet on both sides: no click when it wraps.
        EXPECT_LT(std::abs(tune.samples.front()), 0.05f);
        EXPECT_LT(std::abs(tune.samples.back()), 0.05f);
        if (map > 0) {
            EXPECT_NE(tune.samples, synth::Tune(map - 1, rate).samples);
        }
    }
}

TEST_F(AudioMixerTest, VoicesRestartAndTakeTheirGroupsVolume) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.available());
    // Looping, so that a slow machine cannot let the clip end before it is checked.
    mixer.Play(3, "coin", 0, 0.5f, true, AudioMixer::Group::Effects);
    mixer.Play(20, "tune", 4, 1.0f, true, AudioMixer::Group::Music);
    EXPECT_TRUE(mixer.IsPlaying(3));
    EXPECT_TRUE(mixer.IsPlaying(20));
    // A volume of -1 only reads the channel. MIX_MAX_VOLUME is 128, so a voice at 0.5 in a group
    // at full volume gives 64.
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME / 2);

    mixer.SetGroupVolume(AudioMixer::Group::Effects, 0.5f);
    // Voice and group multiply: 0.5 * 0.5 * 128 = 32, while the music voice stays at 128.
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(Mix_Volume(20, -1), MIX_MAX_VOLUME);
    mixer.SetGroupVolume(AudioMixer::Group::Music, 0.3f);
    // Rounded to the nearest step: 38.4 + 0.5 is cut to 38.
    EXPECT_EQ(Mix_Volume(20, -1), static_cast<int>(0.3f * MIX_MAX_VOLUME + 0.5f));
    mixer.SetVoiceVolume(3, 1.0f);
    // The group's 0.5 still applies after the voice is raised to full, so the two volumes are kept
    // apart.
    EXPECT_EQ(Mix_Volume(3, -1), MIX_MAX_VOLUME / 2);

    mixer.Stop(20);
    EXPECT_FALSE(mixer.IsPlaying(20));
    mixer.Play(3, "nosuchsound", 0, 1, false, AudioMixer::Group::Effects);  // ignored, no crash
}

// A tune is made behind the game: its voice counts as playing at once, sounds once the tune is
// ready, and stays silent when it was stopped before that.
TEST_F(AudioMixerTest, ATuneMadeBehindTheGameStartsWhenReadyUnlessStoppedFirst) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.available());
    mixer.Play(20, "tune", 6, 1.0f, true, AudioMixer::Group::Music);
    mixer.Play(21, "tune", 7, 1.0f, true, AudioMixer::Group::Music);
    mixer.Stop(21);
    EXPECT_TRUE(mixer.IsPlaying(20));
    EXPECT_FALSE(mixer.IsPlaying(21));
    // Waits at most 500 * 10 ms, five seconds, and stops as soon as the channel sounds.
    for (int frame = 0; frame < 500 && Mix_Playing(20) == 0; ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.Update();
    }
    EXPECT_NE(Mix_Playing(20), 0) << "the tune never started";
    // Makes sure tune 7 exists before the last Update; otherwise voice 21 could be silent merely
    // because its tune was not ready.
    ASSERT_NE(mixer.Clip("tune", 7), nullptr);  // made by now, whoever made it
    mixer.Update();
    EXPECT_EQ(Mix_Playing(21), 0) << "a stopped voice started when its tune was ready";
}

TEST_F(AudioMixerTest, WithoutAnAudioDeviceEverythingIsSilentlyIgnored) {
    setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
    {
        // The inner scope destroys the mixer before the driver variable changes again.
        AudioMixer mixer;
        EXPECT_FALSE(mixer.available());
        EXPECT_EQ(mixer.Clip("coin"), nullptr);
        mixer.Play(0, "coin", 0, 1, false, AudioMixer::Group::Effects);
        mixer.SetGroupVolume(AudioMixer::Group::Music, 0.2f);
        mixer.SetVoiceVolume(0, 0.3f);
        mixer.Stop(0);
        EXPECT_FALSE(mixer.IsPlaying(0));
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace sdl
