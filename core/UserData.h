#pragma once
// The player record: one per installation, owned by the hub and stored as one JSON text under
// "JsonSaveData". Members are declared in stored order; the stored form must stay readable by
// every later version, so names, order and defaults never change.
//
// Sections: the record's members; the stored form; collection cards; answers and finished games;
// mode records; knowledge levels; guardian records; theme modes; trophies; question-use counters;
// daily and news histories; tournament tickets.
//
// The members are defined in UserData.cpp (construction and the stored form) and the rules in
// UserDataRules.cpp. Rules change the record in place and never save it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BadgeData.h"
#include "core/BadgeTier.h"
#include "core/DailyDeckDay.h"
#include "core/DeckTheme.h"
#include "core/GameMode.h"
#include "core/KnowledgeTier.h"
#include "core/Language.h"
#include "core/RadivoPercentile.h"
#include "core/TrophyType.h"
#include "core/Vector2Int.h"
#include "platform/engine/Event.h"

namespace veredicto {

class UserData {
  public:
    using ThemeCounters = std::map<DeckTheme, std::map<int32_t, int32_t>>;
    // Day records keyed by DailyDeckDay::GetHashCode (see StoreDayRecord for colliding dates).
    using DayRecords = std::map<int32_t, DailyDeckDay>;

    UserData();

    bool operator==(const UserData&) const = default;

    // --- The record's members, in stored order ---

    int32_t UserCollectionCount = 0;
    int32_t UserCollectionToRevealCount = 0;
    std::map<DeckTheme, int32_t> ThemeExp;
    std::optional<std::map<DeckTheme, int32_t>> GuardianRecords;  // present and empty when fresh
    std::map<DeckTheme, bool> ThemeModesUnlocked;
    ThemeCounters QuestionsCounter;
    ThemeCounters SpecialQuestionsCounter;
    ThemeCounters QuestionsCounterEN;
    ThemeCounters SpecialQuestionsCounterEN;
    DayRecords DailyDeckRecords;
    std::optional<DayRecords> NewsRecords;  // absent until the first news game
    std::vector<TrophyType> Trophies;
    std::vector<TrophyType> TrophiesToReveal;
    int32_t GameCount = 0;
    int32_t GamesStarted = 0;
    int32_t Pigcoins = 0;
    int32_t CurEnergy;
    int32_t MaxEnergy;
    int32_t TimesEnergyRefillHasStarted = 0;
    BadgeData badgeData;
    bool Onboarded = false;
    bool ChallengeOnboarded = false;
    bool BookCollectionOnboarded = false;
    bool ModeBOnboarded = false;
    bool ModeCOnboarded = false;
    bool EnergyFillOnboarded = false;
    bool TrophyOnboarded = false;
    bool SeasonalTrophyOnboarded = false;
    bool ExtendedOnboardingFinished = false;
    bool CalendarOnboarded = false;
    bool ShowCalendarNotif = false;
    bool RetasOnboarded = false;
    bool RetasLinkShareOnboarded = false;
    bool RetaResultsOnboarded = false;
    bool ActiveRetasOnboarded = false;
    bool GuardianModeOnboarded = false;
    bool RetasNotifCTAOnboarded = false;
    int32_t DataVersion;
    int32_t CorrectCount = 0;
    int32_t IncorrectCount = 0;
    int32_t PerfectGamesCount = 0;
    int32_t TimeoutCount = 0;
    int32_t ArcadeCount = 0;
    int32_t JuegosPerfectosCount = 0;
    int32_t JuegosEpicosCount = 0;
    int32_t JuegosMagicosCount = 0;
    int32_t Guardian20Count = 0;
    int32_t Guardian40Count = 0;
    int32_t Guardian60Count = 0;
    Vector2Int ModeARecord{0, 15};
    Vector2Int ModeBRecord{0, 0};
    Vector2Int ModeCRecord{0, 0};
    int32_t YearOfLastDaily = 0;
    int32_t DayOfLastDaily = 0;
    DeckTheme LastTournamentPlayed = DeckTheme::None;
    int32_t LastTournamentDayPlayed = 0;
    int32_t CurTournamentTickets = 0;
    int32_t RetasGameCount = 0;

    // --- Stored form ---

    // The compact JSON text stored under "JsonSaveData".
    std::string ToJson() const;
    // Reads a stored text over a fresh record. Returns nothing when the text is unreadable as a
    // whole (not JSON, a value of the wrong kind, an integer outside 32 bits, a bad map key); the
    // reason goes to error when given.
    static std::optional<UserData> FromJson(std::string_view text, std::string* error = nullptr);

    // --- Collection cards ---

    int32_t GetCardCollectionCount() const;
    bool IsFirstCardCollectionComplete() const;
    void AddNewCardToCollection();
    void OnCollectionRevealed();
    void PatchCollectionCountAfterFirstCollectionReveal();

    // --- Answers and finished games ---

    void RegisterAnswer(bool correct, GameMode mode);
    void Register15de15GameFinished(int32_t aciertos);
    void RegisterRetaFinished();

    // --- Mode records ---

    void TrySaveNewRecord(GameMode mode, Vector2Int val);
    Vector2Int GetCurRecordForMode(GameMode mode) const;

    // --- Knowledge levels ---

    KnowledgeTier GetKnowledgeTierForTheme(DeckTheme theme);
    void AddExpForTheme(DeckTheme theme, int32_t lvls);
    int32_t GetNumberOfDecksCompleted() const;
    void RegisterAnalyticsAllThemesLvlOne() const;
    void MigrateToNewExpVals();

    // --- Guardian records ---

    void TrySetNewGuardianRecord(DeckTheme theme, int32_t record, bool forceRecord);
    bool UserHasGuardianRecordForTheme(DeckTheme theme) const;
    int32_t GetGuardianRecord(DeckTheme theme);
    RadivoPercentile GetRadivoPercentileForTheme(DeckTheme theme, int32_t score);

    // --- Theme modes ---

    bool IsThemeModeUnocked(DeckTheme theme) const;
    void OnThemeModeUnlocked(DeckTheme theme);

    // --- Trophies ---

    void CheckIfTrophyUnlocked();
    void CheckMaxTierTrophyUnlocked(DeckTheme theme);
    void AddToTrophies(TrophyType type);
    void OnTrophiesRevealed();
    // The unused medal path: stores a tier only when it beats the stored one.
    BadgeTier CheckSaveNewBadgeWon(DeckTheme theme, GameMode mode, BadgeTier tier);

    // --- Question-use counters (current language: LangDataManager::CurLang) ---

    int32_t GetCounterForQuestion(DeckTheme theme, int32_t question) const;
    int32_t GetCounterForSpecialQuestion(DeckTheme theme, int32_t question) const;
    void UpdateCounterForQuestion(DeckTheme theme, int32_t question);
    void UpdateCounterForSpecialQuestion(DeckTheme theme, int32_t question);
    void UpdateGameCountForUsedQuestions(DeckTheme theme);
    ThemeCounters& GetCurLangQuestionCounter(Language lang);
    ThemeCounters& GetCurLangSpecialQuestionCounter(Language lang);

    // --- Daily and news histories (the device's local date) ---
    //
    // Day keys of 25-31 December equal those of 1-7 January of the next year, so every question
    // about a date matches the record's own Day, Month and Year, never the key alone.

    void SetLastDailyDeckPlayed(BadgeTier tier);
    bool PlayedDailyDeckToday() const;
    void GiveBuggedDailyDays();
    void SetLastNewsDeckPlayed();
    bool PlayedNewsDeckToday() const;
    int32_t GetNewsStreak() const;
    // The run of consecutive days in a history ending today or yesterday (the calendar's count).
    static int32_t GetDayStreak(const DayRecords& records, int32_t year, int32_t month, int32_t day);

    // The daily record of a date, or null; for the calendar.
    const DailyDeckDay* GetDailyDeckRecordForDate(int32_t year, int32_t month, int32_t day) const;

    // Storing rule for day records: a date's record lives under its day key unless that key
    // already holds the record of the other date of a colliding pair; then it goes under the key
    // plus kDayKeyOverflowStep (and further steps if needed). A record is only ever replaced by a
    // record of its own date, and the first date stored under a key keeps it. Keys that high are
    // dates beyond the year 4700, so no real date is ever displaced by an overflow record.
    static constexpr int32_t kDayKeyOverflowStep = 1000000;
    static void StoreDayRecord(DayRecords& records, const DailyDeckDay& record);
    static const DailyDeckDay* FindDayRecord(const DayRecords& records, int32_t year, int32_t month,
                                             int32_t day);

    // --- Tournament tickets ---

    bool IsTournamentUnlocked() const;
    int32_t GetCurTournamentTickets();
    void ConsumeTournamentTicket();

    // --- Hand-offs to the screens and notifications ---

    // A trophy was granted: the game loop drops its trophy banner for it.
    static inline Event<TrophyType> OnNewTrophyAdded;
    // A guardian game was noted: the notifications keep its date ("LastGuardianPlayed").
    static inline Event<> OnGuardianGameNoted;
    // Today's daily deck was recorded: the notifications reschedule the daily reminders.
    static inline Event<> OnDailyDeckRecorded;

    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field);

  private:
    bool HasTrophy(TrophyType type) const;
    void GrantIfMissing(TrophyType type);
    ThemeCounters& CurLangQuestionCounter();
    ThemeCounters& CurLangSpecialQuestionCounter();
    const ThemeCounters& CurLangQuestionCounter() const;
    const ThemeCounters& CurLangSpecialQuestionCounter() const;
};

template <class Self, class Field>
void UserData::JsonFields(Self& self, Field& field) {
    field("UserCollectionCount", self.UserCollectionCount);
    field("UserCollectionToRevealCount", self.UserCollectionToRevealCount);
    field("ThemeExp", self.ThemeExp);
    field("GuardianRecords", self.GuardianRecords);
    field("ThemeModesUnlocked", self.ThemeModesUnlocked);
    field("QuestionsCounter", self.QuestionsCounter);
    field("SpecialQuestionsCounter", self.SpecialQuestionsCounter);
    field("QuestionsCounterEN", self.QuestionsCounterEN);
    field("SpecialQuestionsCounterEN", self.SpecialQuestionsCounterEN);
    field("DailyDeckRecords", self.DailyDeckRecords);
    field("NewsRecords", self.NewsRecords);
    field("Trophies", self.Trophies);
    field("TrophiesToReveal", self.TrophiesToReveal);
    field("GameCount", self.GameCount);
    field("GamesStarted", self.GamesStarted);
    field("Pigcoins", self.Pigcoins);
    field("CurEnergy", self.CurEnergy);
    field("MaxEnergy", self.MaxEnergy);
    field("TimesEnergyRefillHasStarted", self.TimesEnergyRefillHasStarted);
    field("badgeData", self.badgeData);
    field("Onboarded", self.Onboarded);
    field("ChallengeOnboarded", self.ChallengeOnboarded);
    field("BookCollectionOnboarded", self.BookCollectionOnboarded);
    field("ModeBOnboarded", self.ModeBOnboarded);
    field("ModeCOnboarded", self.ModeCOnboarded);
    field("EnergyFillOnboarded", self.EnergyFillOnboarded);
    field("TrophyOnboarded", self.TrophyOnboarded);
    field("SeasonalTrophyOnboarded", self.SeasonalTrophyOnboarded);
    field("ExtendedOnboardingFinished", self.ExtendedOnboardingFinished);
    field("CalendarOnboarded", self.CalendarOnboarded);
    field("ShowCalendarNotif", self.ShowCalendarNotif);
    field("RetasOnboarded", self.RetasOnboarded);
    field("RetasLinkShareOnboarded", self.RetasLinkShareOnboarded);
    field("RetaResultsOnboarded", self.RetaResultsOnboarded);
    field("ActiveRetasOnboarded", self.ActiveRetasOnboarded);
    field("GuardianModeOnboarded", self.GuardianModeOnboarded);
    field("RetasNotifCTAOnboarded", self.RetasNotifCTAOnboarded);
    field("DataVersion", self.DataVersion);
    field("CorrectCount", self.CorrectCount);
    field("IncorrectCount", self.IncorrectCount);
    field("PerfectGamesCount", self.PerfectGamesCount);
    field("TimeoutCount", self.TimeoutCount);
    field("ArcadeCount", self.ArcadeCount);
    field("JuegosPerfectosCount", self.JuegosPerfectosCount);
    field("JuegosEpicosCount", self.JuegosEpicosCount);
    field("JuegosMagicosCount", self.JuegosMagicosCount);
    field("Guardian20Count", self.Guardian20Count);
    field("Guardian40Count", self.Guardian40Count);
    field("Guardian60Count", self.Guardian60Count);
    field("ModeARecord", self.ModeARecord);
    field("ModeBRecord", self.ModeBRecord);
    field("ModeCRecord", self.ModeCRecord);
    field("YearOfLastDaily", self.YearOfLastDaily);
    field("DayOfLastDaily", self.DayOfLastDaily);
    field("LastTournamentPlayed", self.LastTournamentPlayed);
    field("LastTournamentDayPlayed", self.LastTournamentDayPlayed);
    field("CurTournamentTickets", self.CurTournamentTickets);
    field("RetasGameCount", self.RetasGameCount);
}

}  // namespace veredicto
