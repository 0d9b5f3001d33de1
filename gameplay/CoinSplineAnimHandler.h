#pragma once
// Least form of the flying coins: the balance is credited (and saved) by the payer, so the flight
// only animates the counter; what flies and what lands at once is counted here.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class CoinSplineAnimHandler : public Component {
  public:
    int32_t lastCoins = 0;   // the last flight asked for
    int32_t lastFlying = 0;  // of them, the coins that fly

    // Up to 6 coins all fly; above that a share of the rest.
    static int32_t FlyingCoinsFor(int32_t coins) {
        if (coins <= 6) return std::max(coins, 0);
        return std::min(coins, 6 + static_cast<int32_t>(std::ceil((coins - 6) * 0.22 + 0.78)));
    }
    void AnimCoins(int32_t NumOfCoins, Vector3 /*startPos*/, bool /*skipSubstraction*/) {
        lastCoins = NumOfCoins;
        lastFlying = FlyingCoinsFor(NumOfCoins);
    }
};

}  // namespace veredicto
