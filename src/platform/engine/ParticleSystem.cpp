/*
 * Runs the playback clock: Play restarts it, activation may call Play, and Tick advances it only
 * while playing.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/Routine.h"

namespace engine {

void ParticleSystem::Play() {
    playing_ = true;
    elapsedMicros_ = 0;
    seed_ = seed_ * 1664525u + 1013904223u;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnBecameActive() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnBecameInactive() { Stop(); }

void ParticleSystem::Tick(std::int64_t deltaMicros) {
    if (!playing_) return;
    elapsedMicros_ += deltaMicros;
    // With the default one-second duration and lifetime, a one-shot ends at 2 s.
    if (!loop && elapsedMicros_ >= SecondsToMicros(duration + startLifetime)) playing_ = false;
}

}  // namespace engine
