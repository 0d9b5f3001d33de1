/*
 * Runs a coin flight on top of a balance that is already final. AnimCoins fits the three paths
 * between start and counter, sets the shown number n below the balance, and schedules one delayed
 * launch per flown coin. Each landing raises shownCoins by one and sends it out through the hub's
 * PrintUpdatedCoins event. A last delayed call then sets the display to the real balance, which
 * also covers the coins that did not fly.
 */
#include "gameplay/CoinSplineAnimHandler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/AudioManager.h"
#include "core/HomeManager.h"
#include "core/PathSplineHandler.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"

namespace veredicto {

void CoinSplineAnimHandler::Awake() {
    FindPart(*this, Path01, "./Path01");
    FindPart(*this, Path02, "./Path02");
    FindPart(*this, Path03, "./Path03");
    FindPart(*this, CoinPrefab, "./CoinPrefab");
    for (PathSplineHandler* path : {Path01, Path02, Path03}) {
        if (path == nullptr) continue;
        FindPart(*path, path->Cube01, "./Cube01");
        FindPart(*path, path->Cube02, "./Cube02");
        FindPart(*path, path->Cube03, "./Cube03");
        FindPart(*path, path->Cube04, "./Cube04");
        FindPart(*path, path->Cube05, "./Cube05");
    }
}

// Beyond six coins the number grows by about 0.22 per coin, rounded up. For n = 20, extra is 14 *
// 0.22 + 0.78 = 3.86, so 6 + 4 = 10 coins fly. Zero or a negative n gives none.
int32_t CoinSplineAnimHandler::FlownCoins(int32_t n) {
    if (n < 7) return std::max(n, 0);
    const float extra = static_cast<float>(n - 6) * 0.22f + 0.78f;
    return 6 + static_cast<int32_t>(std::ceil(extra));
}

void CoinSplineAnimHandler::Show(int32_t coins) {
    if (HomeManager* hub = HomeManager::Instance) hub->PrintUpdatedCoins.Raise(std::to_string(coins));
}

PathSplineHandler* CoinSplineAnimHandler::PickPath() {
    const float r = Random::Shared().Value();
    return r < 0.33f ? Path01 : r < 0.66f ? Path02 : Path03;
}

void CoinSplineAnimHandler::AnimCoins(int32_t n, Vector3 startPos, bool skipSubstraction) {
    HomeManager* hub = HomeManager::Instance;
    if (n <= 0 || hub == nullptr) return;
    // 1. The paths run from the start to the counter.
    const Vector3 end = EndPos != nullptr ? EndPos->transform().position() : startPos;
    // The third cube keeps its place in the scene, so each path has its own bend between the two
    // moved ends. The cubes must be in place before CreatePath runs.
    for (PathSplineHandler* path : {Path01, Path02, Path03}) {
        if (path == nullptr) continue;
        for (SceneObject* cube : {path->Cube01, path->Cube02})
            if (cube != nullptr) cube->transform().SetPosition(startPos);
        for (SceneObject* cube : {path->Cube04, path->Cube05})
            if (cube != nullptr) cube->transform().SetPosition(end);
        path->CreatePath();
    }
    // 2-3. The balance is final now; the counter starts n below it and counts up as coins land.
    if (skipSubstraction) hub->AddCoins(n, true);
    hub->SaveData();
    const int32_t v = FlownCoins(n);
    clampedCoins = n - v;
    // With a balance of 120 after a gain of 20, the display starts at 100, ten landings take it to
    // 110, and the closing call sets 120.
    shownCoins = hub->CurUserData.Pigcoins - n;
    Show(shownCoins);
    // Each callback keeps the number of its own flight. Once a newer flight has started, a late
    // landing still hides its coin but no longer touches the counter.
    const int32_t flight = ++flight_;

    // 4. The pool.
    while (static_cast<int32_t>(Coins.size()) < v && CoinPrefab != nullptr) {
        SceneObject* coin = Instantiate(*CoinPrefab, &gameObject());
        coin->SetActive(false);
        Coins.push_back(coin);
    }
    // 5-6.
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayCoinSFX(0.0f);
    float w = kFlightSecs;
    for (int32_t i = 0; i < v; ++i) {
        const float leave = 0.01f + kCoinGap * static_cast<float>(i);
        SceneObject* coin = i < static_cast<int32_t>(Coins.size()) ? Coins[i] : nullptr;
        PathSplineHandler* path = PickPath();
        auto landed = [this, coin, flight] {
            if (coin != nullptr) coin->SetActive(false);
            if (flight != flight_) return;
            Show(++shownCoins);
        };
        Tween::DelayedCall(&gameObject(), leave, [coin, path, startPos, landed] {
            // A coin that cannot fly still counts as landed, so the shown number keeps its pace.
            if (coin == nullptr || path == nullptr || !path->Spline) {
                landed();
                return;
            }
            coin->transform().SetPosition(startPos);
            coin->SetActive(true);
            Tween::MoveSpline(*coin, path->Spline, kFlightSecs).SetEase(Ease::InOutCubic).SetOnComplete(landed);
        });
        w += kCoinGap;
    }
    // Falls after the last landing: for ten coins it is 0.01 + 0.2 + 1.1 = 1.31 seconds, while the
    // last coin leaves at 0.19 and lands at 1.09.
    const float last = 0.01f + kCoinGap * static_cast<float>(v) + w;
    Tween::DelayedCall(&gameObject(), last, [this, flight] {
        if (flight != flight_) return;
        if (HomeManager* h = HomeManager::Instance) {
            shownCoins = h->CurUserData.Pigcoins;
            Show(shownCoins);
        }
    });
}

}  // namespace veredicto
