// The award queue after a game: order and timing of the card, medal, trophy and banner, the
// guardian medals, the card cap, the hand-back inside the book, the banner's buttons and the
// sponsor survey in its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/CustomSurveyHandler.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/TournamentManager.h"
#include "online/TrophyBannerHandler.h"
#include "platform/services/FakeDevice.h"
#include "platform/services/Settings.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "core/SpriteRefs.h"
#include "tests/engagement/ResultsScene.h"

namespace veredicto {
namespace {

// Runs the award queue on a live home scene. A test fills the slots through the Register methods
// or raises WillShowAdBanner, starts the queue with CheckForUnlockSequences, and steps the harness
// until the overlay's Container is inactive again. SetUp leaves every test past the intro, in the
// main menu section with the general culture deck; tests that depend on the deck or section change
// it before starting the queue. The hand-back to the game loop is observed from outside, as
// lastRazReactionCode turning non-zero.
class AwardQueue : public ResultsScene {
  protected:
    void SetUp() override {
        ResultsScene::SetUp();
        StartScene();
        // The awards play over the home screen, once the splash is over.
        ASSERT_TRUE(harness().StepUntil([&] { return !hub().OnIntroSequence; }, 12.0f));
        // The section is static state, and the book test sets it to CardCollection, so it is set
        // again for each test instead of being relied on.
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        hub().curThemeSelected = DeckTheme::CulturaGeneral;
    }
    // True for the whole overlay, banner included, so a check for an award picture also has to
    // exclude BannerUp().
    bool Showing() const { return awards().Container->activeSelf(); }
    bool BannerUp() const { return awards().TrevoBannerGroup->gameObject().activeSelf(); }
    // Steps until the overlay is gone, noting each picture the award shows.
    std::vector<std::string> PlayOut(float seconds = 20.0f) {
        std::vector<std::string> shown;
        harness().StepUntil(
            [&] {
                // The picture is noted only when it differs from the last one, since the poll sees
                // the same award over many steps. Two awards in a row with the same picture would
                // therefore give one entry.
                if (Showing() && !BannerUp() && (shown.empty() || shown.back() != awards().ObjIcon->sprite))
                    shown.push_back(awards().ObjIcon->sprite);
                if (BannerUp() && (shown.empty() || shown.back() != "banner")) shown.push_back("banner");
                // The poll presses the back button itself once the banner has fully faded in, so a
                // queue that ends with a banner can finish without help from the test.
                if (BannerUp() && awards().TrevoBannerGroup->alpha >= 1.0f) awards().OnTrevoBannerBackBtnPressed();
                // A timeout is not reported from here: the list comes back either way, and a
                // caller that needs proof of the end checks Showing() or the slots afterwards.
                return !Showing();
            },
            seconds);
        return shown;
    }
    FakeDevice device_;
    // Declared after device_, so it is destroyed first and the fake outlives its registration.
    ServiceScope<Device> deviceScope{&device_};
};

TEST_F(AwardQueue, NothingRegisteredHandsBackAtOnce) {
    loop().willShowLvlUpAnim = true;  // as game over leaves it
    awards().CheckForUnlockSequences(false);
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(loop().willShowLvlUpAnim) << "the game loop's hand-back ran at once";
}

TEST_F(AwardQueue, CardMedalTrophyAndBannerPlayInOrderOnlyTheFirstWithTheFirstTiming) {
    hub().curThemeSelected = DeckTheme::Libros;
    awards().RegisterCollectionCardToUnlock();
    awards().RegisterMedalToUnlock(10);
    // Registered after the medal, yet the next check still finds the medal at the back of
    // TrophiesToReveal: this call fills only the trophy slot and appends nothing to that list.
    awards().RegisterTrophyToUnlock(TrophyType::CorrectT1);
    awards().WillShowAdBanner = true;
    EXPECT_EQ(hub().CurUserData.TrophiesToReveal.back(), TrophyType::MedalT3) << "kept for the trophy room";

    awards().CheckForUnlockSequences(false);
    harness().Step();
    EXPECT_FLOAT_EQ(awards().BackPanel->alpha, 0.4f) << "the first award darkens at once";
    EXPECT_TRUE(Tween::IsTweening(awards().StarBG->gameObject())) << "and turns its stars";
    // Waits for the card's turn to end, which clears CardToUnlock; the medal slot is watched too
    // so the wait also stops if the medal went first. The extra step then lets the next award
    // begin its own fade.
    harness().StepUntil([&] { return awards().MedalToUnlock != TrophyType::MedalT3 || !awards().CardToUnlock; }, 6.0f);
    harness().Step();
    EXPECT_LT(awards().BackPanel->alpha, 0.4f) << "the next one fades in";

    const std::vector<std::string> shown = PlayOut();
    const SpriteRefs& sprites = *SpriteRefs::Instance;
    // The card's picture is absent because its turn was over before PlayOut began noting pictures.
    EXPECT_EQ(shown, (std::vector<std::string>{sprites.GetTrophyIcon(TrophyType::MedalT3),
                                               sprites.GetTrophyIcon(TrophyType::CorrectT1), "banner"}));
    EXPECT_FALSE(awards().CardToUnlock);
    EXPECT_EQ(awards().MedalToUnlock, TrophyType::None);
    EXPECT_EQ(awards().TrophyToUnlock, TrophyType::None);
    EXPECT_FALSE(awards().WillShowAdBanner);
    EXPECT_EQ(awards().TrevoBannerBGImg->sprite, awards().sceneBannerSprite()) << "the books deck's own picture";
    // The reaction comes from the game loop, so it shows that control went back there after the
    // banner, the last item in the queue.
    EXPECT_TRUE(harness().StepUntil([&] { return hub().lastRazReactionCode != 0; }, 4.0f));
}

TEST_F(AwardQueue, GuardianScoresGiveTheirMedal) {
    struct Row {
        int32_t score;
        TrophyType medal;
    };
    // The rows sit on the edges of the bands: 19 gives nothing, 20 and 39 give GuardianT1, 40
    // gives GuardianT2, and 60 upwards gives GuardianT3, with 85 showing that no higher tier
    // follows.
    for (const Row row : {Row{19, TrophyType::None}, Row{20, TrophyType::GuardianT1}, Row{39, TrophyType::GuardianT1},
                          Row{40, TrophyType::GuardianT2}, Row{60, TrophyType::GuardianT3}, Row{85, TrophyType::GuardianT3}}) {
        SCOPED_TRACE(row.score);
        // A score below 20 leaves the slot as it was, so without this reset a row could read the
        // medal of an earlier one.
        awards().MedalToUnlock = TrophyType::None;
        const size_t before = hub().CurUserData.TrophiesToReveal.size();
        awards().RegisterGuardianMedalToUnlock(row.score);
        EXPECT_EQ(awards().MedalToUnlock, row.medal);
        EXPECT_EQ(hub().CurUserData.TrophiesToReveal.size(), before + (row.medal == TrophyType::None ? 0 : 1));
    }
    // The two register methods treat a low score differently: the guardian one keeps what is in
    // the slot, while the classic one empties it.
    awards().MedalToUnlock = TrophyType::GuardianT2;
    awards().RegisterGuardianMedalToUnlock(10);
    EXPECT_EQ(awards().MedalToUnlock, TrophyType::GuardianT2) << "below 20 the slot keeps its medal";
    awards().RegisterMedalToUnlock(7);
    EXPECT_EQ(awards().MedalToUnlock, TrophyType::None) << "a classic game under 8 clears it";
}

// A medal is kept for the trophy room and shown by the queue's own animation: it never drops
// the trophy banner and never takes the game's headline trophy, which would queue it a second
// time in the trophy slot.
TEST_F(AwardQueue, AMedalIsKeptWithoutTheTrophyBannerOrTheHeadline) {
    TrophyBannerHandler* banner = loop().trophyBannerHandler;
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->myRect, nullptr);
    auto down = [banner] { return banner->myRect->gameObject().activeSelf(); };
    loop().NewTrophyWon = TrophyType::None;
    awards().RegisterMedalToUnlock(10);
    awards().RegisterGuardianMedalToUnlock(60);
    harness().StepSeconds(0.5f);
    EXPECT_FALSE(down());
    EXPECT_EQ(loop().NewTrophyWon, TrophyType::None);
    EXPECT_EQ(awards().TrophyToUnlock, TrophyType::None);
    // Must stop the test when it fails, since end()[-2] below needs at least two entries.
    ASSERT_GE(hub().CurUserData.TrophiesToReveal.size(), 2u);
    EXPECT_EQ(hub().CurUserData.TrophiesToReveal.end()[-2], TrophyType::MedalT3);
    EXPECT_EQ(hub().CurUserData.TrophiesToReveal.back(), TrophyType::GuardianT3);
    // A trophy won in the game does drop it.
    hub().CurUserData.AddToTrophies(TrophyType::MaxLvlSeries);
    // Same wait as for the medals above, so the banner's absence there cannot be put down to too
    // short a wait.
    harness().StepSeconds(0.5f);
    EXPECT_TRUE(down());
}

// Game over counts every solved fill-in card; only the first 120 are animated.
TEST_F(AwardQueue, TheCardPastTheLastMuralIsCountedButNotAnimated) {
    // With 119 owned the new card is number 120 and is animated; with 120 owned it is number 121,
    // which raises the count but leaves CardToUnlock false.
    for (const int32_t owned : {119, 120}) {
        SCOPED_TRACE(owned);
        GameLoopManager& g = loop();
        hub().CurUserData.UserCollectionCount = owned;
        hub().CurUserData.UserCollectionToRevealCount = 0;
        // Both cases run on the same scene, so what the first SetGameOverData leaves behind, this
        // flag and the latch below, is cleared before the second.
        awards().CardToUnlock = false;
        g.gameOverLatched = false;
        g.curGameMode = GameMode::DiezDeDiez;
        g.Answers.assign(10, true);
        // The special card's turn must lie within the ten answers above; index 4 is the fifth.
        g.SpecialCardTurnIndex = 4;
        g.IsSpecialCardCorrect = true;
        g.SetGameOverData();
        EXPECT_EQ(hub().CurUserData.GetCardCollectionCount(), owned + 1);
        EXPECT_EQ(awards().CardToUnlock, owned + 1 <= 120);
    }
}

TEST_F(AwardQueue, InsideTheBookTheQueueEndsWithTheBookNotTheGameLoop) {
    AndroidBackBtnManager::curGameSection = GameSection::CardCollection;
    awards().RegisterTrophyToUnlock(TrophyType::SpecialCardsT1);
    awards().CheckForUnlockSequences(true);
    PlayOut();
    EXPECT_EQ(awards().TrophyToUnlock, TrophyType::None);
    // An absence can only be shown by letting time pass, so the reaction gets three seconds in
    // which to appear.
    harness().StepSeconds(3.0f);
    EXPECT_EQ(hub().lastRazReactionCode, 0) << "no game-loop reaction inside the book";
}

TEST_F(AwardQueue, ACupWithoutItsCupIsSkippedAndTheQueueGoesOn) {
    // Leaves the tournament trophy with no cup to show.
    TournamentManager::Instance->TrophyToShow.reset();
    awards().RegisterTrophyToUnlock(TrophyType::TournamentTrophy);
    awards().WillShowAdBanner = true;
    hub().curThemeSelected = DeckTheme::JuegosOlimpicos;
    awards().CheckForUnlockSequences(false);
    // No step lies between the call and these checks: the skip and the start of the banner both
    // happen inside CheckForUnlockSequences.
    EXPECT_EQ(awards().TrophyToUnlock, TrophyType::None);
    EXPECT_TRUE(BannerUp()) << "the banner after it still shows";
    PlayOut();
    EXPECT_FALSE(Showing());
}

TEST_F(AwardQueue, TheBannerClosesOnceAndItsLinkOpensOnEveryPress) {
    Settings settings;
    // The banner's link is read from the main settings, which are shared beyond this test; the
    // last line of the test puts empty ones back.
    settings.Set(AwardDispatcherManager::kSeleccionLinkSetting, "https://bank.example.com/tarjeta");
    Settings::SetMain(settings);
    hub().curThemeSelected = DeckTheme::SeleccionMexicana;
    awards().WillShowAdBanner = true;
    awards().CheckForUnlockSequences(false);
    harness().StepSeconds(1.0f);
    ASSERT_TRUE(BannerUp());
    EXPECT_TRUE(awards().AdBannerTopBtn->activeSelf());
    EXPECT_EQ(awards().TrevoBannerBGImg->sprite, SpriteRefs::Instance->CustomBannerSeleccionMexicana_BG);
    Shot("award-banner");
    awards().OnAdBannerTopBtnPressed();
    harness().StepSeconds(0.2f);
    // Pressed again 0.2 s after the first press, followed at once by the back button. Both link
    // presses must reach the device, and the overlay must still close normally.
    awards().OnAdBannerTopBtnPressed();
    awards().OnTrevoBannerBackBtnPressed();
    EXPECT_EQ(device_.opened.size(), 2u);
    harness().StepSeconds(1.0f);
    EXPECT_FALSE(BannerUp());
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(harness().StepUntil([&] { return hub().lastRazReactionCode != 0; }, 4.0f));

    // The next banner, of the books deck, shows the scene's picture, not the sponsor's.
    hub().lastRazReactionCode = 0;
    hub().curThemeSelected = DeckTheme::Libros;
    awards().WillShowAdBanner = true;
    awards().CheckForUnlockSequences(false);
    // The same image object showed the sponsor's sprite a moment ago, so this fails if the scene's
    // picture is not restored for decks without their own.
    EXPECT_EQ(awards().TrevoBannerBGImg->sprite, awards().sceneBannerSprite());
    EXPECT_FALSE(awards().AdBannerTopBtn->activeSelf());
    // The handler is called directly although its button is hidden, so the refusal has to come
    // from the handler and not from the button's state.
    awards().OnAdBannerTopBtnPressed();
    EXPECT_EQ(device_.opened.size(), 2u) << "no link for the books deck";
    Settings::SetMain(Settings{});
}

TEST_F(AwardQueue, TheBrontalDeckOffersItsSurveyInPlaceOfTheBanner) {
    device->Set(1747310400.0);  // 2025-05-15, inside the sponsor's survey window
    hub().curThemeSelected = DeckTheme::MundialBrontal;
    CustomSurveyHandler& survey = *CustomSurveyHandler::Instance;
    ASSERT_TRUE(survey.IsSurveyActiveAndAvailableForCurTheme());
    awards().WillShowAdBanner = true;
    awards().CheckForUnlockSequences(false);
    harness().StepSeconds(1.0f);
    EXPECT_FALSE(BannerUp()) << "the survey takes the banner's place";
    EXPECT_TRUE(survey.SurveyCanvas->activeSelf());
    survey.OnBackBtnPressed();  // left unanswered: the queue still goes on
    // WillShowAdBanner marks this place in the queue whichever of the two is shown, so its
    // clearing tells that the queue has moved past the survey.
    EXPECT_TRUE(harness().StepUntil([&] { return !awards().WillShowAdBanner; }, 4.0f));
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(harness().StepUntil([&] { return hub().lastRazReactionCode != 0; }, 4.0f));
}

TEST_F(AwardQueue, AMedalInFlight) {
    hub().curThemeSelected = DeckTheme::Historia;
    awards().RegisterMedalToUnlock(9);
    awards().CheckForUnlockSequences(false);
    harness().StepSeconds(1.2f);
    Shot("award-medal-grown");
    // Brings the total to 3.1 s, when the medal has finished growing and is moving left.
    harness().StepSeconds(1.9f);
    const Vector2 at = awards().ObjIcon->gameObject().transform().anchoredPosition();
    EXPECT_LT(at.x, -50.0f) << "on its way to the trophy button";
    Shot("award-medal-flight");
    PlayOut();
    // The shrink (0.6 s) ends the award before the move (0.75 s) lands: it is nearly there.
    EXPECT_LT(awards().ObjIcon->gameObject().transform().anchoredPosition().x, -450.0f);
}

}  // namespace
}  // namespace veredicto
