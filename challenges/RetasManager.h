#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "challenges/Reta.h"
#include "core/EstadoReta.h"
#include "platform/engine/Component.h"

namespace veredicto {

class RetasUIHandler;

// The player's friend challenges. Absent while challenges are switched off.

class RetasManager : public Component {
  public:
    static inline RetasManager* Instance = nullptr;

    // The challenge being handled or played; none after the post-game reaction.
    std::optional<Reta> CurActiveReta;
    RetasUIHandler* retasUIHandler = nullptr;  // the challenge screens, set in the scene

    // A challenge joined by link arrived during the splash; the hub reprocesses it at its end.
    bool WillReprocessJoinedRetaAfterIntro = false;
    // A challenge link was joined during the first-run guide; processed once the guide ends.
    bool WillReprocessJoinedRetaAfterOnboarding = false;

    void Awake() override;

    // A challenge operation is in flight, and which.
    enum class RetaOperation { None, SendingRetaScore };
    static inline bool OnOperation = false;
    static inline RetaOperation curOperation = RetaOperation::None;
    // The score and length (ms) of the last game, kept until the challenge back-end takes them.
    int32_t lastSubmittedScore = -1;
    int32_t lastSubmittedGameTime = -1;

    // Sends the current challenge's score and the game's length in milliseconds.
    void TrySubmitCurRetaScore(int32_t score, int32_t gameTime);

    // A rematch push named this challenge group; the rematch join comes with the challenge
    // operations, until then the push is only logged.
    void ProcessPushRevanchaRecieved(const std::string& idRevancha);

    // Decides what to show for a challenge just joined.
    void ProcessJoinedRetaStatus(bool forceTxtBoxIfPlayable);

    // What the home screen's challenge portal shows. No challenge is cached until the challenge
    // loads come: none open, nothing unseen.
    int GetNumOfRetasWithState(EstadoReta state);
    bool AreThereRetaResultsNotSeen();
    bool AreThereRetaRematchNotSeen();
};

}  // namespace veredicto
