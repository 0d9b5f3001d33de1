#pragma once
// A player record with a running analytics manager whose events can be read back, the first-run
// flag off, Spanish as the language and a settable local date.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AnalyticsManager.h"
#include "core/UserData.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Json.h"
#include "tests/core/CalendarClock.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {

class RecordFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the device's local date for every rule that reads today.
    void SetToday(int32_t year, int32_t month, int32_t day);

    // The events written since the last call, each as {"name":..,"params":{..}}.
    std::vector<Json::Value> TakeEvents();
    // The names of TakeEvents().
    std::vector<std::string> TakeEventNames();

    UserData record;
    std::filesystem::path folder;
    std::unique_ptr<AnalyticsService> service;
    std::unique_ptr<SceneHarness> scene;
    AnalyticsManager* analytics = nullptr;

  private:
    size_t linesRead_ = 0;
    // Installed by the first SetToday; the system clock until then.
    std::unique_ptr<test::CalendarClock> calendar_;
};

}  // namespace veredicto
