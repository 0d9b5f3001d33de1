#pragma once
// The post-game award queue: game over registers the medal, trophy and collection card the game
// won, and the queue plays them one at a time before handing back to the game loop. The award
// animations come with the results-and-awards screens; until then the queue keeps what it was
// given and hands back at once.

#include <cstdint>

#include "core/DeckTheme.h"
#include "core/TrophyType.h"
#include "platform/engine/Component.h"

namespace veredicto {

class AwardDispatcherManager : public Component {
  public:
    static inline AwardDispatcherManager* Instance = nullptr;

    bool CardToUnlock = false;
    TrophyType MedalToUnlock = TrophyType::None;
    TrophyType TrophyToUnlock = TrophyType::None;
    bool WillShowAdBanner = false;

    void Awake() override;

    // 8, 9 or 10 right answers: the medal of that number, also queued for the trophy room.
    void RegisterMedalToUnlock(int32_t medalVal);
    // 20, 40, 60 right answers in a guardian game.
    void RegisterGuardianMedalToUnlock(int32_t aciertos);
    void RegisterCollectionCardToUnlock();
    void RegisterTrophyToUnlock(TrophyType trophy);
    void CheckRegisterIntersitialForDeckTheme(DeckTheme theme);
    // Plays what is queued; when nothing is left, back to the game loop.
    void CheckForUnlockSequences(bool recursing);
};

}  // namespace veredicto
