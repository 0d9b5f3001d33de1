// Games played on the real scene through the swipe area, as a finger plays them: a classic game
// answered right, wrong and by time-out card by card (meter, combos, the fill-in card's turn, the
// record after game over), the endless modes ending at the third miss, the resume forfeit of a
// guardian game meeting an answer in flight, a challenge game's score and length, the daily and
// news lists played to the end, the forced end while paused, and a screenshot mid-swipe.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "challenges/RetasManager.h"
#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "engagement/GameNotificationsHandler.h"
#include "engagement/GreatGameShareableMomentHandler.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "online/LeaderboardUIHandler.h"
#include "online/TournamentManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/GameScreenFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

constexpr DeckTheme kTheme = DeckTheme::CulturaGeneral;
constexpr const char* kSwipeZone = "GameCanvas/SwipeZoneImg";

class GamePlay : public GameScreenFixture {
  protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        UserData record;
        record.Onboarded = true;
        record.ChallengeOnboarded = true;
        record.EnergyFillOnboarded = true;
        record.ExtendedOnboardingFinished = true;
        record.GameCount = 5;
        record.CurEnergy = 3;
        record.CurTournamentTickets = 3;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.SetInt("LastGameRatePrompt", -1);  // no rate prompt in the way of the reactions
        StartScene();
        input = std::make_unique<SceneInput>(harness());
        harness().StepSeconds(8.0f);  // the splash
        ASSERT_FALSE(GlobalVars::OnAnimLock) << "the splash still holds the lock";
    }

    // From the play button to the first card face up and the timer running.
    void Play(DeckTheme theme, GameMode mode) {
        hub().curThemeSelected = theme;
        hub().lastRazReactionCode = 0;
        // The guardian mode opens at the deck's level 10 only.
        if (mode == GameMode::Arcade) hub().CurUserData.ThemeExp[theme] = 10;
        hub().OnPlayBtnPressed(mode);
        ASSERT_TRUE(harness().StepUntil([&] { return loop().OnGame && loop().IsCountingDown; }, 8.0f))
            << "the count-down never ended in play";
    }
    // The card is ready for a swipe, or the post-game chain has ended (both release the lock).
    bool WaitReady() {
        return harness().StepUntil(
            [&] { return !GlobalVars::OnAnimLock || hub().lastRazReactionCode != 0; }, 10.0f);
    }
    void Swipe(bool right) {
        input->Drag(kSwipeZone, Vector2{right ? 420.0f : -420.0f, 0.0f});
        harness().Step();
    }
    const QuestionChallenge& FillInCard() {
        return hub().QuestionChallenges.at(hub().curThemeSelected).at(loop().SpecialCardSelected);
    }
    // One card answered right or wrong; the fill-in card takes its three blanks.
    void Answer(bool right) {
        if (loop().OnSpecialCard) {
            for (int blank = 0; blank < 3; ++blank) {
                const QuestionChallenge& c = FillInCard();
                const bool rightIsCorrect = c.GetCorrecrtAnswerForRound(blank) == c.GetAnswerIndexForRound(blank, 1);
                Swipe(rightIsCorrect == right);
                ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f) || blank == 2);
            }
        } else {
            Swipe(loop().curQuestion.isTrue == right);
        }
        ASSERT_TRUE(WaitReady());
    }
    void TimeOut() {
        harness().StepSeconds(16.2f);
        ASSERT_TRUE(WaitReady());
    }
    // A finished classic, daily or news game stops on its results panel: the player closes it.
    bool WaitGameOver() {
        return harness().StepUntil(
            [&] {
                GreatGameShareableMomentHandler* results = hub().greatGameShareableHandler;
                if (results != nullptr && results->Shown() && !GlobalVars::OnAnimLock) results->OnbackBtnPressed();
                // Tournament and guardian games end on their board's results instead.
                LeaderboardUIHandler* board = TournamentManager::Instance->leaderboardUIHandler;
                if (board != nullptr && board->LeaderboardRect->activeSelf() && !GlobalVars::OnAnimLock)
                    board->OnBackBtnPressed();
                return hub().lastRazReactionCode != 0;
            },
            20.0f);
    }
    int EventCount(const std::string& name) const {
        std::ifstream in(folder / "data" / AnalyticsService::kFileName);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++n;
        return n;
    }
    std::string AnswerText() const { return loop().AnswerCardTxt->text; }

    std::unique_ptr<SceneInput> input;
};

// Right, right (a run of two), wrong, a time-out, then right to the end: the answer card's texts
// and badge, the meter losing one unit per miss on the first nine cards, the fill-in card's three
// blanks at its turn, and the record after game over.
TEST_F(GamePlay, ClassicGameCardByCard) {
    Play(kTheme, GameMode::DiezDeDiez);
    GameLoopManager& g = loop();
    const int special = g.SpecialCardTurnIndex;
    ASSERT_GE(special, 3);
    ASSERT_LE(special, 7);
    EXPECT_EQ(g.TopTimer->text, GlobalVars::SecsToClockFormat(15));

    Answer(true);
    EXPECT_EQ(AnswerText(), LangDataManager::GetLangTxt("Respuesta_Combo_01"));
    EXPECT_FALSE(g.AnswerCardComboGroup->activeSelf()) << "no badge for a run of one";
    Answer(true);
    EXPECT_EQ(AnswerText(), LangDataManager::GetLangTxt("Respuesta_Combo_02"));
    EXPECT_EQ(g.AnswerCardComboTxt->text, "x2");
    Answer(false);
    EXPECT_EQ(AnswerText(), LangDataManager::GetLangTxt("Respuesta_Incorrecto"));
    EXPECT_EQ(g.CurCombo, 0);
    EXPECT_EQ(g.MaxCombo, 2);
    EXPECT_EQ(g.energyFillerHandler->curFill, 2) << "a miss on the first nine cards drains one unit";
    if (g.OnSpecialCard) {
        Answer(true);
    }
    TimeOut();
    EXPECT_EQ(AnswerText(), LangDataManager::GetLangTxt("Respuesta_Tiempo"));
    EXPECT_FALSE(g.Answers.back()) << "a time-out is a wrong answer";
    EXPECT_EQ(g.energyFillerHandler->curFill, 1);

    int seenSpecial = 0;
    while (g.OnGame) {
        if (g.OnSpecialCard) {
            ++seenSpecial;
            EXPECT_EQ(g.sIndex, special) << "the fill-in card comes at its turn";
            EXPECT_FALSE(g.IsCountingDown) << "the fill-in card runs without the timer";
        }
        Answer(true);
    }
    ASSERT_TRUE(WaitGameOver());
    EXPECT_LE(seenSpecial, 1);
    EXPECT_EQ(g.Answers.size(), 10u);
    EXPECT_EQ(g.aciertos, 8);
    EXPECT_TRUE(g.IsSpecialCardCorrect);
    EXPECT_EQ(g.energyFillerHandler->curFill, 1) << "no continue offer was needed";

    const UserData& r = hub().CurUserData;
    EXPECT_EQ(r.GameCount, 6);
    EXPECT_EQ(r.ThemeExp.at(kTheme), 1) << "the deck's level rises by one";
    EXPECT_EQ(r.CorrectCount + r.IncorrectCount, 9) << "the fill-in card is not an answer counter";
    EXPECT_EQ(r.JuegosMagicosCount, 1) << "eight right";
    EXPECT_EQ(EventCount("Partida_Terminada"), 1);
    EXPECT_EQ(hub().lastRazReactionCode, 1);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "the reaction ends the post-game chain";
    // Saved at game over: the stored record already holds the finished game.
    auto stored = UserData::FromJson(store.GetString(HomeManager::kSaveDataKey));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->GameCount, 6);
}

// The timer counts down from 15 and the time-out comes on the tick after 0; the bar fills with it.
TEST_F(GamePlay, TimerCountsDownAndTimesOutOnTheTickAfterZero) {
    Play(kTheme, GameMode::DiezDeDiez);
    GameLoopManager& g = loop();
    harness().StepSeconds(5.05f);
    EXPECT_EQ(g.curCountdown, 10);
    EXPECT_NEAR(g.FillerBars.at(0)->BgFillerImg->fillAmount, 5.0f / 16.0f, 0.02f);
    harness().StepSeconds(10.0f);
    EXPECT_EQ(g.curCountdown, 0);
    EXPECT_TRUE(g.Answers.empty());
    harness().StepSeconds(1.0f);
    ASSERT_EQ(g.Answers.size(), 1u);
    EXPECT_FALSE(g.Answers[0]);
    EXPECT_EQ(g.fingerID, -10);
}

// A release short of the threshold snaps back; past it, answers by the sign at release.
TEST_F(GamePlay, ReleaseDecidesByThresholdAndSign) {
    Play(kTheme, GameMode::DiezDeDiez);
    GameLoopManager& g = loop();
    const float width = static_cast<float>(Screen::width());
    input->Drag(kSwipeZone, Vector2{width * 0.148f, 0.0f});
    harness().StepSeconds(0.3f);
    EXPECT_TRUE(g.Answers.empty()) << "0.148 of the screen snaps back";
    EXPECT_NEAR(g.QuestionCard->transform().localPosition().x, 0.0f, 1e-3f);
    // Right, then back past the start: the side is the one at release.
    const bool firstTrue = g.curQuestion.isTrue;
    const Vector2 centre = input->PointOf(kSwipeZone);
    input->events().PointerDown(0, centre);
    harness().Step();
    for (float dx : {60.0f, 200.0f, 100.0f, -100.0f, -300.0f}) {
        input->events().PointerMove(0, centre + Vector2{dx, 0.0f});
        harness().Step();
    }
    input->events().PointerUp(0, centre + Vector2{-300.0f, 0.0f});
    harness().Step();
    ASSERT_EQ(g.Answers.size(), 1u);
    EXPECT_EQ(g.Answers[0], !firstTrue) << "ended left of the start: not true";
    // A swipe while the answer animates is ignored.
    Swipe(true);
    harness().StepSeconds(0.1f);
    EXPECT_EQ(g.Answers.size(), 1u);
}

// Guardian and tournament games end at the third miss without a continue offer.
class EndlessGame : public GamePlay, public ::testing::WithParamInterface<GameMode> {};

TEST_P(EndlessGame, EndsAtTheThirdMiss) {
    const GameMode mode = GetParam();
    Play(kTheme, mode);
    Answer(true);
    Answer(false);
    Answer(false);
    Swipe(!loop().curQuestion.isTrue);
    ASSERT_TRUE(harness().StepUntil([&] { return !loop().OnGame; }, 5.0f));
    harness().StepSeconds(0.5f);
    const Vector3 cover = loop().QuestionCard->CardCover->transform().localPosition();
    EXPECT_NEAR(cover.x, 0.0f, 1e-3f) << "time was left: no time's-up cover";
    EXPECT_NEAR(cover.y, 0.0f, 1e-3f);
    ASSERT_TRUE(WaitGameOver());
    EXPECT_EQ(loop().Answers.size(), 4u);
    EXPECT_EQ(loop().aciertos, 1);
    EXPECT_NE(loop().razBarHandler->tmpStep, 205) << "no continue offer";
    EXPECT_NE(loop().razBarHandler->tmpStep, 206) << "no continue offer";
    EXPECT_EQ(EventCount("Partida_Terminada"), 1);
    EXPECT_EQ(hub().lastRazReactionCode, mode == GameMode::Arcade ? 3 : 14);
    if (TournamentManager::Instance != nullptr && TournamentManager::Instance->leaderboardUIHandler != nullptr) {
        EXPECT_EQ(TournamentManager::Instance->leaderboardUIHandler->gameScore, 1) << "the score handed over";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, EndlessGame, ::testing::Values(GameMode::Tournament, GameMode::Arcade),
                         [](const auto& info) { return EnumKeyText(info.param); });

// A guardian game lost by time: the time's-up cover flies in over the card from the left.
TEST_F(GamePlay, GuardianLostByTimeBringsTheTimesUpCover) {
    Play(kTheme, GameMode::Arcade);
    Answer(false);
    Answer(false);
    ASSERT_TRUE(harness().StepUntil([&] { return !loop().OnGame; }, 20.0f)) << "the third miss is a time-out";
    harness().StepSeconds(0.5f);
    const Vector3 cover = loop().QuestionCard->CardCover->transform().localPosition();
    EXPECT_TRUE(loop().QuestionCard->CardCover->gameObject().activeSelf());
    EXPECT_LT(cover.x, -0.1f) << "on its way in from the left";
    EXPECT_GT(cover.y, 0.4f);
    ASSERT_TRUE(WaitGameOver());
    EXPECT_EQ(loop().Answers.size(), 3u);
}

// Resuming during a guardian game ends it at once; an answer already flying out does not end it
// a second time, and no timer starts after the end.
TEST_F(GamePlay, GuardianForfeitOnResumeRunsGameOverOnce) {
    Play(kTheme, GameMode::Arcade);
    Answer(true);
    Swipe(loop().curQuestion.isTrue);  // in flight: the card is still flying out
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    harness().scene().ApplicationPause(true);
    harness().scene().ApplicationPause(false);
    EXPECT_FALSE(loop().OnGame);
    ASSERT_TRUE(WaitGameOver());
    harness().StepSeconds(3.0f);
    EXPECT_EQ(EventCount("Partida_Terminada"), 1) << "one game over";
    EXPECT_FALSE(loop().IsCountingDown);
    EXPECT_FALSE(loop().IsInvoking("CountdownTick"));
    EXPECT_EQ(loop().curCountdown, 0);
    EXPECT_EQ(hub().CurUserData.GetGuardianRecord(kTheme), loop().aciertos);
}

// Resuming during a classic game changes nothing.
TEST_F(GamePlay, ClassicGameGoesOnAfterAResume) {
    Play(kTheme, GameMode::DiezDeDiez);
    harness().scene().ApplicationPause(true);
    harness().scene().ApplicationPause(false);
    EXPECT_TRUE(loop().OnGame);
    EXPECT_TRUE(loop().IsCountingDown);
}

// A challenge game hands its score (right answers + longest run) and its length in ms to the
// challenge service; a playing period already closed schedules its notice for now, not the past.
TEST_F(GamePlay, ChallengeGameHandsOverScoreAndMilliseconds) {
    RetasManager* retas = RetasManager::Instance;
    ASSERT_NE(retas, nullptr);
    Reta reta;
    reta.name = "grupo-prueba";
    reta.configuration.emplace();
    for (int k = 0; k < 20; k += 2) reta.configuration->Preguntas.push_back(std::to_string(k));
    reta.epochGrupo = TimeStepManager::CurTimestampInSecs() - reta.duracionParticipacion - 60;  // closed a minute ago
    retas->CurActiveReta = reta;
    Play(kTheme, GameMode::Reta);
    const double start = harness().time().realtimeAsDouble();
    for (int i = 0; i < 10 && loop().OnGame; ++i) Answer(i != 4);
    const double length = harness().time().realtimeAsDouble() - start;
    ASSERT_TRUE(WaitGameOver());
    EXPECT_EQ(loop().Answers.size(), 10u);
    EXPECT_EQ(retas->lastSubmittedScore, 9 + 5) << "nine right and a run of five";
    EXPECT_EQ(retas->lastSubmittedGameTime, loop().gameTimeMsInt);
    EXPECT_GT(retas->lastSubmittedGameTime, 5000) << "ten cards take seconds";
    EXPECT_LT(retas->lastSubmittedGameTime, length * 1000.0) << "measured from the start of play to the end";
    EXPECT_EQ(loop().energyFillerHandler->curFill, 3) << "a challenge never drains";
    GameNotificationsHandler* notices = GameNotificationsHandler::Instance;
    ASSERT_NE(notices, nullptr);
    const auto pending = notices->PendingNotifs().find(GameNotificationsHandler::RetaNotifIdFor(reta.epochGrupo));
    ASSERT_NE(pending, notices->PendingNotifs().end());
    EXPECT_EQ(pending->second, TimeStepManager::CurTimestampInSecs()) << "a passed close is zero seconds away";
    EXPECT_EQ(hub().lastRazReactionCode, 21);
}

TEST(RetaResultsNotice, APassedCloseIsZero) {
    EXPECT_EQ(GameLoopManager::RetaResultsNoticeDelay(-3600), 0);
    EXPECT_EQ(GameLoopManager::RetaResultsNoticeDelay(0), 0);
    EXPECT_EQ(GameLoopManager::RetaResultsNoticeDelay(120), 120);
}

// The daily and news card lists are played to the end: ten cards each, the day recorded.
class FixedListGame : public GamePlay, public ::testing::WithParamInterface<DeckTheme> {};

TEST_P(FixedListGame, PlayedToTheEnd) {
    const DeckTheme theme = GetParam();
    if (theme == DeckTheme::News) {
        // Ten statements of a topic deck stand in for a downloaded news deck.
        QuestionList& news = hub().Questions[DeckTheme::News];
        for (int k = 0; k < 10; ++k) news[k] = hub().Questions.at(kTheme).at(k);
    }
    ASSERT_TRUE(hub().Questions.count(theme)) << "no cards for the deck";
    Play(theme, theme == DeckTheme::News ? GameMode::News : GameMode::DiezDeDiez);
    for (int i = 0; i < 12 && loop().OnGame; ++i) Answer(true);
    ASSERT_TRUE(WaitGameOver());
    EXPECT_EQ(loop().Answers.size(), 10u);
    EXPECT_EQ(loop().aciertos, 10);
    EXPECT_EQ(hub().lastRazReactionCode, 12);
    if (theme == DeckTheme::DailyDeck)
        EXPECT_TRUE(hub().CurUserData.PlayedDailyDeckToday());
    else
        EXPECT_TRUE(hub().CurUserData.PlayedNewsDeckToday());
}

INSTANTIATE_TEST_SUITE_P(Decks, FixedListGame, ::testing::Values(DeckTheme::DailyDeck, DeckTheme::News),
                         [](const auto& info) { return EnumKeyText(info.param); });

// A rate prompt never shown and a fourth finished game: the prompt takes the place of the
// reaction and its game count is stored; the next one is due five games later.
TEST_F(GamePlay, RatePromptAfterTheFourthGame) {
    hub().CurUserData.GameCount = 3;
    loop().LastGameRatePrompt = 0;
    Play(kTheme, GameMode::DiezDeDiez);
    for (int i = 0; i < 14 && loop().OnGame; ++i) Answer(true);
    ASSERT_TRUE(harness().StepUntil([&] { return !loop().OnGame && !GlobalVars::OnAnimLock; }, 12.0f));
    ASSERT_TRUE(hub().greatGameShareableHandler->Shown()) << "the game ends on its results";
    hub().greatGameShareableHandler->OnbackBtnPressed();
    harness().StepSeconds(15.0f);  // the cover, the card, the medal, the trophy, the reactions
    EXPECT_EQ(hub().CurUserData.GameCount, 4);
    EXPECT_EQ(loop().LastGameRatePrompt, 4);
    EXPECT_EQ(store.GetInt("LastGameRatePrompt", 0), 4);
    EXPECT_EQ(hub().lastRazReactionCode, 0) << "no reaction beside the prompt";
}

// A forced end (a challenge screen taking over) while the game is paused gives time back and
// ends the pause; nothing of the stopped game runs afterwards.
TEST_F(GamePlay, ForcedEndWhilePausedRestoresTimeAndPause) {
    Play(kTheme, GameMode::DiezDeDiez);
    loop().OnPauseBtnPressed();
    harness().StepSeconds(0.6f);
    ASSERT_TRUE(loop().OnPause);
    loop().ForceEndGameAndHideUI();
    EXPECT_FLOAT_EQ(harness().scene().time().timeScale(), 1.0f);
    EXPECT_FALSE(loop().OnPause);
    EXPECT_FALSE(loop().OnGame);
    EXPECT_FALSE(loop().PauseGroup->activeSelf()) << "the menu goes with the game";
    EXPECT_FALSE(loop().PauseBgCanvas->gameObject().activeSelf());
    EXPECT_NEAR(loop().PauseGroup->transform().localPosition().x, -22.0f, 1e-3f);
    harness().StepSeconds(20.0f);
    EXPECT_TRUE(loop().Answers.empty()) << "no time-out after the end";
    EXPECT_EQ(EventCount("Partida_Terminada"), 0);
    EXPECT_EQ(EventCount("Partida_Perdida"), 0);
}

// Mid-swipe: the card stands off to the right, tilted, corners tinted, the mascot's meter out.
TEST_F(GamePlay, MidSwipeScreenshot) {
    Play(kTheme, GameMode::DiezDeDiez);
    const Vector2 centre = input->PointOf(kSwipeZone);
    input->events().PointerDown(0, centre);
    harness().Step();
    input->events().PointerMove(0, centre + Vector2{40.0f, 0.0f});
    harness().Step();
    input->events().PointerMove(0, centre + Vector2{120.0f, 0.0f});
    harness().Step();
    const Vector3 pos = loop().QuestionCard->transform().localPosition();
    EXPECT_GT(pos.x, 2.0f);
    EXPECT_LT(loop().QuestionCard->transform().localEulerAngles().z, 0.0f) << "tilted clockwise to the right";
    const Picture shot = Shot("game-mid-swipe");
    EXPECT_FALSE(shot.Empty());
    input->events().PointerUp(0, centre + Vector2{120.0f, 0.0f});
}

}  // namespace
}  // namespace veredicto
