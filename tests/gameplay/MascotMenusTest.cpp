// The mascot bar's message box and continue offer, the pause menu, the game-over head, the news
// browser, the answer review and the result widgets, on the real scene: games are played through
// the swipe area as a finger plays them, buttons pressed by their scene paths, time stepped.
// Screenshots of the continue offer, the pause menu, the answer review and the game-over head go
// to <build>/screenshots.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/services/FakeAdvertService.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engagement/GreatGameShareableMomentHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "engagement/NewsDeckManager.h"
#include "gameplay/CheckAnswersHandler.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/RadivoBarHandler.h"
#include "gameplay/RateMePanelHandler.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/SpendEnergyPanelHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/Tween.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/Services.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/GameScreenFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

constexpr DeckTheme kTheme = DeckTheme::CulturaGeneral;
constexpr const char* kSwipeZone = "GameCanvas/SwipeZoneImg";
// This path and the two below end in a slash, so a test appends just the name of the button.
constexpr const char* kBox = "RazBarCanvas/RazBar/TutoBoxGroup/";
constexpr const char* kOffer = "RazBarCanvas/RazBar/TutoBoxGroup/EnergyDepletedBtnsGroup/";
constexpr const char* kPause = "PauseMenu/PauseGroup/";

// The calls build on each other: the saved record is written first, Boot loads the scene with it,
// Play starts a game, and Answer or Swipe move it on. The input and bar pointers stay empty until
// Boot has run.
class Menus : public GameScreenFixture {
  protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        // A default record with five games and no coins. A test that needs another calls
        // SetUpRecord again before Boot, and the later write replaces this one.
        SetUpRecord(5, 0);
    }
    float TimeScale() { return harness().scene().time().timeScale(); }
    // Marks the lessons as seen so that none interrupts a test; passing false as the last argument
    // leaves just the energy lesson to come.
    void SetUpRecord(int32_t gameCount, int32_t coins, bool drainLessonSeen = true) {
        UserData record;
        record.Onboarded = true;
        record.ChallengeOnboarded = true;
        record.EnergyFillOnboarded = drainLessonSeen;
        record.ExtendedOnboardingFinished = true;
        record.BookCollectionOnboarded = true;
        record.GameCount = gameCount;
        // The energy checks start from this 3: a lost classic game must leave 2, a finished one 3.
        record.CurEnergy = 3;
        record.Pigcoins = coins;
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.SetInt("LastGameRatePrompt", -1);
    }
    void Boot() {
        StartScene();
        input = std::make_unique<SceneInput>(harness());
        harness().StepSeconds(8.0f);  // the splash
        bar = loop().razBarHandler;
        // A failed ASSERT leaves only Boot, and the test that called it goes on.
        ASSERT_NE(bar, nullptr);
        ASSERT_FALSE(GlobalVars::OnAnimLock);
    }
    void Play(GameMode mode = GameMode::DiezDeDiez) {
        hub().curThemeSelected = kTheme;
        // Tests read a nonzero code as the sign that a game has ended, so one left from earlier
        // would end their waits at once.
        hub().lastRazReactionCode = 0;
        hub().OnPlayBtnPressed(mode);
        // Returns with the first card's countdown running, so times that a test steps afterwards
        // are counted from about there.
        ASSERT_TRUE(harness().StepUntil([&] { return loop().OnGame && loop().IsCountingDown; }, 8.0f));
    }
    // After an answer one of three things follows: the next card comes to rest, the game ends with
    // a reaction, or the continue offer opens. Waiting for the card alone would run out of time on
    // the last card or on the last miss.
    bool WaitReady() {
        return harness().StepUntil(
            [&] { return (!GlobalVars::OnAnimLock && !Tween::IsTweening(loop().TransitionCard->gameObject())) ||
                         hub().lastRazReactionCode != 0 || bar->OnEnergyDepletedPanel; },
            10.0f);
    }
    // The flag is the direction here, and a swipe to the right says that the statement is true.
    // The step afterwards lets the game handle the drag.
    void Swipe(bool right) {
        input->Drag(kSwipeZone, Vector2{right ? 420.0f : -420.0f, 0.0f});
        harness().Step();
    }
    // Here the flag means a correct answer, not a direction. A false statement answered with false
    // compares equal and is swiped right, which is the wrong answer wanted.
    void Answer(bool right) {
        if (loop().OnSpecialCard) {
            // The fill-in card takes one swipe for each of its three blanks.
            for (int blank = 0; blank < 3; ++blank) {
                const QuestionChallenge& c = hub().QuestionChallenges.at(kTheme).at(loop().SpecialCardSelected);
                // Compares the correct option with the one offered on side 1, the right. If they
                // match, a right swipe is correct; asking for a miss turns the direction round.
                Swipe((c.GetCorrecrtAnswerForRound(blank) == c.GetAnswerIndexForRound(blank, 1)) == right);
                // The next blank can only be answered once this one's animation has released the
                // lock.
                harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f);
            }
        } else {
            Swipe(loop().curQuestion.isTrue == right);
        }
        ASSERT_TRUE(WaitReady());
    }
    // Three misses in a row empty the meter and bring the continue offer up.
    void MissUntilOffer() {
        // Stops early when the offer is already up, because a swipe under it would not be an
        // answer. The offer is then given time to finish opening and release the lock.
        for (int i = 0; i < 3 && !bar->OnEnergyDepletedPanel; ++i) Answer(false);
        ASSERT_TRUE(harness().StepUntil([&] { return bar->OnEnergyDepletedPanel && !GlobalVars::OnAnimLock; }, 5.0f));
    }
    // A finished game stops on its results panel: the player closes it.
    bool WaitGameOver() {
        // Presses back on the results panel once it is shown and the lock is free, since a press
        // under the lock might be lost, and goes on until the reaction code is set. It only
        // reports the outcome, so callers must check it.
        return harness().StepUntil(
            [&] {
                GreatGameShareableMomentHandler* results = hub().greatGameShareableHandler;
                if (results != nullptr && results->Shown() && !GlobalVars::OnAnimLock) results->OnbackBtnPressed();
                return hub().lastRazReactionCode != 0;
            },
            20.0f);
    }
    void Tap(const std::string& path) {
        input->Tap(path);
        harness().Step();
    }
    // Looks at the whole chain of parents, so a button that is switched on inside a hidden group
    // counts as not shown.
    bool Shown(const std::string& path) const { return Find(path)->activeInHierarchy(); }
    // Reads the analytics file again on each call, one event to a line. The closing quote is part
    // of the search, so a longer name that begins the same way does not match. Without a file the
    // result is empty.
    std::vector<std::string> Events(const std::string& name) const {
        std::ifstream in(folder / "data" / AnalyticsService::kFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) lines.push_back(line);
        return lines;
    }

    std::unique_ptr<SceneInput> input;
    RazBarHandler* bar = nullptr;
};

// ---------------------------------------------------------------- the message box

// Each opener shows its code with its buttons, and the box releases the caller's lock once it is
// up; its first button answers the message and the lock is released again when the box has shrunk.
TEST_F(Menus, EveryMessageShowsItsButtonsAndItsPressReleasesTheLock) {
    Boot();
    struct Case {
        const char* name;
        std::function<void(RazBarHandler&)> open;
        int32_t code;
        bool btn1, btn2, share;
        // Tells whether the mascot bar itself remains after the box closes. It does for the
        // messages opened on a bar brought in beforehand, and also for the link share message.
        bool barStays;  // after the first button
    };
    // Each row gives the opener, the code it must set, which of the three buttons show, and
    // whether the bar stays. The two mural messages have only the share button, so they are closed
    // through it.
    const Case cases[] = {
        {"guardian locked", [](RazBarHandler& b) { b.AnimIn(); b.ShowTutoBoxStep(-1, false, false); }, -1, true, false, false, true},
        {"trophies", [](RazBarHandler& b) { b.ShowTrophyOnboardTxt(); }, 300, true, false, false, false},
        {"seasonal shelf", [](RazBarHandler& b) { b.ShowSeasonalTrophyOnboardTxt(); }, 301, true, false, false, false},
        {"calendar", [](RazBarHandler& b) { b.ShowCalendarOnboardTxt(); }, 500, true, false, false, false},
        {"collection", [](RazBarHandler& b) { b.ShowCollectionOnboardTxt(false, 3); }, 310, true, false, false, false},
        {"first mural", [](RazBarHandler& b) { b.ShowCollectionOnboardTxt(true, 1); }, 311, false, false, true, false},
        {"later mural", [](RazBarHandler& b) { b.ShowCollectionOnboardTxt(true, 4); }, 312, false, false, true, false},
        {"no tickets", [](RazBarHandler& b) { b.AnimIn(); b.ShowNoTicketsPanel(); }, 600, true, false, false, true},
        {"challenges", [](RazBarHandler& b) { b.ShowRetasOnboardTxt(); }, 700, true, false, false, false},
        {"challenge limit", [](RazBarHandler& b) { b.ShowTooManyActiveRetas(); }, 701, true, false, false, false},
        {"link share", [](RazBarHandler& b) { b.ShowRetasLinkShareOnboardTxt(); }, 702, true, false, false, true},
        {"finished challenges", [](RazBarHandler& b) { b.ShowRetaResultsOnboarding(); }, 703, true, false, false, false},
        {"end challenge", [](RazBarHandler& b) { b.ShowEndRetaPanel(); }, 704, true, true, false, false},
        {"limit in sub-menu", [](RazBarHandler& b) { b.AnimIn(); b.ShowTooManyActiveRetasForSubmenu(); }, 705, true, true, false, true},
        {"news played", [](RazBarHandler& b) { b.AnimIn(); b.ShowNewsDeckPlayedTodayPanel(); }, 800, true, false, false, true},
    };
    const std::string box = kBox;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalVars::OnAnimLock = true;  // as the button that opened it
        c.open(*bar);
        // The code is set by the opener itself, before any time passes; only the lock's release
        // waits for the box to grow.
        EXPECT_EQ(bar->tmpStep, c.code);
        EXPECT_TRUE(GlobalVars::OnAnimLock) << "held while the box grows";
        harness().StepSeconds(0.8f);
        EXPECT_FALSE(GlobalVars::OnAnimLock) << "the grown box releases the lock";
        EXPECT_NEAR(bar->TutoBoxGroup->localScale().x, 1.0f, 1e-3f);
        EXPECT_EQ(Shown(box + "TutoBoxBtn01"), c.btn1);
        EXPECT_EQ(Shown(box + "TutoBoxBtn02"), c.btn2);
        EXPECT_EQ(Shown(box + "ShareBtnRect"), c.share);
        // The continue offer's buttons live in the same box, so an ordinary message must keep them
        // hidden.
        EXPECT_FALSE(Shown(box + "EnergyDepletedBtnsGroup"));
        EXPECT_FALSE(bar->TutoBoxSubtitleTxt->text.empty());
        EXPECT_NEAR(bar->TutoBoxBG->transform().sizeDelta().x, RazBarHandler::kBoxWidth, 1e-3f);

        // Home-page messages stand beside the home screen: pressed directly.
        if (c.share)
            bar->OnShareCollectionBtnPressed();  // the delayed first-button press follows
        else
            bar->OnTutoBoxBtnPressed(false);
        // Long enough for the box to shrink, and on the share path also for the delayed press that
        // comes before it.
        harness().StepSeconds(1.2f);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        EXPECT_EQ(bar->tmpStep, RazBarHandler::kCloseStep);
        EXPECT_FALSE(bar->TutoBoxGroup->gameObject().activeSelf()) << "closed";
        EXPECT_EQ(bar->gameObject().activeSelf(), c.barStays);
        EXPECT_FALSE(bar->OnTrophyOnboarding || bar->OnCollectionComplete || bar->OnTooManyActiveRetas ||
                     bar->OnEndRetaPanel || bar->OnNewsDeckPlayedPanel || bar->OnNoTickets ||
                     bar->OnTooManyActiveRetasSubmenu)
            << "the press clears the flag it answered";
        // Some cases leave the bar up, so it is put away before the next opener runs.
        bar->QuickHide();
    }
    // A message shown by its code alone is still answered by its button.
    bar->AnimIn();
    GlobalVars::OnAnimLock = true;
    // No opener ran, so none of the flags that go with a message is set here. The press must close
    // the box and free the lock from the code alone, or the input would stay locked.
    bar->ShowTutoBoxStep(500, false, false);
    harness().StepSeconds(0.8f);
    bar->OnTutoBoxBtnPressed(false);
    harness().StepSeconds(1.2f);
    EXPECT_FALSE(bar->TutoBoxGroup->gameObject().activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    // The record starts without these marks, so each was set by one of the messages above.
    const UserData& r = hub().CurUserData;
    EXPECT_TRUE(r.TrophyOnboarded && r.SeasonalTrophyOnboarded && r.CalendarOnboarded && r.RetasOnboarded &&
                r.RetasLinkShareOnboarded && r.RetaResultsOnboarded);
}

TEST_F(Menus, PressesWhileLockedAreIgnoredUnlessBypassedAndDeactivationClearsFlags) {
    Boot();
    bar->ShowTooManyActiveRetas();
    harness().StepSeconds(0.8f);
    GlobalVars::OnAnimLock = true;  // some other screen holds it
    // Without the bypass the press does nothing while the lock is held: the flag stays, so the
    // message can still be answered later.
    bar->OnTutoBoxBtnPressed(false);
    harness().StepSeconds(0.5f);
    EXPECT_TRUE(bar->OnTooManyActiveRetas) << "ignored while locked";
    // With the bypass the same press is taken although the lock is held, and the lock is free once
    // the box has closed.
    bar->OnTutoBoxBtnPressed(true);  // leaving the challenge sub-menu
    harness().StepSeconds(1.0f);
    EXPECT_FALSE(bar->OnTooManyActiveRetas);
    EXPECT_FALSE(GlobalVars::OnAnimLock);

    bar->AnimIn();
    // The flags are set by hand, with no box open, so that only switching the bar off can clear
    // them.
    bar->OnTrophyOnboarding = bar->OnEndRetaPanel = bar->OnTooManyActiveRetasSubmenu = true;
    bar->gameObject().SetActive(false);
    EXPECT_FALSE(bar->OnTrophyOnboarding || bar->OnEndRetaPanel);
    EXPECT_TRUE(bar->OnTooManyActiveRetasSubmenu) << "the sub-menu's notice outlives the bar";

    // The second button of 705 leaves the bar up; of 704 it takes the bar out.
    bar->AnimIn();
    bar->ShowTooManyActiveRetasForSubmenu();
    harness().StepSeconds(0.8f);
    EXPECT_EQ(Find(std::string(kBox) + "TutoBoxBtn02")->GetComponent<Image>()->sprite, SpriteRefs::Instance->GenericBtnPink);
    // Pressed through the scene and not by a direct call, so the button must also be reachable and
    // wired.
    Tap(std::string(kBox) + "TutoBoxBtn02");
    harness().StepSeconds(1.0f);
    EXPECT_FALSE(bar->OnTooManyActiveRetasSubmenu);
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

// The first drained unit freezes the game under its lesson; the game resumes 0.35 s of real time
// after the press.
TEST_F(Menus, TheFirstDrainLessonFreezesTheGameUntilItsButton) {
    // The false leaves the energy lesson unseen, so the first miss brings it up.
    SetUpRecord(5, 0, false);
    Boot();
    Play();
    Answer(false);
    ASSERT_TRUE(harness().StepUntil([&] { return bar->tmpStep == 204 && !GlobalVars::OnAnimLock; }, 5.0f));
    // The box still grew and freed the lock with the time scale at 0, so its animation cannot
    // depend on scaled time.
    EXPECT_EQ(TimeScale(), 0.0f);
    Tap(std::string(kBox) + "TutoBoxBtn01");
    EXPECT_TRUE(hub().CurUserData.EnergyFillOnboarded);
    // The two waits bracket the delay: after 0.3 s the game is still frozen, and after 0.4 s it
    // runs. Scaled time stands still here, so the delay can only end if it counts real time.
    harness().StepSeconds(0.3f);
    EXPECT_EQ(TimeScale(), 0.0f);
    harness().StepSeconds(0.1f);
    EXPECT_EQ(TimeScale(), 1.0f);
}

// ---------------------------------------------------------------- the continue offer

struct OfferCase {
    const char* name;
    int32_t gameCount, coins;
    const char* press;  // "free", "pay", "video-granted", "video-refused", "give-up"
    bool continues;
    int32_t coinsAfter;
    const char* event;  // the option reported, "" for none
};
// Named by its case, so the test names stay the same from run to run.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class ContinueOffer : public Menus, public ::testing::WithParamInterface<OfferCase> {
  protected:
    // The advert service starts and has a video loaded.
    FakeAdvertService adverts;
    ServiceScope<AdvertService> advertScope{&adverts};
};

TEST_P(ContinueOffer, ChoiceReachesTheGameLoop) {
    const OfferCase& c = GetParam();
    // Replaces the default record, and must come before Boot, which loads it.
    SetUpRecord(c.gameCount, c.coins);
    Boot();
    AdManager* ads = AdManager::Instance;
    ASSERT_NE(ads, nullptr);
    // The video has to be loaded before the offer opens, or the two video cases would have nothing
    // to play.
    ASSERT_TRUE(ads->AdsInit && ads->RewardedAdLoaded);
    Play();
    MissUntilOffer();
    const std::string offer = kOffer;
    // In a player's first game the offer has just the free button; from the second on it has the
    // paying, video and give-up buttons.
    const bool free = c.gameCount <= 1;
    EXPECT_EQ(bar->tmpStep, free ? 205 : 206);
    EXPECT_EQ(TimeScale(), 0.0f) << "the game waits under the offer";
    EXPECT_EQ(Shown(offer + "EnergyDepletedFreeBtn"), free);
    EXPECT_EQ(Shown(offer + "EnergyDepletedPayBtn"), !free);
    EXPECT_EQ(Shown(offer + "EnergyDepletedAdBtn"), !free);
    EXPECT_EQ(Shown(offer + "EnergyDepletedGiveUpBtn"), !free);
    if (!free) {
        // The price is 100 coins and an exact 100 is enough. With 99 the button turns gray and
        // fades to 0.3, but it is still shown and can still be pressed.
        const bool canPay = c.coins >= 100;
        EXPECT_EQ(bar->EnergyDepletedPayBtn->sprite, canPay ? SpriteRefs::Instance->GenericBtnBlue
                                                             : SpriteRefs::Instance->GenericBtnGray);
        EXPECT_NEAR(bar->EnergyDepletedPayCanvasGroup->alpha, canPay ? 1.0f : 0.3f, 1e-4f);
        EXPECT_EQ(bar->EnergyDepletedAdBtnTxt->text, LangDataManager::GetLangTxt("Ad_Ver_video"));
    }
    // Called directly, because the game underneath cannot be reached by a tap here; the loop
    // itself must refuse the pause.
    loop().OnPauseBtnPressed();
    EXPECT_FALSE(loop().OnPause) << "no pause while the offer is open";

    const std::string press = c.press;
    if (press == "free") Tap(offer + "EnergyDepletedFreeBtn");
    if (press == "pay") Tap(offer + "EnergyDepletedPayBtn");
    if (press == "give-up") Tap(offer + "EnergyDepletedGiveUpBtn");
    if (press == "video-granted" || press == "video-refused") {
        Tap(offer + "EnergyDepletedAdBtn");
        EXPECT_FALSE(bar->EnergyDepletedAdBtn->raycastTarget) << "no second press while the video plays";
        // The reward is reported before the advert closes. In the refused case the closing comes
        // alone, which is how the game learns that no reward was earned.
        if (press == "video-granted") ads->OnRewardedAdPaid();
        ads->OnRewardedAdClosed();
        // The full-screen advert paused the app; the answer comes at the resume step.
        harness().scene().ApplicationPause(true);
        harness().scene().ApplicationPause(false);
        harness().StepSeconds(0.5f);
        EXPECT_TRUE(bar->EnergyDepletedAdBtn->raycastTarget) << "the video button works again";
    }
    harness().StepSeconds(0.6f);
    EXPECT_EQ(hub().CurUserData.Pigcoins, c.coinsAfter);
    const auto events = Events("Seleccion_Panel_Continuar");
    // Only paying, a watched video and giving up are reported; the free continue, the refused
    // payment and the refused video leave no event.
    if (c.event[0] == '\0') {
        EXPECT_TRUE(events.empty());
    } else {
        ASSERT_EQ(events.size(), 1u);
        EXPECT_NE(events[0].find(std::string("\"Opcion_Seleccionada\":\"") + c.event + "\""), std::string::npos)
            << events[0];
    }
    // These two answers leave the offer open and the game frozen. The test ends here for them,
    // since everything below expects the offer to be closed.
    if (press == "video-refused" || (press == "pay" && c.coins < 100)) {
        EXPECT_TRUE(bar->OnEnergyDepletedPanel) << "the offer stays open";
        EXPECT_EQ(TimeScale(), 0.0f);
        return;
    }
    EXPECT_FALSE(bar->OnEnergyDepletedPanel);
    EXPECT_EQ(TimeScale(), 1.0f);
    // This holds for giving up as well, so the total counts offers answered and closed, not only
    // games that went on.
    EXPECT_EQ(loop().NumeroDeContinues, 1);
    if (c.continues) {
        EXPECT_TRUE(loop().OnGame);
        // Three misses had emptied the meter, and continuing brings it back to its full three.
        EXPECT_EQ(loop().energyFillerHandler->curFill, 3) << "the meter refilled";
        // Each kind of continue has a counter of its own, and just the one that was used may be 1.
        EXPECT_EQ(loop().NumeroContinuesGratis, free ? 1 : 0) << "the free continue is counted as free";
        EXPECT_EQ(loop().NumeroContinuesCoins, press == "pay" ? 1 : 0);
        EXPECT_EQ(loop().NumeroContinuesAds, press == "video-granted" ? 1 : 0);
    } else {
        ASSERT_TRUE(WaitGameOver());
        EXPECT_EQ(hub().CurUserData.CurEnergy, 2) << "a lost classic game costs one unit";
    }
}

// The coin amounts sit at the edges: 100 pays and leaves 0, 99 is refused and stays 99, and giving
// up leaves the 300 untouched. The case name becomes part of the test name, so it must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, ContinueOffer,
    ::testing::Values(OfferCase{"Free", 1, 0, "free", true, 0, ""},
                      OfferCase{"ExactlyHundredCoins", 2, 100, "pay", true, 0, "Hexacoins"},
                      OfferCase{"TooFewCoins", 5, 99, "pay", false, 99, ""},
                      OfferCase{"VideoGranted", 5, 0, "video-granted", true, 0, "Anuncio"},
                      OfferCase{"VideoRefused", 5, 0, "video-refused", false, 0, ""},
                      OfferCase{"GiveUp", 5, 300, "give-up", false, 300, "Descartar"}),
    [](const auto& info) { return std::string(info.param.name); });

// The free continue reaches analytics as free, not as one paid with coins.
TEST_F(Menus, TheFreeContinueIsReportedAsFree) {
    SetUpRecord(1, 0);
    Boot();
    Play();
    MissUntilOffer();
    // With a game count of 1 the free button is the only one in the offer.
    Tap(std::string(kOffer) + "EnergyDepletedFreeBtn");
    harness().StepSeconds(0.6f);
    // Plays the remaining cards correctly until the reaction code appears. Twelve rounds are more
    // than a ten-card game can need, so a stuck game ends the loop instead of hanging the test.
    for (int i = 0; i < 12 && hub().lastRazReactionCode == 0; ++i) Answer(true);
    ASSERT_TRUE(WaitGameOver());
    const auto events = Events("Resultados_Numero_De_Continues");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("\"Continues_Gratis\":1"), std::string::npos) << events[0];
    EXPECT_NE(events[0].find("\"Continues_Por_Hexacoins\":0"), std::string::npos) << events[0];
}

TEST_F(Menus, ContinueOfferScreenshot) {
    // 250 coins cover the price, so the picture shows the paying button in its active colour.
    SetUpRecord(5, 250);
    Boot();
    Play();
    HideHome();  // as the deck's sub-menu leaves it
    MissUntilOffer();
    harness().StepSeconds(0.5f);
    Shot("continue-offer");
}

// ---------------------------------------------------------------- the pause menu

TEST_F(Menus, PauseFreezesTheTimerAndContinueResumesIt) {
    Boot();
    Play();
    HideHome();
    // Leaves three seconds on the clock, enough to see one more go by after the pause without the
    // card running out.
    harness().StepSeconds(12.0f);
    const int32_t left = loop().curCountdown;
    ASSERT_EQ(left, 3);
    const float fill = loop().FillerBars.at(0)->BgFillerImg->fillAmount;
    Tap("GameCanvas/PauseBtn");
    EXPECT_TRUE(loop().OnPause);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnPause);
    // Five seconds is more than the three left, so a timer that kept running would have timed the
    // card out.
    harness().StepSeconds(5.0f);
    EXPECT_EQ(loop().curCountdown, left) << "frozen";
    EXPECT_NEAR(loop().PauseGroup->transform().localPosition().x, 0.0f, 1e-3f) << "the menu flew in";
    EXPECT_NEAR(loop().PauseBgCanvas->alpha, 0.6f, 1e-3f);
    Shot("pause-menu");
    Tap(std::string(kPause) + "PauseCanvasMainGroup/ContinueBtn");
    // Waits for the menu to leave. The countdown must still show the same second afterwards, so
    // closing the menu costs the player none of the clock.
    harness().StepSeconds(0.5f);
    EXPECT_FALSE(loop().OnPause);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnGame);
    EXPECT_FALSE(loop().PauseGroup->activeSelf());
    EXPECT_EQ(loop().curCountdown, left);
    EXPECT_NEAR(loop().FillerBars.at(0)->BgFillerImg->fillAmount, fill, 0.05f) << "the filler does not jump";
    // A little over one second, so exactly one more tick must have passed: 3 becomes 2.
    harness().StepSeconds(1.05f);
    EXPECT_EQ(loop().curCountdown, left - 1) << "the timer goes on from where it stood";
}

TEST_F(Menus, SwitchesAreStoredAtOnceAndAMissingOneCountsAsOn) {
    // Stored before Boot, because the loop reads the switches when the scene starts. The other two
    // keys are not written, so they show what a missing value means.
    store.SetInt("VibeSetting", 7);  // anything but 1 is off
    Boot();
    EXPECT_TRUE(loop().SfxSetting);
    EXPECT_FALSE(loop().VibeSetting);
    EXPECT_TRUE(loop().MusicSetting);
    Play();
    Tap("GameCanvas/PauseBtn");
    // The menu has to finish flying in before its buttons can be tapped.
    harness().StepSeconds(0.6f);
    const std::string main = std::string(kPause) + "PauseCanvasMainGroup/";
    Tap(main + "SFXBtn");
    Tap(main + "VibeBtn");
    Tap(main + "MusicBtn");
    // The default of -5 would show up if a press had stored nothing. Sound and music go from on to
    // 0, and vibration goes from off to 1, which also replaces the odd 7.
    EXPECT_EQ(store.GetInt("SfxSetting", -5), 0);
    EXPECT_EQ(store.GetInt("VibeSetting", -5), 1);
    EXPECT_EQ(store.GetInt("MusicSetting", -5), 0);
    EXPECT_EQ(loop().SFXIcon->sprite, SpriteRefs::Instance->SFXOff);
    EXPECT_EQ(loop().VibeIcon->sprite, SpriteRefs::Instance->VibeOn);
    EXPECT_EQ(loop().MusicIcon->sprite, SpriteRefs::Instance->MusicOff);
    EXPECT_TRUE(loop().OnPause) << "the switches leave the game paused";
}

struct QuitCase {
    const char* name;
    DeckTheme theme;
    GameMode mode;
    const char* descKey;
    // Holds the units that quitting costs, not the energy that is left: the test subtracts it from
    // the energy at the start.
    int32_t energyAfter;
};
// Named by its case, so the test names stay the same from run to run.
void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class PauseQuit : public Menus, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(PauseQuit, QuitAbandonsWithItsEventAndEnergy) {
    const QuitCase& c = GetParam();
    Boot();
    if (c.mode == GameMode::Arcade) hub().CurUserData.ThemeExp[c.theme] = 10;
    // Play is not used here because it always selects the same theme, and each case brings its own
    // theme and mode.
    hub().curThemeSelected = c.theme;
    hub().OnPlayBtnPressed(c.mode);
    ASSERT_TRUE(harness().StepUntil([&] { return loop().OnGame && loop().IsCountingDown; }, 8.0f));
    // Read once the game is running, so the difference below is only what quitting costs.
    const int32_t energyAtStart = hub().CurUserData.CurEnergy;
    // One card is answered first, so the player quits on the second, and the event must report
    // card 2.
    Answer(true);
    const int32_t gamesBefore = hub().CurUserData.GameCount;
    loop().OnPauseBtnPressed();  // the button, or the back key where the game shows no button
    harness().StepSeconds(0.6f);
    Tap(std::string(kPause) + "PauseCanvasMainGroup/QuitBtn");
    harness().StepSeconds(0.5f);
    // The confirmation text depends on the deck, since the daily deck has a warning of its own.
    EXPECT_EQ(loop().PauseConfirmDescTxt->text, LangDataManager::GetLangTxt(c.descKey));
    Tap(std::string(kPause) + "PauseConfirmGroup/PauseCanvasConfirmGroup/ConfirmBtn");
    harness().StepSeconds(2.0f);
    EXPECT_FALSE(loop().OnGame);
    EXPECT_FALSE(loop().OnPause);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(hub().CurUserData.CurEnergy, energyAtStart - c.energyAfter);
    // An abandoned game must not pass through the normal ending: the game count stays and no
    // finished event is written, only the lost one marked as abandoned.
    EXPECT_EQ(hub().CurUserData.GameCount, gamesBefore) << "no game-over bookkeeping";
    const auto lost = Events("Partida_Perdida");
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_NE(lost[0].find("\"Jugador_Abandona\":\"Si\""), std::string::npos) << lost[0];
    EXPECT_NE(lost[0].find("\"Tarjeta_En_Que_Pierde\":2"), std::string::npos) << lost[0];
    EXPECT_TRUE(Events("Partida_Terminada").empty());
    EXPECT_FALSE(loop().PauseGroup->activeSelf());
    // The menu goes back to its place off screen at -22, from where the next pause flies it in to
    // 0.
    EXPECT_NEAR(loop().PauseGroup->transform().localPosition().x, -22.0f, 1e-3f) << "parked";
}

// The classic game and the daily deck cost one unit when abandoned, while the guardian game costs
// none.
INSTANTIATE_TEST_SUITE_P(
    Modes, PauseQuit,
    ::testing::Values(QuitCase{"Classic", kTheme, GameMode::DiezDeDiez, "Pausa_Confirmar_Desc", 1},
                      QuitCase{"DailyDeck", DeckTheme::DailyDeck, GameMode::DiezDeDiez, "PausaDailyDeck_Confirmar_Desc", 1},
                      QuitCase{"Guardian", kTheme, GameMode::Arcade, "Pausa_Confirmar_Desc", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the game-over head

TEST_F(Menus, TheGameOverHeadGrowsOnceAndRoutesAFinishedGame) {
    Boot();
    Play();
    HideHome();
    int sprites = 0;
    while (loop().sIndex < 9) Answer(true);
    // The last card is answered below with a single swipe, which would not finish a fill-in card
    // with its three blanks.
    ASSERT_FALSE(loop().OnSpecialCard);
    // Swipe is used instead of Answer, because Answer waits until the game is ready again and
    // would step past the frames that are counted next.
    Swipe(loop().curQuestion.isTrue);
    // Count the frames on which the large head is put in.
    std::string last = bar->RazHead->sprite;
    bool shot = false;
    ASSERT_TRUE(harness().StepUntil(
        [&] {
            // Only a change of sprite counts. The large head staying in place for many frames adds
            // nothing, but swapping it out and in again would give 2.
            if (bar->RazHead->sprite != last) {
                last = bar->RazHead->sprite;
                if (last == SpriteRefs::Instance->RazHeadLarge) ++sprites;
            }
            // The picture is taken once, when the head has risen above 1400, which is near the end
            // of its growth and not on its first frames.
            if (!shot && bar->RazHead->transform().anchoredPosition().y > 1400.0f) {
                Shot("game-over-head");
                shot = true;
            }
            GreatGameShareableMomentHandler* results = hub().greatGameShareableHandler;
            // The results panel would otherwise hold the game here, as it waits for the player to
            // close it.
            if (results != nullptr && results->Shown() && !GlobalVars::OnAnimLock) results->OnbackBtnPressed();
            return hub().lastRazReactionCode != 0;
        },
        20.0f));
    EXPECT_EQ(sprites, 1) << "the large pose is put in once";
    EXPECT_TRUE(shot);
    EXPECT_EQ(hub().CurUserData.CurEnergy, 3) << "a finished game costs no energy";
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_EQ(bar->RazHead->sprite, SpriteRefs::Instance->RazHeadSmall) << "back in the small pose";
    // The head returns to its starting height as well as its small pose, so the next use of the
    // bar begins from the same place.
    EXPECT_NEAR(bar->RazHead->transform().anchoredPosition().y, bar->headPosInit.y, 1e-3f);
    EXPECT_TRUE(Shown("CheckAnswersOpen/OpenBtn")) << "the review is offered";
    EXPECT_FALSE(loop().GameOverFadeTopping->gameObject().activeSelf()) << "uncovered";
}

// ---------------------------------------------------------------- the answer review

TEST_F(Menus, TheReviewPagesThroughTheCardsPlayedWithTheFillInCardAtItsPlace) {
    Boot();
    Play();
    for (int i = 0; i < 12 && hub().lastRazReactionCode == 0; ++i) {
        if (loop().sIndex == 1) {
            // Longer than a card's whole clock, so this card ends with no answer at all, which the
            // review must show differently from a wrong one.
            harness().StepSeconds(16.2f);  // the second card runs out of time
            ASSERT_TRUE(WaitReady());
            continue;
        }
        const bool special = loop().OnSpecialCard;
        // Index 6 is the seventh card, so it is answered wrongly. Together with the time-out that
        // makes two misses, one short of the three that open the offer.
        Answer(loop().sIndex != 6);  // with the time-out, two misses: no continue offer
        if (special && loop().OnGame) {
            const Vector3 turn = loop().QuestionCard->transform().localEulerAngles();
            // The remainder folds full turns away: 359.8 degrees becomes -0.2 and counts as
            // straight, while a card left tilted by 10 degrees fails.
            EXPECT_NEAR(std::fabs(std::remainder(turn.z, 360.0f)), 0.0f, 0.5f) << "the card after the fill-in card stands straight";
        }
    }
    ASSERT_TRUE(WaitGameOver());
    // The timed-out card has its entry too, so the answers line up with the ten cards of the
    // review.
    ASSERT_EQ(loop().Answers.size(), 10u);
    CheckAnswersHandler& review = *CheckAnswersHandler::Instance;
    // After the results panel and the awards, the mascot's reaction settles first.
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 5.0f));
    Tap("CheckAnswersOpen/OpenBtn");
    // The reaction box may free the input before the review's buttons are in: wait for them.
    ASSERT_TRUE(harness().StepUntil([&] { return !GlobalVars::OnAnimLock && review.NextBtn->activeSelf(); }, 3.0f));
    harness().StepSeconds(0.5f);
    EXPECT_EQ(review.curCard, 0);
    EXPECT_EQ(review.LeftCounterTxt->text, "1");
    EXPECT_EQ(review.RightCounterTxt->text, "10");
    EXPECT_FALSE(review.PrevBtn->activeSelf()) << "no card before the first";
    EXPECT_TRUE(review.NextBtn->activeSelf());

    const int32_t special = loop().SpecialCardTurnIndex;
    const QuestionChallenge& fillIn = hub().QuestionChallenges.at(kTheme).at(loop().SpecialCardSelected);
    // Presses next on all ten cards. The tenth press falls on the last card, where it must leave
    // the index at 9.
    for (int32_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(review.curCard, k);
        if (k == special) {
            // The list also holds a statement at the fill-in card's position, one that was not
            // played, so the review must show the fill-in text there.
            EXPECT_NE(review.QuestionTxt->text.find(fillIn.Txt00), std::string::npos)
                << "the fill-in card, not a statement that was never dealt";
            EXPECT_NE(review.QuestionTxt->text, loop().QuestionAt(k)->QuestionTxt);
        } else {
            EXPECT_EQ(review.QuestionTxt->text, loop().QuestionAt(k)->QuestionTxt);
            // The banner tells whether the statement is true, whatever the player answered.
            EXPECT_EQ(review.BannerAnswerTxt->text, loop().QuestionAt(k)->isTrue ? "SÍ CIERTO" : "NO CIERTO");
        }
        if (k == 1) {
            // The timed-out card carries its own text, and the line above that normally introduces
            // the player's answer stays empty.
            EXPECT_EQ(review.UndercardAnswerTxt->text, CheckAnswersHandler::kTimeOutTxt);
            EXPECT_EQ(review.UndercardTopTxt->text, "");
        } else {
            EXPECT_EQ(review.UndercardTopTxt->text, CheckAnswersHandler::kAnsweredTop);
        }
        if (k == 4) Shot("answer-review");
        review.OnNextBtnPressed();
        ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    }
    EXPECT_EQ(review.curCard, 9) << "next does nothing on the last card";
    // The button is hidden by an animation, so it gets time to finish before the check.
    harness().StepSeconds(0.5f);
    EXPECT_FALSE(review.NextBtn->activeSelf());
    EXPECT_TRUE(review.PrevBtn->activeSelf());
    review.OnPrevBtnPressed();
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    EXPECT_EQ(review.curCard, 8);
    review.OnBackBtnPressed();
    harness().StepSeconds(1.5f);
    EXPECT_FALSE(review.gameObject().activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

// ---------------------------------------------------------------- the news browser

class NewsBrowser : public Menus {
  protected:
    void SetUp() override {
        Menus::SetUp();
        Boot();
        NewsDeckManager* news = NewsDeckManager::Instance;
        ASSERT_NE(news, nullptr);
        NewsDeckManager::NewsDeck deck = NewsDeckManager::NewsDeck::Today();
        deck.version = 3;
        // Truth follows even and odd keys while the stored answers follow multiples of 3. The two
        // differ on some cards, so a test can tell them apart: statement 2 is true but its stored
        // answer is false.
        for (int32_t k = 0; k < 10; ++k) {
            Question q;
            q.ID = k;
            q.Theme = DeckTheme::News;
            q.isTrue = k % 2 == 0;
            q.Difficulty = 1;
            q.QuestionTxt = "Noticia " + std::to_string(k);
            q.Explanation = "Porque <color=red>" + std::to_string(k) + "</color>";
            // Card 0 has a web address, card 1 a script and the others a local file, to show which
            // kinds of source the button opens.
            q.Source = k == 0 ? "https://example.org/nota" : k == 1 ? "javascript:alert(1)" : "file:///etc/passwd";
            deck.questions.push_back(q);
            deck.answers.push_back(k % 3 == 0);
        }
        news->CurLoadedNews = deck;
        news->TrySetNewsQuestionsOnMainDict();
        hub().curThemeSelected = DeckTheme::News;
        loop().curGameMode = GameMode::News;
    }
    // Repeats what the sub-menu's button does, in its order: take the lock, prepare the screen,
    // name the section, then animate in. The animation gives the lock back, and the back button
    // later depends on the section.
    void OpenFromSubmenu() {
        GlobalVars::OnAnimLock = true;
        loop().SetUIForSumbmenuNewsResults();
        AndroidBackBtnManager::curGameSection = GameSection::NewsSubmenuAnswers;
        loop().AnimInForSubmenuNewsResults();
        ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    }
    // Turns one page and waits for the lock, since a second press during the animation might be
    // lost.
    void Move(bool next) {
        loop().OnNewsResultNextBtnPressed(next);
        ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    }
    // The fake device keeps each opened link in a list instead of leaving the game. It is declared
    // before its scope so that it outlives the registration.
    FakeDevice device;
    ServiceScope<Device> deviceScope{&device};
};

TEST_F(NewsBrowser, PagesWrapAndEachCardTakesItsStoredAnswer) {
    OpenFromSubmenu();
    GameLoopManager& g = loop();
    EXPECT_TRUE(g.OnNewsResults);
    EXPECT_TRUE(g.OnGame);
    const std::vector<bool>& answers = NewsDeckManager::Instance->CurLoadedNews->answers;
    // The counter shows the index plus one, the card's colour comes from the stored answer, and
    // the heading comes from the statement's truth. Card 2 therefore has the wrong colour under
    // the heading for a true statement.
    auto check = [&](int32_t k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(g.sIndex, k);
        EXPECT_EQ(g.BottomCurQuestionTxt->text, std::to_string(k + 1));
        EXPECT_EQ(g.QuestionCard->BG->color, answers[k] ? GlobalVars::NewsAnswerCardBgCorrectColor
                                                          : GlobalVars::NewsAnswerCardBgIncorrectColor);
        EXPECT_EQ(g.NewsResultPanelTopTxt->text, LangDataManager::GetLangTxt(k % 2 == 0 ? "Cierto_Mano_Raz" : "Falso_Mano_Raz"));
    };
    check(0);
    Move(false);
    check(9);  // previous on the first shows the tenth
    Move(true);
    check(0);  // next on the tenth shows the first
    // A right swipe means true during a game; here it only turns to the next page and must not be
    // recorded as an answer.
    Swipe(true);
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    check(1);  // a swipe pages too
    EXPECT_EQ(g.Answers.size(), 0u) << "paging answers nothing";
}

// Downloaded texts are plain text and only web links are opened from them.
TEST_F(NewsBrowser, TheExplanationIsPlainTextAndOnlyWebSourcesOpen) {
    OpenFromSubmenu();
    GameLoopManager& g = loop();
    // VisibleText gives what the player would see. If the colour tag had been applied, it would be
    // missing from the result and only the words would remain.
    EXPECT_EQ(RichText::VisibleText(g.NewsResultPanelDescTxt->text), "Porque <color=red>0</color>")
        << "the markup is shown as it was written, never applied";
    // The button is pressed on cards 0, 1 and 2, yet the device must have opened just the first
    // one's link.
    g.OnNewsResultSourceBtnPressed();
    Move(true);
    g.OnNewsResultSourceBtnPressed();  // javascript:
    Move(true);
    g.OnNewsResultSourceBtnPressed();  // file:
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.opened[0], "https://example.org/nota");
    for (const auto& [link, web] : std::vector<std::pair<std::string, bool>>{
             {"https://a.org/x", true}, {"HTTP://a.org", true}, {"http://", false}, {"market://details?id=x", false},
             {"ftp://a.org", false}, {"", false}, {" https://a.org", false}})
        EXPECT_EQ(GameLoopManager::IsWebLink(link), web) << link;
}

// A pause in the browser: continuing brings its own section back (so its back button works), and
// quitting leaves it without charging energy or reporting an abandoned game.
TEST_F(NewsBrowser, APauseCanBeResumedOrLeftWithoutEnergyOrAStuckScreen) {
    OpenFromSubmenu();
    GameLoopManager& g = loop();
    const int32_t energy = hub().CurUserData.CurEnergy;
    g.OnPauseBtnPressed();
    harness().StepSeconds(0.6f);
    ASSERT_TRUE(g.OnPause);
    g.OnContinueBtnPressed();
    harness().StepSeconds(0.5f);
    EXPECT_FALSE(g.OnPause);
    // The section from before the pause must come back, not the one of a running game, because the
    // browser's back button acts only in its own sections.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsSubmenuAnswers);
    Move(true);
    EXPECT_EQ(g.sIndex, 1) << "the browser still pages";

    // The second half leaves through the menu. The browser also sets OnGame, so quitting must tell
    // it apart from a real game, which would cost energy and write a lost event.
    g.OnPauseBtnPressed();
    harness().StepSeconds(0.6f);
    g.OnQuitBtnPressed();
    harness().StepSeconds(0.5f);
    g.OnQuitConfirmBtnPressed();
    harness().StepSeconds(2.0f);
    EXPECT_FALSE(g.OnPause);
    EXPECT_FALSE(g.OnGame);
    EXPECT_FALSE(g.OnNewsResults);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "not stuck";
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(hub().CurUserData.CurEnergy, energy) << "no game was being played: no energy";
    EXPECT_TRUE(Events("Partida_Perdida").empty());
    EXPECT_FALSE(g.NewsResultPanelGroup->activeSelf());
    EXPECT_FALSE(g.PauseGroup->activeSelf());
}

TEST_F(NewsBrowser, AWrongNewsAnswerTurnsUpItsExplanationUntilItsButton) {
    // Keeps the energy lesson from freezing the game after the wrong answer below.
    hub().CurUserData.EnergyFillOnboarded = true;
    // The fixture's stored answers are dropped, so the ten checked at the end can only come from
    // this game.
    NewsDeckManager::Instance->CurLoadedNews->answers.clear();
    hub().OnPlayBtnPressed(GameMode::News);
    ASSERT_TRUE(harness().StepUntil([&] { return loop().OnGame && loop().IsCountingDown; }, 8.0f));
    // The direction is turned round so that the first card, statement 0, is answered wrongly; only
    // then does its explanation appear.
    Swipe(!loop().curQuestion.isTrue);
    ASSERT_TRUE(harness().StepUntil([&] { return loop().OnNewsExplanation && !GlobalVars::OnAnimLock; }, 5.0f));
    // The markup is escaped before it is set, so the tag shows up as text on the card.
    EXPECT_EQ(loop().TransitionCard->QuestionTxt->text, RichText::Escape("Porque <color=red>0</color>"));
    EXPECT_FALSE(loop().SwipeZoneImg->raycastTarget) << "only its button leaves the card";
    // The index is already 1, but it must not move on however long the player reads, and the
    // countdown starts again only after the button.
    harness().StepSeconds(3.0f);
    EXPECT_EQ(loop().sIndex, 1) << "the game waits on the explanation";
    Tap("GameCanvas/NewsBtnTrigger");
    ASSERT_TRUE(harness().StepUntil([&] { return loop().IsCountingDown; }, 3.0f));
    EXPECT_FALSE(loop().OnNewsExplanation);

    // Played to the end, the game's answers are kept with the deck for the browser.
    for (int i = 0; i < 12 && loop().OnGame && loop().sIndex < 10; ++i) {
        Swipe(loop().curQuestion.isTrue);
        ASSERT_TRUE(harness().StepUntil([&] { return !GlobalVars::OnAnimLock || !loop().OnGame; }, 5.0f));
    }
    ASSERT_TRUE(harness().StepUntil([&] { return !loop().OnGame; }, 5.0f));
    const std::vector<bool>& stored = NewsDeckManager::Instance->CurLoadedNews->answers;
    ASSERT_EQ(stored.size(), 10u);
    // The first answer was the deliberate miss and the last one was right, which shows that the
    // answers are kept in playing order.
    EXPECT_FALSE(stored[0]);
    EXPECT_TRUE(stored[9]);
}

// A news game played to its results: the panel's answers button opens the browser behind the
// cover, and the browser's back button brings the same panel back.
TEST_F(NewsBrowser, TheResultsPanelOpensTheBrowserAndGetsItBack) {
    hub().CurUserData.EnergyFillOnboarded = true;
    // The game must store answers of its own for the browser, not leave the fixture's in place.
    NewsDeckManager::Instance->CurLoadedNews->answers.clear();
    hub().OnPlayBtnPressed(GameMode::News);
    ASSERT_TRUE(harness().StepUntil([&] { return loop().OnGame && loop().IsCountingDown; }, 8.0f));
    for (int i = 0; i < 12 && loop().OnGame && loop().sIndex < 10; ++i) {
        Swipe(loop().curQuestion.isTrue);
        ASSERT_TRUE(harness().StepUntil([&] { return !GlobalVars::OnAnimLock || !loop().OnGame; }, 5.0f));
    }
    GreatGameShareableMomentHandler* results = hub().greatGameShareableHandler;
    ASSERT_NE(results, nullptr);
    // The panel takes its time after the last card, so the wait is long, and it also asks for a
    // free lock so that the press is accepted.
    ASSERT_TRUE(harness().StepUntil([&] { return results->Shown() && !GlobalVars::OnAnimLock; }, 15.0f));
    ASSERT_TRUE(results->NewsResultsBtnGroup->activeSelf());

    results->OnNewsResultsBtnPressed();
    // The press takes the lock at once, so no second press can open the browser again during the
    // cover.
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::NewsResultsAnswers);
    EXPECT_TRUE(loop().OnNewsResults);
    // The panel is hidden and not closed: the back button brings it up again without another
    // game-over pass.
    EXPECT_FALSE(results->Panel->activeSelf());
    EXPECT_TRUE(loop().NewsResultPanelGroup->activeSelf());

    Tap("GameCanvas/NewsResultPanelGroup/NewsResultBackBtn");
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnResults);
    EXPECT_TRUE(results->Shown()) << "the panel is back as it was";
    EXPECT_FALSE(loop().OnNewsResults);
}

// After a game the browser opens from the results panel and its back button returns there.
TEST_F(NewsBrowser, AfterAGameTheBackButtonReturnsToTheResults) {
    GameLoopManager& g = loop();
    // No game is played here. The list and the missing fill-in card are set by hand as a finished
    // news game leaves them, so that the browser has cards to page through.
    g.selectedQuestions = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    g.SpecialCardTurnIndex = -1;
    g.SetUIForNewsResults();
    AndroidBackBtnManager::curGameSection = GameSection::NewsResultsAnswers;
    harness().StepSeconds(0.5f);
    EXPECT_TRUE(g.OnNewsResults);
    // The home screen is hidden while the browser is open, and the back button must switch it on
    // again.
    EXPECT_FALSE(hub().HomeCanvasGroup->activeSelf());
    Tap("GameCanvas/NewsResultPanelGroup/NewsResultBackBtn");
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 3.0f));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnResults);
    EXPECT_FALSE(g.OnNewsResults);
    EXPECT_FALSE(g.OnGame);
    EXPECT_TRUE(hub().HomeCanvasGroup->activeSelf());
    EXPECT_FALSE(g.NewsResultPanelGroup->activeSelf());
    // Outside its two sections the back button does nothing and takes no lock.
    g.OnNewsResultsBackBtnPressed();
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

// ---------------------------------------------------------------- result widgets

TEST(CoinFlight, FlownCoinsByAmount) {
    // Up to 7, one coin flies for each coin won. Above that the number grows more slowly: 9 gives
    // 8, 20 gives 10 and 100 gives 28.
    for (auto [n, v] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {6, 6}, {7, 7}, {9, 8}, {20, 10}, {100, 28}})
        EXPECT_EQ(CoinSplineAnimHandler::FlownCoins(n), v) << n;
}

// The coins are in the balance, and saved, before the first one flies: the flight only counts the
// counter up, so a quit mid-flight loses nothing.
TEST_F(Menus, CoinsAreCreditedOnceAndSavedBeforeTheFlight) {
    Boot();
    auto* flight = Find("CoinFlight")->GetComponent<CoinSplineAnimHandler>();
    ASSERT_NE(flight, nullptr);
    std::vector<std::string> shown;
    // Collects the texts sent to the coin counter, so the first and the last can be checked once
    // the flight is over.
    hub().PrintUpdatedCoins.Subscribe([&](const std::string& s) { shown.push_back(s); });
    // Covers both ways of paying out: first the flight adds the coins itself, then the caller has
    // added them already and the flight must only show them. Either way 50 becomes 70, never 90.
    for (bool creditedByCaller : {false, true}) {
        SCOPED_TRACE(creditedByCaller);
        hub().CurUserData.Pigcoins = 50;
        if (creditedByCaller) hub().AddCoins(20, true);  // as the results panel does
        shown.clear();
        // The last argument tells the flight whether it must credit the coins; it is false when
        // AddCoins has just done so.
        flight->AnimCoins(20, Vector3{0.0f, 0.0f, 0.0f}, !creditedByCaller);
        EXPECT_EQ(hub().CurUserData.Pigcoins, 70) << "credited at once";
        const std::string saved = store.GetString(HomeManager::kSaveDataKey);
        EXPECT_NE(saved.find("\"Pigcoins\":70"), std::string::npos) << "saved at once";
        ASSERT_FALSE(shown.empty());
        // The balance is already 70 here, so the flight has to take the 20 off again for display
        // before it starts counting up.
        EXPECT_EQ(shown.front(), "50") << "the counter starts below and counts up";
        harness().StepSeconds(3.0f);
        EXPECT_EQ(shown.back(), "70");
        EXPECT_EQ(hub().CurUserData.Pigcoins, 70) << "the landing coins add nothing more";
        // Matches the number of coins that fly for 20. It is the same on the second flight, so
        // coins are not piled up from one flight to the next.
        EXPECT_EQ(flight->Coins.size(), 10u);
    }
}

TEST_F(Menus, TheRatePromptOpensTheStorePageAndIsNeverShownAgain) {
    FakeDevice device;
    // Registered before the scene starts, so the store page is noted in the fake instead of being
    // opened.
    ServiceScope<Device> deviceScope{&device};
    Boot();
    RateMePanelHandler* rate = RateMePanelHandler::Instance;
    ASSERT_NE(rate, nullptr);
    rate->ShowRateMePanel();
    harness().StepSeconds(0.6f);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnRateMePanel);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    Tap("RateMeCanvas/RateMePanel/RateMePanelGroup/RateBtn");
    harness().StepSeconds(1.0f);
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_NE(device.opened[0].find(RateMePanelHandler::kDefaultStoreId), std::string::npos) << device.opened[0];
    EXPECT_EQ(store.GetInt(RateMePanelHandler::kRatePromptKey), RateMePanelHandler::kRated);
    // The answer must reach both the stored key and the loop's own copy, or the running game would
    // go on with the old value.
    EXPECT_EQ(loop().LastGameRatePrompt, RateMePanelHandler::kRated);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_FALSE(rate->RateMePanelGroup->activeSelf());

    // Opened again by a direct call, which does not look at the stored answer, so that the other
    // button can be tried as well.
    rate->ShowRateMePanel();
    harness().StepSeconds(0.6f);
    Tap("RateMeCanvas/RateMePanel/RateMePanelGroup/NeverBtn");
    harness().StepSeconds(1.0f);
    EXPECT_EQ(store.GetInt(RateMePanelHandler::kRatePromptKey), RateMePanelHandler::kNeverAgain);
    // The repeating hand animation has to stop with the panel, or it would go on running behind
    // the closed prompt.
    EXPECT_FALSE(rate->IsInvoking("AnimHands"));
}

TEST_F(Menus, ThePercentileBarPlacesAGuardianScore) {
    Boot();
    // The bar is built by hand from an icon, a text and a canvas group. All of them are in place
    // before Awake is called, and the names are those the bar's own parts go by.
    SceneObject* holder = harness().Create("RadivoTest/Bar");
    harness().Create("RadivoTest/Bar/RadivoIcon");
    auto* radivoTxt = harness().Create("RadivoTest/Bar/RadivoTxt")->AddComponent<Text>();
    holder->AddComponent<CanvasGroup>();
    auto* radivo = holder->AddComponent<RadivoBarHandler>();
    radivo->Awake();
    const RadivoThemePercentileValues v = GlobalVars::GetRadivoValuesForTheme(kTheme);
    // The score lies five above the mark for the top one percent, yet the text stays the default
    // one while the record holds no guardian score for the theme.
    radivo->SetRadivoForTheme(kTheme, v.Radivo_1_Percentile + 5);
    EXPECT_EQ(radivoTxt->text, LangDataManager::GetLangTxt("RankingGuardian_TextoDefault")) << "no record yet";
    hub().CurUserData.TrySetNewGuardianRecord(kTheme, v.Radivo_1_Percentile + 5, false);
    radivo->SetRadivoForTheme(kTheme, v.Radivo_1_Percentile + 5);
    // In the top band the text names the score needed to be there, which is one more than the mark
    // of the band below.
    EXPECT_EQ(radivoTxt->text, LangDataManager::GetLangTxt("RankingGuardian_1Results") + " <b>" +
                                   std::to_string(v.Radivo_5_Percentile + 1) + "</b> " +
                                   LangDataManager::GetLangTxt("RankingGuardian_1Tail"));
    EXPECT_NEAR(radivo->RadivoIcon->transform().anchoredPosition().x, 333.3f, 1e-3f);
    // A score of -1 asks for the bar without a fresh result, so the shorter text is used although
    // the record still counts.
    radivo->SetRadivoForTheme(kTheme, -1);
    EXPECT_EQ(radivoTxt->text, LangDataManager::GetLangTxt("RankingGuardian_1"));
    // No theme means there is nothing to rank, so the whole bar is made invisible through its
    // group.
    radivo->SetRadivoForTheme(DeckTheme::None, 3);
    EXPECT_EQ(holder->GetComponent<CanvasGroup>()->alpha, 0.0f);
    // The icon's place goes from right to left as the band gets worse, from 333.3 for the best one
    // down to -333.3, the opposite end, for the lower half.
    for (auto [band, x] : std::vector<std::pair<RadivoPorcentaje, float>>{
             {RadivoPorcentaje::Top5, 316.7f}, {RadivoPorcentaje::Top15, 249.8f}, {RadivoPorcentaje::Top30, 93.4f},
             {RadivoPorcentaje::Top50, -166.7f}, {RadivoPorcentaje::Bellow50, -333.3f}})
        EXPECT_NEAR(RadivoBarHandler::GetRadivoPosFromPorecntajeRadivo(band), x, 1e-3f);
}

TEST_F(Menus, TheSpendEnergyPanelPaintsByEnergyAndCloses) {
    Boot();
    auto* panel = Find("SpendEnergyCanvas/SpendEnergyPanel")->GetComponent<SpendEnergyPanelHandler>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "closed until opened";
    // The same panel serves both states: with no energy it offers a video on a wider button, and
    // with some energy it offers to play. Going from 0 to 2 also shows that the second opening
    // repaints what the first one set.
    for (int32_t energy : {0, 2}) {
        SCOPED_TRACE(energy);
        hub().CurUserData.CurEnergy = energy;
        panel->AnimPanelIn(false);
        harness().StepSeconds(0.5f);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        EXPECT_NEAR(panel->PanelGroup->transform().anchoredPosition().y, -698.0f, 1e-3f);
        EXPECT_EQ(panel->Title->text, energy == 0 ? "¡Oh no!" : "¿Te animas?");
        EXPECT_EQ(panel->PlayBtnTxt->text, energy == 0 ? "Ver video" : "Jugar");
        EXPECT_NEAR(panel->PlayBtnBg->transform().sizeDelta().x, energy == 0 ? 335.0f : 306.0f, 1e-3f);
        panel->OnCancelBtnPressed();
        harness().StepSeconds(0.5f);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_FALSE(GlobalVars::OnAnimLock);
    }
    // With the lock held and the argument set to true, the call must return before it shows
    // anything.
    GlobalVars::OnAnimLock = true;
    panel->AnimPanelIn(true);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "ignored while locked";
    // The flag is shared by the whole program, so it is handed back free.
    GlobalVars::OnAnimLock = false;
}

// Closing the results covers the screen after the delay, then uncovers it and runs the awards.
TEST_F(Menus, ClosingTheResultsCoversThenRunsTheAwardQueue) {
    Boot();
    CanvasGroup* cover = loop().GameOverFadeTopping;
    // Two delays show that the cover follows the argument and not a fixed time. With 0.2 it is
    // checked at 0.15 s and at 0.55 s, with 1.0 at 0.95 s and at 1.35 s.
    for (float delay : {0.2f, 1.0f}) {
        SCOPED_TRACE(delay);
        // The code set by the first round would otherwise end the second round's wait before its
        // award queue had run.
        hub().lastRazReactionCode = 0;
        bar->HideGreatGameShareable(delay);
        harness().StepSeconds(delay - 0.05f);
        EXPECT_NEAR(cover->alpha, 0.0f, 0.05f) << "not before the delay";
        harness().StepSeconds(0.4f);
        EXPECT_NEAR(cover->alpha, 1.0f, 1e-3f) << "covered";
        ASSERT_TRUE(harness().StepUntil([&] { return hub().lastRazReactionCode != 0; }, 3.0f)) << "the award queue ran";
        EXPECT_FALSE(cover->gameObject().activeSelf());
    }
}

}  // namespace
}  // namespace veredicto
