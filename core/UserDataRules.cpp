// The player record's rules: how game events become progress. They change the record in place and
// never save it (the hub saves on pause, focus loss and quit).
//
// Sections: collaborators and dates; collection cards; answers and finished games; mode records;
// knowledge levels; guardian records; theme modes; trophies; question-use counters; daily and news
// histories; tournament tickets.

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "core/AnalyticsManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "core/UserData.h"
#include "gameplay/GameLoopManager.h"

namespace veredicto {

// --- Collaborators and dates -------------------------------------------------------------------

namespace {

// Analytics are dropped while the service is not running; the rules never depend on them.
void SendEvent(const std::string& name, AnalyticsManager::Params params = {}) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name, std::move(params));
}

// Goes through the epoch day number, so month and year ends need no special case: one day before 1
// March is 28 or 29 February, depending on the year.
CivilDate PlusDays(const CivilDate& date, int64_t days) {
    return CivilDate::FromDaysSinceEpoch(date.DaysSinceEpoch() + days);
}

// Indexed by theme value minus one, so the order here must follow DeckTheme values 1 to 5.
constexpr std::array<TrophyType, 5> kFirstThemesMaxLvl{TrophyType::MaxLvlCulture, TrophyType::MaxLvlPeliculas,
                                                       TrophyType::MaxLvlSeries, TrophyType::MaxLvlSci,
                                                       TrophyType::MaxLvlHistory};

// The max-level trophy of a theme, None for themes without one.
TrophyType MaxLvlTrophyForTheme(DeckTheme theme) {
    const int32_t value = static_cast<int32_t>(theme);
    if (value >= 1 && value <= 5) return kFirstThemesMaxLvl[value - 1];
    // From theme 6 on, the trophy value is the theme value plus 25, so theme 6 gives trophy 31.
    // This holds only while both enums list these themes in the same order without gaps, so a new
    // theme needs its trophy at the matching value.
    if (value >= 6 && value <= GlobalVars::NumberOfDecks) return static_cast<TrophyType>(value + 25);
    return TrophyType::None;
}

// Counters run 1, 2, 3 while a question rests and wrap to 0 when it may be drawn again.
void StepCounter(std::map<int32_t, int32_t>& counters, int32_t key) {
    // A key seen for the first time starts at 1 and is not stepped again in the same call. An
    // existing 3 becomes 4 and wraps to 0, and a stored 0 goes back to 1.
    auto [it, inserted] = counters.try_emplace(key, 1);
    if (!inserted) it->second += 1;
    if (it->second > 3) it->second = 0;
}

}  // namespace

// --- Collection cards --------------------------------------------------------------------------

int32_t UserData::GetCardCollectionCount() const {
    // Cards won but not yet shown to the player count as owned here, while the card trophies look
    // at UserCollectionCount alone.
    return UserCollectionCount + UserCollectionToRevealCount;
}

bool UserData::IsFirstCardCollectionComplete() const {
    return GetCardCollectionCount() >= GlobalVars::CardsForFirstCollection;
}

// The new card waits in the to-reveal count. No trophy check is needed, because the card trophies
// depend on UserCollectionCount, which changes at the reveal. The count is raised before the event
// is sent, so the event's number includes this card.
void UserData::AddNewCardToCollection() {
    UserCollectionToRevealCount += 1;
    SendEvent("Carta_Ganada", {{"Numero_De_Carta", GetCardCollectionCount()}});
}

// Moves the waiting cards into the revealed count, leaving the total unchanged. The trophy check
// must come after the move, since it reads the revealed count.
void UserData::OnCollectionRevealed() {
    UserCollectionCount += UserCollectionToRevealCount;
    UserCollectionToRevealCount = 0;
    CheckIfTrophyUnlocked();
}

// Splits the total again so that the revealed count never exceeds the first collection. A total
// three above CardsForFirstCollection leaves the first collection revealed and 3 cards waiting; a
// total at or below it counts as fully revealed.
void UserData::PatchCollectionCountAfterFirstCollectionReveal() {
    const int32_t total = GetCardCollectionCount();
    const int32_t first = GlobalVars::CardsForFirstCollection;
    if (total <= first) {
        UserCollectionCount = total;
        UserCollectionToRevealCount = 0;
        CheckIfTrophyUnlocked();
    } else {
        UserCollectionCount = first;
        UserCollectionToRevealCount = total - first;
    }
}

// --- Answers and finished games ----------------------------------------------------------------

void UserData::RegisterAnswer(bool correct, GameMode mode) {
    if (GlobalVars::OnOnboarding) return;
    switch (mode) {
        case GameMode::Arcade:
            if (correct) ArcadeCount += 1;
            break;
        case GameMode::Timeout:
            if (correct) TimeoutCount += 1;
            break;
        case GameMode::DiezDeDiez:
            if (correct)
                CorrectCount += 1;
            else
                IncorrectCount += 1;
            break;
        default:
            break;
    }
    CheckIfTrophyUnlocked();
}

// The score is matched exactly, so a game adds to at most one of the three special tallies: a 9
// raises JuegosEpicosCount but not JuegosMagicosCount. GameCount rises for any score and drives
// both the games-finished trophies and the tournament unlock.
void UserData::Register15de15GameFinished(int32_t aciertos) {
    GameCount += 1;
    if (aciertos == 8) JuegosMagicosCount += 1;
    if (aciertos == 9) JuegosEpicosCount += 1;
    if (aciertos == 10) JuegosPerfectosCount += 1;
    CheckIfTrophyUnlocked();
}

// Kept apart from GameCount, so these games bring neither the games-finished trophies nor the
// tournament any closer.
void UserData::RegisterRetaFinished() {
    RetasGameCount += 1;
}

// --- Mode records ------------------------------------------------------------------------------

void UserData::TrySaveNewRecord(GameMode mode, Vector2Int val) {
    Vector2Int* record = nullptr;
    if (mode == GameMode::Arcade) record = &ModeCRecord;
    if (mode == GameMode::Timeout) record = &ModeBRecord;
    if (mode == GameMode::DiezDeDiez) record = &ModeARecord;
    if (record) {
        // A tie keeps the record.
        if (record->x < val.x) *record = val;
        // The Guardian tallies count each Arcade result that reaches a band, whether or not it
        // beat the record. Only the highest band reached is raised: 45 adds to Guardian40Count and
        // not to Guardian20Count.
        if (mode == GameMode::Arcade) {
            if (val.x >= 60)
                Guardian60Count += 1;
            else if (val.x >= 40)
                Guardian40Count += 1;
            else if (val.x >= 20)
                Guardian20Count += 1;
        }
    }
    CheckIfTrophyUnlocked();
}

Vector2Int UserData::GetCurRecordForMode(GameMode mode) const {
    switch (mode) {
        case GameMode::DiezDeDiez:
            return ModeARecord;
        case GameMode::Timeout:
            return ModeBRecord;
        case GameMode::Arcade:
            return ModeCRecord;
        default:
            return {0, 0};
    }
}

// --- Knowledge levels --------------------------------------------------------------------------

KnowledgeTier UserData::GetKnowledgeTierForTheme(DeckTheme theme) {
    auto it = ThemeExp.find(theme);
    if (it == ThemeExp.end()) return KnowledgeTier::Nivel_00;
    if (it->second > 10) it->second = 10;
    return static_cast<KnowledgeTier>(it->second);
}

// Raises a theme's level, capped at 10. A theme already at 10 returns before any event, so the
// trophy check and the completion event run only on the call that reaches 10.
void UserData::AddExpForTheme(DeckTheme theme, int32_t lvls) {
    if (theme == DeckTheme::DailyDeck) {
        // The daily deck has no level; an entry left by an older version is zeroed.
        if (auto it = ThemeExp.find(theme); it != ThemeExp.end()) it->second = 0;
        return;
    }
    auto [it, inserted] = ThemeExp.try_emplace(theme, 0);
    if (it->second >= 10) return;
    // The sum is made in 64 bits so a large lvls cannot overflow before the cap applies: 9 plus 3
    // is stored as 10.
    it->second = static_cast<int32_t>(std::min<int64_t>(int64_t{it->second} + lvls, 10));
    const int32_t level = it->second;
    SendEvent(AnalyticsManager::GetLvlUpEventNameForTheme(theme), {{"Nivel_Numero", level}});
    // The level is already stored at this point, so the number of completed decks includes this
    // one.
    if (level == 10) {
        CheckMaxTierTrophyUnlocked(theme);
        SendEvent("Quorvel_Completado", {{"Decks_Completados", GetNumberOfDecksCompleted()}});
    }
}

// Uses "at least 10" because a stored level above the cap stays there until
// GetKnowledgeTierForTheme reads it. Themes outside 1 to NumberOfDecks are not counted.
int32_t UserData::GetNumberOfDecksCompleted() const {
    int32_t completed = 0;
    for (int32_t t = 1; t <= GlobalVars::NumberOfDecks; ++t) {
        auto it = ThemeExp.find(static_cast<DeckTheme>(t));
        if (it != ThemeExp.end() && it->second >= 10) completed += 1;
    }
    return completed;
}

// Sends one level-up event carrying level 0 per theme and leaves the record untouched. Themes 1 to
// 5 go out in the fixed order below, and the rest follow by value.
void UserData::RegisterAnalyticsAllThemesLvlOne() const {
    std::vector<int32_t> order{1, 4, 5, 3, 2};
    for (int32_t t = 6; t <= GlobalVars::NumberOfDecks; ++t) order.push_back(t);
    for (int32_t t : order)
        SendEvent(AnalyticsManager::GetLvlUpEventNameForTheme(static_cast<DeckTheme>(t)),
                  {{"Nivel_Numero", 0}});
}

// Overwrites points with levels in the same map, so it must run only once per record: a migrated
// level 5 read again as points would fall under the first step of 16 and become 1.
void UserData::MigrateToNewExpVals() {
    // Old experience points become a level by the cumulative steps 16, 25, 35 and 50.
    const std::array<DeckTheme, 5> themes{DeckTheme::CulturaGeneral, DeckTheme::Historia, DeckTheme::Series,
                                          DeckTheme::Peliculas, DeckTheme::Ciencia};
    for (DeckTheme theme : themes) {
        auto it = ThemeExp.find(theme);
        if (it == ThemeExp.end()) continue;
        const int64_t exp = it->second;
        // Level 5 stands unless a threshold lies above the points. With 15 points the first
        // threshold, 16, already does, giving level 1; with exactly 16 the search moves on and
        // gives level 2.
        int32_t level = 5;
        int64_t threshold = 0;
        for (int32_t tier = 1; tier <= 4; ++tier) {
            threshold += GlobalVars::GetRequiredExpForTier(static_cast<KnowledgeTier>(tier));
            if (exp < threshold) {
                level = tier;
                break;
            }
        }
        it->second = level;
    }
}

// --- Guardian records --------------------------------------------------------------------------

void UserData::TrySetNewGuardianRecord(DeckTheme theme, int32_t record, bool forceRecord) {
    if (!GuardianRecords) GuardianRecords.emplace();
    record = std::max(record, 0);
    auto it = GuardianRecords->find(theme);
    // A missing entry counts as beaten, so a first result of 0 is still recorded and the theme
    // then has a record.
    const bool beaten = it == GuardianRecords->end() || it->second < record || forceRecord;
    if (beaten) {
        (*GuardianRecords)[theme] = record;
        SendEvent("Nuevo_Record_Guardian", {{"Tema_Deck", EnumKeyText(theme)}, {"Aciertos", record}});
    }
    // Raised for every noted game, including those that left the record as it was.
    OnGuardianGameNoted.Raise();
}

// Tests for an entry, not for its value, so a record of 0 counts. GetGuardianRecord returns 0 in
// both cases and cannot tell them apart.
bool UserData::UserHasGuardianRecordForTheme(DeckTheme theme) const {
    return GuardianRecords && GuardianRecords->count(theme) > 0;
}

// Not const, because it creates the empty record map when there is none. It adds no entry for the
// theme, so asking does not make UserHasGuardianRecordForTheme true.
int32_t UserData::GetGuardianRecord(DeckTheme theme) {
    if (!GuardianRecords) GuardianRecords.emplace();
    auto it = GuardianRecords->find(theme);
    return it == GuardianRecords->end() ? 0 : it->second;
}

// A negative score asks for the player's stored record instead. The bands are tried from the
// hardest down and must be beaten, not just met: with values 40, 30, 20 and 10, a score of 30
// fails the first two tests, passes the third and gives Radivo15Percent.
RadivoPercentile UserData::GetRadivoPercentileForTheme(DeckTheme theme, int32_t score) {
    if (score < 0) score = GetGuardianRecord(theme);
    const RadivoThemePercentileValues bands = GlobalVars::GetRadivoValuesForTheme(theme);
    if (score > bands.Radivo_5_Percentile) return RadivoPercentile::Radivo1Percent;
    if (score > bands.Radivo_15_Percentile) return RadivoPercentile::Radivo5Percent;
    if (score > bands.Radivo_30_Percentile) return RadivoPercentile::Radivo15Percent;
    if (score > bands.Radivo_50_Percentile) return RadivoPercentile::Radivo30Percent;
    return RadivoPercentile::Radivo50Percent;
}

// --- Theme modes -------------------------------------------------------------------------------

bool UserData::IsThemeModeUnocked(DeckTheme theme) const {
    // The key's presence decides, not the stored bool, so locking a theme again would mean erasing
    // its entry.
    return ThemeModesUnlocked.count(theme) > 0;
}

void UserData::OnThemeModeUnlocked(DeckTheme theme) {
    ThemeModesUnlocked[theme] = true;
}

// --- Trophies ----------------------------------------------------------------------------------

bool UserData::HasTrophy(TrophyType type) const {
    return std::find(Trophies.begin(), Trophies.end(), type) != Trophies.end() ||
           std::find(TrophiesToReveal.begin(), TrophiesToReveal.end(), type) != TrophiesToReveal.end();
}

void UserData::GrantIfMissing(TrophyType type) {
    if (!HasTrophy(type)) AddToTrophies(type);
}

// Safe to repeat after any counter change, since GrantIfMissing skips trophies already held. The
// tests are independent, so a record that jumps past several thresholds gets all of their trophies
// in one call.
void UserData::CheckIfTrophyUnlocked() {
    if (GlobalVars::OnOnboarding) return;
    if (CorrectCount >= 100) GrantIfMissing(TrophyType::CorrectT1);
    if (CorrectCount >= 500) GrantIfMissing(TrophyType::CorrectT2);
    if (CorrectCount >= 1000) GrantIfMissing(TrophyType::CorrectT3);
    // The games thresholds are strict, so these come with the 2nd, 51st and 101st finished game;
    // the answer and card thresholds are met at the number itself.
    if (GameCount > 1) GrantIfMissing(TrophyType::GamesFinishedT1);
    if (GameCount > 50) GrantIfMissing(TrophyType::GamesFinishedT2);
    if (GameCount > 100) GrantIfMissing(TrophyType::GamesFinishedT3);
    if (UserCollectionCount >= 50) GrantIfMissing(TrophyType::SpecialCardsT2);
    if (UserCollectionCount >= 100) GrantIfMissing(TrophyType::SpecialCardsT3);
}

void UserData::CheckMaxTierTrophyUnlocked(DeckTheme theme) {
    if (GlobalVars::OnOnboarding) return;
    const TrophyType trophy = MaxLvlTrophyForTheme(theme);
    if (trophy != TrophyType::None) GrantIfMissing(trophy);
}

// Adds without looking for a duplicate; callers wanting one of a kind go through GrantIfMissing.
// The trophy joins the list before the event is raised, so listeners find it there.
void UserData::AddToTrophies(TrophyType type) {
    TrophiesToReveal.push_back(type);
    if (GameLoopManager* loop = GameLoopManager::Instance) {
        // A max-level trophy of the five first themes (1 to 5) stays the headline once set.
        const int32_t headline = static_cast<int32_t>(loop->NewTrophyWon);
        if (loop->NewTrophyWon == TrophyType::None || headline > 5) loop->NewTrophyWon = type;
    }
    OnNewTrophyAdded.Raise(type);  // drops the trophy banner
    // Includes the trophy just added: with 4 revealed and none waiting before the call, the event
    // says 5.
    const int32_t owned = static_cast<int32_t>(TrophiesToReveal.size() + Trophies.size());
    SendEvent("Trofeo_Ganado", {{"Numero_De_Trofeo", owned}, {"Trofeo", EnumKeyText(type)}});
}

// Moves waiting trophies into the owned list, skipping the counted kinds and duplicates, then
// empties the waiting list whether or not an entry was moved.
void UserData::OnTrophiesRevealed() {
    for (TrophyType type : TrophiesToReveal) {
        // The skipped range ends at 30, just below 31, where MaxLvlTrophyForTheme starts the
        // trophies of themes from 6 on.
        const int32_t value = static_cast<int32_t>(type);
        // Medals, guardian medals and cups are counted in the room, not owned as trophies.
        if (value >= 25 && value <= 30) continue;
        if (type == TrophyType::TournamentTrophy) continue;
        if (std::find(Trophies.begin(), Trophies.end(), type) != Trophies.end()) continue;
        Trophies.push_back(type);
    }
    TrophiesToReveal.clear();
}

// Saves a badge only if it ranks above the one held for this theme and mode, so the BadgeTier
// values must rise with rank. None tells the caller that nothing new was won, which includes
// repeating the same tier.
BadgeTier UserData::CheckSaveNewBadgeWon(DeckTheme theme, GameMode mode, BadgeTier tier) {
    if (static_cast<int32_t>(tier) <= static_cast<int32_t>(badgeData.GetBadgeTierForTheme(theme, mode)))
        return BadgeTier::None;
    badgeData.SetNewTier(theme, mode, tier);
    return tier;
}

// --- Question-use counters ---------------------------------------------------------------------

UserData::ThemeCounters& UserData::GetCurLangQuestionCounter(Language lang) {
    return lang == Language::EN ? QuestionsCounterEN : QuestionsCounter;
}

UserData::ThemeCounters& UserData::GetCurLangSpecialQuestionCounter(Language lang) {
    return lang == Language::EN ? SpecialQuestionsCounterEN : SpecialQuestionsCounter;
}

UserData::ThemeCounters& UserData::CurLangQuestionCounter() {
    return GetCurLangQuestionCounter(LangDataManager::CurLang);
}

UserData::ThemeCounters& UserData::CurLangSpecialQuestionCounter() {
    return GetCurLangSpecialQuestionCounter(LangDataManager::CurLang);
}

// Repeats the choice made in GetCurLangQuestionCounter, which is not const; a change to the
// language split must be made in both places.
const UserData::ThemeCounters& UserData::CurLangQuestionCounter() const {
    return LangDataManager::CurLang == Language::EN ? QuestionsCounterEN : QuestionsCounter;
}

const UserData::ThemeCounters& UserData::CurLangSpecialQuestionCounter() const {
    return LangDataManager::CurLang == Language::EN ? SpecialQuestionsCounterEN : SpecialQuestionsCounter;
}

namespace {

// Looks up with find so that reading adds no entries. A question never used and one whose rest is
// over both read as 0.
int32_t CounterIn(const UserData::ThemeCounters& counters, DeckTheme theme, int32_t question) {
    auto theme_it = counters.find(theme);
    if (theme_it == counters.end()) return 0;
    auto it = theme_it->second.find(question);
    return it == theme_it->second.end() ? 0 : it->second;
}

}  // namespace

int32_t UserData::GetCounterForQuestion(DeckTheme theme, int32_t question) const {
    return CounterIn(CurLangQuestionCounter(), theme, question);
}

int32_t UserData::GetCounterForSpecialQuestion(DeckTheme theme, int32_t question) const {
    return CounterIn(CurLangSpecialQuestionCounter(), theme, question);
}

// Marks a played question as used in the current language's counters. The daily deck is not
// tracked, and an onboarding question is traced back to its real theme first.
void UserData::UpdateCounterForQuestion(DeckTheme theme, int32_t question) {
    if (theme == DeckTheme::DailyDeck) return;
    if (theme == DeckTheme::Onboarding) {
        // A first-run statement is a copy of a statement of a real theme: mark that one.
        HomeManager* hub = HomeManager::Instance;
        if (!hub) return;
        auto onboarding = hub->Questions.find(DeckTheme::Onboarding);
        if (onboarding == hub->Questions.end()) return;
        auto played = onboarding->second.find(question);
        if (played == onboarding->second.end()) return;
        const Question& statement = played->second;
        if (statement.Theme == DeckTheme::Onboarding) return;  // would only map onto itself
        auto bank = hub->Questions.find(statement.Theme);
        if (bank == hub->Questions.end()) return;
        // Keys of a bank run from 0 without gaps; a missing key is skipped rather than read.
        const int32_t size = static_cast<int32_t>(bank->second.size());
        for (int32_t key = 0; key < size; ++key) {
            auto candidate = bank->second.find(key);
            if (candidate == bank->second.end()) continue;
            // The first equal statement wins. The nested call goes at most one level deep, since
            // the statement's theme was checked above not to be Onboarding.
            if (candidate->second == statement) {
                UpdateCounterForQuestion(statement.Theme, key);
                return;
            }
        }
        return;
    }
    auto& counters = CurLangQuestionCounter()[theme];
    // Questions come in pairs of an even key and the odd key after it: 6 has twin 7, and 7 has
    // twin 6. Both are stepped, so using one also rests the other.
    const int32_t twin = question % 2 == 0 ? question + 1 : question - 1;
    StepCounter(counters, question);
    StepCounter(counters, twin);
}

// Special questions have no twin, so only the given key is stepped.
void UserData::UpdateCounterForSpecialQuestion(DeckTheme theme, int32_t question) {
    if (theme == DeckTheme::Onboarding || theme == DeckTheme::DailyDeck) return;
    StepCounter(CurLangSpecialQuestionCounter()[theme], question);
}

// Advances the rest of the used questions in both of the current language's maps. A question
// marked 1 goes to 2, then 3, then 0 over three calls.
void UserData::UpdateGameCountForUsedQuestions(DeckTheme theme) {
    if (theme == DeckTheme::Onboarding || theme == DeckTheme::DailyDeck) return;
    for (ThemeCounters* map : {&CurLangQuestionCounter(), &CurLangSpecialQuestionCounter()}) {
        for (auto& [key, counter] : (*map)[theme]) {
            // A counter at 0 must stay there; stepping it as StepCounter does would put an
            // available question back to rest.
            if (counter > 0) counter += 1;
            if (counter > 3) counter = 0;
        }
    }
}

// --- Daily and news histories ------------------------------------------------------------------

int32_t UserData::GetDayStreak(const DayRecords& records, int32_t year, int32_t month, int32_t day) {
    CivilDate cur{year, month, day};
    auto recorded = [&](const CivilDate& d) {
        return FindDayRecord(records, d.Year, d.Month, d.Day) != nullptr;
    };
    if (!recorded(cur)) {
        cur = PlusDays(cur, -1);
        if (!recorded(cur)) return 0;
    }
    int32_t streak = 0;
    while (recorded(cur)) {
        streak += 1;
        cur = PlusDays(cur, -1);
    }
    return streak;
}

const DailyDeckDay* UserData::GetDailyDeckRecordForDate(int32_t year, int32_t month, int32_t day) const {
    return FindDayRecord(DailyDeckRecords, year, month, day);
}

void UserData::SetLastDailyDeckPlayed(BadgeTier tier) {
    // Read once and reused, so the fields and the record agree on the date even if midnight passes
    // during the call.
    const CivilDate today = TimeStepManager::LocalToday();
    YearOfLastDaily = today.Year;
    DayOfLastDaily = today.DayOfYear();
    if (HomeManager::Instance) HomeManager::Instance->PlayedDailyToday = true;
    DailyDeckDay record(today.Day, today.Month, today.Year);
    record.badgeTier = tier;
    StoreDayRecord(DailyDeckRecords, record);
    ShowCalendarNotif = true;
    // Raised last, so listeners see the stored day and the updated flags.
    OnDailyDeckRecorded.Raise();
}

bool UserData::PlayedDailyDeckToday() const {
    const CivilDate today = TimeStepManager::LocalToday();
    return FindDayRecord(DailyDeckRecords, today.Year, today.Month, today.Day) != nullptr;
}

// Fills in 19 and 28 February 2023 with a Gold badge. Days already recorded keep their own tier.
void UserData::GiveBuggedDailyDays() {
    for (int32_t day : {19, 28}) {
        if (FindDayRecord(DailyDeckRecords, 2023, 2, day)) continue;
        DailyDeckDay record(day, 2, 2023);
        record.badgeTier = BadgeTier::Gold;
        StoreDayRecord(DailyDeckRecords, record);
    }
}

void UserData::SetLastNewsDeckPlayed() {
    const CivilDate today = TimeStepManager::LocalToday();
    if (HomeManager::Instance) HomeManager::Instance->PlayedNewsToday = true;
    // NewsRecords may be absent until the first news deck is played; the readers below treat that
    // as no days played.
    if (!NewsRecords) NewsRecords.emplace();
    StoreDayRecord(*NewsRecords, DailyDeckDay(today.Day, today.Month, today.Year));
}

bool UserData::PlayedNewsDeckToday() const {
    if (!NewsRecords) return false;
    const CivilDate today = TimeStepManager::LocalToday();
    return FindDayRecord(*NewsRecords, today.Year, today.Month, today.Day) != nullptr;
}

int32_t UserData::GetNewsStreak() const {
    if (!NewsRecords) return 0;
    const CivilDate today = TimeStepManager::LocalToday();
    return GetDayStreak(*NewsRecords, today.Year, today.Month, today.Day);
}

// --- Tournament tickets ------------------------------------------------------------------------

bool UserData::IsTournamentUnlocked() const {
    // GameCount grows in Register15de15GameFinished, so the other modes do not open the
    // tournament.
    return GameCount >= GlobalVars::MinGamesToUnlockTournament;
}

// Tickets are refilled on reading, when the day stamp is later than the stored one. They are set
// to 3, not added: 1 left from yesterday becomes 3. Turning the clock back gives no refill.
int32_t UserData::GetCurTournamentTickets() {
    const int32_t today = TimeStepManager::GetTournamentDayStamp();
    if (LastTournamentDayPlayed < today) {
        LastTournamentDayPlayed = today;
        CurTournamentTickets = 3;
    }
    return CurTournamentTickets;
}

// Does not refill, so GetCurTournamentTickets must run first on a new day; otherwise the ticket
// comes off the old day's count and the next read sets it back to 3. At 0 nothing changes.
void UserData::ConsumeTournamentTicket() {
    if (CurTournamentTickets > 0) CurTournamentTickets -= 1;
}

}  // namespace veredicto
