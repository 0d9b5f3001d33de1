// The daily-deck calendar on the real scene: the Sunday-first grid of each month, the badge of
// each day (the colliding keys of late December and early January included), the run of days,
// the month buttons at both ends, and a game left open across the end of a month.
#include <gtest/gtest.h>

#include "core/CivilDate.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CalendarDayObjHandler.h"
#include "home/DailyDeckCalendarHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeScreenFixture.h"

namespace veredicto {
namespace {

// Sets the clock and a list of day records, opens the calendar on the home scene and compares its
// cells, title, run counter and month buttons with dates worked out by hand. Clock and records
// normally go in before StartHome. Tests then open the calendar and page through it, waiting for
// the lock after each step, because a month press made while it is held changes nothing.
double NoonUtc(int32_t y, int32_t m, int32_t d) {
    // January 2, 1970 gives 1 * 86400 + 43200 = 129600. Noon keeps the date the same in zones less
    // than twelve hours from UTC.
    return static_cast<double>(CivilDate{y, m, d}.DaysSinceEpoch()) * 86400.0 + 43200.0;
}

DailyDeckDay Record(int32_t y, int32_t m, int32_t d, BadgeTier tier) {
    // The constructor takes day, month, year, the reverse of this helper's order.
    DailyDeckDay day(d, m, y);
    day.badgeTier = tier;
    return day;
}

// Its StartHome overloads hide the fixture's, so a test that wants the first-visit lesson has to
// name HomeScreenFixture::StartHome outright.
class DailyCalendar : public HomeScreenFixture {
  protected:
    // The mascot's calendar lesson has been read unless a test says otherwise.
    template <class Edit>
    void StartHome(Edit edit) {
        HomeScreenFixture::StartHome([&](UserData& r) {
            // Set before edit runs, so a test's own changes win.
            r.CalendarOnboarded = true;
            edit(r);
        });
    }
    void StartHome() {
        StartHome([](UserData&) {});
    }
    DailyDeckCalendarHandler& calendar() const { return *hub().dailyDeckCalendarhandler; }
    void OpenCalendar() {
        calendar().OnCalendarBtnPressed();
        ASSERT_TRUE(WaitForLock());
    }
    // Cells are kept by day number: day 1 is index 0 whatever its weekday. Days past the end of a
    // month still have a cell, an inactive one.
    CalendarDayObjHandler& Cell(int day) const { return *calendar().CalendarDays.at(day - 1); }
    void PageBack(int months) {
        for (int i = 0; i < months; ++i) {
            calendar().OnChangeMonthBtnPressed(false);
            ASSERT_TRUE(WaitForLock());
        }
    }
};

// Columns lie 135 apart from x = -405 for Sunday, rows 161 apart from y = 264.4. March 31, 2025
// comes 30 days after a Saturday, so its slot is 6 + 30 = 36, row 5 and column 1 counting from
// zero: x = -405 + 135 = -270, y = 264.4 - 5 * 161 = -540.6.
TEST_F(DailyCalendar, TheGridStartsEachMonthOnItsWeekday) {
    device->Set(NoonUtc(2026, 2, 10));
    StartHome();
    OpenCalendar();
    ASSERT_EQ(calendar().CalendarDays.size(), 31u);
    // February 2026 begins on a Sunday and fills four rows exactly.
    EXPECT_EQ(Cell(1).gameObject().transform().anchoredPosition(), (Vector2{-405.0f, 264.4f}));
    EXPECT_EQ(Cell(28).gameObject().transform().anchoredPosition(), (Vector2{405.0f, -218.6f}));
    for (int day : {29, 30, 31}) EXPECT_FALSE(Cell(day).gameObject().activeSelf()) << day;
    EXPECT_EQ(calendar().CalendarGridTopTxt->text, LangDataManager::GetLangTxt("MesFebrero") + " 2026");
    EXPECT_EQ(Cell(7).DayTxt->text, "7");

    // March 2025 begins on a Saturday: day 1 in the last column, day 31 in the sixth row.
    PageBack(11);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2025, 3, 1}));
    EXPECT_EQ(Cell(1).gameObject().transform().anchoredPosition(), (Vector2{405.0f, 264.4f}));
    EXPECT_EQ(Cell(31).gameObject().transform().anchoredPosition(), (Vector2{-270.0f, -540.6f}));
    // Shorter months switch this cell off, so a page with 31 days must show it again.
    EXPECT_TRUE(Cell(31).gameObject().activeSelf());
}

TEST_F(DailyCalendar, EachDayShowsTheBadgeOfItsOwnRecord) {
    device->Set(NoonUtc(2026, 1, 2));
    StartHome([](UserData& r) {
        for (const DailyDeckDay& d : {Record(2025, 12, 26, BadgeTier::Bronze), Record(2025, 12, 30, BadgeTier::Silver),
                                      Record(2025, 12, 31, BadgeTier::Participation), Record(2026, 1, 1, BadgeTier::Gold),
                                      Record(2026, 1, 2, BadgeTier::Gold)})
            UserData::StoreDayRecord(r.DailyDeckRecords, d);
    });
    const SpriteRefs& art = *SpriteRefs::Instance;
    OpenCalendar();
    struct Row {
        int day;
        std::string sprite;
        std::string font;
    };
    // January: the first two days are recorded; the 26th shares its key with December 26, whose
    // record must not show here.
    for (const Row& row : {Row{1, art.CalendarGoldIcon, art.EpilogueBoldFont}, Row{2, art.CalendarGoldIcon, art.EpilogueBoldFont},
                           Row{3, art.CalendarNoDayIcon, art.EpilogueRegularFont},
                           Row{26, art.CalendarNoDayIcon, art.EpilogueRegularFont}}) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(Cell(row.day).BG->sprite, row.sprite);
        EXPECT_EQ(Cell(row.day).DayTxt->font, row.font);
    }
    // January 2 and 1 with December 31 and 30 make 4, across the new year. The gap before December
    // 30 keeps the 26th out, and December 31 counts although its tier is Participation.
    EXPECT_EQ(calendar().RecordBottomTxt->text, "4") << "December 30 to January 2 in a row";
    PageBack(1);
    // The same cells are repainted for December: day 1 was gold in January and must lose both
    // badge and bold font, while the 26th now shows its own bronze record.
    for (const Row& row : {Row{26, art.CalendarBronzeIcon, art.EpilogueBoldFont}, Row{30, art.CalendarSilverIcon, art.EpilogueBoldFont},
                           Row{31, art.CalendarParticipationIcon, art.EpilogueBoldFont},
                           Row{1, art.CalendarNoDayIcon, art.EpilogueRegularFont}}) {
        SCOPED_TRACE(row.day);
        EXPECT_EQ(Cell(row.day).BG->sprite, row.sprite);
        EXPECT_EQ(Cell(row.day).DayTxt->font, row.font);
    }
    EXPECT_EQ(Cell(31).DayTxt->color, Color::FromBytes(83, 90, 245));
    EXPECT_EQ(Cell(1).DayTxt->color, Color::FromBytes(126, 155, 247));
}

// Without a record for today, counting starts from yesterday. Days 12 and 14 give 1, because the
// run begins at 14 and stops at the missing 13. Days 12 and 13 give 0, because neither possible
// starting day is recorded.
TEST_F(DailyCalendar, TheRunCountsBackFromTodayOrYesterday) {
    struct Row {
        const char* what;
        std::vector<int> days;  // of June 2025; today is the 15th
        const char* run;
    };
    const Row rows[] = {
        {"today and the two days before", {13, 14, 15}, "3"},
        {"yesterday and the day before", {13, 14}, "2"},
        {"a gap before yesterday", {12, 14}, "1"},
        {"nothing since two days ago", {12, 13}, "0"},
        {"no records", {}, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StartHome([&](UserData& r) {
            for (int d : row.days) UserData::StoreDayRecord(r.DailyDeckRecords, Record(2025, 6, d, BadgeTier::Gold));
        });
        OpenCalendar();
        EXPECT_EQ(calendar().RecordBottomTxt->text, row.run);
        EndGame();
    }
}

TEST_F(DailyCalendar, TheMonthButtonsStopAtOctober2022AndAtTheCurrentMonth) {
    device->Set(NoonUtc(2022, 12, 5));
    StartHome();
    OpenCalendar();
    EXPECT_FALSE(calendar().CalendarNextMonthBtn->activeSelf());
    EXPECT_TRUE(calendar().CalendarPrevMonthBtn->activeSelf());
    // The handler is called directly although its button is hidden, so the limit must hold in the
    // handler and not just in what the player can tap.
    calendar().OnChangeMonthBtnPressed(true);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2022, 12, 1})) << "no page after the current month";
    PageBack(2);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2022, 10, 1}));
    EXPECT_FALSE(calendar().CalendarPrevMonthBtn->activeSelf());
    EXPECT_TRUE(calendar().CalendarNextMonthBtn->activeSelf());
    PageBack(1);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2022, 10, 1}));
}

TEST_F(DailyCalendar, AGameLeftOpenAcrossTheEndOfAMonthCannotPageIntoTheFuture) {
    device->Set(NoonUtc(2025, 6, 30));
    StartHome();
    OpenCalendar();
    calendar().OnBackBtnPressed();
    ASSERT_TRUE(WaitForLock());
    // The clock moves on while the same game keeps running. The second opening has to take the
    // current month afresh, since a limit kept from June would leave July out of reach.
    device->Set(NoonUtc(2025, 7, 1));
    OpenCalendar();
    EXPECT_EQ(calendar().curMonth, (CivilDate{2025, 7, 1}));
    EXPECT_FALSE(calendar().CalendarNextMonthBtn->activeSelf());
    calendar().OnChangeMonthBtnPressed(true);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2025, 7, 1}));
    PageBack(1);
    EXPECT_TRUE(calendar().CalendarNextMonthBtn->activeSelf()) << "June is behind July now";
}

TEST_F(DailyCalendar, OpeningClearsTheBadgeAndTheBackButtonReturnsHome) {
    StartHome([](UserData& r) {
        r.ShowCalendarNotif = true;
        r.CalendarOnboarded = true;
        UserData::StoreDayRecord(r.DailyDeckRecords, Record(2025, 6, 14, BadgeTier::Silver));
    });
    ASSERT_TRUE(Find("HomeCanvas/HomeCanvasGroup/CalendarHomeBtn")->activeSelf());
    // Real button taps are used here, where other tests call the handlers, so the wiring between
    // the two is exercised as well.
    input->Tap("HomeCanvas/HomeCanvasGroup/CalendarHomeBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(hub().CurUserData.ShowCalendarNotif);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnDailyDeckCalendar);
    EXPECT_NEAR(calendar().myRect->transform().anchoredPosition().x, 0.0f, 1.0f) << "the panel is on screen";
    input->Tap("SidePagesCanvas/Calendar/CalendarPanel/CalendarBackBtn");
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_FALSE(calendar().myRect->activeSelf());
}

TEST_F(DailyCalendar, TheFirstOpeningLeavesTheLockToTheMascotsLessonAndMarksItOnlyWhenRead) {
    device->Set(NoonUtc(2026, 2, 10));
    // This start leaves CalendarOnboarded unset. OpenCalendar is not used next, because its wait
    // would run past the moment when the lesson still holds the lock.
    HomeScreenFixture::StartHome();
    calendar().OnCalendarBtnPressed();
    RazBarHandler& bar = *GameLoopManager::Instance->razBarHandler;
    ASSERT_TRUE(harness().StepUntil([&] { return bar.tmpStep == 500; }, 3.0f));
    // While the lesson comes in, the lock is the lesson's: a page press changes nothing.
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    calendar().OnChangeMonthBtnPressed(false);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2026, 2, 1}));
    ASSERT_TRUE(WaitForLock());
    // A free lock means the lesson's box can be pressed, not that it was read; the flag changes
    // after the press below.
    EXPECT_FALSE(hub().CurUserData.CalendarOnboarded) << "not read yet";

    bar.OnTutoBoxBtnPressed(false);
    ASSERT_TRUE(WaitForLock());
    EXPECT_TRUE(hub().CurUserData.CalendarOnboarded);
    // Paging works again, so the lesson has given the lock back. Thursday is column 4 with Sunday
    // as 0, hence x = -405 + 4 * 135 = 135.
    PageBack(1);
    EXPECT_EQ(calendar().curMonth, (CivilDate{2026, 1, 1}));
    EXPECT_EQ(Cell(1).gameObject().transform().anchoredPosition(), (Vector2{135.0f, 264.4f})) << "January 2026 begins on a Thursday";

    // The back key leaves the calendar after its lesson as before it.
    ASSERT_TRUE(WaitForLock());
    input->HoldBack();
    harness().Step();
    input->ReleaseBack();
    ASSERT_TRUE(harness().StepUntil([] { return AndroidBackBtnManager::curGameSection == GameSection::MainMenu; }, 3.0f));
    ASSERT_TRUE(WaitForLock());
    EXPECT_FALSE(calendar().myRect->activeSelf());
}

}  // namespace
}  // namespace veredicto
