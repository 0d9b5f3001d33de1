// A game's card list on small fixed banks: the classic rules (true/false split, twins, seen
// counters, widening difficulty, the bank's last key), the fixed lists of the daily, news and
// first-run games, challenge keys checked against the bank, endless lists with their twin pass,
// the fill-in card, and the refusal to start when a bank cannot give the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "challenges/RetasManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "platform/services/Log.h"

namespace veredicto {
namespace {

constexpr DeckTheme kTheme = DeckTheme::Historia;
constexpr int kRuns = 200;  // random draws: each rule is checked over many games

// Keys pair up as 0 and 1, 2 and 3, and so on: 6 gives 7 and 7 gives 6, so applying it twice
// returns the starting key.
int TwinOf(int key) {
    return key % 2 == 0 ? key + 1 : key - 1;
}

// The hub and the loop are fixture members, so each test gets fresh ones, and SetUp publishes them
// through the Instance pointers that the game code reads.
class GameSetup : public ::testing::Test {
  protected:
    void SetUp() override {
        HomeManager::Instance = &hub;
        GameLoopManager::Instance = &loop;
        // Only the challenge test installs a manager of its own, and TearDown clears the pointer
        // again.
        RetasManager::Instance = nullptr;
        GlobalVars::OnOnboarding = false;
        LangDataManager::CurLang = Language::ES;
        hub.curThemeSelected = kTheme;
        loop.curGameMode = GameMode::DiezDeDiez;
        Log::SetEnabled(true);
        // The sink captures this fixture, so it must not outlive the test; TearDown puts an empty
        // one in its place before the members are destroyed.
        Log::SetSink([this](Log::Level, std::string_view line) { logs.emplace_back(line); });
    }
    void TearDown() override {
        Log::SetSink({});
        HomeManager::Instance = nullptr;
        GameLoopManager::Instance = nullptr;
        RetasManager::Instance = nullptr;
        GlobalVars::OnOnboarding = false;
    }

    // Keys 0..n-1, the even ones true; difficulty by key.
    void FillBank(
        DeckTheme theme, int n, int (*difficulty)(int) = [](int) { return 1; }) {
        QuestionList& list = hub.Questions[theme];
        // Some tests refill a theme with a smaller bank, such as 60 keys and then 30; without the
        // clear, the old keys 30 to 59 would still be there to draw.
        list.clear();
        for (int k = 0; k < n; ++k)
            list[k] = Question("statement " + std::to_string(k), k % 2 == 0, difficulty(k), theme, k);
    }
    // Cards 0..n-1 with the same texts and six options, all starting at difficulty 1, so a test
    // can tell them apart only by key.
    void FillChallenges(DeckTheme theme, int n) {
        QuestionChallengeList& list = hub.QuestionChallenges[theme];
        list.clear();
        for (int k = 0; k < n; ++k) {
            QuestionChallenge c("a ", " b ", " c ", " d", 0, 2, 4, 1, k);
            c.Options = {"uno", "dos", "tres", "cuatro", "cinco", "seis"};
            list[k] = c;
        }
    }
    // Matches part of a line among all the lines logged since the test began or since it last
    // cleared the logs.
    bool Logged(std::string_view part) const {
        return std::any_of(logs.begin(), logs.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Property checks of a classic list; the message names what broke.
    void ExpectClassicList(int bankSize) const {
        const auto& keys = loop.selectedQuestions;
        // A failed ASSERT here leaves only this helper, not the test that called it, and it keeps
        // the checks below from judging a list of the wrong length.
        ASSERT_EQ(keys.size(), 10u);
        std::set<int> distinct(keys.begin(), keys.end());
        EXPECT_EQ(distinct.size(), 10u) << "a statement dealt twice";
        int trues = 0;
        for (int k : keys) {
            // The set already holds the whole list, so the order in which the two twins were dealt
            // does not matter.
            EXPECT_FALSE(distinct.contains(TwinOf(k))) << "statement " << k << " dealt with its twin";
            EXPECT_NE(k, bankSize - 1) << "the bank's last key is never drawn";
            // The flag adds as 0 or 1, so the sum is the number of true statements.
            trues += hub.Questions.at(kTheme).at(k).isTrue;
        }
        // With ten cards, four to six true ones also means four to six false ones; a 7/3 split
        // fails.
        EXPECT_GE(trues, 4);
        EXPECT_LE(trues, 6);
    }

    HomeManager hub;
    GameLoopManager loop;
    std::vector<std::string> logs;
};

TEST_F(GameSetup, ClassicListHoldsTenDistinctCardsWithoutTwinsOrTheLastKey) {
    FillBank(kTheme, 40);
    FillChallenges(kTheme, 4);
    // Gathers the keys of all runs, to show that the rules do not shut out a key that should be
    // drawable.
    std::set<int> seen;
    // 200 games of ten cards make 2000 draws over 39 drawable keys, about 51 for each, so a key
    // missing at the end points to a rule and not to chance.
    for (int run = 0; run < kRuns; ++run) {
        ASSERT_TRUE(loop.StartNewGame());
        ExpectClassicList(40);
        seen.insert(loop.selectedQuestions.begin(), loop.selectedQuestions.end());
        // The position counts from 0, so the fill-in card falls between the fourth and the eighth
        // card.
        EXPECT_GE(loop.SpecialCardTurnIndex, 3);
        EXPECT_LE(loop.SpecialCardTurnIndex, 7);
        EXPECT_GE(loop.SpecialCardSelected, 0);
        EXPECT_EQ(loop.curTotalQuestions, 10);
    }
    EXPECT_EQ(seen.size(), 39u) << "every key but the last one comes up over many games";
}

TEST_F(GameSetup, ClassicListSkipsStatementsSeenLately) {
    // With 80 keys, 20 to 78 stay drawable after the seen ones are left out. That is plenty for
    // ten cards, so the draw has no need to fall back on seen statements.
    FillBank(kTheme, 80);
    // Keys 0..19 (with their twins) sat in the last games.
    for (int k = 0; k < 20; k += 2) hub.CurUserData.UpdateCounterForQuestion(kTheme, k);
    for (int run = 0; run < kRuns; ++run) {
        // Only the even keys were counted, yet the check below also rejects odd ones such as 1 or
        // 7: counting a statement covers its twin.
        ASSERT_TRUE(loop.StartNewGame());
        for (int k : loop.selectedQuestions) ASSERT_GE(k, 20) << "a statement seen lately was dealt";
    }
}

TEST_F(GameSetup, DifficultyWidensFromThePlayersLevel) {
    // Level 0 plays at difficulty 1: with enough of those, nothing harder is dealt.
    FillBank(kTheme, 60, [](int k) { return k < 30 ? 1 : 5; });
    for (int run = 0; run < kRuns; ++run) {
        ASSERT_TRUE(loop.StartNewGame());
        for (int k : loop.selectedQuestions) ASSERT_LT(k, 30) << "difficulty 5 dealt at level 0";
    }
    // Only hard statements: the ranges widen until they pass.
    FillBank(kTheme, 30, [](int) { return 5; });
    ASSERT_TRUE(loop.StartNewGame());
    ExpectClassicList(30);
}

TEST_F(GameSetup, SelectQuestionsGivesUpAfterTheRejectionCap) {
    FillBank(kTheme, 5);  // keys 0..3 drawable: two true
    // Asks for three true statements where only 0 and 2 can be drawn. The answer is an empty
    // optional, not a shorter list.
    EXPECT_FALSE(loop.SelectQuestions(true, 3, 4).has_value());
    EXPECT_TRUE(Logged("no se han podido encontrar suficientes preguntas de nivel: 1, con diff range: 4"));
    // Two is exactly what the bank can give, so both must come back; the order is random, hence
    // the comparison as sets.
    const auto two = loop.SelectQuestions(true, 2, 0);
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(std::set<int>(two->begin(), two->end()), (std::set<int>{0, 2}));
    // Asking for nothing succeeds with an empty list, which callers can tell apart from the
    // refusal above.
    EXPECT_TRUE(loop.SelectQuestions(false, 0, 0)->empty());
}

// A bank too small for the rules: the game widens, then takes statements seen lately, and only
// refuses when ten cards that may go together do not exist.
TEST_F(GameSetup, SmallBankWidensThenReusesThenRefuses) {
    struct Case {
        const char* what;
        // Zero marks the case whose bank is built by hand inside the loop.
        int bankSize;
        int seenUpTo;  // statements 0..seenUpTo-1 seen lately
        bool starts;
    };
    // The last key is never drawn, which sets the limit: 21 keys leave 0 to 19, ten pairs with one
    // card from each, while 19 keys leave 0 to 17, nine pairs and so at most nine cards without
    // twins.
    for (const Case c :
         {Case{"every statement seen lately", 30, 30, true}, Case{"too few trues for the split", 0, 0, true},
          Case{"exactly ten pairs", 21, 0, true}, Case{"nine pairs", 19, 0, false}}) {
        SCOPED_TRACE(c.what);
        // The counters of the case before must not carry over, or its seen statements would shrink
        // this bank too.
        hub.CurUserData = UserData();
        if (c.bankSize == 0) {
            // Three true statements among many false ones.
            QuestionList& list = hub.Questions[kTheme];
            list.clear();
            // Only 0, 2 and 4 are true, one short of the four that the classic split needs, so
            // this game can start only with another split.
            for (int k = 0; k < 40; ++k) list[k] = Question("s", k % 2 == 0 && k < 6, 1, kTheme, k);
        } else {
            FillBank(kTheme, c.bankSize);
        }
        for (int k = 0; k < c.seenUpTo; k += 2) hub.CurUserData.UpdateCounterForQuestion(kTheme, k);
        // Both values are read before the start, so the refused case can show that nothing was
        // charged or counted.
        const int energy = hub.CurUserData.CurEnergy;
        const int started = hub.CurUserData.GamesStarted;
        logs.clear();
        EXPECT_EQ(loop.StartNewGame(), c.starts);
        if (c.starts) {
            // The split is left unchecked, since the fallbacks may break it; ten distinct cards
            // without twins must hold even then.
            const auto& keys = loop.selectedQuestions;
            ASSERT_EQ(keys.size(), 10u);
            std::set<int> distinct(keys.begin(), keys.end());
            EXPECT_EQ(distinct.size(), 10u);
            for (int k : keys) EXPECT_FALSE(distinct.contains(TwinOf(k))) << k;
        } else {
            // The case before this one started and left ten cards in the same loop, so an empty
            // list shows that the refusal does not keep the old one.
            EXPECT_TRUE(loop.selectedQuestions.empty());
            EXPECT_EQ(hub.CurUserData.CurEnergy, energy) << "a refused game costs nothing";
            EXPECT_EQ(hub.CurUserData.GamesStarted, started) << "a refused game is not counted";
            EXPECT_TRUE(Logged("No se pudo iniciar la partida")) << "the refusal is logged";
        }
    }
}

TEST_F(GameSetup, FixedListsOfDailyNewsAndFirstRunGames) {
    struct Case {
        const char* what;
        DeckTheme theme;
        GameMode mode;
        bool firstRun;
        int cards;
        // The position of the fill-in card, counted from 0, and below it the card's key; -1 in
        // both means the game has none.
        int specialTurn;
        int specialKey;
    };
    for (const Case c :
         {Case{"daily deck", DeckTheme::DailyDeck, GameMode::DiezDeDiez, false, 10, 5, 0},
          Case{"news deck", DeckTheme::News, GameMode::News, false, 10, -1, -1},
          Case{"first-run game", DeckTheme::CulturaGeneral, GameMode::DiezDeDiez, true, 5, -1, -1}}) {
        SCOPED_TRACE(c.what);
        // The first-run game takes its cards from the onboarding bank although another theme is
        // selected. Twelve keys are more than any case deals, so the list must also stop at the
        // right length.
        FillBank(c.firstRun ? DeckTheme::Onboarding : c.theme, 12);
        // A single fill-in card exists, which is why the daily deck's special key can only be 0.
        FillChallenges(DeckTheme::DailyDeck, 1);
        // Seen counters do not apply to these lists.
        hub.CurUserData.UpdateCounterForQuestion(c.theme, 0);
        hub.curThemeSelected = c.theme;
        loop.curGameMode = c.mode;
        GlobalVars::OnOnboarding = c.firstRun;
        ASSERT_TRUE(loop.StartNewGame());
        std::vector<int> expected(c.cards);
        for (int k = 0; k < c.cards; ++k) expected[k] = k;
        EXPECT_EQ(loop.selectedQuestions, expected);
        EXPECT_EQ(loop.curTotalQuestions, c.cards);
        EXPECT_EQ(loop.SpecialCardTurnIndex, c.specialTurn);
        EXPECT_EQ(loop.SpecialCardSelected, c.specialKey);
        EXPECT_EQ(loop.curQuestion.ID, 0) << "the first card is filled";
    }
}

TEST_F(GameSetup, WithoutAFillInCardThatPositionPlaysAStatement) {
    FillBank(kTheme, 40);
    hub.QuestionChallenges.erase(kTheme);
    // A missing fill-in card is no reason to refuse the game: the list already holds ten
    // statements, so the position has one to play.
    ASSERT_TRUE(loop.StartNewGame());
    EXPECT_EQ(loop.SpecialCardTurnIndex, -1);
    EXPECT_EQ(loop.SpecialCardSelected, -1);
    EXPECT_TRUE(Logged("No se pudo seleccionar pregunta especial haciendo bypass de dificultad"));
    ExpectClassicList(40);
}

TEST_F(GameSetup, FillInCardRespectsDifficultyAndSeenCounters) {
    FillChallenges(kTheme, 6);
    hub.QuestionChallenges[kTheme][4].Difficulty = 3;
    // Leaves card 4 as the only unseen one, and its difficulty was just raised to 3.
    for (int k : {0, 1, 2, 3, 5}) hub.CurUserData.UpdateCounterForSpecialQuestion(kTheme, k);
    // -1 means that no card is chosen yet; with a card already set, the call would leave it alone,
    // as the end of this test shows.
    loop.SpecialCardSelected = -1;
    EXPECT_FALSE(loop.SelectChallengeQuestion(1, false)) << "the only unseen card has difficulty 3";
    // The second argument lifts the difficulty limit, so the unseen card 4 is now taken.
    EXPECT_TRUE(loop.SelectChallengeQuestion(1, true));
    EXPECT_EQ(loop.SpecialCardSelected, 4);
    // Level 3 would suit the card, so the false can only come from the choice made before.
    EXPECT_FALSE(loop.SelectChallengeQuestion(3, false)) << "a card already chosen is kept";
    EXPECT_EQ(loop.SpecialCardSelected, 4);
}

TEST_F(GameSetup, EndlessListDealsEveryKeyButTheLast) {
    FillBank(kTheme, 30);
    for (GameMode mode : {GameMode::Arcade, GameMode::Tournament, GameMode::Timeout}) {
        loop.curGameMode = mode;
        ASSERT_TRUE(loop.StartNewGame());
        EXPECT_EQ(loop.curTotalQuestions, 29);
        // The deal has no fixed order, so a sorted copy is compared with keys 0 to 28.
        std::vector<int> sorted = loop.selectedQuestions;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> expected(29);
        for (int k = 0; k < 29; ++k) expected[k] = k;
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(loop.SpecialCardTurnIndex, -1) << "endless games have no fill-in card";
    }
}

TEST_F(GameSetup, TwinPassMovesALateTwinToTheEnd) {
    struct Case {
        std::vector<int> in, out;
    };
    // In the first list 1 comes after its twin 0 and goes to the end, while 3 stays next to 2. In
    // the third, 5 leaves index 9 and lands behind 22. In the second and fourth the late twin is
    // already last, so nothing changes.
    for (const Case& c :
         {Case{{0, 1, 2, 3}, {0, 2, 3, 1}},
          Case{{4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 5}, {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 5}},
          Case{{4, 6, 8, 10, 12, 14, 16, 18, 20, 5, 22}, {4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 5}},
          Case{{7, 2, 9, 6}, {7, 2, 9, 6}}}) {
        std::vector<int> list = c.in;
        GameLoopManager::SeparateTwins(list);
        EXPECT_EQ(list, c.out);
    }
}

TEST_F(GameSetup, ChallengeKeysTheBankLacksAreReplacedAlikeForEveryPlayer) {
    FillBank(kTheme, 60);
    RetasManager retas;
    RetasManager::Instance = &retas;
    Reta reta;
    reta.name = "grupo-42";
    reta.configuration.emplace();
    // Two entries cannot be used: 999 is not among the bank's keys 0 to 59, and x1 is not a
    // number. They sit at positions 7 and 8, so only those two cards may be replaced.
    reta.configuration->Preguntas = {"0", "3", "4", "7", "8", "11", "12", "999", "x1", "16"};
    retas.CurActiveReta = reta;
    loop.curGameMode = GameMode::Reta;

    ASSERT_TRUE(loop.StartNewGame());
    const std::vector<int> first = loop.selectedQuestions;
    ASSERT_EQ(first.size(), 10u);
    EXPECT_EQ(std::vector<int>(first.begin(), first.begin() + 7), (std::vector<int>{0, 3, 4, 7, 8, 11, 12}));
    // The valid key after the two bad ones keeps its own place instead of moving up.
    EXPECT_EQ(first[9], 16);
    std::set<int> distinct(first.begin(), first.end());
    EXPECT_EQ(distinct.size(), 10u);
    for (int k : first) EXPECT_FALSE(distinct.contains(TwinOf(k))) << k;
    EXPECT_TRUE(Logged("No se pudo parsear el string x1 a numero."));

    // Another player, with other statements seen lately, gets the same cards.
    GameLoopManager other;
    GameLoopManager::Instance = &other;
    other.curGameMode = GameMode::Reta;
    // Marks the first replacement as seen for the second player. If the choice of replacements
    // looked at seen counters, the two lists would differ here.
    hub.CurUserData.UpdateCounterForQuestion(kTheme, first[7]);
    ASSERT_TRUE(other.StartNewGame());
    EXPECT_EQ(other.selectedQuestions, first);
    // The other loop is local to this test, so the shared pointer goes back to the fixture's loop
    // before that object ends.
    GameLoopManager::Instance = &loop;
}

TEST_F(GameSetup, ChallengeDrawIsACopyOfTenUnseenCards) {
    // Difficulties run through 1 to 5 by key, so key 7 has 1 + 2 = 3.
    FillBank(kTheme, 60, [](int k) { return 1 + k % 5; });
    for (int k = 0; k < 20; k += 2) hub.CurUserData.UpdateCounterForQuestion(kTheme, k);
    // No theme is selected beforehand, so the check after the call shows that the draw selects the
    // theme it was given.
    hub.curThemeSelected = DeckTheme::None;
    std::vector<int> keys = loop.GenerateQuestionsForReta(kTheme);
    EXPECT_EQ(hub.curThemeSelected, kTheme);
    ASSERT_EQ(keys.size(), 10u);
    std::set<int> distinct(keys.begin(), keys.end());
    EXPECT_EQ(distinct.size(), 10u);
    for (int k : keys) {
        EXPECT_GE(k, 20) << "the creator's seen statements are left out";
        EXPECT_FALSE(distinct.contains(TwinOf(k)));
    }
    // A creator who has seen nearly the whole deck still gets ten cards.
    for (int k = 0; k < 60; k += 2) hub.CurUserData.UpdateCounterForQuestion(kTheme, k);
    EXPECT_EQ(loop.GenerateQuestionsForReta(kTheme).size(), 10u);

    // The caller keeps its own list: the next game refills the game's.
    static_assert(!std::is_reference_v<decltype(loop.GenerateQuestionsForReta(kTheme))>);
}

TEST_F(GameSetup, StartCountsTheGameUnlessItIsTheFirstEver) {
    FillBank(kTheme, 40);
    // A GameCount of 1 stands for the first game here: it starts but leaves GamesStarted alone,
    // while a count of 4 adds one.
    hub.CurUserData.GameCount = 1;
    hub.CurUserData.GamesStarted = 0;
    ASSERT_TRUE(loop.StartNewGame());
    EXPECT_EQ(hub.CurUserData.GamesStarted, 0);
    hub.CurUserData.GameCount = 4;
    ASSERT_TRUE(loop.StartNewGame());
    EXPECT_EQ(hub.CurUserData.GamesStarted, 1);
}

}  // namespace
}  // namespace veredicto
