#include "platform/sdl/SceneAudio.h"

#include "platform/engine/AudioSource.h"
#include "platform/sdl/Synth.h"
#include "GameOnScreen.h"
#include "SdlTestEnv.h"
#include "game/economy/SoundManger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <thread>

namespace sdl {
namespace {

class SceneAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { UseHeadlessSdl(); }
};

synth::Pcm Synthesised(const std::pair<std::string, int>& clip) {
    constexpr int kRate = 22050;
    if (clip.first == "catVoice") return synth::CatVoice(clip.second, kRate);
    if (clip.first == "tune") return synth::Tune(clip.second, kRate);
    return synth::Effect(clip.first, kRate);
}

TEST_F(SceneAudioTest, TheGamesClipNamesReachTheSynthesisersClips) {
    const struct {
        const char* name;
        const char* clip;
        int index;
    } cases[] = {
        {"sfx/coin", "coin", 0},          {"sfx/quit", "quit", 0},          {"cat/12", "catVoice", 12},
        {"music/map1", "tune", 0},        {"music/map10", "tune", 9},       {"tune:3", "tune", 3},
        {"coin", "coin", 0},              {"sfx/nosuch", "sfx/nosuch", 0},  {"cat/x", "cat/x", 0},
        {"tune:", "tune:", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneAudio::ParseClip(c.name), std::make_pair(std::string(c.clip), c.index));
    }
}

// Every sound the game can ask for, from its sources and its sound manager's lists, is one the
// synthesiser makes: a name it does not know would play nothing.
TEST_F(SceneAudioTest, EverySoundTheGameNamesIsSynthesised) {
    GameOnScreen g;
    std::set<std::string> names;
    for (const engine::AudioSource* source : g.game.scene().FindObjectsOfType<engine::AudioSource>())
        if (!source->clip.empty()) names.insert(source->clip);
    const SoundManger& sound = *g.m.soundManger;
    for (const auto* list : {&sound.sfxClips, &sound.catsound, &sound.backGroundSoundSource})
        names.insert(list->begin(), list->end());
    ASSERT_GT(names.size(), 100u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Synthesised(SceneAudio::ParseClip(name)).samples.empty());
    }
}

// Through SDL's disk driver the window's mixer writes what a sound card would play: the street's
// music is in it.
TEST_F(SceneAudioTest, TheGameIsHeardThroughTheOutput) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pawstreet-audio-" + std::to_string(getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    bool heard = false;
    {
        AudioMixer mixer;
        ASSERT_TRUE(mixer.available());
        mixer.SetGroupVolume(AudioMixer::Group::Music, 0.5f);
        mixer.SetGroupVolume(AudioMixer::Group::Effects, 0.5f);
        SceneAudio audio(mixer);
        GameOnScreen g;
        g.FinishLoading();
        audio.Update(g.game.scene());
        // The device takes its buffers at its own pace; a few seconds at most.
        for (int wait = 0; wait < 60 && !heard; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            g.game.Frames(1);
            audio.Update(g.game.scene());
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
            heard = std::any_of(bytes.begin(), bytes.end(), [](char b) { return b != 0; });
        }
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove(file);
    EXPECT_TRUE(heard) << "the output held only silence";
}

}  // namespace
}  // namespace sdl
