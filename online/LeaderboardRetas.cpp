// The leaderboard screen's challenge boards: a challenge game's results (mode 19), one
// challenge's ranking (mode 21) and the one-against-one result after a decided game.
#include "online/LeaderboardUIHandler.h"

#include "challenges/Reta.h"
#include "platform/engine/RoutineWaits.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

namespace {

Routine OneFrame() {
    WaitForNextFrame frame;
    co_await frame;
}

}  // namespace

void LeaderboardUIHandler::FastHideLeaderboard() {
    CancelInvoke("TickDownRetaTopTimer");
    if (LeaderboardRect == nullptr) return;
    BackBtnRect->transform().SetAnchoredPosition(Vector2{kBackOutX, kBackY});
    LeaderboardRect->SetActive(false);
}

RoutineHandle LeaderboardUIHandler::StartRetaRankingShare(const Reta* /*reta*/) {
    return StartRoutine(OneFrame());
}

}  // namespace veredicto
