#pragma once
// The one place the game reads the time: device-clock stamps and dates, whole-day counters, and
// the compiled-in campaign calendar of seasonal decks, featured decks and sponsor campaigns.
//
// There is no server time. Every window is a pair of local dates, both days included, often
// limited to some game languages; each call reads the clock and the current language afresh.
// The clock is the installed Clock service (the system clock when none is set), with its time zone.

#include <array>
#include <cstdint>
#include <span>

#include "core/CivilDate.h"
#include "core/CivilDateTime.h"
#include "core/DeckTheme.h"
#include "core/Language.h"
#include "core/SurveyCampaign.h"

namespace veredicto {

class TimeStepManager {
  public:
    using Langs = std::span<const Language>;

    // --- Fixed origins and single dates ---
    static constexpr CivilDate epochStart{1970, 1, 1};  // of every Unix stamp, UTC
    static constexpr CivilDate dailyStart{2025, 9, 1};
    static constexpr CivilDate tournamentStart{2023, 5, 4};
    static constexpr CivilDate lastMundialDeckDate{2022, 12, 18};
    static constexpr CivilDate farnelDailyDate{2022, 11, 18};

    // --- Campaign windows (both days included) and their language lists ---
    static constexpr CivilDate TamzirInitDate{2022, 11, 21}, TamzirEndDate{2022, 12, 4};
    static constexpr CivilDate WembraInitDate{2023, 6, 27}, WembraEndDate{2023, 9, 27};
    static constexpr CivilDate Recap2022InitDate{2022, 12, 23}, Recap2022EndDate{2022, 12, 31};
    static constexpr CivilDate PremiosLauvrelInitDate{2023, 3, 2}, PremiosLauvrelEndDate{2023, 3, 14};
    static constexpr CivilDate GalvornInitDate{2023, 5, 25}, GalvornEndDate{2023, 5, 31};
    static constexpr CivilDate PondraInitDate{2025, 1, 7}, PondraEndDate{2025, 2, 23};
    static constexpr std::array<Language, 1> GraspoAdLangs{Language::ES};
    static constexpr CivilDate VimmetInitDate{2023, 9, 28}, VimmetEndDate{2023, 11, 2};
    static constexpr std::array<Language, 1> VimmetAdLangs{Language::ES};
    static constexpr CivilDate TrevoInitDate{2023, 11, 10}, TrevoBannerInitDate{2023, 11, 25},
        TrevoEndDate{2023, 12, 3};
    static constexpr std::array<Language, 1> TrevoAdLangs{Language::ES};
    static constexpr CivilDate Recap2023InitDate{2023, 12, 5}, Recap2023EndDate{2023, 12, 31};
    static constexpr CivilDate OmbriInitDate{2024, 5, 15}, OmbriEndDate{2024, 6, 13};
    static constexpr std::array<Language, 2> OmbriAdLangs{Language::ES, Language::EN};
    static constexpr CivilDate PelkoSurveyInitDate{2024, 7, 15}, PelkoSurveyEndDate{2024, 8, 11};
    static constexpr std::array<Language, 2> PelkoAdLangs{Language::ES, Language::EN};
    static constexpr std::array<Language, 1> PelkoPublicityLangs{Language::ES};
    static constexpr int32_t PelkoSurveyEntriesCount = 6;
    static constexpr CivilDate CDMXInitDate{2025, 4, 28}, CDMXEndDate{2025, 5, 2};
    static constexpr std::array<Language, 2> CDMXAdLangs{Language::ES, Language::EN};
    static constexpr std::array<Language, 2> CDMXSurveyLangs{Language::ES, Language::EN};
    static constexpr std::array<Language, 2> CDMXPublicityOnDeckLangs{Language::ES, Language::EN};
    static constexpr std::array<Language, 2> CDMXBannerLangs{Language::ES, Language::EN};
    static constexpr int32_t CDMXSurveyEntriesCount = 5;
    static constexpr CivilDate OlveniaInitDate{2024, 11, 12}, OlveniaEndDate{2024, 12, 20};
    static constexpr std::array<Language, 2> OlveniaAdLangs{Language::ES, Language::EN};
    static constexpr CivilDate Recap2024InitDate{2024, 11, 21}, Recap2024EndDate{2024, 12, 31};
    static constexpr CivilDate ZefraInitDate{2025, 1, 20}, ZefraEndDate{2025, 2, 23};
    static constexpr std::array<Language, 1> ZefraAdLangs{Language::ES};
    static constexpr std::array<Language, 1> ZefraSurveyLangs{Language::ES};
    static constexpr std::array<Language, 1> ZefraPublicityOnDeckLangs{Language::ES};
    static constexpr std::array<Language, 1> ZefraBannerLangs{Language::ES};
    static constexpr int32_t ZefraSurveyEntriesCount = 5;
    static constexpr CivilDate MundialBrontalInitDate{2025, 4, 7}, MundialBrontalEndDate{2025, 6, 3};
    static constexpr std::array<Language, 1> MundialBrontalAdLangs{Language::ES};
    static constexpr std::array<Language, 1> MundialBrontalSurveyLangs{Language::ES};
    static constexpr std::array<Language, 1> MundialBrontalPublicityOnDeckLangs{Language::ES};
    static constexpr std::array<Language, 1> MundialBrontalBannerLangs{Language::ES};
    static constexpr std::array<Language, 1> MundialBrontalTournamentLangs{Language::ES};
    static constexpr int32_t MundialBrontalSurveyEntriesCount = 6;
    static constexpr CivilDate SeleccionMexicanaInitDate{2025, 6, 23}, SeleccionMexicanaEndDate{2025, 6, 25};
    static constexpr std::array<Language, 1> SeleccionMexicanaAdLangs{Language::ES};
    static constexpr std::array<Language, 1> SeleccionMexicanaSurveyLangs{Language::ES};
    static constexpr std::array<Language, 1> SeleccionMexicanaPublicityOnDeckLangs{Language::ES};
    static constexpr std::array<Language, 1> SeleccionMexicanaBannerLangs{Language::ES};
    static constexpr int32_t SeleccionMexicanaSurveyEntriesCount = 6;
    static constexpr CivilDate NeriloInitDate{2025, 6, 26}, NeriloEndDate{2025, 7, 31};
    static constexpr std::array<Language, 1> NeriloAdLangs{Language::ES};
    static constexpr CivilDate QuimbalBaselineAdInitDate{2025, 9, 11}, QuimbalBaselineAdEndDate{2025, 10, 19};
    static constexpr std::array<Language, 1> QuimbalBaselineAdLangs{Language::ES};
    static constexpr CivilDate KalveroInitDate{2025, 8, 25}, KalveroEndDate{2025, 9, 10};
    static constexpr CivilDate KalveroBannerAdInitDate{2025, 9, 7}, KalveroBannerAdEndDate{2025, 9, 10};
    static constexpr std::array<Language, 1> KalveroAdLangs{Language::ES};
    static constexpr std::array<Language, 1> KalveroSurveyLangs{Language::ES};
    static constexpr std::array<Language, 1> KalveroPublicityOnDeckLangs{Language::ES};
    static constexpr std::array<Language, 1> KalveroBannerLangs{Language::ES};
    static constexpr int32_t KalveroSurveyEntriesCount = 6;

    // --- Clock ---
    // Whole seconds since 1970-01-01 00:00 UTC, the fraction dropped toward zero.
    static int64_t CurTimestampInSecs();
    // UTC readings (callers convert to local time when they show them).
    static CivilDateTime EpochSecondsToDateTime(int64_t seconds);
    static CivilDateTime EpochMillisecsToDateTime(int64_t milliseconds);
    static int32_t CurDayOfMonth();
    static int32_t CurMonth();
    static int32_t CurDayOfYear();
    static int32_t CurYear();
    // Today's local date from one reading of the clock, so its parts never straddle a midnight.
    static CivilDate LocalToday();
    // Whole days from the daily deck's day 0 to today's local date; negative before it.
    static int32_t DaysSinceFirstDaily();
    // The tournament day number: one higher after each local midnight.
    static int32_t GetTournamentDayStamp();
    // Seconds from now to date, reading date's calendar values as UTC; 0 once past.
    static int64_t RemainingSecsForDateTime(const CivilDateTime& date);
    static int32_t SecsToNextDay();

    // --- Window tests ---
    static bool AppIsOnTamzirCampaign();
    static bool AppIsOnWembraCampaign();
    static bool AppIsOnGraspoCampaign() { return false; }
    static bool CanShowMundialDeck();
    static bool CanShowRecap2022Deck();
    static bool CanShowPremiosLauvrelDeck();
    static bool AppIsOnGalvornCampaign();
    static bool CanShowPondraDeck();
    static bool CanShowRecap2023Deck();
    static bool CanShowRecap2024Deck();
    static bool AppIsOnVimmetCampaign();
    static bool AppIsOnTrevoCampaign();
    static bool AppIsOnTrevoBannerCampaign();
    static bool AppIsOnOmbriCampaign();
    static bool AppIsOnPelkoCampaign();
    static bool AppIsOnCDMXCampaign();
    static bool AppIsOnOlveniaCampaign();
    static bool AppIsOnZefraCampaign();
    static bool AppIsOnBrontalCampaign();
    static bool CanShowMundialBrontalDeck();
    static bool AppIsOnSeleccionMexicanaCampaign();
    static bool CanShowSeleccionMexicanaDeck();
    static bool AppIsOnNeriloCampaign();
    static bool AppIsOnQuimbalBaselineAdCampaign();
    static bool AppIsOnKalveroCampaign();
    static bool AppIsOnKalveroBannerAdCampaign();
    static bool IsFarnelDaily();

    // --- Per-theme queries ---
    static bool IsSeasonalDeckEnabled(DeckTheme theme);
    static bool IsDeckFeatureActive(DeckTheme theme);
    static CivilDateTime GetEndDateForThemeFeature(DeckTheme theme);
    static int64_t GetSecsUntilThemeFeatureEnds(DeckTheme theme);
    static bool CanShowPublicityOnDeckForTheme(DeckTheme theme);
    static DeckTheme GetAdForAllThemesOverride();
    static DeckTheme CheckBaselineInternalAdThemeActive();
    static bool IsInternalAdCampaignActiveForTheme(DeckTheme theme);
    static bool CanShowBannerAdForTheme(DeckTheme theme);
    // For HomeManager.curThemeSelected.
    static SurveyCampaign GetCurActiveSurveyForCurTheme();
    static int32_t GetEntryCountForCurSurvey();
    static bool IsTournamentActiveForThemeAndLang(DeckTheme theme);

  private:
    // The device clock: UTC now in seconds (with fraction) and the local date and time now.
    static double UtcNowSeconds();
    static CivilDateTime LocalNow();

    static bool CurLangIn(Langs langs);
    // Today's local date lies within [start, end].
    static bool InDates(CivilDate start, CivilDate end);
};

}  // namespace veredicto
