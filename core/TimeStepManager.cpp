/*
 * Decides from the clock and the current language which decks, campaigns, ads and surveys are
 * open. The window tests compare LocalToday with fixed dates through InDates, and many also pass a
 * language list to CurLangIn. The per-theme queries map a deck to those tests, by a switch or
 * through the kSponsorships table. Nothing is cached: each answer is worked out anew, so it can
 * change at local midnight or when LangDataManager::CurLang changes. The survey queries also
 * depend on the theme selected in HomeManager.
 */
#include "core/TimeStepManager.h"

#include <algorithm>
#include <cmath>

#include "core/HomeManager.h"
#include "core/LangDataManager.h"

namespace veredicto {

// --- Clock ---

int64_t TimeStepManager::CurTimestampInSecs() {
    // trunc drops the fraction towards zero, so 12.9 gives 12.
    return static_cast<int64_t>(std::trunc(UtcNowSeconds()));
}

CivilDateTime TimeStepManager::EpochSecondsToDateTime(int64_t seconds) {
    // The product must fit 64 bits, which holds up to about 9.2e15 seconds.
    return CivilDateTime::FromMillisecondsSinceEpoch(seconds * 1000);
}

CivilDateTime TimeStepManager::EpochMillisecsToDateTime(int64_t milliseconds) {
    return CivilDateTime::FromMillisecondsSinceEpoch(milliseconds);
}

CivilDate TimeStepManager::LocalToday() {
    // Days are counted on the local calendar, so windows and day counters turn over at local
    // midnight, whereas SecsToNextDay counts to midnight UTC.
    return LocalNow().Date;
}

int32_t TimeStepManager::CurDayOfMonth() {
    return LocalToday().Day;
}
int32_t TimeStepManager::CurMonth() {
    return LocalToday().Month;
}
int32_t TimeStepManager::CurDayOfYear() {
    return LocalToday().DayOfYear();
}
int32_t TimeStepManager::CurYear() {
    return LocalToday().Year;
}

int32_t TimeStepManager::DaysSinceFirstDaily() {
    // Gives 0 on the start day itself, 1 on the next day and a negative number before it.
    return static_cast<int32_t>(LocalToday().DaysSince(dailyStart));
}

int32_t TimeStepManager::GetTournamentDayStamp() {
    return static_cast<int32_t>(LocalToday().DaysSince(tournamentStart));
}

int64_t TimeStepManager::RemainingSecsForDateTime(const CivilDateTime& date) {
    // The date's calendar reading counts as UTC, as the feature ranking always compared it.
    const int64_t b = date.SecondsSinceEpoch();
    const int64_t a = CurTimestampInSecs();
    // A date already past gives 0 rather than a negative number: with the clock at 1000, a date at
    // 1600 leaves 600 and one at 900 leaves 0.
    return a > b ? 0 : b - a;
}

// The result runs from 1 to 86400: one second before midnight UTC gives 1, and midnight itself
// gives a full 86400, not 0.
int32_t TimeStepManager::SecsToNextDay() {
    const int64_t now = static_cast<int64_t>(std::floor(UtcNowSeconds()));
    int64_t sinceMidnight = now % 86400;
    // The remainder of a negative number is negative in C++, so a clock before 1970 is shifted
    // back into the day: -1 becomes 86399, leaving 1 second.
    if (sinceMidnight < 0) sinceMidnight += 86400;
    return static_cast<int32_t>(86400 - sinceMidnight);
}

// --- Window tests ---

bool TimeStepManager::CurLangIn(Langs langs) {
    // An empty list matches no language, so a table row without a list stays closed under this
    // test.
    return std::find(langs.begin(), langs.end(), LangDataManager::CurLang) != langs.end();
}

bool TimeStepManager::InDates(CivilDate start, CivilDate end) {
    // Today is read once so that both comparisons use the same day, even when midnight passes
    // between them. Both ends count: a window whose start and end are equal is open for that one
    // day.
    const CivilDate today = LocalToday();
    return today.DaysSince(start) >= 0 && end.DaysSince(today) >= 0;
}

bool TimeStepManager::AppIsOnTamzirCampaign() {
    return InDates(TamzirInitDate, TamzirEndDate);
}
bool TimeStepManager::AppIsOnWembraCampaign() {
    return InDates(WembraInitDate, WembraEndDate);
}
bool TimeStepManager::CanShowMundialDeck() {
    // This window has a last day but no first one, so the deck is open on any date up to and
    // including it.
    return lastMundialDeckDate.DaysSince(LocalToday()) >= 0;
}
bool TimeStepManager::CanShowRecap2022Deck() {
    return InDates(Recap2022InitDate, Recap2022EndDate);
}
bool TimeStepManager::CanShowPremiosLauvrelDeck() {
    return InDates(PremiosLauvrelInitDate, PremiosLauvrelEndDate);
}
bool TimeStepManager::AppIsOnGalvornCampaign() {
    return InDates(GalvornInitDate, GalvornEndDate);
}
bool TimeStepManager::CanShowPondraDeck() {
    return InDates(PondraInitDate, PondraEndDate);
}
bool TimeStepManager::CanShowRecap2023Deck() {
    return InDates(Recap2023InitDate, Recap2023EndDate);
}
bool TimeStepManager::CanShowRecap2024Deck() {
    return InDates(Recap2024InitDate, Recap2024EndDate);
}
bool TimeStepManager::AppIsOnVimmetCampaign() {
    return InDates(VimmetInitDate, VimmetEndDate) && CurLangIn(VimmetAdLangs);
}
bool TimeStepManager::AppIsOnTrevoCampaign() {
    return InDates(TrevoInitDate, TrevoEndDate) && CurLangIn(TrevoAdLangs);
}
bool TimeStepManager::AppIsOnTrevoBannerCampaign() {
    // Shares the end date and the languages of the Trevo campaign but has a start date of its own.
    return InDates(TrevoBannerInitDate, TrevoEndDate) && CurLangIn(TrevoAdLangs);
}
bool TimeStepManager::AppIsOnOmbriCampaign() {
    return InDates(OmbriInitDate, OmbriEndDate) && CurLangIn(OmbriAdLangs);
}
bool TimeStepManager::AppIsOnPelkoCampaign() {
    return InDates(PelkoSurveyInitDate, PelkoSurveyEndDate) && CurLangIn(PelkoAdLangs);
}
bool TimeStepManager::AppIsOnCDMXCampaign() {
    return InDates(CDMXInitDate, CDMXEndDate) && CurLangIn(CDMXAdLangs);
}
bool TimeStepManager::AppIsOnOlveniaCampaign() {
    return InDates(OlveniaInitDate, OlveniaEndDate) && CurLangIn(OlveniaAdLangs);
}
bool TimeStepManager::AppIsOnZefraCampaign() {
    return InDates(ZefraInitDate, ZefraEndDate) && CurLangIn(ZefraAdLangs);
}
bool TimeStepManager::AppIsOnBrontalCampaign() {
    return InDates(MundialBrontalInitDate, MundialBrontalEndDate) && CurLangIn(MundialBrontalAdLangs);
}
bool TimeStepManager::CanShowMundialBrontalDeck() {
    // Uses the same dates as the Brontal campaign, but the deck is tied to Spanish while the
    // campaign follows its language list. Changing that list does not open the deck in another
    // language.
    return InDates(MundialBrontalInitDate, MundialBrontalEndDate) && LangDataManager::CurLang == Language::ES;
}
bool TimeStepManager::AppIsOnSeleccionMexicanaCampaign() {
    return InDates(SeleccionMexicanaInitDate, SeleccionMexicanaEndDate) &&
           CurLangIn(SeleccionMexicanaAdLangs);
}
bool TimeStepManager::CanShowSeleccionMexicanaDeck() {
    // Split from its campaign in the same way: shared dates, but Spanish alone for the deck.
    return InDates(SeleccionMexicanaInitDate, SeleccionMexicanaEndDate) &&
           LangDataManager::CurLang == Language::ES;
}
bool TimeStepManager::AppIsOnNeriloCampaign() {
    return InDates(NeriloInitDate, NeriloEndDate) && CurLangIn(NeriloAdLangs);
}
bool TimeStepManager::AppIsOnQuimbalBaselineAdCampaign() {
    return InDates(QuimbalBaselineAdInitDate, QuimbalBaselineAdEndDate) && CurLangIn(QuimbalBaselineAdLangs);
}
bool TimeStepManager::AppIsOnKalveroCampaign() {
    return InDates(KalveroInitDate, KalveroEndDate) && CurLangIn(KalveroAdLangs);
}
bool TimeStepManager::AppIsOnKalveroBannerAdCampaign() {
    // The banner has its own dates and languages, so it can be open while the Kalvero campaign
    // itself is closed, and the reverse.
    return InDates(KalveroBannerAdInitDate, KalveroBannerAdEndDate) && CurLangIn(KalveroBannerLangs);
}
bool TimeStepManager::IsFarnelDaily() {
    // Open on a single local day, when the difference is exactly zero.
    return farnelDailyDate.DaysSince(LocalToday()) == 0;
}

// --- Per-theme queries ---

namespace {

// The sponsored decks: the campaign gate of each, and the extra language lists of its logo, banner
// and survey. A missing list means that part does not exist for the deck.
struct Sponsorship {
    DeckTheme theme;
    // Held as a function pointer so the gate is evaluated at each query; a stored bool would
    // freeze the answer from when the table was built.
    bool (*campaign)();
    TimeStepManager::Langs publicityLangs;
    TimeStepManager::Langs bannerLangs;
    SurveyCampaign survey;
    TimeStepManager::Langs surveyLangs;
    int32_t surveyEntries;
};

using T = TimeStepManager;

// One row per theme, and one row per survey other than None; the lookups by theme and by survey
// stop at the first match and rely on this. Empty lists for Musica's banner and for
// JuegosOlimpicos do not mean that those parts are off: the banner and survey queries handle them
// separately.
const Sponsorship kSponsorships[] = {
    {DeckTheme::Peliculas, &T::AppIsOnZefraCampaign, T::ZefraPublicityOnDeckLangs, T::ZefraBannerLangs,
     SurveyCampaign::ZefraSurvey, T::ZefraSurveyLangs, T::ZefraSurveyEntriesCount},
    {DeckTheme::Ciencia, &T::AppIsOnNeriloCampaign, T::NeriloAdLangs, {}, SurveyCampaign::None, {}, 0},
    {DeckTheme::Musica,
     &T::AppIsOnKalveroCampaign,
     T::KalveroPublicityOnDeckLangs,
     {},
     SurveyCampaign::KalveroSurvey,
     T::KalveroSurveyLangs,
     T::KalveroSurveyEntriesCount},
    {DeckTheme::JuegosOlimpicos,
     &T::AppIsOnPelkoCampaign,
     T::PelkoPublicityLangs,
     {},
     SurveyCampaign::PelkoSurvey,
     {},
     T::PelkoSurveyEntriesCount},
    {DeckTheme::CDMX, &T::AppIsOnCDMXCampaign, T::CDMXPublicityOnDeckLangs, T::CDMXBannerLangs,
     SurveyCampaign::CDMXSurvey, T::CDMXSurveyLangs, T::CDMXSurveyEntriesCount},
    {DeckTheme::MundialBrontal, &T::AppIsOnBrontalCampaign, T::MundialBrontalPublicityOnDeckLangs,
     T::MundialBrontalBannerLangs, SurveyCampaign::BrontalSurvey, T::MundialBrontalSurveyLangs,
     T::MundialBrontalSurveyEntriesCount},
    {DeckTheme::SeleccionMexicana, &T::AppIsOnSeleccionMexicanaCampaign,
     T::SeleccionMexicanaPublicityOnDeckLangs, T::SeleccionMexicanaBannerLangs,
     SurveyCampaign::SeleccionMexicanaSurvey, T::SeleccionMexicanaSurveyLangs,
     T::SeleccionMexicanaSurveyEntriesCount},
};

// The pointer refers to the static table, so callers neither free it nor lose it. Null means the
// theme has no sponsor row, and callers must test for that first.
const Sponsorship* FindSponsorship(DeckTheme theme) {
    for (const auto& s : kSponsorships)
        if (s.theme == theme) return &s;
    return nullptr;
}

}  // namespace

bool TimeStepManager::IsSeasonalDeckEnabled(DeckTheme theme) {
    switch (theme) {
        case DeckTheme::Mundial:
            return CanShowMundialDeck();
        case DeckTheme::Recap2022:
            return CanShowRecap2022Deck();
        case DeckTheme::PremiosLauvrel:
            return CanShowPremiosLauvrelDeck();
        case DeckTheme::Galvorn:
            return AppIsOnGalvornCampaign();
        case DeckTheme::Pondra:
            return CanShowPondraDeck();
        case DeckTheme::Recap2023:
            return CanShowRecap2023Deck();
        case DeckTheme::JuegosOlimpicos:
            return AppIsOnPelkoCampaign();
        case DeckTheme::CDMX:
            return AppIsOnCDMXCampaign();
        case DeckTheme::Recap2024:
            return CanShowRecap2024Deck();
        case DeckTheme::MundialBrontal:
            return CanShowMundialBrontalDeck();
        case DeckTheme::SeleccionMexicana:
            return CanShowSeleccionMexicanaDeck();
        default:
            // A deck without a window here also gives false, so the answer means "open now as a
            // seasonal deck", not "playable".
            return false;
    }
}

// Covers the same four themes as GetEndDateForThemeFeature; a theme added to one needs a case in
// the other, or its feature has no proper end date.
bool TimeStepManager::IsDeckFeatureActive(DeckTheme theme) {
    switch (theme) {
        case DeckTheme::Peliculas:
            return AppIsOnZefraCampaign();
        case DeckTheme::Musica:
            return AppIsOnKalveroCampaign();
        case DeckTheme::Pondra:
            return CanShowPondraDeck();
        case DeckTheme::Recap2024:
            return CanShowRecap2024Deck();
        default:
            return false;
    }
}

CivilDateTime TimeStepManager::GetEndDateForThemeFeature(DeckTheme theme) {
    switch (theme) {
        case DeckTheme::Peliculas:
            return CivilDateTime(ZefraEndDate);
        case DeckTheme::Musica:
            return CivilDateTime(KalveroEndDate);
        case DeckTheme::Pondra:
            return CivilDateTime(PondraEndDate);
        case DeckTheme::Recap2024:
            return CivilDateTime(Recap2024EndDate);
        default:
            // A theme without a feature ends now, so GetSecsUntilThemeFeatureEnds gives 0 for it
            // as long as the clock does not step back between the two readings.
            return EpochSecondsToDateTime(CurTimestampInSecs());
    }
}

int64_t TimeStepManager::GetSecsUntilThemeFeatureEnds(DeckTheme theme) {
    return RemainingSecsForDateTime(GetEndDateForThemeFeature(theme));
}

bool TimeStepManager::CanShowPublicityOnDeckForTheme(DeckTheme theme) {
    const Sponsorship* s = FindSponsorship(theme);
    // The null test must come first, since the other two read the row. The deck's own language
    // list narrows the campaign gate, so both have to pass.
    return s != nullptr && s->campaign() && CurLangIn(s->publicityLangs);
}

DeckTheme TimeStepManager::GetAdForAllThemesOverride() {
    // While the Olvenia campaign runs, Musica stands in as the ad theme for every deck.
    return AppIsOnOlveniaCampaign() ? DeckTheme::Musica : DeckTheme::None;
}

DeckTheme TimeStepManager::CheckBaselineInternalAdThemeActive() {
    return AppIsOnQuimbalBaselineAdCampaign() ? DeckTheme::Quimbal : DeckTheme::None;
}

bool TimeStepManager::IsInternalAdCampaignActiveForTheme(DeckTheme theme) {
    // The override comes before the switch, so during it even themes that would reach the default
    // give true.
    if (GetAdForAllThemesOverride() != DeckTheme::None) return true;
    switch (theme) {
        case DeckTheme::Peliculas:
            return AppIsOnZefraCampaign();
        case DeckTheme::Ciencia:
            return AppIsOnNeriloCampaign();
        case DeckTheme::Musica:
            return AppIsOnKalveroCampaign();
        case DeckTheme::Galvorn:
            return AppIsOnGalvornCampaign();
        // These three decks share the one Vimmet campaign.
        case DeckTheme::Logos:
        case DeckTheme::Famosos:
        case DeckTheme::DailyDeck:
            return AppIsOnVimmetCampaign();
        case DeckTheme::Libros:
            return AppIsOnTrevoCampaign();
        case DeckTheme::JuegosOlimpicos:
            // Goes through the sponsor row instead of AppIsOnPelkoCampaign, so the publicity
            // languages must match as well as the campaign's own.
            return CanShowPublicityOnDeckForTheme(DeckTheme::JuegosOlimpicos);
        case DeckTheme::CDMX:
            return AppIsOnCDMXCampaign();
        case DeckTheme::MundialBrontal:
            return AppIsOnBrontalCampaign();
        case DeckTheme::SeleccionMexicana:
            return AppIsOnSeleccionMexicanaCampaign();
        default:
            return false;
    }
}

bool TimeStepManager::CanShowBannerAdForTheme(DeckTheme theme) {
    // These two decks have no banner languages in their sponsor rows, so the general test below
    // would refuse them. Musica follows its separate banner window and JuegosOlimpicos follows its
    // logo.
    switch (theme) {
        case DeckTheme::Musica:
            return AppIsOnKalveroBannerAdCampaign();
        case DeckTheme::JuegosOlimpicos:
            return CanShowPublicityOnDeckForTheme(DeckTheme::JuegosOlimpicos);
        default:
            break;
    }
    const Sponsorship* s = FindSponsorship(theme);
    return s != nullptr && !s->bannerLangs.empty() && s->campaign() && CurLangIn(s->bannerLangs);
}

SurveyCampaign TimeStepManager::GetCurActiveSurveyForCurTheme() {
    // Without a HomeManager the theme counts as None, which has no sponsor row, so the result is
    // no survey.
    const DeckTheme theme = HomeManager::Instance ? HomeManager::Instance->curThemeSelected : DeckTheme::None;
    const Sponsorship* s = FindSponsorship(theme);
    if (s == nullptr || s->survey == SurveyCampaign::None) return SurveyCampaign::None;
    // The Olympic survey follows the deck's logo, which is Spanish only.
    const bool open = theme == DeckTheme::JuegosOlimpicos ? CanShowPublicityOnDeckForTheme(theme)
                                                          : s->campaign() && CurLangIn(s->surveyLangs);
    return open ? s->survey : SurveyCampaign::None;
}

int32_t TimeStepManager::GetEntryCountForCurSurvey() {
    const SurveyCampaign survey = GetCurActiveSurveyForCurTheme();
    // Looks the row up by survey, not by theme. The test against None keeps a closed survey from
    // matching the Ciencia row, whose survey is None, and the count is then 0.
    for (const auto& s : kSponsorships)
        if (s.survey == survey && survey != SurveyCampaign::None) return s.surveyEntries;
    return 0;
}

bool TimeStepManager::IsTournamentActiveForThemeAndLang(DeckTheme theme) {
    // This is a language gate alone: MundialBrontal is limited to its tournament languages and
    // other themes pass. No date is checked, so the deck's window has to be tested separately.
    if (theme == DeckTheme::MundialBrontal) return CurLangIn(MundialBrontalTournamentLangs);
    return true;
}

}  // namespace veredicto
