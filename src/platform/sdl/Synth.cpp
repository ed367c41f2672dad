/*
 * Builds sounds as mono float samples by summing simple oscillator voices. A sound sizes a Track
 * for its whole length, adds voices that may overlap in its buffer, then finishes the track, which
 * limits the loudest peak and hands the samples over. Nothing is kept between calls, and noise,
 * cat voices and melodies come from fixed seeds and hashes, so equal arguments give equal samples.
 * The rate is a divisor and must be above zero.
 */
#include "platform/sdl/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sdl::synth {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack and release lie inside length, and both are divisors in Track::Add, so they must stay
// above zero. The initialiser lists below rely on this field order.
struct Voice {
    float start = 0;      // seconds
    float length = 0.1f;  // seconds
    float from = 440;     // Hz at the start
    float to = 440;       // Hz at the end (a glide)
    Wave wave = Wave::Sine;
    float volume = 0.5f;
    float attack = 0.005f;
    float release = 0.05f;
    float vibrato = 0;    // depth as a fraction of the pitch, at 6 Hz
};

// Twelve steps double the frequency, so note 69 gives 440 Hz and note 81 gives 880 Hz.
float Midi(float note) { return 440.f * std::pow(2.f, (note - 69) / 12.f); }

class Track {
public:
    Track(int rate, float seconds) : pcm_{rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.f)} {}

    void Add(const Voice& v) {
        const int rate = pcm_.rate;
        const auto first = static_cast<std::size_t>(std::max(0.f, v.start * rate));
        const auto count = static_cast<std::size_t>(v.length * rate);
        float phase = 0;
        // Seeding from the start sample makes noise repeatable, yet different for bursts that
        // start at different times.
        std::uint32_t noise = 0x12345u + static_cast<std::uint32_t>(first);
        for (std::size_t i = 0; i < count && first + i < pcm_.samples.size(); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float progress = t / v.length;
            float freq = v.from + (v.to - v.from) * progress;
            if (v.vibrato > 0) freq *= 1 + v.vibrato * std::sin(kTau * 6 * t);
            // Adding up the phase step by step keeps the wave continuous while the pitch glides.
            // Only the fraction is kept, as the wave shapes below expect a phase between 0 and 1.
            phase += freq / rate;
            phase -= std::floor(phase);
            float sample = 0;
            switch (v.wave) {
                case Wave::Sine: sample = std::sin(kTau * phase); break;
                case Wave::Square: sample = phase < 0.5f ? 0.6f : -0.6f; break;
                case Wave::Triangle: sample = 4 * std::abs(phase - 0.5f) - 1; break;
                case Wave::Saw: sample = 2 * phase - 1; break;
                case Wave::Noise:
                    // The top 24 bits, 0 to 16777215, divided by 8388608 and lowered by 1, span -1
                    // to just under 1. Pitch plays no part.
                    noise = noise * 1664525u + 1013904223u;
                    sample = static_cast<float>(noise >> 8) / 8388608.f - 1;
                    break;
            }
            // The lowest of full level, rising attack and falling release wins. A voice of 0.06 s
            // with attack 0.001 and release 0.04 is at full level from 0.001 s to 0.02 s, then
            // fades.
            const float envelope = std::min({1.f, t / v.attack, (v.length - t) / v.release});
            pcm_.samples[first + i] += sample * v.volume * std::max(0.f, envelope);
        }
    }

    // Consumes the track, as its samples are moved out. Scaling the whole track keeps the balance
    // of its voices: a loudest sample of 1.6 against a peak of 0.8 halves everything, while a
    // quieter track keeps its level.
    Pcm Finish(float peak = 0.8f) && {
        float loudest = 0;
        for (float s : pcm_.samples) loudest = std::max(loudest, std::abs(s));
        if (loudest > peak)
            for (float& s : pcm_.samples) s *= peak / loudest;
        return std::move(pcm_);
    }

private:
    Pcm pcm_;
};

// Mixes the bits so that neighbouring inputs give very different numbers, the same on each run;
// unsigned overflow simply wraps.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16, x *= 0x7feb352dU, x ^= x >> 15, x *= 0x846ca68bU, x ^= x >> 16;
    return x;
}

// Each note rings 0.3 s into the next, under a quieter sine an octave up. The extra 0.4 s holds
// the last tail: five notes at 0.09 end at 0.75 s of 0.85 s.
Pcm Arpeggio(int rate, std::initializer_list<float> notes, float step, Wave wave, float volume) {
    Track track(rate, step * static_cast<float>(notes.size()) + 0.4f);
    float at = 0;
    for (float note : notes) {
        track.Add({at, step + 0.3f, Midi(note), Midi(note), wave, volume, 0.005f, 0.28f});
        track.Add({at, step + 0.3f, Midi(note + 12), Midi(note + 12), Wave::Sine, volume * 0.3f, 0.005f, 0.25f});
        at += step;
    }
    return std::move(track).Finish();
}

}  // namespace

Pcm Effect(std::string_view name, int rate) {
    if (name == "coin") {
        Track t(rate, 0.35f);
        t.Add({0, 0.07f, Midi(83), Midi(83), Wave::Square, 0.35f, 0.002f, 0.02f});
        t.Add({0.06f, 0.28f, Midi(88), Midi(88), Wave::Square, 0.35f, 0.002f, 0.22f});
        return std::move(t).Finish();
    }
    if (name == "reward") return Arpeggio(rate, {72, 76, 79, 84, 88}, 0.09f, Wave::Triangle, 0.45f);
    if (name == "menuClick") {
        Track t(rate, 0.08f);
        t.Add({0, 0.06f, 1400, 900, Wave::Sine, 0.6f, 0.001f, 0.04f});
        t.Add({0, 0.015f, 0, 0, Wave::Noise, 0.15f, 0.001f, 0.01f});
        return std::move(t).Finish();
    }
    if (name == "waitingRoomClick") {
        Track t(rate, 0.14f);
        t.Add({0, 0.05f, 660, 880, Wave::Triangle, 0.5f, 0.002f, 0.03f});
        t.Add({0.05f, 0.08f, 990, 990, Wave::Triangle, 0.45f, 0.002f, 0.06f});
        return std::move(t).Finish();
    }
    if (name == "quit") return Arpeggio(rate, {76, 72, 67, 60}, 0.14f, Wave::Triangle, 0.45f);
    if (name == "rankingIntro") {
        Track t(rate, 1.6f);
        t.Add({0, 0.6f, 0, 0, Wave::Noise, 0.12f, 0.3f, 0.2f});  // a drum roll swelling
        for (int i = 0; i < 3; ++i) t.Add({0.6f + i * 0.15f, 0.5f, Midi(67 + i * 5.f), Midi(67 + i * 5.f), Wave::Saw, 0.25f, 0.01f, 0.3f, 0.01f});
        t.Add({1.05f, 0.55f, Midi(84), Midi(84), Wave::Saw, 0.3f, 0.01f, 0.4f, 0.015f});
        return std::move(t).Finish();
    }
    if (name == "feverStart") {
        Track t(rate, 1.0f);
        t.Add({0, 0.5f, 300, 1200, Wave::Saw, 0.3f, 0.01f, 0.05f});
        for (int i = 0; i < 4; ++i) t.Add({0.45f + i * 0.1f, 0.35f, Midi(79 + i * 4.f), Midi(79 + i * 4.f), Wave::Square, 0.22f, 0.003f, 0.25f});
        return std::move(t).Finish();
    }
    if (name == "boxShake") {
        Track t(rate, 0.6f);
        // Bursts of 0.06 s start 0.09 s apart, leaving gaps of 0.03 s; the last ends at 0.51 s.
        for (int i = 0; i < 6; ++i) t.Add({i * 0.09f, 0.06f, 180, 120, Wave::Noise, 0.4f, 0.002f, 0.04f});
        return std::move(t).Finish();
    }
    if (name == "boxOpen") {
        Track t(rate, 1.0f);
        t.Add({0, 0.25f, 0, 0, Wave::Noise, 0.3f, 0.01f, 0.2f});
        t.Add({0.18f, 0.12f, 200, 900, Wave::Sine, 0.5f, 0.002f, 0.05f});
        for (int i = 0; i < 3; ++i) t.Add({0.3f + i * 0.08f, 0.5f, Midi(84 + i * 3.f), Midi(84 + i * 3.f), Wave::Triangle, 0.3f, 0.003f, 0.4f});
        return std::move(t).Finish();
    }
    return Pcm{rate, {}};
}

Pcm CatVoice(int catNumber, int rate) {
    const std::uint32_t h = Hash(static_cast<std::uint32_t>(catNumber) + 101);
    const float pitch = 380.f + static_cast<float>(catNumber % 20) * 28.f;  // cats 0..19 step up, then repeat
    // Length runs from 0.32 to 0.56 s. Cats 20 apart share a base pitch, but the hash can still
    // set them apart here and below.
    const float length = 0.32f + static_cast<float>(h % 5) * 0.06f;
    const float rise = 1.15f + static_cast<float>((h >> 4) % 4) * 0.08f;
    const float fall = 0.75f + static_cast<float>((h >> 8) % 4) * 0.05f;
    const float vibrato = static_cast<float>((h >> 12) % 3) * 0.012f;
    Track t(rate, length + 0.05f);
    // "mi-" rising into "-aow" falling; the harmonics bring the nasal colour of a meow.
    const float peakAt = length * 0.35f;
    for (int harmonic = 1; harmonic <= 4; ++harmonic) {
        // Weights fall with the square of the harmonic, save for a lifted second: 0.5, 0.2, 0.056,
        // 0.031.
        const float weight = 0.5f / static_cast<float>(harmonic * harmonic) * (harmonic == 2 ? 1.6f : 1.f);
        // The rise runs 0.01 s past the peak, where its release meets the fall's equally long
        // attack, so one fades out as the other fades in.
        t.Add({0, peakAt + 0.01f, pitch * harmonic, pitch * rise * harmonic, Wave::Sine, weight, 0.03f, 0.01f, vibrato});
        t.Add({peakAt, length - peakAt, pitch * rise * harmonic, pitch * fall * harmonic, Wave::Sine, weight, 0.01f, 0.12f, vibrato});
    }
    return std::move(t).Finish(0.7f);
}

Pcm Tune(int mapIndex, int rate) {
    constexpr std::array<int, 5> pentatonic{0, 2, 4, 7, 9};
    constexpr std::array<int, 5> minorPentatonic{0, 3, 5, 7, 10};
    const int map = std::clamp(mapIndex, 0, 9);
    const std::uint32_t seed = Hash(static_cast<std::uint32_t>(map) * 7919 + 3);
    const float bpm = 96.f + static_cast<float>(map) * 6.f;
    const float beat = 60.f / bpm;
    const int root = 57 + (map * 5) % 12;  // a different key for each street
    const auto& scale = map % 3 == 2 ? minorPentatonic : pentatonic;
    const Wave lead = map % 2 == 0 ? Wave::Triangle : Wave::Square;
    constexpr int kBars = 4;
    const float total = kBars * 4 * beat;
    Track t(rate, total);
    // Every note ends before the loop point, so the tune repeats seamlessly.
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = std::array<int, 4>{0, 5, 3, 4}[static_cast<std::size_t>((bar + map) % 4)];
        for (int b = 0; b < 4; ++b) {
            const float at = (bar * 4 + b) * beat;
            // The bass alternates between two scale notes an octave down: chord 4 takes index 4,
            // then (4 + 3) % 5 = 2. The remainder keeps the index inside the scale.
            const int bassNote = root - 12 + scale[static_cast<std::size_t>((chord + (b % 2) * 3) % 5)];
            t.Add({at, beat * 0.9f, Midi(static_cast<float>(bassNote)), Midi(static_cast<float>(bassNote)), Wave::Triangle, 0.35f, 0.01f, 0.08f});
            t.Add({at + beat * 0.5f, 0.04f, 0, 0, Wave::Noise, 0.06f, 0.001f, 0.03f});  // off-beat hat
            for (int half = 0; half < 2; ++half) {
                const std::uint32_t note = Hash(seed + static_cast<std::uint32_t>(bar * 8 + b * 2 + half));
                if (note % 4 == 0) continue;  // rests keep the melody breathing
                const int degree = static_cast<int>((note >> 4) % 7);
                // Degrees 5 and 6 wrap to the scale's first two notes an octave higher, so degree
                // 6 for map 0 is 57 + 12 + 2 = 71.
                const int pitch = root + 12 * (degree / 5) + scale[static_cast<std::size_t>(degree % 5)];
                const float start = at + half * beat * 0.5f;
                t.Add({start, beat * 0.45f, Midi(static_cast<float>(pitch)), Midi(static_cast<float>(pitch)), lead, 0.22f, 0.005f, 0.1f});
            }
        }
    }
    return std::move(t).Finish(0.6f);
}

}  // namespace sdl::synth
