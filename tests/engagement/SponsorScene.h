#pragma once
// The game's scene from resources/scene on a fixed device date, with a scripted advert service,
// a video service of given clip lengths and a device that records opened links: the rewarded
// video routing, the sponsor video player and the sponsor surveys as the player meets them.

#include <memory>

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "engagement/AdManager.h"
#include "engagement/CustomAdHandler.h"
#include "engagement/CustomSurveyHandler.h"
#include "platform/services/FakeAdvertService.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/FakeVideo.h"
#include "platform/services/Services.h"
#include "tests/core/hub/DeviceClock.h"
#include "tests/support/GameScene.h"

namespace veredicto::test {

// Local dates of the campaign calendar, at noon UTC (the clock's zone).
constexpr double kNoCampaign = 1749988800.0;     // 2025-06-15
constexpr double kKalveroSurvey = 1756555200.0;  // 2025-08-30: the music deck's survey and video
constexpr double kBaseline = 1758369600.0;       // 2025-09-20: the baseline sponsor, any deck
constexpr double kBrontalAndCDMX = 1746014400.0; // 2025-04-30: two surveys, six and five answers
constexpr double kOmbri = 1716811200.0;          // 2024-05-27: the mascot campaign
constexpr double kOlvenia = 1732708800.0;        // 2024-11-27: every deck plays the music row

struct SponsorScene : GameScene {
    explicit SponsorScene(double utc, Language lang = Language::ES) : clock(utc) {
        store.SetInt(LangDataManager::kCurLangKey, static_cast<int32_t>(lang));
        store.Flush();
    }
    // The scene goes before the services below, which it uses until its end.
    ~SponsorScene() { harness.reset(); }
    void Deck(DeckTheme theme) { HomeManager::Instance->curThemeSelected = theme; }

    // A requester's answers, in order.
    struct Requester {
        std::vector<bool> answers;
        std::function<void(bool)> Callback() {
            return [this](bool granted) { answers.push_back(granted); };
        }
    };
    void Request(Requester& who, AdSpace space) { ads().OnRewardedAdBtnPressed(who.Callback(), space); }

    AdManager& ads() const { return *AdManager::Instance; }
    CustomAdHandler& video() const { return *CustomAdHandler::Instance; }
    CustomSurveyHandler& survey() const { return *CustomSurveyHandler::Instance; }
    bool VideoShown() const { return video().MyCanvasRect->gameObject().activeSelf(); }
    bool SurveyShown() const { return survey().SurveyCanvas->activeSelf(); }

    DeviceClock clock;
    FakeAdvertService adverts;
    ServiceScope<AdvertService> advertScope{&adverts};
    FakeVideo videos;
    ServiceScope<Video> videoScope{&videos};
    FakeDevice device;
    ServiceScope<Device> deviceScope{&device};
};

}  // namespace veredicto::test
