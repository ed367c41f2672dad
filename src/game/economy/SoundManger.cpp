#include "game/economy/SoundManger.h"

#include "platform/engine/LocalSettings.h"
#include "platform/engine/Registry.h"

namespace {

constexpr float kDefaultVolume = 0.5f;
constexpr float kSliderSteps = 10;  // the sliders run 0..10, the volumes 0..1

void PlaySource(engine::AudioSource* source) {
    if (source != nullptr) source->Play();
}

}  // namespace

void SoundManger::Start() {
    const float bgVolume = engine::LocalSettings::GetFloat("BGVolume", kDefaultVolume);
    const float sfxVolume = engine::LocalSettings::GetFloat("SfxVolume", kDefaultVolume);
    // The sliders only show the stored volumes here; their handlers would apply them a second time.
    if (backGoundSoundSlider != nullptr) backGoundSoundSlider->SetValueWithoutNotify(bgVolume * kSliderSteps);
    if (sfxSoundSlider != nullptr) sfxSoundSlider->SetValueWithoutNotify(sfxVolume * kSliderSteps);
    SetBGSoundVolume(bgVolume);
    SetSfxSoundVolum(sfxVolume);
}

void SoundManger::SetBGSoundVolume(float volume) {
    if (backGroundSound != nullptr) backGroundSound->volume = volume;
    engine::LocalSettings::SetFloat("BGVolume", volume);
}

void SoundManger::SetSfxSoundVolum(float volume) {
    std::vector<engine::AudioSource*> effects = coinSound;
    effects.insert(effects.end(), catSoundSources.begin(), catSoundSources.end());
    // The quit dialog's sound keeps its own volume.
    for (engine::AudioSource* source : {vocalCatSound, menuButtonSound, waitingRoomButtonSound, donationBoxFullGetSound,
                                        sfxAudioSource, catSoundSource, introRankingSound})
        effects.push_back(source);
    for (engine::AudioSource* source : effects)
        if (source != nullptr) source->volume = volume;
    engine::LocalSettings::SetFloat("SfxVolume", volume);
}

void SoundManger::ChangeBGSoundVolume() {
    if (backGoundSoundSlider != nullptr) SetBGSoundVolume(backGoundSoundSlider->value() * 0.1f);
}

void SoundManger::ChangeSfxSoundVolume() {
    if (sfxSoundSlider != nullptr) SetSfxSoundVolum(sfxSoundSlider->value() * 0.1f);
}

void SoundManger::PlayBackGroundSound(int num) {
    if (backGroundSound == nullptr || num < 1 || num > static_cast<int>(backGroundSoundSource.size())) return;
    backGroundSound->Stop();
    backGroundSound->clip = backGroundSoundSource[static_cast<std::size_t>(num - 1)];
    backGroundSound->Play();
}

void SoundManger::PlayCoinSound() {
    if (coinSoundCount < coinSound.size()) PlaySource(coinSound[coinSoundCount]);
    // Three sources in turn, so that quick taps overlap instead of cutting each other off.
    coinSoundCount = coinSoundCount >= 2 ? 0 : coinSoundCount + 1;
}

void SoundManger::PlayFullGetSound() { PlaySource(donationBoxFullGetSound); }
void SoundManger::PlayVocalCatSound() { PlaySource(vocalCatSound); }
void SoundManger::PlayMenuButtonSound() { PlaySource(menuButtonSound); }
void SoundManger::PlayWaitingRoomButtonSound() { PlaySource(waitingRoomButtonSound); }
void SoundManger::PlayIntroRankingSound() { PlaySource(introRankingSound); }
void SoundManger::PlayQuitSound() { PlaySource(quitSound); }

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
