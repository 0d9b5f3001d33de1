// The side pages, the calendar, the panels and a lesson card as the presenter draws them, written
// to build/screens/ for a look, each checked at a point where its own art must show.
#include <gtest/gtest.h>

#include "core/CivilDate.h"
#include "home/DailyDeckCalendarHandler.h"
#include "home/HomeMenuHandler.h"
#include "home/NewDeckPanelHandler.h"
#include "home/OnboardManager.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeScreenFixture.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {
namespace {

// Photographs the pages at half the design size and compares single pixels with the colour
// expected there. Each test opens a page through its handler, waits for the animation lock to
// free, and only then draws, since a picture taken during a slide would show the page out of
// place. Points are given in design units and halved when the pixel is read, so the picture size
// and Rgb() have to change together.
constexpr int kWidth = Screen::kDesignWidth / 2;
constexpr int kHeight = Screen::kDesignHeight / 2;
// 2025-06-24 12:00 UTC: inside the national-team deck's season.
constexpr double kInSeason = 1750766400.0;

class SidePagesDraw : public HomeScreenFixture {
  protected:
    void SetUp() override {
        HomeScreenFixture::SetUp();
        // The size is static and may have been changed by an earlier test; the pixel points hold
        // only for the design size.
        Screen::ResetToDesignSize();
    }
    Picture Draw(const char* name) { return shots.Shot(harness(), name); }
    // The pixel at a point given in design units from the top left.
    static uint32_t Rgb(const Picture& p, int x, int y) { return p.At(x / 2, y / 2) >> 8; }

    SceneScreenshots shots{{.width = kWidth, .height = kHeight, .folder = "screens", .fontsFolder = {}}};
};

constexpr uint32_t kPageBlue = 0x535AF5;

TEST_F(SidePagesDraw, SettingsStoreAndLanguagePages) {
    // Stops with the reason when the drawing tools could not be set up, before a game is started
    // for nothing.
    ASSERT_TRUE(shots.ok()) << shots.error();
    StartHome([](UserData& r) {
        r.Pigcoins = 250;
        r.CurEnergy = 2;
    });
    HomeMenuHandler& menu = *hub().homeMenuHandlerRef;
    menu.OnMenuOptionPressed(0);
    ASSERT_TRUE(WaitForLock());
    Picture settings = Draw("settings");
    EXPECT_EQ(Rgb(settings, 40, 1600), kPageBlue) << "the settings page covers the screen";

    menu.OnLangButtonPressed();
    ASSERT_TRUE(WaitForLock());
    Picture languages = Draw("language");
    EXPECT_EQ(Rgb(languages, 40, 1600), kPageBlue);
    menu.OnBackBtnPressed(false);
    ASSERT_TRUE(WaitForLock());

    menu.OnMenuOptionPressed(1);
    ASSERT_TRUE(WaitForLock());
    StepSeconds(0.5f);
    Picture store = Draw("store");
    EXPECT_EQ(Rgb(store, 40, 400), kPageBlue) << "the store covers the screen";
}

TEST_F(SidePagesDraw, CalendarWithBadges) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    StartHome([](UserData& r) {
        r.CalendarOnboarded = true;
        // The days show all four tiers with gaps between some of them. The longest unbroken run is
        // 13 to 15.
        const std::pair<int, BadgeTier> days[] = {{2, BadgeTier::Gold},    {3, BadgeTier::Silver},
                                                  {5, BadgeTier::Bronze},  {9, BadgeTier::Participation},
                                                  {13, BadgeTier::Gold},   {14, BadgeTier::Gold},
                                                  {15, BadgeTier::Silver}};
        for (const auto& [day, tier] : days) {
            DailyDeckDay d(day, 6, 2025);
            d.badgeTier = tier;
            UserData::StoreDayRecord(r.DailyDeckRecords, d);
        }
    });
    hub().dailyDeckCalendarhandler->OnCalendarBtnPressed();
    ASSERT_TRUE(WaitForLock());
    Picture calendar = Draw("calendar");
    EXPECT_EQ(Rgb(calendar, 40, 1600), kPageBlue);
    EXPECT_EQ(hub().dailyDeckCalendarhandler->RecordBottomTxt->text, "3");
}

TEST_F(SidePagesDraw, AnnouncementPanels) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    // The clock has to be in the season before the game starts, because the splash decides about
    // the announcement.
    device->Set(kInSeason);
    // Sets the record by hand instead of using StartHome, which expects the lock to be free after
    // eight seconds, when the announcement may still be opening.
    StoreRecord([](UserData& r) {
        r.Onboarded = true;
        r.ExtendedOnboardingFinished = true;
    });
    store.SetInt("NewDeckPanelShown", 58);
    store.Flush();
    StartGame();
    StepSeconds(8.0f);  // the splash opens the announcement
    ASSERT_TRUE(WaitForLock());
    ASSERT_TRUE(hub().newDeckPanelHandler->NewDeckPanelGroup->activeSelf());
    StepSeconds(0.6f);
    Picture announcement = Draw("announcement");
    // The mask keeps the upper four bits of each channel, so any near-white passes: 0xFAF3FF
    // becomes 0xF0F0F0, while 0xEFFFFF becomes 0xE0F0F0 and fails.
    EXPECT_EQ(Rgb(announcement, 562, 1218 + 200) & 0xF0F0F0, 0xF0F0F0) << "the white panel in the middle";
    // The first panel is closed and its lock released before the second opens, so that the two do
    // not overlap in the next picture.
    hub().newDeckPanelHandler->DismissNewDeckPanel(false);
    ASSERT_TRUE(WaitForLock());

    hub().AppNeedsUpdatePanelHandler->ShowNewDeckPanel();
    ASSERT_TRUE(WaitForLock());
    Draw("update");
}

TEST_F(SidePagesDraw, FirstRunBoxAndLessonCard) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    // No finished guide is stored here, so the game opens with the first-run guide. StartHome
    // would skip it.
    StartGame();
    StepSeconds(8.5f);
    Picture intro = Draw("guide-intro");
    EXPECT_EQ(Rgb(intro, 562, 1218 + 260), 0xFFFFFF) << "the guide's first box";
    OnboardManager& guide = *OnboardManager::Instance;
    guide.OnMainMenuOnboardingTxtBoxBtnPressed();
    // The second press has to wait until the first box's animation has let go of the lock.
    ASSERT_TRUE(WaitForLock());
    guide.OnMainMenuOnboardingTxtBoxBtnPressed();
    // The guide reaches step 3 by itself some time after the second press, so the test steps until
    // it does, for at most four seconds.
    ASSERT_TRUE(harness().StepUntil([&] { return guide.OnboardStep == 3; }, 4.0f));
    GlobalVars::OnAnimLock = false;  // what the mascot bar's box does once shown
    guide.GoToNextOnboardStep();
    ASSERT_TRUE(WaitForLock());
    StepSeconds(1.0f);
    Picture lesson = Draw("lesson-card");
    EXPECT_EQ(Rgb(lesson, 562, 1218) & 0xF0F0F0, 0xF0F0F0) << "the white lesson card in the middle";
}

}  // namespace
}  // namespace veredicto
