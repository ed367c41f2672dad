#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Slider.h"

// The game's one sound desk: map music, effects, the cats' voices and the two volumes.
class SoundManger : public engine::Behaviour {
public:
    // Sound
    engine::AudioSource* backGroundSound = nullptr;
    std::vector<std::string> backGroundSoundSource;  // tune of map n at n - 1
    std::vector<engine::AudioSource*> coinSound;
    uint32_t coinSoundCount = 0;
    std::vector<engine::AudioSource*> catSoundSources;  // voice of the cat in stage slot s
    std::vector<std::string> catsound;  // voice of cat number c
    engine::AudioSource* catSoundSource = nullptr;
    engine::AudioSource* vocalCatSound = nullptr;
    engine::AudioSource* menuButtonSound = nullptr;
    engine::AudioSource* waitingRoomButtonSound = nullptr;
    engine::AudioSource* donationBoxFullGetSound = nullptr;
    engine::AudioSource* quitSound = nullptr;
    engine::AudioSource* introRankingSound = nullptr;
    engine::AudioSource* sfxAudioSource = nullptr;
    std::vector<std::string> sfxClips;
    engine::Slider* backGoundSoundSlider = nullptr;
    engine::Slider* sfxSoundSlider = nullptr;

    void SetBGSoundVolume(float volume);
    void SetSfxSoundVolum(float volume);
    void ChangeBGSoundVolume();
    void ChangeSfxSoundVolume();
    void PlayBackGroundSound(int num);
    void PlayCoinSound();
    void PlayFullGetSound();
    void PlayVocalCatSound();
    void PlayMenuButtonSound();
    void PlayWaitingRoomButtonSound();
    void PlayIntroRankingSound();
    void PlayQuitSound();

protected:
    void Start() override;
    void Register(engine::Registry& registry) override;
};
