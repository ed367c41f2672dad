#pragma once
#include <string_view>
#include <vector>

// Every sound of the game is synthesised: a few oscillators with envelopes, mono floats.
namespace sdl::synth {

struct Pcm {
    int rate = 44100;
    std::vector<float> samples;  // mono, -1..1
};

// The named effects: "coin", "reward", "menuClick", "waitingRoomClick", "quit", "rankingIntro",
// "feverStart", "boxShake", "boxOpen". Empty for an unknown name.
Pcm Effect(std::string_view name, int rate);
// A short "meow" whose pitch, length and inflection follow from the cat's number.
Pcm CatVoice(int catNumber, int rate);
// A loop of whole bars for the street of map index 0-9 (map number - 1); its last sample runs
// into its first without a click.
Pcm Tune(int mapIndex, int rate);

}  // namespace sdl::synth
