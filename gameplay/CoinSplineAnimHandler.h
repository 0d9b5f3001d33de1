#pragma once
// Coins flying along curved paths into the coin counter after the results. The coins are in the
// balance, and saved, before the first one leaves: the flight only counts the shown number up,
// so a player who quits mid-flight loses nothing.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace veredicto {

class PathSplineHandler;

class CoinSplineAnimHandler : public Component {
  public:
    static constexpr float kFlightSecs = 0.9f;
    static constexpr float kCoinGap = 0.02f;

    PathSplineHandler* Path01 = nullptr;
    PathSplineHandler* Path02 = nullptr;
    PathSplineHandler* Path03 = nullptr;
    SceneObject* CoinPrefab = nullptr;
    SceneObject* EndPos = nullptr;
    std::vector<SceneObject*> Coins;  // the pool, only grown
    int32_t clampedCoins = 0;         // coins not flown, counted in at the end
    int32_t shownCoins = 0;           // what the counter shows during a flight

    void Awake() override;
    // skipSubstraction false: the caller has credited the coins already (without the display);
    // true: the flight credits them. Either way the balance is final before the first coin.
    void AnimCoins(int32_t NumOfCoins, Vector3 startPos, bool skipSubstraction);
    // How many coins fly for n: all up to 6, then a few more for larger amounts.
    static int32_t FlownCoins(int32_t n);

  private:
    void Show(int32_t coins);
    PathSplineHandler* PickPath();
    int32_t flight_ = 0;  // a new flight replaces the counting of the one before
};

}  // namespace veredicto
