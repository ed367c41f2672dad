#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/SpriteId.h"

namespace engine {

// A burst of small sprites. The engine keeps only its clock; the window draws burstCount
// particles flying out from the object, placed by `seed` (new on every Play), each living
// startLifetime seconds. A one-shot system stops playing once its last particle has died.
class ParticleSystem : public Component {
public:
    ParticleSystem() { SetTicks(true); }

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the latest Play.
    float elapsed() const { return static_cast<float>(elapsedMicros_) / 1e6f; }
    std::uint32_t seed() const { return seed_; }

    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;  // plays whenever the object becomes active
    int burstCount = 12;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    Color startColor = Color::White();
    SpriteId sprite;

private:
    void OnBecameActive() override;
    void OnBecameInactive() override;
    void Tick(std::int64_t deltaMicros) override;

    bool playing_ = false;
    std::int64_t elapsedMicros_ = 0;
    std::uint32_t seed_ = 0;
};

}  // namespace engine
