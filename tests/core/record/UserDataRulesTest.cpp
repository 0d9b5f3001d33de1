// The player record's rules: levels, records, guardian bands, trophies, counters, tickets, day
// histories (with the 25-31 December / 1-7 January key pairs) and collection counts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/CivilDate.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "tests/core/record/RecordFixture.h"

namespace veredicto {
namespace {

using UserDataRules = RecordFixture;

// Gives a braced list a vector type, which the EXPECT_EQ macro and the conditional operator cannot
// work out from bare braces.
std::vector<TrophyType> T(std::initializer_list<TrophyType> list) {
    return list;
}

// --- Knowledge levels ---

TEST_F(UserDataRules, LevelStepToTenSendsItsEventsAndGrantsTheTrophyOnce) {
    // One level short of the cap, so a single step has to send the level event, grant the trophy
    // and report the completed deck, in that order.
    record.ThemeExp[DeckTheme::Ciencia] = 9;
    record.AddExpForTheme(DeckTheme::Ciencia, 1);
    EXPECT_EQ(record.GetKnowledgeTierForTheme(DeckTheme::Ciencia), KnowledgeTier::Nivel_10);
    EXPECT_EQ(record.TrophiesToReveal, T({TrophyType::MaxLvlSci}));
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "Ciencia_Nuevo_Nivel");
    EXPECT_EQ(events[0]["params"]["Nivel_Numero"], 10);
    EXPECT_EQ(events[1]["name"], "Trofeo_Ganado");
    EXPECT_EQ(events[1]["params"]["Trofeo"], "MaxLvlSci");
    // The number includes the trophy being granted: none owned and one waiting makes 1.
    EXPECT_EQ(events[1]["params"]["Numero_De_Trofeo"], 1);
    EXPECT_EQ(events[2]["name"], "Quorvel_Completado");
    // Ciencia itself is counted, so level ten has to be in ThemeExp before the completed decks are
    // added up.
    EXPECT_EQ(events[2]["params"]["Decks_Completados"], 1);

    // A theme at the cap is silent: the level stays at 10, no second trophy is queued and no event
    // is written.
    record.AddExpForTheme(DeckTheme::Ciencia, 1);
    EXPECT_EQ(record.ThemeExp[DeckTheme::Ciencia], 10);
    EXPECT_EQ(record.TrophiesToReveal.size(), 1u);
    EXPECT_TRUE(TakeEvents().empty());
}

// In before and after, nullopt means that the map has no entry for the theme, which these cases
// tell apart from a stored zero.
TEST_F(UserDataRules, LevelSteps) {
    struct Case {
        const char* what;
        DeckTheme theme;
        std::optional<int32_t> before;
        int32_t lvls;
        std::optional<int32_t> after;
        std::vector<std::string> events;
    };
    // A jump of several levels sends one level event, not one per level: 8 + 5 is 13, stored as
    // 10. A value already above ten is left alone here, so 12 stays 12. The daily deck gains no
    // entry when it has none, and an entry it does have, such as 4, is set to 0.
    const Case cases[] = {
        {"first game of a theme", DeckTheme::Historia, std::nullopt, 1, 1, {"Historia_Nuevo_Nivel"}},
        {"capped at ten",
         DeckTheme::Anime,
         8,
         5,
         10,
         {"Anime_Nuevo_Nivel", "Trofeo_Ganado", "Quorvel_Completado"}},
        {"already above ten", DeckTheme::Arte, 12, 1, 12, {}},
        {"daily deck never gets a level", DeckTheme::DailyDeck, std::nullopt, 1, std::nullopt, {}},
        {"daily deck entry zeroed", DeckTheme::DailyDeck, 4, 1, 0, {}},
        {"theme without a level event", DeckTheme::News, std::nullopt, 1, 1, {""}},
    };
    for (const Case& c : cases) {
        UserData r;
        if (c.before) r.ThemeExp[c.theme] = *c.before;
        r.AddExpForTheme(c.theme, c.lvls);
        auto it = r.ThemeExp.find(c.theme);
        EXPECT_EQ(it == r.ThemeExp.end() ? std::nullopt : std::optional<int32_t>(it->second), c.after)
            << c.what;
        // The record is new in each case but the event file is shared. Taking the names here also
        // moves the read position on, so one case's events are not seen by the next.
        EXPECT_EQ(TakeEventNames(), c.events) << c.what;
    }
}

// Reading the tier also repairs the stored value: 14 is written back as 10. A theme without an
// entry reads as Nivel_00.
TEST_F(UserDataRules, StoredLevelAboveTenReadsAsTen) {
    record.ThemeExp[DeckTheme::Series] = 14;
    EXPECT_EQ(record.GetKnowledgeTierForTheme(DeckTheme::Series), KnowledgeTier::Nivel_10);
    EXPECT_EQ(record.ThemeExp[DeckTheme::Series], 10);
    EXPECT_EQ(record.GetKnowledgeTierForTheme(DeckTheme::Logos), KnowledgeTier::Nivel_00);
}

// Two of the five entries count. Ciencia is one level short, while DailyDeck and News are left out
// even at ten because they are not topic decks.
TEST_F(UserDataRules, DecksCompletedCountsTopicDecksAtTen) {
    record.ThemeExp = {{DeckTheme::CulturaGeneral, 10},
                       {DeckTheme::SeleccionMexicana, 10},
                       {DeckTheme::Ciencia, 9},
                       {DeckTheme::DailyDeck, 10},
                       {DeckTheme::News, 10}};
    EXPECT_EQ(record.GetNumberOfDecksCompleted(), 2);
}

// Sends one event for each of the 28 topic decks, all with level 0 although the method's name
// speaks of level one. The order is fixed, and the checks pin its first six places and its last.
TEST_F(UserDataRules, FirstRunLevelEventsCoverEveryTopicDeckInOrder) {
    record.RegisterAnalyticsAllThemesLvlOne();
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 28u);
    EXPECT_EQ(events[0]["name"], "Cultura_Nuevo_Nivel");
    EXPECT_EQ(events[1]["name"], "Ciencia_Nuevo_Nivel");
    EXPECT_EQ(events[2]["name"], "Historia_Nuevo_Nivel");
    EXPECT_EQ(events[3]["name"], "Series_Nuevo_Nivel");
    EXPECT_EQ(events[4]["name"], "Peliculas_Nuevo_Nivel");
    EXPECT_EQ(events[5]["name"], "Cultura_Pop_Nuevo_Nivel");
    EXPECT_EQ(events[27]["name"], "Seleccion_Mexicana_Nuevo_Nivel");
    for (const auto& e : events) EXPECT_EQ(e["params"]["Nivel_Numero"], 0);
}

// The upper end of each band belongs to it: 15 still gives level 1 and 16 gives level 2, with
// further steps after 40, 75 and 125. Beyond that the level stays at 5, however large the
// experience.
TEST_F(UserDataRules, OldExperienceMigratesToLevels) {
    const std::pair<int32_t, int32_t> cases[] = {{0, 1},  {15, 1}, {16, 2},  {40, 2},  {41, 3},
                                                 {75, 3}, {76, 4}, {125, 4}, {126, 5}, {9000, 5}};
    for (auto [exp, level] : cases) {
        UserData r;
        r.ThemeExp = {{DeckTheme::Peliculas, exp}, {DeckTheme::Musica, exp}};
        r.MigrateToNewExpVals();
        EXPECT_EQ(r.ThemeExp[DeckTheme::Peliculas], level) << "experience " << exp;
        EXPECT_EQ(r.ThemeExp[DeckTheme::Musica], exp) << "other themes are left as they are";
        // Uses count because operator[] would itself create the entry whose absence is being
        // checked.
        EXPECT_EQ(r.ThemeExp.count(DeckTheme::Historia), 0u) << "no entry is created";
    }
}

// --- Answers, games and mode records ---

TEST_F(UserDataRules, AnswersCountByMode) {
    // The member pointer names the one counter the answer should raise; nullptr means that none of
    // the four may move.
    struct Case {
        GameMode mode;
        bool correct;
        int32_t UserData::*counter;
    };
    const Case cases[] = {
        {GameMode::DiezDeDiez, true, &UserData::CorrectCount},
        {GameMode::DiezDeDiez, false, &UserData::IncorrectCount},
        {GameMode::Timeout, true, &UserData::TimeoutCount},
        {GameMode::Arcade, true, &UserData::ArcadeCount},
        {GameMode::Timeout, false, nullptr},
        {GameMode::Arcade, false, nullptr},
        {GameMode::Tournament, true, nullptr},
        {GameMode::Reta, true, nullptr},
        {GameMode::News, false, nullptr},
    };
    for (const Case& c : cases) {
        UserData r;
        r.RegisterAnswer(c.correct, c.mode);
        // Expected values are taken relative to a new record, so the test does not depend on what
        // the counters start from.
        const UserData fresh;
        // Looks at the four counters in each case, which also catches an answer that is counted in
        // the right place and in a second one.
        for (auto counter : {&UserData::CorrectCount, &UserData::IncorrectCount, &UserData::TimeoutCount,
                             &UserData::ArcadeCount}) {
            EXPECT_EQ(r.*counter, (fresh.*counter) + (counter == c.counter ? 1 : 0))
                << "mode " << static_cast<int>(c.mode) << " correct " << c.correct;
        }
    }
}

TEST_F(UserDataRules, NothingCountsOrIsGrantedDuringTheFirstRunGuide) {
    // One short of the hundred that grants CorrectT1, so an answer counted by mistake would show
    // both in the counter and in the trophy list. Five games and a level of ten would likewise
    // earn trophies with the flag off.
    record.CorrectCount = 99;
    GlobalVars::OnOnboarding = true;
    record.RegisterAnswer(true, GameMode::DiezDeDiez);
    record.GameCount = 5;
    record.CheckIfTrophyUnlocked();
    record.ThemeExp[DeckTheme::Series] = 10;
    record.CheckMaxTierTrophyUnlocked(DeckTheme::Series);
    GlobalVars::OnOnboarding = false;
    EXPECT_EQ(record.CorrectCount, 99);
    EXPECT_TRUE(record.TrophiesToReveal.empty());
}

// Each game adds to GameCount, but a medal needs at least 8 right answers: 7 earns none, 8 a
// Magico, 9 an Epico and 10 a Perfecto. The five games therefore give 1, 1 and 2 medals. Retas
// have a counter of their own.
TEST_F(UserDataRules, FinishedGamesCountMedalsByRightAnswers) {
    for (int32_t aciertos : {7, 8, 9, 10, 10}) record.Register15de15GameFinished(aciertos);
    EXPECT_EQ(record.GameCount, 5);
    EXPECT_EQ(record.JuegosMagicosCount, 1);
    EXPECT_EQ(record.JuegosEpicosCount, 1);
    EXPECT_EQ(record.JuegosPerfectosCount, 2);
    record.RegisterRetaFinished();
    EXPECT_EQ(record.RetasGameCount, 1);
}

// Records compare the first number alone, and a tie keeps the old pair: 9 of 12 does not replace 9
// of 10. Guardian bands count games rather than records, so 45 of 46 adds to the band of 40 even
// when the stored record is 50. A game counts in its highest band and not in the lower ones: 60
// raises Guardian60Count and leaves the other two at zero.
TEST_F(UserDataRules, ModeRecordsAndGuardianBands) {
    struct Case {
        const char* what;
        GameMode mode;
        Vector2Int stored;
        Vector2Int val;
        Vector2Int expected;
        int32_t g20, g40, g60;
    };
    const Case cases[] = {
        {"classic beaten", GameMode::DiezDeDiez, {7, 10}, {9, 10}, {9, 10}, 0, 0, 0},
        {"classic tie keeps", GameMode::DiezDeDiez, {9, 10}, {9, 12}, {9, 10}, 0, 0, 0},
        {"timed beaten", GameMode::Timeout, {0, 0}, {30, 40}, {30, 40}, 0, 0, 0},
        {"guardian 45 of 46 beats", GameMode::Arcade, {10, 11}, {45, 46}, {45, 46}, 0, 1, 0},
        {"guardian 45 of 46 below", GameMode::Arcade, {50, 51}, {45, 46}, {50, 51}, 0, 1, 0},
        {"guardian 19", GameMode::Arcade, {0, 0}, {19, 20}, {19, 20}, 0, 0, 0},
        {"guardian 20", GameMode::Arcade, {0, 0}, {20, 21}, {20, 21}, 1, 0, 0},
        {"guardian 59", GameMode::Arcade, {0, 0}, {59, 60}, {59, 60}, 0, 1, 0},
        {"guardian 60", GameMode::Arcade, {0, 0}, {60, 61}, {60, 61}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        UserData r;
        // Points into this case's record, so the stored pair is put in the field that belongs to
        // the mode and the same field is read after the call.
        Vector2Int* slot = c.mode == GameMode::DiezDeDiez ? &r.ModeARecord
                           : c.mode == GameMode::Timeout  ? &r.ModeBRecord
                                                          : &r.ModeCRecord;
        *slot = c.stored;
        r.TrySaveNewRecord(c.mode, c.val);
        EXPECT_EQ(*slot, c.expected) << c.what;
        EXPECT_EQ(r.GetCurRecordForMode(c.mode), c.expected) << c.what;
        EXPECT_EQ(r.Guardian20Count, c.g20) << c.what;
        EXPECT_EQ(r.Guardian40Count, c.g40) << c.what;
        EXPECT_EQ(r.Guardian60Count, c.g60) << c.what;
    }
    // A mode that keeps no record reads as a pair of zeros.
    EXPECT_EQ(record.GetCurRecordForMode(GameMode::Reta), Vector2Int(0, 0));
}

// --- Guardian records ---

TEST_F(UserDataRules, GuardianRecordTries) {
    // A missing entry differs from a record of zero: the first game is stored and reported even
    // with no right answer. After that a score must be strictly higher, unless force is set, which
    // lets 12 replace 40 and still sends the event.
    struct Case {
        const char* what;
        std::optional<int32_t> stored;
        int32_t score;
        bool force;
        int32_t expected;
        bool event;
    };
    const Case cases[] = {
        {"a tie keeps the record", 40, 40, false, 40, false},
        {"below keeps the record", 40, 12, false, 40, false},
        {"beaten", 40, 41, false, 41, true},
        {"forced below", 40, 12, true, 12, true},
        {"first game with no right answer", std::nullopt, 0, false, 0, true},
        {"negative counts as zero", std::nullopt, -5, false, 0, true},
    };
    for (const Case& c : cases) {
        UserData r;
        // GuardianRecords is optional, so it has to hold a map before it is dereferenced; these
        // cases rely on a new record having one.
        if (c.stored) (*r.GuardianRecords)[DeckTheme::Ciencia] = *c.stored;
        r.TrySetNewGuardianRecord(DeckTheme::Ciencia, c.score, c.force);
        EXPECT_EQ(r.GetGuardianRecord(DeckTheme::Ciencia), c.expected) << c.what;
        EXPECT_TRUE(r.UserHasGuardianRecordForTheme(DeckTheme::Ciencia)) << c.what;
        auto events = TakeEvents();
        // Stops the test on a wrong count, since events[0] must not be read from an empty list.
        ASSERT_EQ(events.size(), c.event ? 1u : 0u) << c.what;
        if (c.event) {
            EXPECT_EQ(events[0]["name"], "Nuevo_Record_Guardian");
            EXPECT_EQ(events[0]["params"]["Tema_Deck"], "Ciencia");
            EXPECT_EQ(events[0]["params"]["Aciertos"], c.expected);
        }
    }
}

// Covers a record whose map is absent altogether. Asking whether a record exists answers false,
// while asking for its value returns 0 and creates the map as a side effect. The second reset
// shows that saving a score creates the map too, without a read before it.
TEST_F(UserDataRules, AbsentGuardianRecordsAreCreatedOnDemand) {
    record.GuardianRecords.reset();
    EXPECT_FALSE(record.UserHasGuardianRecordForTheme(DeckTheme::Arte));
    EXPECT_EQ(record.GetGuardianRecord(DeckTheme::Arte), 0);
    EXPECT_TRUE(record.GuardianRecords.has_value());
    record.GuardianRecords.reset();
    record.TrySetNewGuardianRecord(DeckTheme::Arte, 7, false);
    EXPECT_EQ(record.GetGuardianRecord(DeckTheme::Arte), 7);
}

TEST_F(UserDataRules, PercentileBandsAreStrictlyAboveEachThreshold) {
    for (DeckTheme theme : {DeckTheme::CulturaGeneral, DeckTheme::Ciencia, DeckTheme::Pondra}) {
        // The limits come from GlobalVars, so the test follows them if they are tuned. It does
        // need them in falling order from the 5 percent limit to the 50 percent one, with
        // neighbours at least one point apart, or the scores just above a limit would land in
        // another band.
        const RadivoThemePercentileValues v = GlobalVars::GetRadivoValuesForTheme(theme);
        // A score equal to a limit belongs to the band of that limit, and one point more moves it
        // up: Radivo_5_Percentile itself gives Radivo5Percent, while one above it gives
        // Radivo1Percent. Zero falls in the lowest band.
        const std::pair<int32_t, RadivoPercentile> cases[] = {
            {v.Radivo_5_Percentile + 1, RadivoPercentile::Radivo1Percent},
            {v.Radivo_5_Percentile, RadivoPercentile::Radivo5Percent},
            {v.Radivo_15_Percentile + 1, RadivoPercentile::Radivo5Percent},
            {v.Radivo_15_Percentile, RadivoPercentile::Radivo15Percent},
            {v.Radivo_30_Percentile, RadivoPercentile::Radivo30Percent},
            {v.Radivo_50_Percentile + 1, RadivoPercentile::Radivo30Percent},
            {v.Radivo_50_Percentile, RadivoPercentile::Radivo50Percent},
            {0, RadivoPercentile::Radivo50Percent},
        };
        for (auto [score, band] : cases)
            EXPECT_EQ(record.GetRadivoPercentileForTheme(theme, score), band)
                << "theme " << static_cast<int>(theme) << " score " << score;
        // A negative score stands for the stored record.
        (*record.GuardianRecords)[theme] = v.Radivo_5_Percentile + 1;
        EXPECT_EQ(record.GetRadivoPercentileForTheme(theme, -1), RadivoPercentile::Radivo1Percent);
    }
}

// --- Theme modes ---

TEST_F(UserDataRules, ThemeModesUnlockByPresence) {
    EXPECT_FALSE(record.IsThemeModeUnocked(DeckTheme::Terror));
    record.OnThemeModeUnlocked(DeckTheme::Terror);
    EXPECT_TRUE(record.IsThemeModeUnocked(DeckTheme::Terror));
    // Assigning through operator[] creates the key, so the mode reads as unlocked although the
    // stored value is false. Code that wants to lock a mode again has to erase the entry.
    record.ThemeModesUnlocked[DeckTheme::Libros] = false;  // only presence counts
    EXPECT_TRUE(record.IsThemeModeUnocked(DeckTheme::Libros));
}

// --- Trophies ---

TEST_F(UserDataRules, GeneralTrophiesAtTheirThresholds) {
    struct Case {
        const char* what;
        int32_t UserData::*counter;
        int32_t value;
        std::vector<TrophyType> granted;
    };
    // One check grants each step the counter has reached, lowest first, so 1000 right answers give
    // three trophies at once. Games step at 2, 51 and 101. Cards start at SpecialCardsT2, and
    // wrong answers earn nothing however many there are.
    const Case cases[] = {
        {"99 right", &UserData::CorrectCount, 99, {}},
        {"100 right", &UserData::CorrectCount, 100, {TrophyType::CorrectT1}},
        {"1000 right",
         &UserData::CorrectCount,
         1000,
         {TrophyType::CorrectT1, TrophyType::CorrectT2, TrophyType::CorrectT3}},
        {"one game", &UserData::GameCount, 1, {}},
        {"two games", &UserData::GameCount, 2, {TrophyType::GamesFinishedT1}},
        {"51 games", &UserData::GameCount, 51, {TrophyType::GamesFinishedT1, TrophyType::GamesFinishedT2}},
        {"101 games",
         &UserData::GameCount,
         101,
         {TrophyType::GamesFinishedT1, TrophyType::GamesFinishedT2, TrophyType::GamesFinishedT3}},
        {"49 cards", &UserData::UserCollectionCount, 49, {}},
        {"100 cards",
         &UserData::UserCollectionCount,
         100,
         {TrophyType::SpecialCardsT2, TrophyType::SpecialCardsT3}},
        {"many wrong", &UserData::IncorrectCount, 5000, {}},
    };
    for (const Case& c : cases) {
        UserData r;
        r.*c.counter = c.value;
        r.CheckIfTrophyUnlocked();
        EXPECT_EQ(r.TrophiesToReveal, c.granted) << c.what;
        // The trophies from the first check are still waiting and not yet owned, so the second
        // check has to look at the waiting list too, or it would add them again.
        r.CheckIfTrophyUnlocked();
        EXPECT_EQ(r.TrophiesToReveal, c.granted) << c.what << ": granted twice";
    }
    // Nothing is asserted about these events here, but TakeEvents still fails the test if one of
    // the written lines does not parse.
    TakeEvents();
}

TEST_F(UserDataRules, HundredthRightAnswerAndSecondGameGrant) {
    record.CorrectCount = 99;
    // Raises the count from 99 to 100, and the trophy is already waiting when the call returns:
    // registering an answer runs the trophy check itself. The first finished game below leaves
    // GameCount at 1 and grants nothing; the second one reaches 2.
    record.RegisterAnswer(true, GameMode::DiezDeDiez);
    EXPECT_EQ(record.TrophiesToReveal, T({TrophyType::CorrectT1}));
    record.Register15de15GameFinished(3);
    EXPECT_EQ(record.TrophiesToReveal, T({TrophyType::CorrectT1}));
    record.Register15de15GameFinished(3);
    EXPECT_EQ(record.TrophiesToReveal, T({TrophyType::CorrectT1, TrophyType::GamesFinishedT1}));
}

// A count of 150 is past the limit of 100 for CorrectT1 and short of the next step, so the one
// trophy it could earn is the one already owned.
TEST_F(UserDataRules, OwnedTrophyIsNotGrantedAgain) {
    record.Trophies = {TrophyType::CorrectT1};
    record.CorrectCount = 150;
    record.CheckIfTrophyUnlocked();
    EXPECT_TRUE(record.TrophiesToReveal.empty());
}

// The records here hold no level, yet the trophy is granted. The method goes by the theme alone,
// so its caller has to make sure that level ten was reached. Themes without a trophy of this kind
// add nothing to the list.
TEST_F(UserDataRules, MaxLevelTrophyPerTheme) {
    const std::pair<DeckTheme, TrophyType> cases[] = {
        {DeckTheme::Series, TrophyType::MaxLvlSeries},
        {DeckTheme::CulturaGeneral, TrophyType::MaxLvlCulture},
        {DeckTheme::Ciencia, TrophyType::MaxLvlSci},
        {DeckTheme::Historia, TrophyType::MaxLvlHistory},
        {DeckTheme::Peliculas, TrophyType::MaxLvlPeliculas},
        {DeckTheme::CulturaPop, TrophyType::MaxLvlCulturaPop},
        {DeckTheme::Musica, TrophyType::MaxLvlMusic},
        {DeckTheme::SeleccionMexicana, TrophyType::MaxLvlSeleccionMexicana},
        {DeckTheme::DailyDeck, TrophyType::None},
        {DeckTheme::News, TrophyType::None},
        {DeckTheme::Onboarding, TrophyType::None},
    };
    for (auto [theme, trophy] : cases) {
        UserData r;
        r.CheckMaxTierTrophyUnlocked(theme);
        EXPECT_EQ(r.TrophiesToReveal, trophy == TrophyType::None ? T({}) : T({trophy}))
            << "theme " << static_cast<int>(theme);
    }
}

// The total spans both lists and includes the new trophy: two owned, one waiting and this one make
// 4.
TEST_F(UserDataRules, TrophyEventCountsOwnedAndWaitingTrophies) {
    record.Trophies = {TrophyType::MaxLvlSci, TrophyType::CorrectT2};
    record.TrophiesToReveal = {TrophyType::MedalT1};
    record.AddToTrophies(TrophyType::GamesFinishedT1);
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["Numero_De_Trofeo"], 4);
    EXPECT_EQ(events[0]["params"]["Trofeo"], "GamesFinishedT1");
}

// Of the seven waiting entries just one CorrectT1 is moved: the medals, the tournament cup and the
// guardian cup are dropped, MaxLvlSci is already owned and the second CorrectT1 is a repeat. The
// waiting list is emptied in any case, including the entries that were not moved.
TEST_F(UserDataRules, RevealedTrophiesSkipMedalsAndCups) {
    record.Trophies = {TrophyType::MaxLvlSci};
    record.TrophiesToReveal = {TrophyType::MedalT2,    TrophyType::CorrectT1, TrophyType::TournamentTrophy,
                               TrophyType::GuardianT3, TrophyType::MaxLvlSci, TrophyType::MedalT1,
                               TrophyType::CorrectT1};
    record.OnTrophiesRevealed();
    EXPECT_EQ(record.Trophies, T({TrophyType::MaxLvlSci, TrophyType::CorrectT1}));
    EXPECT_TRUE(record.TrophiesToReveal.empty());
}

TEST_F(UserDataRules, BadgeIsStoredOnlyWhenHigher) {
    // The return value is the tier newly won, or None when the stored one is equal or higher.
    // After Silver, both Bronze and a second Silver give None, and reading the badge still gives
    // Silver.
    EXPECT_EQ(record.CheckSaveNewBadgeWon(DeckTheme::Series, GameMode::DiezDeDiez, BadgeTier::Silver),
              BadgeTier::Silver);
    EXPECT_EQ(record.CheckSaveNewBadgeWon(DeckTheme::Series, GameMode::DiezDeDiez, BadgeTier::Bronze),
              BadgeTier::None);
    EXPECT_EQ(record.CheckSaveNewBadgeWon(DeckTheme::Series, GameMode::DiezDeDiez, BadgeTier::Silver),
              BadgeTier::None);
    EXPECT_EQ(record.badgeData.GetBadgeTierForTheme(DeckTheme::Series, GameMode::DiezDeDiez),
              BadgeTier::Silver);
    // For this theme the call returns Gold while reading the badge back gives None, so a returned
    // tier alone does not tell that the badge can be read later.
    EXPECT_EQ(record.CheckSaveNewBadgeWon(DeckTheme::Anime, GameMode::DiezDeDiez, BadgeTier::Gold),
              BadgeTier::Gold);
    EXPECT_EQ(record.badgeData.GetBadgeTierForTheme(DeckTheme::Anime, GameMode::DiezDeDiez), BadgeTier::None);
}

// The game-over head shows one trophy: the first one won, unless a max-level trophy of the five
// first themes comes later, which then stays.
TEST_F(UserDataRules, HeadlineTrophyAndBannerHandOff) {
    GameLoopManager loop;
    GameLoopManager::Instance = &loop;
    std::vector<TrophyType> banners;
    // The event is static and outlives the test, while the callback refers to a local vector. It
    // has to be unsubscribed before the test ends, or a later trophy would write to a vector that
    // is gone.
    const auto handle = UserData::OnNewTrophyAdded.Subscribe([&](TrophyType t) { banners.push_back(t); });

    record.AddToTrophies(TrophyType::CorrectT1);
    EXPECT_EQ(loop.NewTrophyWon, TrophyType::CorrectT1);
    record.AddToTrophies(TrophyType::MaxLvlSci);
    EXPECT_EQ(loop.NewTrophyWon, TrophyType::MaxLvlSci);
    record.AddToTrophies(TrophyType::GamesFinishedT1);
    record.AddToTrophies(TrophyType::MaxLvlSeries);
    // CorrectT1 came first and gave way to MaxLvlSci; after that neither a games trophy nor
    // another max-level one takes its place. The banner list is not filtered in this way and
    // receives the four trophies in the order they were added.
    EXPECT_EQ(loop.NewTrophyWon, TrophyType::MaxLvlSci);
    EXPECT_EQ(banners, T({TrophyType::CorrectT1, TrophyType::MaxLvlSci, TrophyType::GamesFinishedT1,
                          TrophyType::MaxLvlSeries}));

    UserData::OnNewTrophyAdded.Unsubscribe(handle);
    GameLoopManager::Instance = nullptr;
}

TEST_F(UserDataRules, HistoriesTellTheHubAndTheNotifications) {
    // A local hub stands in for the home screen, and Instance is cleared at the end so that it
    // does not point at a destroyed object.
    HomeManager hub;
    HomeManager::Instance = &hub;
    int guardianNoted = 0;
    int dailyRecorded = 0;
    const auto g = UserData::OnGuardianGameNoted.Subscribe([&] { ++guardianNoted; });
    const auto d = UserData::OnDailyDeckRecorded.Subscribe([&] { ++dailyRecorded; });

    record.TrySetNewGuardianRecord(DeckTheme::Arte, 30, false);
    // The note is sent for each guardian game, beaten or not, so two tries give two notes although
    // the record stays at 30.
    record.TrySetNewGuardianRecord(DeckTheme::Arte, 10, false);  // not beaten: still noted
    EXPECT_EQ(guardianNoted, 2);

    record.SetLastDailyDeckPlayed(BadgeTier::Bronze);
    EXPECT_TRUE(hub.PlayedDailyToday);
    EXPECT_EQ(dailyRecorded, 1);
    // The two flags are separate: recording the daily deck must leave the news flag down until a
    // news deck is recorded.
    EXPECT_FALSE(hub.PlayedNewsToday);
    record.SetLastNewsDeckPlayed();
    EXPECT_TRUE(hub.PlayedNewsToday);

    UserData::OnGuardianGameNoted.Unsubscribe(g);
    UserData::OnDailyDeckRecorded.Unsubscribe(d);
    HomeManager::Instance = nullptr;
}

// --- Collection cards ---

TEST_F(UserDataRules, CollectionCounts) {
    struct Case {
        const char* what;
        int32_t revealed, waiting;
        void (UserData::*op)();
        int32_t expectRevealed, expectWaiting;
        bool trophy;  // SpecialCardsT2 granted by the trophy check
    };
    // Each operation moves cards between the two counters and keeps their sum. The patch sets the
    // revealed side to 24 or to the total if that is smaller: 20 + 10 becomes 24 + 6, 10 + 3
    // becomes 13 + 0, and 60 + 0 moves 36 cards back to waiting. A reveal moves the waiting cards
    // across, and 45 + 5 reaches the 50 that SpecialCardsT2 needs.
    const Case cases[] = {
        {"patch 20 + 10", 20, 10, &UserData::PatchCollectionCountAfterFirstCollectionReveal, 24, 6, false},
        {"patch 20 + 4", 20, 4, &UserData::PatchCollectionCountAfterFirstCollectionReveal, 24, 0, false},
        {"patch 10 + 3", 10, 3, &UserData::PatchCollectionCountAfterFirstCollectionReveal, 13, 0, false},
        {"patch 60 + 0 skips the check", 60, 0, &UserData::PatchCollectionCountAfterFirstCollectionReveal, 24,
         36, false},
        {"reveal to 50", 45, 5, &UserData::OnCollectionRevealed, 50, 0, true},
        {"reveal to 49", 45, 4, &UserData::OnCollectionRevealed, 49, 0, false},
    };
    for (const Case& c : cases) {
        UserData r;
        r.UserCollectionCount = c.revealed;
        r.UserCollectionToRevealCount = c.waiting;
        (r.*c.op)();
        EXPECT_EQ(r.UserCollectionCount, c.expectRevealed) << c.what;
        EXPECT_EQ(r.UserCollectionToRevealCount, c.expectWaiting) << c.what;
        EXPECT_EQ(r.TrophiesToReveal, c.trophy ? T({TrophyType::SpecialCardsT2}) : T({})) << c.what;
    }
    TakeEvents();
}

// A new card goes to the waiting side, yet it counts at once: 23 revealed and 1 waiting give 24,
// which completes the first collection. The event carries this total, not the revealed count.
TEST_F(UserDataRules, NewCardWaitsAndReportsTheTotal) {
    record.UserCollectionCount = 23;
    EXPECT_FALSE(record.IsFirstCardCollectionComplete());
    record.AddNewCardToCollection();
    EXPECT_EQ(record.UserCollectionToRevealCount, 1);
    EXPECT_EQ(record.GetCardCollectionCount(), 24);
    EXPECT_TRUE(record.IsFirstCardCollectionComplete());
    auto events = TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "Carta_Ganada");
    EXPECT_EQ(events[0]["params"]["Numero_De_Carta"], 24);
}

// --- Question-use counters ---

TEST_F(UserDataRules, PlayedStatementAndItsTwinRestForThreeGames) {
    // Games are stepped before the statement is marked as played. In the opposite order the new
    // mark would be stepped in its own game and start at 2, shortening the rest by one game.
    record.UpdateGameCountForUsedQuestions(DeckTheme::Ciencia);
    record.UpdateCounterForQuestion(DeckTheme::Ciencia, 12);
    EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Ciencia, 12), 1);
    EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Ciencia, 13), 1);
    // Each later game on the theme adds one to a counter in use: 1 becomes 2, then 3, and the step
    // past 3 returns it to 0, which means free again.
    const int32_t expected[] = {2, 3, 0};
    for (int32_t counter : expected) {
        record.UpdateGameCountForUsedQuestions(DeckTheme::Ciencia);
        EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Ciencia, 12), counter);
        EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Ciencia, 13), counter);
    }
    EXPECT_TRUE(record.QuestionsCounterEN.empty());
    EXPECT_TRUE(record.SpecialQuestionsCounterEN.empty());
}

TEST_F(UserDataRules, CounterSteps) {
    struct Case {
        const char* what;
        int32_t question;
        std::map<int32_t, int32_t> before;
        std::map<int32_t, int32_t> after;
    };
    // Twins are an even key and the odd one after it, so 13 pairs with 12 and 0 with 1. A missing
    // counter starts at 1. The two step from their own values and are not made equal: 3 wraps to 0
    // while its twin goes from 0 to 1.
    const Case cases[] = {
        {"odd key marks its even twin", 13, {}, {{12, 1}, {13, 1}}},
        {"existing counters grow", 4, {{4, 1}, {5, 2}}, {{4, 2}, {5, 3}}},
        {"above three wraps to zero", 4, {{4, 3}, {5, 0}}, {{4, 0}, {5, 1}}},
        {"key zero and its twin", 0, {}, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        UserData r;
        r.QuestionsCounter[DeckTheme::Arte] = c.before;
        r.UpdateCounterForQuestion(DeckTheme::Arte, c.question);
        EXPECT_EQ(r.QuestionsCounter[DeckTheme::Arte], c.after) << c.what;
    }
}

TEST_F(UserDataRules, GameCountStepsOnlyCountersInUse) {
    // The three values cover the whole cycle: 0 is not in use and stays, 1 steps to 2, and 3 wraps
    // to 0. Were zeros stepped too, statements that have not been played would start to rest.
    record.QuestionsCounter[DeckTheme::Anime] = {{0, 0}, {1, 1}, {2, 3}};
    record.SpecialQuestionsCounter[DeckTheme::Anime] = {{7, 2}};
    record.QuestionsCounter[DeckTheme::Arte] = {{0, 1}};
    record.UpdateGameCountForUsedQuestions(DeckTheme::Anime);
    EXPECT_EQ(record.QuestionsCounter[DeckTheme::Anime],
              (std::map<int32_t, int32_t>{{0, 0}, {1, 2}, {2, 0}}));
    // Special questions step in the same call, from 2 to 3, while the counters of another theme
    // stay as they were.
    EXPECT_EQ(record.SpecialQuestionsCounter[DeckTheme::Anime], (std::map<int32_t, int32_t>{{7, 3}}));
    EXPECT_EQ(record.QuestionsCounter[DeckTheme::Arte], (std::map<int32_t, int32_t>{{0, 1}}));
}

TEST_F(UserDataRules, CountersFollowTheLanguage) {
    LangDataManager::CurLang = Language::EN;
    record.UpdateCounterForQuestion(DeckTheme::Logos, 2);
    record.UpdateCounterForSpecialQuestion(DeckTheme::Logos, 5);
    EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Logos, 3), 1);
    EXPECT_EQ(record.GetCounterForSpecialQuestion(DeckTheme::Logos, 5), 1);
    // Two entries, because key 2 brings its twin 3 with it. A special question has no twin, so key
    // 5 is stored alone.
    EXPECT_EQ(record.QuestionsCounterEN[DeckTheme::Logos].size(), 2u);
    EXPECT_EQ(record.SpecialQuestionsCounterEN[DeckTheme::Logos], (std::map<int32_t, int32_t>{{5, 1}}));
    EXPECT_TRUE(record.QuestionsCounter.empty());
    EXPECT_TRUE(record.SpecialQuestionsCounter.empty());
    LangDataManager::CurLang = Language::ES;
    // The same question reads as 0 once the language changes, since the Spanish map has no entry
    // for it.
    EXPECT_EQ(record.GetCounterForQuestion(DeckTheme::Logos, 3), 0);
    // Comparing addresses shows that the getter returns the record's own map and not a copy, so
    // changes made through it are kept. Language::None falls back to the same map as Spanish.
    EXPECT_EQ(&record.GetCurLangQuestionCounter(Language::EN), &record.QuestionsCounterEN);
    EXPECT_EQ(&record.GetCurLangQuestionCounter(Language::None), &record.QuestionsCounter);
    EXPECT_EQ(&record.GetCurLangSpecialQuestionCounter(Language::ES), &record.SpecialQuestionsCounter);
}

// A first-run statement is a copy of one in a topic bank: playing it marks the original's key.
TEST_F(UserDataRules, FirstRunStatementMarksItsOriginal) {
    HomeManager hub;
    HomeManager::Instance = &hub;
    for (int32_t key = 0; key < 16; ++key)
        hub.Questions[DeckTheme::Ciencia][key] = Question("s", key % 2 == 0, 1, DeckTheme::Ciencia, key);
    // The last two arguments of each Question name the theme and key of the original. Entry 0
    // points at a statement that exists in the Ciencia bank; the other three point at a missing
    // key, a missing bank and the first-run bank itself.
    hub.Questions[DeckTheme::Onboarding] = {
        {0, Question("copy", true, 1, DeckTheme::Ciencia, 12)},
        {1, Question("no such key", true, 1, DeckTheme::Ciencia, 40)},
        {2, Question("no such bank", true, 1, DeckTheme::Anime, 2)},
        {3, Question("names itself", true, 1, DeckTheme::Onboarding, 3)},
    };
    record.UpdateCounterForQuestion(DeckTheme::Onboarding, 0);
    EXPECT_EQ(record.QuestionsCounter[DeckTheme::Ciencia], (std::map<int32_t, int32_t>{{12, 1}, {13, 1}}));
    // These lookups must end without a mark. Key 9 is not even in the first-run bank, and the
    // other three have no original to mark.
    for (int32_t key : {1, 2, 3, 9}) record.UpdateCounterForQuestion(DeckTheme::Onboarding, key);
    // Checks that the failed lookups left nothing behind, not even an empty map for Anime or an
    // entry for key 40.
    EXPECT_EQ(record.QuestionsCounter.size(), 1u);
    EXPECT_EQ(record.QuestionsCounter[DeckTheme::Ciencia].size(), 2u);
    HomeManager::Instance = nullptr;
}

TEST_F(UserDataRules, DailyAndFirstRunDecksKeepNoCounters) {
    for (DeckTheme theme : {DeckTheme::DailyDeck, DeckTheme::Onboarding}) {
        UserData r;
        r.UpdateCounterForSpecialQuestion(theme, 0);
        r.UpdateGameCountForUsedQuestions(theme);
        // Comparing the full JSON with that of a new record catches a change in any saved field,
        // not just in the counters named by the two calls.
        EXPECT_EQ(r.ToJson(), UserData().ToJson()) << static_cast<int>(theme);
    }
    record.UpdateCounterForQuestion(DeckTheme::DailyDeck, 4);
    EXPECT_TRUE(record.QuestionsCounter.empty());
}

// --- Tournament tickets ---

TEST_F(UserDataRules, TicketsRefillToThreeOncePerTournamentDay) {
    SetToday(2025, 3, 10);
    // Day 0 cannot match the current date, so the first read counts as a new tournament day.
    record.LastTournamentDayPlayed = 0;
    record.CurTournamentTickets = 0;
    // Reading the tickets is what refills them, so this getter changes the record on the first
    // call of a day.
    EXPECT_EQ(record.GetCurTournamentTickets(), 3);
    record.ConsumeTournamentTicket();
    record.ConsumeTournamentTicket();
    EXPECT_EQ(record.GetCurTournamentTickets(), 1);
    SetToday(2025, 3, 11);
    // The refill sets the count to 3 and does not add to what was left: the ticket remaining from
    // the day before is not carried over.
    EXPECT_EQ(record.GetCurTournamentTickets(), 3);
    for (int i = 0; i < 5; ++i) record.ConsumeTournamentTicket();
    // The field is read directly first because the getter could refill it. Five uses of three
    // tickets stop at zero, and a further read on the same day does not bring them back.
    EXPECT_EQ(record.CurTournamentTickets, 0);
    EXPECT_EQ(record.GetCurTournamentTickets(), 0);
}

TEST_F(UserDataRules, TournamentOpensAfterTwoGames) {
    record.GameCount = 1;
    EXPECT_FALSE(record.IsTournamentUnlocked());
    record.GameCount = 2;
    EXPECT_TRUE(record.IsTournamentUnlocked());
}

// --- Daily and news histories ---

TEST_F(UserDataRules, DailyDeckRecordsTodayWithItsBadge) {
    SetToday(2025, 12, 25);
    record.SetLastDailyDeckPlayed(BadgeTier::Gold);
    EXPECT_EQ(record.YearOfLastDaily, 2025);
    // Days are counted from 1: the months before December add up to 334, and 25 more make 359.
    EXPECT_EQ(record.DayOfLastDaily, 359);
    EXPECT_TRUE(record.ShowCalendarNotif);
    EXPECT_TRUE(record.PlayedDailyDeckToday());
    const DailyDeckDay* day = record.GetDailyDeckRecordForDate(2025, 12, 25);
    // The lookup returns a null pointer for a date without a record, so this must stop the test
    // before the badge is read.
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->badgeTier, BadgeTier::Gold);
    EXPECT_EQ(record.DailyDeckRecords.count(1492), 1u);
}

// 25 December 2025 and 1 January 2026 share the day key 1492: the January game must neither find
// the December record as "played today" nor replace its badge.
TEST_F(UserDataRules, DecemberAndJanuaryRecordsSharingAKeyStayApart) {
    SetToday(2025, 12, 25);
    record.SetLastDailyDeckPlayed(BadgeTier::Gold);
    record.SetLastNewsDeckPlayed();

    SetToday(2026, 1, 1);
    EXPECT_FALSE(record.PlayedDailyDeckToday());
    EXPECT_FALSE(record.PlayedNewsDeckToday());
    // Neither today nor yesterday, 31 December, is recorded, so the run is empty. Taking the
    // December record under the shared key for today's would give 1.
    EXPECT_EQ(record.GetNewsStreak(), 0);
    // Null here means that the lookup compares the date held in the record and does not settle for
    // a matching key.
    EXPECT_EQ(record.GetDailyDeckRecordForDate(2026, 1, 1), nullptr);

    record.SetLastDailyDeckPlayed(BadgeTier::Silver);
    record.SetLastNewsDeckPlayed();
    EXPECT_TRUE(record.PlayedDailyDeckToday());
    EXPECT_TRUE(record.PlayedNewsDeckToday());
    EXPECT_EQ(record.GetNewsStreak(), 1);

    // Both survive a save and a load, each with its own badge.
    auto loaded = UserData::FromJson(record.ToJson());
    ASSERT_TRUE(loaded);
    // Runs the same checks on the live record and on the loaded one, so a record moved to an
    // overflow key has to come back from JSON with its own date.
    for (const UserData* r : {&record, &*loaded}) {
        const DailyDeckDay* december = r->GetDailyDeckRecordForDate(2025, 12, 25);
        const DailyDeckDay* january = r->GetDailyDeckRecordForDate(2026, 1, 1);
        ASSERT_NE(december, nullptr);
        ASSERT_NE(january, nullptr);
        EXPECT_EQ(december->badgeTier, BadgeTier::Gold);
        EXPECT_EQ(january->badgeTier, BadgeTier::Silver);
        EXPECT_EQ(r->DailyDeckRecords.size(), 2u);
        ASSERT_TRUE(r->NewsRecords);
        EXPECT_EQ(r->NewsRecords->size(), 2u);
    }
    // The first date keeps the stored key; the other goes one overflow step above it.
    EXPECT_TRUE(record.DailyDeckRecords.at(1492).Equals(25, 12, 2025));
    EXPECT_TRUE(record.DailyDeckRecords.at(1492 + UserData::kDayKeyOverflowStep).Equals(1, 1, 2026));

    // Playing the same day again replaces that day's own record only.
    record.SetLastDailyDeckPlayed(BadgeTier::Participation);
    EXPECT_EQ(record.GetDailyDeckRecordForDate(2026, 1, 1)->badgeTier, BadgeTier::Participation);
    EXPECT_EQ(record.GetDailyDeckRecordForDate(2025, 12, 25)->badgeTier, BadgeTier::Gold);
    EXPECT_EQ(record.DailyDeckRecords.size(), 2u);
}

// A January record stored first (a history from an older version) keeps its key in turn.
TEST_F(UserDataRules, OlderHistoryKeepsWhicheverDateHoldsTheKey) {
    auto loaded =
        UserData::FromJson(R"({"DailyDeckRecords":{"1498":{"Day":7,"Month":1,"Year":2026,"badgeTier":1}}})");
    ASSERT_TRUE(loaded);
    SetToday(2025, 12, 31);
    // 31 December 2025 and 7 January 2026 share key 1498, which the January record holds here.
    // Finding something under the key is not enough to say that today was played.
    EXPECT_FALSE(loaded->PlayedDailyDeckToday());
    // The key is taken, so December has to be stored beside it this time. Which date gets the
    // plain key depends on which was stored first, not on the calendar.
    loaded->SetLastDailyDeckPlayed(BadgeTier::Gold);
    EXPECT_EQ(loaded->GetDailyDeckRecordForDate(2026, 1, 7)->badgeTier, BadgeTier::Bronze);
    EXPECT_EQ(loaded->GetDailyDeckRecordForDate(2025, 12, 31)->badgeTier, BadgeTier::Gold);
    SetToday(2026, 1, 7);
    EXPECT_TRUE(loaded->PlayedDailyDeckToday());
}

TEST_F(UserDataRules, NewsStreaks) {
    struct Case {
        const char* what;
        std::vector<int32_t> daysAgo;  // recorded days, counted back from today
        int32_t streak;
    };
    // The run is counted from today if today is recorded and otherwise from yesterday, so a player
    // who has not played yet keeps it. It stops at the first missing day: with 0, 1, 3 and 4 days
    // ago recorded, the run is 2.
    const Case cases[] = {
        {"today, yesterday and the day before", {0, 1, 2}, 3},
        {"yesterday and the day before", {1, 2}, 2},
        {"two days ago alone", {2}, 0},
        {"a gap ends the run", {0, 1, 3, 4}, 2},
        {"nothing", {}, 0},
    };
    for (const Case& c : cases) {
        UserData r;
        // NewsRecords is optional, so an empty map is put in place before days are stored in it. A
        // record without the map is checked after the loop.
        r.NewsRecords.emplace();
        for (int32_t ago : c.daysAgo) {
            // Going through a day number lets the subtraction cross the year: two days before 2
            // January 2026 is 31 December 2025.
            const CivilDate d = CivilDate::FromDaysSinceEpoch(CivilDate(2026, 1, 2).DaysSinceEpoch() - ago);
            UserData::StoreDayRecord(*r.NewsRecords, DailyDeckDay(d.Day, d.Month, d.Year));
        }
        SetToday(2026, 1, 2);
        EXPECT_EQ(r.GetNewsStreak(), c.streak) << c.what;
    }
    UserData absent;
    EXPECT_EQ(absent.GetNewsStreak(), 0);
    EXPECT_FALSE(absent.PlayedNewsDeckToday());
}

// December 25 to 31 are recorded, January 1 is not: the run counts back across the year without
// mistaking the December records for January ones.
TEST_F(UserDataRules, StreakAcrossTheNewYear) {
    record.NewsRecords.emplace();
    for (int32_t day = 25; day <= 31; ++day)
        UserData::StoreDayRecord(*record.NewsRecords, DailyDeckDay(day, 12, 2025));
    SetToday(2026, 1, 1);
    EXPECT_FALSE(record.PlayedNewsDeckToday());
    // Today is not recorded, so counting starts at 31 December and goes back to the 25th, which
    // makes 7. The record of the 25th shares its key with 1 January; counting it for today as well
    // would give 8.
    EXPECT_EQ(record.GetNewsStreak(), 7);
    SetToday(2026, 1, 2);
    // Both days that could start a run, 2 and 1 January, are free, but their keys are held by 26
    // and 25 December. Looking at keys alone would find a run here.
    EXPECT_EQ(record.GetNewsStreak(), 0);
    // Takes the date as arguments, so the result does not depend on the clock, which still stands
    // at 2 January.
    EXPECT_EQ(UserData::GetDayStreak(*record.NewsRecords, 2025, 12, 31), 7);
}

TEST_F(UserDataRules, BuggedDailyDaysFillOnlyFreeDays) {
    // The lambda is called on the spot to build a record with a badge inside the argument. It
    // occupies 19 February 2023, one of the two days the call below fills.
    UserData::StoreDayRecord(record.DailyDeckRecords, [] {
        DailyDeckDay d(19, 2, 2023);
        d.badgeTier = BadgeTier::Bronze;
        return d;
    }());
    record.GiveBuggedDailyDays();
    // Key 446 is the day stored above, and its Bronze must survive. Key 455, nine days later, was
    // free and receives a Gold record dated 28 February 2023.
    EXPECT_EQ(record.DailyDeckRecords.at(446).badgeTier, BadgeTier::Bronze);
    EXPECT_EQ(record.DailyDeckRecords.at(455).badgeTier, BadgeTier::Gold);
    EXPECT_TRUE(record.DailyDeckRecords.at(455).Equals(28, 2, 2023));
    // A second call finds both days taken and adds nothing, so the repair can be run again on the
    // same record.
    record.GiveBuggedDailyDays();
    EXPECT_EQ(record.DailyDeckRecords.size(), 2u);
}

}  // namespace
}  // namespace veredicto
