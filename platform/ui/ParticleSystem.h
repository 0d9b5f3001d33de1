#pragma once
// A particle effect as the logic sees it: played, stopped, and whether it is still playing. A
// one-shot effect stops by itself `duration` seconds of game time after it was played; a looping
// one plays until stopped. The presenter draws a burst for a playing effect.

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class ParticleSystem : public Component {
  public:
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    Color startColor = Color::White();
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the last Play, for drawing.
    float elapsed() const { return elapsed_; }

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

  private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace veredicto
