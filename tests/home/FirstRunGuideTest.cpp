// The first-run guide and its lesson cards on the real scene, from a fresh data folder: the two
// intro boxes, the lesson cards (a wrong-way swipe springs back), the game-over box, the deck
// choice with the hand's hints, the sub-menu box and the end; an interrupted guide starts again.
// The message boxes of the mascot bar are stood in for by what their buttons call.
#include <gtest/gtest.h>

#include "gameplay/RazBarHandler.h"

#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "home/OnboardManager.h"
#include "platform/ui/Text.h"
#include "tests/home/HomeScreenFixture.h"

namespace veredicto {
namespace {

constexpr const char* kBoxBtn = "OnboardCanvas/OnboardGroup/MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxBtn";
constexpr const char* kGameOverBtn = "OnboardCanvas/OnboardGroup/GameOverOnboardGroup/GameOverTxtBoxGroup/GameOverTxtBoxBtn";
constexpr const char* kSubMenuBtn = "OnboardCanvas/OnboardGroup/SubMenuOnboardGroup/SubMenuTxtBoxGroup/SubMenuTxtBoxBtn";

class FirstRunGuide : public HomeScreenFixture {
  protected:
    OnboardManager& guide() const { return *OnboardManager::Instance; }
    // A fresh data folder: no record at all.
    void StartFresh() {
        StartGame();
        // The splash frees the lock at 7.6 s; the first box has grown by 8.1 s.
        StepSeconds(8.2f);
        input = std::make_unique<SceneInput>(harness());
        ASSERT_TRUE(GlobalVars::OnOnboarding);
        ASSERT_TRUE(WaitForLock());
    }
    std::string Txt(Text* text) const { return text != nullptr ? text->text : std::string("(none)"); }
    // The mascot bar's box button, once the box has grown.
    void PressMessageBox() {
        ASSERT_TRUE(harness().StepUntil([this] { return guide().OnboardStep == 3; }, 4.0f));
        ASSERT_TRUE(WaitForLock());
        GameLoopManager::Instance->razBarHandler->OnTutoBoxBtnPressed(false);
    }
    void Swipe(bool right) {
        ASSERT_TRUE(WaitForLock());
        hub().onTutoDragEnded(right);
        ASSERT_TRUE(WaitForLock());
    }
};

TEST_F(FirstRunGuide, ANewPlayerMeetsTheIntroAndTheLessonCardsInOrder) {
    StartFresh();
    EXPECT_EQ(guide().OnboardStep, 0);
    EXPECT_EQ(Txt(guide().MainMenuTxtBoxGroupTxt), LangDataManager::GetLangTxt("Onboarding_01"));
    EXPECT_EQ(Txt(guide().MainMenuTxtBoxGroupBtnTxt), LangDataManager::GetLangTxt("Quien_eres"));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    // Two quick presses advance once.
    input->Tap(kBoxBtn);
    input->Tap(kBoxBtn);
    EXPECT_EQ(guide().OnboardStep, 1);
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(Txt(guide().MainMenuTxtBoxGroupTxt), LangDataManager::GetLangTxt("Onboarding_02"));

    input->Tap(kBoxBtn);
    PressMessageBox();
    EXPECT_FALSE(hub().HomeCanvasGroup->activeSelf()) << "the guide's sub-menu lesson covers the home screen";
    EXPECT_EQ(hub().curThemeSelected, DeckTheme::Series);

    // Step 4 opens the lesson cards with the first card on top.
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(guide().OnboardStep, 5);
    EXPECT_TRUE(GlobalVars::OnTutorial);
    ASSERT_EQ(hub().curTutoCard, hub().TutoCard01);
    EXPECT_EQ(hub().tutoStep, 2);

    Swipe(false);  // the wrong way
    EXPECT_EQ(hub().tutoStep, 2);
    EXPECT_EQ(hub().curTutoCard, hub().TutoCard01);
    EXPECT_TRUE(AnalyticsLines("Desliza_Derecha").empty());
    StepSeconds(0.4f);
    EXPECT_NEAR(hub().TutoCard01->transform().localPosition().x, 0.0f, 0.01f) << "sprung back";

    Swipe(true);
    EXPECT_EQ(hub().tutoStep, 3);
    EXPECT_EQ(hub().curTutoCard, hub().TutoCard02);
    EXPECT_FALSE(hub().TutoCard01->gameObject().activeSelf());
    EXPECT_EQ(AnalyticsLines("Desliza_Derecha").size(), 1u);

    Swipe(true);  // the wrong way for the second card
    EXPECT_EQ(hub().tutoStep, 3);
    Swipe(false);  // at once, while the card springs back
    EXPECT_EQ(hub().tutoStep, 4);
    EXPECT_EQ(hub().curTutoCard, hub().TutoCardModeA);
    EXPECT_EQ(AnalyticsLines("Desliza_Izquierda").size(), 1u);

    hub().onTutoDragEnded(false);  // the last card leaves to either side and the game starts
    ASSERT_TRUE(harness().StepUntil([] { return GameLoopManager::Instance->OnGame; }, 8.0f));
    EXPECT_FALSE(GlobalVars::OnTutorial);
    EXPECT_EQ(AnalyticsLines("Desliza_Empezar").size(), 1u);
    EXPECT_TRUE(GlobalVars::OnOnboarding) << "the tutorial game is part of the guide";
}

TEST_F(FirstRunGuide, AfterTheTutorialGameThePlayerChoosesADeckAndTheGuideEnds) {
    StartFresh();
    // The end of the tutorial game's award queue advances from 7.
    guide().OnboardStep = 7;
    GlobalVars::OnAnimLock = true;
    guide().GoToNextOnboardStep();
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(guide().OnboardStep, 9);
    EXPECT_EQ(Txt(guide().GameOverTxtBoxTxt), LangDataManager::GetLangTxt("Onboarding_07"));

    input->Tap(kGameOverBtn);
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(guide().OnboardStep, 10);
    EXPECT_EQ(AnalyticsLines("Elige_Un_Deck").size(), 1u);

    // Dragging the carousel moves the hint once; later drags do nothing.
    guide().CatchMenuCarouselDragTrigger();
    EXPECT_EQ(guide().OnboardStep, 12);
    guide().CatchMenuCarouselDragTrigger();
    EXPECT_EQ(guide().OnboardStep, 12);

    hub().OnHomeCardSelected(DeckTheme::DailyDeck);
    ASSERT_TRUE(harness().StepUntil([this] { return guide().OnboardStep == 14; }, 4.0f));
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(Txt(guide().SubMenuTxtBoxTxt), LangDataManager::GetLangTxt("Onboarding_RetoDia"));
    EXPECT_FALSE(hub().BackBtnGroup->activeSelf()) << "no way back during the guide";

    input->Tap(kSubMenuBtn);
    ASSERT_TRUE(WaitForLock());
    StepSeconds(1.0f);
    EXPECT_EQ(guide().OnboardStep, 15);
    EXPECT_TRUE(hub().CurUserData.Onboarded);
    EXPECT_FALSE(GlobalVars::OnOnboarding);
    const Vector2 hand = guide().GameOverRazHand->transform().anchoredPosition();
    EXPECT_NEAR(hand.x, -114.0f, 0.01f);
    EXPECT_NEAR(hand.y, -322.0f, 0.01f) << "the hand points at the daily deck's play button";

    // The guide is over: the home screen's pages take taps again.
    hub().OnBackToMainMenuPressedFromSubmenu();
    ASSERT_TRUE(WaitForLock());
    hub().homeMenuHandlerRef->OnMenuOptionPressed(0);
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::Settings);
}

TEST_F(FirstRunGuide, TappingADeckBeforeDraggingSkipsTheHints) {
    StartFresh();
    guide().OnboardStep = 9;
    guide().GoToNextOnboardStep();
    ASSERT_TRUE(WaitForLock());
    hub().OnHomeCardSelected(DeckTheme::CulturaGeneral);
    EXPECT_EQ(guide().OnboardStep, 13);
    ASSERT_TRUE(harness().StepUntil([this] { return guide().OnboardStep == 14; }, 4.0f));
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(Txt(guide().SubMenuTxtBoxTxt), LangDataManager::GetLangTxt("Onboarding_09"));
}

TEST_F(FirstRunGuide, AnInterruptedGuideStartsAgainAtStepZero) {
    StartFresh();
    input->Tap(kBoxBtn);
    ASSERT_TRUE(WaitForLock());
    input->Tap(kBoxBtn);
    ASSERT_EQ(guide().OnboardStep, 2);
    StepSeconds(1.0f);
    Restart();
    EXPECT_FALSE(StoredRecord().Onboarded);
    StepSeconds(8.2f);
    EXPECT_TRUE(GlobalVars::OnOnboarding);
    EXPECT_EQ(guide().OnboardStep, 0);
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(Txt(guide().MainMenuTxtBoxGroupTxt), LangDataManager::GetLangTxt("Onboarding_01"));
    EXPECT_TRUE(hub().HomeCanvasGroup->activeSelf());
}

TEST_F(FirstRunGuide, TheFillInCardLessonRunsOnceOverAFrozenGame) {
    StartHome([](UserData& r) { r.ChallengeOnboarded = false; });
    harness().scene().time().SetTimeScale(0.0f);
    GlobalVars::OnAnimLock = true;
    guide().StartChallengeOnboarding();
    EXPECT_EQ(guide().OnboardStep, 50);
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 4.0f)) << "its boxes run in real time";
    EXPECT_EQ(Txt(guide().ChallengeTxtBoxTxt), LangDataManager::GetLangTxt("Onboarding_Especial_01"));
    guide().OnMainMenuOnboardingTxtBoxBtnPressed();
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(harness().scene().time().timeScale(), 1.0f) << "the game resumes";
    guide().GoToNextOnboardStep();  // the card sequence reaches the fill-in card's layout
    ASSERT_TRUE(WaitForLock());
    guide().OnMainMenuOnboardingTxtBoxBtnPressed();
    ASSERT_TRUE(WaitForLock());
    EXPECT_EQ(guide().OnboardStep, 53);
    EXPECT_TRUE(hub().CurUserData.ChallengeOnboarded);
    EXPECT_FALSE(guide().OnboardGroup->activeSelf());
}

}  // namespace
}  // namespace veredicto
