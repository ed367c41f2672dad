// Every sound source of the game, on the sound manager's own object, with the clip each plays.
#include <string>

#include "game/economy/MapManager.h"
#include "game/economy/SoundManger.h"
#include "game/scene/EconomyViews.h"
#include "platform/engine/AudioSource.h"

namespace {
// Gives the clip names cat/0 to cat/99, each at the index equal to its number.
constexpr int kCats = 100;
}  // namespace

// Creates the sources and fills the clip name lists first, then sets the fixed clips, since those
// lines write through the pointers stored before them.
void BuildSoundDesk(const MainSceneRoots& roots, const GameManagers& m) {
    SoundManger& sound = *m.soundManger;
    // The result is dereferenced at once, so an object of this name must already stand under the
    // managers.
    engine::GameObject& desk = *roots.managers.Find("SoundManger");
    const auto source = [&desk](std::string name) {
        return &desk.CreateChild(std::move(name)).AddComponent<engine::AudioSource>();
    };
    sound.backGroundSound = source("Music");
    sound.backGroundSound->loop = true;
    // Levels count from 1 but the list from 0: level n's music is at index n - 1, so music/map1 is
    // entry 0. These are names, not sources.
    for (int n = 1; n <= MapManager::mMaxMapLevel; ++n) sound.backGroundSoundSource.push_back("music/map" + std::to_string(n));
    for (int i = 0; i < 3; ++i) sound.coinSound.push_back(source("Coin" + std::to_string(i)));
    for (int s = 0; s < 6; ++s) sound.catSoundSources.push_back(source("CatVoice" + std::to_string(s)));
    for (int c = 0; c < kCats; ++c) sound.catsound.push_back("cat/" + std::to_string(c));
    sound.catSoundSource = source("CatVoice");
    sound.vocalCatSound = source("VocalCat");
    sound.menuButtonSound = source("MenuButton");
    sound.waitingRoomButtonSound = source("WaitingRoomButton");
    sound.donationBoxFullGetSound = source("FullGet");
    sound.quitSound = source("Quit");
    sound.introRankingSound = source("IntroRanking");
    sound.sfxAudioSource = source("Sfx");
    // The order fixes each clip's index, from 0 for fever to 4 for shop, so a new clip belongs at
    // the end.
    for (const char* clip : {"sfx/fever", "sfx/newCat", "sfx/boxOpen", "sfx/equipmentBox", "sfx/shop"})
        sound.sfxClips.push_back(clip);
    // The three coin sources share one clip, so coin sounds can overlap.
    for (engine::AudioSource* each : sound.coinSound) each->clip = "sfx/coin";
    sound.vocalCatSound->clip = "cat/0";
    sound.menuButtonSound->clip = "sfx/menuButton";
    sound.waitingRoomButtonSound->clip = "sfx/waitingRoomButton";
    sound.donationBoxFullGetSound->clip = "sfx/fullGet";
    sound.quitSound->clip = "sfx/quit";
    sound.introRankingSound->clip = "sfx/introRanking";
}
