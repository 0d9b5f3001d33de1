/*
 * Play restarts the clock at zero and Update adds each frame's delta while playing; Stop leaves
 * the elapsed time as it was.
 */
#include "platform/ui/ParticleSystem.h"

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace veredicto {

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_) return;
    elapsed_ += time().deltaTime();
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace veredicto
