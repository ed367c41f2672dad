/*
 * Checks how the options sliders, the stored settings and the audio sources keep in step, and
 * which source or tune the sound manager picks. A slider runs at ten times the volume: moving it
 * sets the sources and writes the setting, and the next start reads the setting back into both.
 * Music and effects have separate sliders and keys, so moving one must leave the other alone. The
 * picks are read from the scene's log of audio events.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/economy/SoundManger.h"
#include "game/scene/GameManagers.h"
#include "platform/engine/LocalSettings.h"
#include "support/GameHarness.h"

namespace {

class SoundMangerTest : public testing::Test {
protected:
    void SetUp() override {
        game.Frames(1);  // Start reads the stored volumes
        sound = FindGameManagers(game.scene()).soundManger;
        ASSERT_NE(sound, nullptr);
    }

    // Every source the effects volume covers.
    std::vector<engine::AudioSource*> Effects() const {
        // This is a copy, so adding the other sources leaves the manager's own coin list as it is.
        // The quit sound is left out because the effects slider does not reach it.
        std::vector<engine::AudioSource*> all = sound->coinSound;
        all.insert(all.end(), sound->catSoundSources.begin(), sound->catSoundSources.end());
        for (engine::AudioSource* source :
             {sound->vocalCatSound, sound->menuButtonSound, sound->waitingRoomButtonSound, sound->donationBoxFullGetSound,
              sound->sfxAudioSource, sound->catSoundSource, sound->introRankingSound})
            all.push_back(source);
        return all;
    }

    std::vector<std::string> PlayedSources() {
        std::vector<std::string> played;
        for (const engine::AudioEvent& event : game.scene().audio().events()) played.push_back(event.source);
        return played;
    }

    GameHarness game;
    SoundManger* sound = nullptr;
};

TEST_F(SoundMangerTest, FirstRunStandsAtHalfVolume) {
    EXPECT_FLOAT_EQ(sound->backGoundSoundSlider->value(), 5);
    EXPECT_FLOAT_EQ(sound->sfxSoundSlider->value(), 5);
    EXPECT_FLOAT_EQ(sound->backGroundSound->volume, 0.5f);
    for (engine::AudioSource* source : Effects()) EXPECT_FLOAT_EQ(source->volume, 0.5f);
}

TEST_F(SoundMangerTest, EffectsSliderSetsEveryEffectButTheQuitSound) {
    const float quitVolume = sound->quitSound->volume;
    sound->sfxSoundSlider->SetValue(3);  // as the options screen's slider does
    // The fallback of -1 is no possible volume here, so a setting that was never written fails the
    // check.
    EXPECT_FLOAT_EQ(engine::LocalSettings::GetFloat("SfxVolume", -1), 0.3f);
    // The count guards the loop below: with an empty source list it would check less and still
    // pass.
    ASSERT_EQ(Effects().size(), 16u);
    for (engine::AudioSource* source : Effects()) EXPECT_FLOAT_EQ(source->volume, 0.3f);
    EXPECT_FLOAT_EQ(sound->quitSound->volume, quitVolume);
    EXPECT_FLOAT_EQ(sound->backGroundSound->volume, 0.5f);
}

// Builds its own games because both runs must use one data directory. Each lives in its own block,
// so the first is destroyed before the second starts and the value can only come back from
// storage.
TEST(SoundMangerRestartTest, MusicVolumeIsStoredAndComesBackOnTheNextRun) {
    const auto dir = std::filesystem::temp_directory_path() / ("pawstreet-sound-" + std::to_string(::getpid()));
    {
        GameHarness game({.dataDir = dir});
        game.Frames(1);
        SoundManger* sound = FindGameManagers(game.scene()).soundManger;
        sound->backGoundSoundSlider->SetValue(8);
        EXPECT_FLOAT_EQ(sound->backGroundSound->volume, 0.8f);
        EXPECT_FLOAT_EQ(engine::LocalSettings::GetFloat("BGVolume", -1), 0.8f);
    }
    {
        GameHarness again({.dataDir = dir});
        again.Frames(1);
        SoundManger* sound = FindGameManagers(again.scene()).soundManger;
        EXPECT_FLOAT_EQ(sound->backGoundSoundSlider->value(), 8);
        EXPECT_FLOAT_EQ(sound->backGroundSound->volume, 0.8f);
        // The effects slider was not moved in the first run, so it still shows the starting value.
        EXPECT_FLOAT_EQ(sound->sfxSoundSlider->value(), 5);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SoundMangerTest, QuickCoinSoundsTakeTheThreeSourcesInTurn) {
    // Drops the events logged during start-up, so only the coin sounds are compared.
    game.scene().audio().Clear();
    // Four calls on three sources wrap round once: Coin0, Coin1, Coin2, Coin0. The counter then
    // holds 1, the source for the next call.
    for (int i = 0; i < 4; ++i) sound->PlayCoinSound();
    const std::string desk = "Managers/SoundManger/";
    EXPECT_EQ(PlayedSources(),
              (std::vector<std::string>{desk + "Coin0", desk + "Coin1", desk + "Coin2", desk + "Coin0"}));
    EXPECT_EQ(sound->coinSoundCount, 1u);
}

TEST_F(SoundMangerTest, MapMusicPlaysTheTuneOfThatMap) {
    // Maps count from 1 and tunes from 0, so map 10 takes entry 9, the last one accepted; map 11
    // changes nothing.
    sound->PlayBackGroundSound(10);
    EXPECT_EQ(sound->backGroundSound->clip, sound->backGroundSoundSource[9]);
    EXPECT_TRUE(sound->backGroundSound->isPlaying());
    EXPECT_EQ(game.scene().audio().events().back().clip, sound->backGroundSoundSource[9]);

    sound->PlayBackGroundSound(11);  // no such map: the tune goes on
    EXPECT_EQ(sound->backGroundSound->clip, sound->backGroundSoundSource[9]);
}

}  // namespace
