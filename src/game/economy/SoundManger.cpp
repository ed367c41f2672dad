/*
 * Answers the sound desk's playback and volume calls with empty bodies, so a call returns at once
 * and leaves the sources, sliders and coinSoundCount as they were. What does run is Register,
 * which puts the object, its audio fields and its calls on the registry by name. UpgradeManager
 * calls PlayFullGetSound and PlayMenuButtonSound without a null check, so the object has to exist
 * and be wired even though nothing plays.
 */
#include "game/economy/SoundManger.h"

#include "platform/engine/Registry.h"

void SoundManger::Start() {}
void SoundManger::SetBGSoundVolume(float /*volume*/) {}
void SoundManger::SetSfxSoundVolum(float /*volume*/) {}
void SoundManger::ChangeBGSoundVolume() {}
void SoundManger::ChangeSfxSoundVolume() {}
void SoundManger::PlayBackGroundSound(int /*num*/) {}
void SoundManger::PlayCoinSound() {}
void SoundManger::PlayFullGetSound() {}
void SoundManger::PlayVocalCatSound() {}
void SoundManger::PlayMenuButtonSound() {}
void SoundManger::PlayWaitingRoomButtonSound() {}
void SoundManger::PlayIntroRankingSound() {}
void SoundManger::PlayQuitSound() {}

// The quoted names are separate from the C++ identifiers, so renaming a member leaves its
// registered name as it was. Start and the three string lists, backGroundSoundSource, catsound and
// sfxClips, are not entered here. The lambdas hold this, so the object must outlive their use.
void SoundManger::Register(engine::Registry& registry) {
    auto& entry = registry.Manager("SoundManger", *this);
    entry.Field("coinSoundCount", coinSoundCount);
    entry.Object("backGroundSound", backGroundSound);
    entry.Object("coinSound", coinSound);
    entry.Object("catSoundSources", catSoundSources);
    entry.Object("catSoundSource", catSoundSource);
    entry.Object("vocalCatSound", vocalCatSound);
    entry.Object("menuButtonSound", menuButtonSound);
    entry.Object("waitingRoomButtonSound", waitingRoomButtonSound);
    entry.Object("donationBoxFullGetSound", donationBoxFullGetSound);
    entry.Object("quitSound", quitSound);
    entry.Object("introRankingSound", introRankingSound);
    entry.Object("sfxAudioSource", sfxAudioSource);
    entry.Object("backGoundSoundSlider", backGoundSoundSlider);
    entry.Object("sfxSoundSlider", sfxSoundSlider);
    entry.Op("SetBGSoundVolume", [this](float volume) { SetBGSoundVolume(volume); });
    entry.Op("SetSfxSoundVolum", [this](float volume) { SetSfxSoundVolum(volume); });
    entry.Op("ChangeBGSoundVolume", [this] { ChangeBGSoundVolume(); });
    entry.Op("ChangeSfxSoundVolume", [this] { ChangeSfxSoundVolume(); });
    entry.Op("PlayBackGroundSound", [this](int num) { PlayBackGroundSound(num); });
    entry.Op("PlayCoinSound", [this] { PlayCoinSound(); });
    entry.Op("PlayFullGetSound", [this] { PlayFullGetSound(); });
    entry.Op("PlayVocalCatSound", [this] { PlayVocalCatSound(); });
    entry.Op("PlayMenuButtonSound", [this] { PlayMenuButtonSound(); });
    entry.Op("PlayWaitingRoomButtonSound", [this] { PlayWaitingRoomButtonSound(); });
    entry.Op("PlayIntroRankingSound", [this] { PlayIntroRankingSound(); });
    entry.Op("PlayQuitSound", [this] { PlayQuitSound(); });
}
