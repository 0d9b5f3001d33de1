#pragma once
// The hub's fixture started on the home screen, for the side pages, the calendar, the panels and
// the back key: a player past the first-run guide, a recording device, taps by object path.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/Services.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {

class HomeScreenFixture : public HubFixture {
  protected:
    template <class Edit>
    void StartHome(Edit edit) {
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.ChallengeOnboarded = true;
            edit(r);
        });
        StartGame();
        StepSeconds(8.0f);
        input = std::make_unique<SceneInput>(harness());
        ASSERT_FALSE(GlobalVars::OnAnimLock) << "the splash has released the lock";
    }
    void StartHome() {
        StartHome([](UserData&) {});
    }
    bool WaitForLock(float seconds = 6.0f) {
        return harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, seconds);
    }
    std::vector<std::string> AnalyticsLines(const std::string& name) const {
        std::ifstream in(dataFolder / AnalyticsService::kFileName);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"" + name + "\"") != std::string::npos) out.push_back(line);
        return out;
    }

    FakeDevice fakeDevice;
    ServiceScope<Device> deviceScope{&fakeDevice};
    std::unique_ptr<SceneInput> input;
};

}  // namespace veredicto
