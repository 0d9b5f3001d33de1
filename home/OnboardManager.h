#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace veredicto {

// The scripted lessons; the whole script is one step counter, not stored, so an interrupted
// guide starts again at step 0.
class OnboardManager : public Component {
  public:
    static inline OnboardManager* Instance = nullptr;

    int32_t OnboardStep = 0;

    void Awake() override;

    // Starts the first-run guide at step 0; the hub calls it at the end of its splash for a
    // player who has not finished the guide.
    void StartOnboarding();
    // Moves the guide on by one step. The guide's own steps act here once it is built.
    void GoToNextOnboardStep();
    // The fill-in card's lesson over a game frozen at time scale 0.
    void StartChallengeOnboarding();
};

}  // namespace veredicto
