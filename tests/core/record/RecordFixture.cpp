/*
 * Builds the surroundings a record test needs and takes them down again: a clock set to a chosen
 * date, an analytics service writing to a temporary folder, and a scene whose manager component is
 * tied to that service. The scene is started and stepped until the manager reports that it is
 * ready, so events sent by a test reach the file. Reading them back remembers the position, which
 * gives a test each event once.
 */
#include "tests/core/record/RecordFixture.h"

#include <stdlib.h>
#include <time.h>

#include <fstream>
#include <random>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "gameplay/GameLoopManager.h"

namespace veredicto {

void RecordFixture::SetUp() {
    GlobalVars::OnOnboarding = false;
    LangDataManager::CurLang = Language::ES;
    // Local dates are read through the time zone; UTC keeps noon on the date that was set.
    setenv("TZ", "UTC", 1);
    tzset();
    SetToday(2025, 6, 15);

    folder = std::filesystem::temp_directory_path() /
             ("veredicto-record-" + std::to_string(std::random_device{}()));
    AnalyticsService::Options options;
    options.folder = folder;
    options.now = [] { return int64_t{1766716800}; };
    service = std::make_unique<AnalyticsService>(std::move(options));
    scene = std::make_unique<SceneHarness>();
    analytics = scene->Create("Analytics")->AddComponent<AnalyticsManager>();
    analytics->SetService(service.get());
    scene->Start();
    scene->Step(2);
    ASSERT_TRUE(analytics->isInit);
}

void RecordFixture::TearDown() {
    // The scene goes before the service because its manager was handed a bare pointer to it, and
    // the folder is removed once the service writing there is gone.
    scene.reset();
    service.reset();
    std::filesystem::remove_all(folder);
    calendar_.reset();
    HomeManager::Instance = nullptr;
    GameLoopManager::Instance = nullptr;
    GlobalVars::OnOnboarding = false;
    LangDataManager::CurLang = Language::ES;
}

void RecordFixture::SetToday(int32_t year, int32_t month, int32_t day) {
    const double noon = static_cast<double>(CivilDate(year, month, day).DaysSinceEpoch() * 86400 + 12 * 3600);
    if (!calendar_) calendar_ = std::make_unique<test::CalendarClock>();
    calendar_->SetUtc(noon);
}

std::vector<Json::Value> RecordFixture::TakeEvents() {
    std::vector<Json::Value> events;
    std::ifstream in(folder / AnalyticsService::kFileName);
    size_t index = 0;
    for (std::string line; std::getline(in, line); ++index) {
        // Skips what earlier calls returned. With three lines already taken and two new ones,
        // indexes 3 and 4 are parsed and linesRead_ becomes 5.
        if (index < linesRead_) continue;
        Json::Value value;
        EXPECT_TRUE(Json::Parse(line, value)) << line;
        events.push_back(std::move(value));
    }
    linesRead_ = index;
    return events;
}

std::vector<std::string> RecordFixture::TakeEventNames() {
    std::vector<std::string> names;
    for (const auto& e : TakeEvents()) names.push_back(e["name"].get<std::string>());
    return names;
}

}  // namespace veredicto
