/*
 * Holds on to the callbacks it is given so that a test decides when they run. Initialize and
 * LoadRewardedAd park theirs in pendingInit and pendingLoad; FinishInit and FinishLoad run them,
 * either from inside the call or later from the test. A successful load leaves its advert in
 * lastAd, where the test can raise its events.
 */
#pragma once
// A scripted advert service for tests: Initialize and loads answer when the test says so (or at
// once when set to), and the shown advert raises the events the test picks.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdvertService.h"

namespace veredicto {

class FakeRewardedAd final : public RewardedAd {
  public:
    bool showable = true;
    int shows = 0;
    bool destroyed = false;

    bool CanShowAd() const override { return showable && !destroyed; }
    // Counts the call and stores the callback without asking CanShowAd. No reward is granted here:
    // the test calls reward itself.
    void Show(std::function<void()> onUserEarnedReward) override {
        ++shows;
        reward = std::move(onUserEarnedReward);
    }
    void Destroy() override { destroyed = true; }

    void Paid() {
        if (OnAdPaid) OnAdPaid();
    }
    void Closed() {
        if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
    }
    void FailedToShow() {
        if (OnAdFullScreenContentFailed) OnAdFullScreenContentFailed();
    }

    std::function<void()> reward;
};

class FakeAdvertService final : public AdvertService {
  public:
    // Answer Initialize and loads at once (loads with an advert unless loadsFail).
    bool answerAtOnce = true;
    bool loadsFail = false;

    int32_t underAgeTag = 0;
    bool pauseOnBackground = false;
    bool eventsOnMainThread = false;
    std::vector<std::string> loadedUnits;
    std::shared_ptr<FakeRewardedAd> lastAd;

    void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
    void SetRaiseAdEventsOnMainThread(bool raise) override { eventsOnMainThread = raise; }
    void SetRequestConfiguration(int32_t tag) override { underAgeTag = tag; }
    void Initialize(std::function<void()> onInitialized) override {
        pendingInit = std::move(onInitialized);
        if (answerAtOnce) FinishInit();
    }
    void LoadRewardedAd(const std::string& unitId, LoadCallback onLoaded) override {
        // Recorded before the answer, so failed loads are listed too.
        loadedUnits.push_back(unitId);
        pendingLoad = std::move(onLoaded);
        // The callback then runs before LoadRewardedAd returns.
        if (answerAtOnce) FinishLoad(!loadsFail);
    }

    void FinishInit() {
        if (auto done = std::move(pendingInit)) done();
        pendingInit = nullptr;
    }
    void FinishLoad(bool ok) {
        auto done = std::move(pendingLoad);
        // Emptied before done runs, so a callback that starts another load keeps its new request.
        pendingLoad = nullptr;
        if (!done) return;
        if (!ok) {
            done(nullptr, "no fill");
            return;
        }
        // Set before done runs, so the callback can already reach it; a failed load leaves the
        // previous advert here.
        lastAd = std::make_shared<FakeRewardedAd>();
        done(lastAd, "");
    }

    std::function<void()> pendingInit;
    LoadCallback pendingLoad;
};

}  // namespace veredicto
