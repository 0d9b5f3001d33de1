/*
 * Checks the date windows of decks and campaigns, the choices built on them (sponsor videos,
 * banners, logos, tournaments, surveys), and the day and second counters. The methods under test
 * are static and take no clock, so each test first makes a CalendarClock and sets its time, and
 * its language where that matters, before asking. Those settings stay until changed, so within a
 * test a later check may rely on a language set well above it. The windows follow local midnights,
 * while the remaining-time checks at the end count in UTC. The survey test also needs a
 * HomeManager, because the selected theme is read from there.
 */
#include <gtest/gtest.h>

#include "core/HomeManager.h"
#include "core/TimeStepManager.h"
#include "tests/core/CalendarClock.h"

namespace veredicto {
namespace {

using test::CalendarClock;
using T = TimeStepManager;

// Going through the day number carries over month and year ends: one day after 31 December 2022 is
// 1 January 2023.
CivilDate Plus(CivilDate d, int days) {
    return CivilDate::FromDaysSinceEpoch(d.DaysSinceEpoch() + days);
}

// One row of the calendar. Both dates are inclusive, and es and en tell whether the window opens
// at all in that language. The test is a plain function pointer, so date and language reach it
// only through the clock.
struct Window {
    const char* name;
    bool (*test)();
    CivilDate first;
    CivilDate last;
    bool es;
    bool en;
};

// Dates and languages as the campaign calendar fixes them.
const Window kWindows[] = {
    {"Recap2022", &T::CanShowRecap2022Deck, {2022, 12, 23}, {2022, 12, 31}, true, true},
    {"PremiosLauvrel", &T::CanShowPremiosLauvrelDeck, {2023, 3, 2}, {2023, 3, 14}, true, true},
    {"Galvorn", &T::AppIsOnGalvornCampaign, {2023, 5, 25}, {2023, 5, 31}, true, true},
    {"Pondra", &T::CanShowPondraDeck, {2025, 1, 7}, {2025, 2, 23}, true, true},
    {"Recap2023", &T::CanShowRecap2023Deck, {2023, 12, 5}, {2023, 12, 31}, true, true},
    {"Recap2024", &T::CanShowRecap2024Deck, {2024, 11, 21}, {2024, 12, 31}, true, true},
    {"Vimmet", &T::AppIsOnVimmetCampaign, {2023, 9, 28}, {2023, 11, 2}, true, false},
    {"Trevo", &T::AppIsOnTrevoCampaign, {2023, 11, 10}, {2023, 12, 3}, true, false},
    {"TrevoBanner", &T::AppIsOnTrevoBannerCampaign, {2023, 11, 25}, {2023, 12, 3}, true, false},
    {"Ombri", &T::AppIsOnOmbriCampaign, {2024, 5, 15}, {2024, 6, 13}, true, true},
    {"Pelko", &T::AppIsOnPelkoCampaign, {2024, 7, 15}, {2024, 8, 11}, true, true},
    {"CDMX", &T::AppIsOnCDMXCampaign, {2025, 4, 28}, {2025, 5, 2}, true, true},
    {"Olvenia", &T::AppIsOnOlveniaCampaign, {2024, 11, 12}, {2024, 12, 20}, true, true},
    {"Zefra", &T::AppIsOnZefraCampaign, {2025, 1, 20}, {2025, 2, 23}, true, false},
    {"Brontal", &T::AppIsOnBrontalCampaign, {2025, 4, 7}, {2025, 6, 3}, true, false},
    {"MundialBrontalDeck", &T::CanShowMundialBrontalDeck, {2025, 4, 7}, {2025, 6, 3}, true, false},
    {"SeleccionMexicana", &T::AppIsOnSeleccionMexicanaCampaign, {2025, 6, 23}, {2025, 6, 25}, true, false},
    {"SeleccionMexicanaDeck", &T::CanShowSeleccionMexicanaDeck, {2025, 6, 23}, {2025, 6, 25}, true, false},
    {"Nerilo", &T::AppIsOnNeriloCampaign, {2025, 6, 26}, {2025, 7, 31}, true, false},
    {"QuimbalBaseline", &T::AppIsOnQuimbalBaselineAdCampaign, {2025, 9, 11}, {2025, 10, 19}, true, false},
    {"Kalvero", &T::AppIsOnKalveroCampaign, {2025, 8, 25}, {2025, 9, 10}, true, false},
    {"KalveroBanner", &T::AppIsOnKalveroBannerAdCampaign, {2025, 9, 7}, {2025, 9, 10}, true, false},
    {"Tamzir", &T::AppIsOnTamzirCampaign, {2022, 11, 21}, {2022, 12, 4}, true, true},
    {"Wembra", &T::AppIsOnWembraCampaign, {2023, 6, 27}, {2023, 9, 27}, true, true},
};

// Tries each window in both languages at four instants: the last second before it, its first and
// last seconds, and the first second after it. Vimmet, for example, must be open in Spanish from
// 28 September 2023 at 00:00:00 to 2 November at 23:59:59 and shut at the next midnight, and in
// English it must be shut at all four.
TEST(TimeStepManager, WindowsOpenOnTheirFirstAndLastLocalDayPerLanguage) {
    CalendarClock clock;
    for (const auto& w : kWindows) {
        for (Language lang : {Language::ES, Language::EN}) {
            clock.SetLang(lang);
            const bool inLang = lang == Language::ES ? w.es : w.en;
            const char* l = lang == Language::ES ? "ES" : "EN";
            // The window opens at the local midnight that starts its first day...
            clock.SetLocal(Plus(w.first, -1), 23, 59, 59);
            // Outside the dates the answer is false in either language, so inLang plays no part
            // here or in the last check.
            EXPECT_FALSE(w.test()) << w.name << " " << l << " the second before its first day";
            clock.SetLocal(w.first, 0, 0, 0);
            EXPECT_EQ(w.test(), inLang) << w.name << " " << l << " first day";
            clock.SetLocal(w.last, 23, 59, 59);
            EXPECT_EQ(w.test(), inLang) << w.name << " " << l << " last day";
            // ...and closes at the local midnight that ends its last day.
            clock.SetLocal(Plus(w.last, 1), 0, 0, 0);
            EXPECT_FALSE(w.test()) << w.name << " " << l << " the day after";
        }
    }
}

TEST(TimeStepManager, SingleDayAndOpenEndedWindows) {
    CalendarClock clock;
    clock.SetLang(Language::EN);
    clock.SetLocal({2022, 12, 18}, 23, 59);
    EXPECT_TRUE(T::CanShowMundialDeck());
    clock.SetLocal({2020, 1, 1});
    // Years earlier the deck is still on: this window has an end but no first day.
    EXPECT_TRUE(T::CanShowMundialDeck());
    clock.SetLocal({2022, 12, 19}, 0, 0);
    EXPECT_FALSE(T::CanShowMundialDeck());
    clock.SetLocal({2022, 11, 18}, 0, 0);
    EXPECT_TRUE(T::IsFarnelDaily());
    clock.SetLocal({2022, 11, 19}, 0, 0);
    EXPECT_FALSE(T::IsFarnelDaily());
    EXPECT_FALSE(T::AppIsOnGraspoCampaign());
}

TEST(TimeStepManager, LanguageOutsideEveryListClosesListedWindows) {
    CalendarClock clock;
    // This day lies inside both windows, Olvenia's from 12 November to 20 December and the recap's
    // from 21 November to 31 December. A closed answer can therefore come only from the language.
    clock.SetLocal({2024, 12, 1});
    clock.SetLang(Language::None);
    EXPECT_FALSE(T::AppIsOnOlveniaCampaign());
    EXPECT_TRUE(T::CanShowRecap2024Deck());  // no list: every language
}

TEST(TimeStepManager, SponsoredDecksFollowTheirOwnLists) {
    CalendarClock clock;
    // Olvenia: every deck plays the Musica sponsor video, in both languages.
    clock.SetLocal({2024, 11, 12});
    for (Language lang : {Language::ES, Language::EN}) {
        clock.SetLang(lang);
        EXPECT_EQ(T::GetAdForAllThemesOverride(), DeckTheme::Musica);
        // The override does not look at the deck: a theme with its own campaign, one with none,
        // and None itself all count as sponsored.
        for (DeckTheme t : {DeckTheme::Pondra, DeckTheme::None, DeckTheme::Historia})
            EXPECT_TRUE(T::IsInternalAdCampaignActiveForTheme(t)) << EnumNameOrEmpty(t);
    }
    // Pelko: the Olympic deck in both languages, its logo, banner and video only in Spanish.
    clock.SetLocal({2024, 7, 20});
    clock.SetLang(Language::EN);
    // 20 July is inside the Pelko window, so the deck is open in English, and the three refusals
    // that follow come from the language lists of the publicity, not from the date.
    EXPECT_TRUE(T::IsSeasonalDeckEnabled(DeckTheme::JuegosOlimpicos));
    EXPECT_FALSE(T::CanShowPublicityOnDeckForTheme(DeckTheme::JuegosOlimpicos));
    EXPECT_FALSE(T::CanShowBannerAdForTheme(DeckTheme::JuegosOlimpicos));
    EXPECT_FALSE(T::IsInternalAdCampaignActiveForTheme(DeckTheme::JuegosOlimpicos));
    clock.SetLang(Language::ES);
    EXPECT_TRUE(T::CanShowPublicityOnDeckForTheme(DeckTheme::JuegosOlimpicos));
    EXPECT_TRUE(T::CanShowBannerAdForTheme(DeckTheme::JuegosOlimpicos));
    EXPECT_TRUE(T::IsInternalAdCampaignActiveForTheme(DeckTheme::JuegosOlimpicos));
    // Brontal in English: no deck, and no tournament on any date.
    clock.SetLocal({2025, 5, 1});
    clock.SetLang(Language::EN);
    EXPECT_FALSE(T::IsSeasonalDeckEnabled(DeckTheme::MundialBrontal));
    EXPECT_FALSE(T::IsTournamentActiveForThemeAndLang(DeckTheme::MundialBrontal));
    // A theme without a language list has its tournament in English as well, on the same day.
    EXPECT_TRUE(T::IsTournamentActiveForThemeAndLang(DeckTheme::Historia));
    clock.SetLocal({2030, 1, 1});
    EXPECT_FALSE(T::IsTournamentActiveForThemeAndLang(DeckTheme::MundialBrontal));
    clock.SetLang(Language::ES);
    // The campaign ended on 3 June 2025, yet the tournament is on in 2030: it is tied to the
    // language and not to the deck's dates.
    EXPECT_TRUE(T::IsTournamentActiveForThemeAndLang(DeckTheme::MundialBrontal));
    // Kalvero: the deck's logo from its first day, its banner only from 7 September.
    clock.SetLocal({2025, 9, 6});
    // The language is still Spanish from the check above, which the Kalvero windows need.
    EXPECT_TRUE(T::CanShowPublicityOnDeckForTheme(DeckTheme::Musica));
    EXPECT_FALSE(T::CanShowBannerAdForTheme(DeckTheme::Musica));
    clock.SetLocal({2025, 9, 7});
    EXPECT_TRUE(T::CanShowBannerAdForTheme(DeckTheme::Musica));
    // The baseline video.
    clock.SetLocal({2025, 9, 11});
    // 11 September is the first day of the baseline window, the day after Kalvero's last. The
    // window is open in Spanish only, so the same day gives None in English.
    EXPECT_EQ(T::CheckBaselineInternalAdThemeActive(), DeckTheme::Quimbal);
    clock.SetLang(Language::EN);
    EXPECT_EQ(T::CheckBaselineInternalAdThemeActive(), DeckTheme::None);
}

TEST(TimeStepManager, SurveyOfTheSelectedDeck) {
    CalendarClock clock;
    HomeManager home;
    // The survey look-up reads the selected theme through this static. It points at a local
    // object, so it has to be cleared before the test returns.
    HomeManager::Instance = &home;
    // A survey needs the right theme, day and language together. Peliculas on 1 February 2025
    // falls in the Zefra window and gives the survey with 5 entries in Spanish, but None with 0
    // entries in English.
    struct Case {
        CivilDate day;
        DeckTheme theme;
        Language lang;
        SurveyCampaign survey;
        int entries;
    };
    // Several rows sit on a window's edge: 3 June is Brontal's last day and still has its survey,
    // while 26 June is the day after the Mexican team's window and has none.
    const Case cases[] = {
        {{2025, 2, 1}, DeckTheme::Peliculas, Language::ES, SurveyCampaign::ZefraSurvey, 5},
        {{2025, 2, 1}, DeckTheme::Peliculas, Language::EN, SurveyCampaign::None, 0},
        {{2025, 9, 1}, DeckTheme::Musica, Language::ES, SurveyCampaign::KalveroSurvey, 6},
        {{2024, 7, 15}, DeckTheme::JuegosOlimpicos, Language::ES, SurveyCampaign::PelkoSurvey, 6},
        {{2024, 7, 15}, DeckTheme::JuegosOlimpicos, Language::EN, SurveyCampaign::None, 0},
        {{2025, 5, 2}, DeckTheme::CDMX, Language::EN, SurveyCampaign::CDMXSurvey, 5},
        {{2025, 6, 3}, DeckTheme::MundialBrontal, Language::ES, SurveyCampaign::BrontalSurvey, 6},
        {{2025, 6, 24},
         DeckTheme::SeleccionMexicana,
         Language::ES,
         SurveyCampaign::SeleccionMexicanaSurvey,
         6},
        {{2025, 6, 26}, DeckTheme::SeleccionMexicana, Language::ES, SurveyCampaign::None, 0},
        {{2025, 7, 1}, DeckTheme::Ciencia, Language::ES, SurveyCampaign::None, 0},  // logo, no survey
        {{2025, 9, 1}, DeckTheme::DailyDeck, Language::ES, SurveyCampaign::None, 0},
        {{2025, 9, 1}, DeckTheme::News, Language::ES, SurveyCampaign::None, 0},
    };
    for (const auto& c : cases) {
        clock.SetLocal(c.day);
        clock.SetLang(c.lang);
        home.curThemeSelected = c.theme;
        EXPECT_EQ(T::GetCurActiveSurveyForCurTheme(), c.survey) << EnumNameOrEmpty(c.theme);
        EXPECT_EQ(T::GetEntryCountForCurSurvey(), c.entries) << EnumNameOrEmpty(c.theme);
    }
    HomeManager::Instance = nullptr;
    // Without a home manager there is no selected theme, and the answer is None.
    EXPECT_EQ(T::GetCurActiveSurveyForCurTheme(), SurveyCampaign::None);
}

TEST(TimeStepManager, DayCountersFollowLocalMidnights) {
    CalendarClock clock;
    clock.SetLocal({2025, 8, 31}, 23, 59, 59);
    // One second before the first daily's midnight already counts as a day before it. Whole days
    // cut from the seconds between the two would give 0 here.
    EXPECT_EQ(T::DaysSinceFirstDaily(), -1);
    clock.SetLocal({2025, 9, 1}, 0, 0, 0);
    EXPECT_EQ(T::DaysSinceFirstDaily(), 0);
    clock.SetLocal({2023, 5, 4}, 0, 0, 0);
    // 4 May 2023 is day 0 of the tournament stamps, and the stamp stays the same through that
    // day's last second.
    EXPECT_EQ(T::GetTournamentDayStamp(), 0);
    clock.SetLocal({2023, 5, 4}, 23, 59, 59);
    EXPECT_EQ(T::GetTournamentDayStamp(), 0);
    clock.SetLocal({2023, 5, 5}, 0, 0, 0);
    EXPECT_EQ(T::GetTournamentDayStamp(), 1);
    clock.SetLocal({2024, 5, 4}, 0, 0, 0);
    EXPECT_EQ(T::GetTournamentDayStamp(), 366);  // across 29 February 2024
    // The local date, not the UTC one: 02:00 UTC on 1 March is still 29 February here.
    clock.SetUtc(static_cast<double>(CivilDateTime(CivilDate(2024, 3, 1), 2).SecondsSinceEpoch()));
    EXPECT_EQ(T::CurDayOfMonth(), 29);
    EXPECT_EQ(T::CurMonth(), 2);
    // Days of the year count from 1: 31 in January plus 29 gives 60.
    EXPECT_EQ(T::CurDayOfYear(), 60);
    EXPECT_EQ(T::CurYear(), 2024);
}

TEST(TimeStepManager, StampsAndRemainingSeconds) {
    CalendarClock clock;
    clock.SetUtc(0.9);
    // The fraction is dropped rather than rounded, so 0.9 is still second 0.
    EXPECT_EQ(T::CurTimestampInSecs(), 0);
    clock.SetUtc(1700000000.75);
    EXPECT_EQ(T::CurTimestampInSecs(), 1700000000);
    // The result is in UTC, with no shift to the clock's local zone.
    EXPECT_EQ(T::EpochSecondsToDateTime(1700000000), CivilDateTime(CivilDate(2023, 11, 14), 22, 13, 20));
    // One millisecond before the epoch must land on the day before, at .999. Rounding towards zero
    // would put it in second 0 of 1970.
    EXPECT_EQ(T::EpochMillisecsToDateTime(-1), CivilDateTime(CivilDate(1969, 12, 31), 23, 59, 59, 999));
    // Remaining time reads the date's calendar values as UTC and stops at 0.
    const CivilDateTime end(CivilDate(2025, 2, 23));
    clock.SetUtc(static_cast<double>(end.SecondsSinceEpoch() - 100));
    EXPECT_EQ(T::RemainingSecsForDateTime(end), 100);
    clock.SetUtc(static_cast<double>(end.SecondsSinceEpoch() + 1));
    EXPECT_EQ(T::RemainingSecsForDateTime(end), 0);
    // A theme without a feature window has nothing left.
    EXPECT_EQ(T::GetSecsUntilThemeFeatureEnds(DeckTheme::Historia), 0);
    clock.SetUtc(static_cast<double>(end.SecondsSinceEpoch() - 3600));
    // The Pondra count runs to the midnight that begins 23 February, so an hour earlier 3600
    // seconds are left.
    EXPECT_EQ(T::GetSecsUntilThemeFeatureEnds(DeckTheme::Pondra), 3600);
    clock.SetUtc(86400.0 * 3 + 3600);
    // Counted to the next UTC midnight, not the local one: at 01:00 UTC there are 23 hours left,
    // which is 82800 seconds.
    EXPECT_EQ(T::SecsToNextDay(), 86400 - 3600);
}

}  // namespace
}  // namespace veredicto
