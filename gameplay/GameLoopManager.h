#pragma once

#include "core/GameMode.h"
#include "core/TrophyType.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The controller of one question game. Only what the shared core reads is here so far; the game
// loop itself is built on this class.
class GameLoopManager : public Component {
  public:
    static inline GameLoopManager* Instance = nullptr;

    // The mode of the game being set up or played (written by the home flow).
    GameMode curGameMode = GameMode::None;

    void Awake() override;

    // The trophy the game-over head shows; set by the player record when it grants one.
    TrophyType NewTrophyWon = TrophyType::None;

    // A game runs (also while the news results browser is open), and it is paused.
    bool OnGame = false;
    bool OnPause = false;
};

}  // namespace veredicto
