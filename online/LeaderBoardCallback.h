/*
 * Declares the receiver of leaderboard answers; its base is virtual, so a class inheriting
 * PlayFabCallback by several virtual paths holds it just once.
 */
#pragma once

#include <vector>

#include "core/RadivoPorcentaje.h"
#include "online/PlayFabCallback.h"
#include "online/PlayerScore.h"

namespace veredicto {

class LeaderBoardCallback : public virtual PlayFabCallback {
  public:
    virtual void HighscoreSubmitted() = 0;
    virtual void TopPlayers(const std::vector<PlayerScore>& topPlayers) = 0;
    virtual void PlayerCurrentPosition(int position, int score) = 0;
    virtual void OverallResults(RadivoPorcentaje porcentaje) = 0;
};

}  // namespace veredicto
