#pragma once

#include <cstdint>
#include <vector>

#include "core/GameMode.h"
#include "core/TrophyType.h"
#include "platform/engine/Component.h"

namespace veredicto {

class RazBarHandler;

// The controller of one question game. Only the state other parts read is declared so far; the
// game loop itself is built on this class.
class GameLoopManager : public Component {
  public:
    static inline GameLoopManager* Instance = nullptr;

    // The mode of the game being set up or played (written by the home flow).
    GameMode curGameMode = GameMode::None;

    // The last game's results, readable until the next game starts.
    std::vector<bool> Answers;               // one per answered card, the fill-in card included
    std::vector<int32_t> selectedQuestions;  // statement keys in play order
    int32_t aciertos = 0;                    // right answers
    int32_t MaxCombo = 0;                    // longest run of right answers
    bool IsSpecialCardCorrect = false;
    int32_t SpecialCardTurnIndex = 0;

    RazBarHandler* razBarHandler = nullptr;  // the mascot bar

    void Awake() override;

    // The trophy the game-over head shows; set by the player record when it grants one.
    TrophyType NewTrophyWon = TrophyType::None;

    // Sets the game loop up for the run; the hub calls it in its creation step.
    void Init();

    // A game runs (also while the news results browser is open), and it is paused.
    bool OnGame = false;
    bool OnPause = false;
};

}  // namespace veredicto
