// The game screen in the real scene: the set-up's marks and counters, the card layout with and
// without a picture, corners and sponsor logo, the progress marks, the energy meter, the mascot
// bar's swipe meter and labels, the fill-in card's view, and screenshots of a statement card, a
// picture card and the fill-in card.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "challenges/RetasManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "platform/ui/RichText.h"
#include "gameplay/QuestionImageLoader.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "platform/render/Presenter.h"
#include "platform/ui/SpriteSizes.h"
#include "platform/engine/Tween.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Png.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/gameplay/GameScreenFixture.h"

namespace veredicto {
namespace {

// Starts the scene for each test and keeps shortcuts to the parts used most. The base SetUp has to
// run first, because StartScene builds on its folders and services. A failed assertion here makes
// GoogleTest skip the test body, so the tests use these pointers without checking them again.
class GameScreen : public GameScreenFixture {
  protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        StartScene();
        art = SpriteRefs::Instance;
        bar = loop().razBarHandler;
        card = loop().QuestionCard;
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(loop().FillerBars.size(), 10u);
    }
    // Theme and mode are set before StartNewGame, which deals from them. Its result is passed on
    // so that a test can stop at once when no game could be started.
    bool StartClassic(DeckTheme theme) {
        hub().curThemeSelected = theme;
        loop().curGameMode = GameMode::DiezDeDiez;
        return loop().StartNewGame();
    }
    float X(Image* image) const { return image->transform().anchoredPosition().x; }
    float W(Transform* rect) const { return rect->sizeDelta().x; }

    // Plain pointers into the running scene, valid until TearDown releases the harness.
    SpriteRefs* art = nullptr;
    RazBarHandler* bar = nullptr;
    SimpleCardHandler* card = nullptr;
};

// The scene data gives every view the parts it looks for (only the lesson cards' bottom button
// is left out of the game's cards).
TEST_F(GameScreen, EveryViewFindsItsParts) {
    GameLoopManager& g = loop();
    // The casts to const void* let pointers of unrelated types share one list.
    for (const void* part :
         {(const void*)g.FillerBarParent, (const void*)g.TopTimer, (const void*)g.TopTimerBg,
          (const void*)g.TopTimerIcon, (const void*)g.TopTimerGroup, (const void*)g.PauseBtn,
          (const void*)g.QuestionCounterGroup, (const void*)g.BottomCurQuestionTxt,
          (const void*)g.BottomMaxQuestionTxt, (const void*)g.BottomMiddleQuestionTxt,
          (const void*)g.TopQuestionCounterSquare, (const void*)g.TopPauseBtnSquare,
          (const void*)g.TopTimerSquare, (const void*)g.TopQuestionCounterTopping,
          (const void*)g.SwipeZoneImg, (const void*)g.SpecialCardBG, (const void*)g.TransitionCard,
          (const void*)g.energyFillerHandler, (const void*)g.questionImageLoader})
        EXPECT_NE(part, nullptr);
    // The question card and the transition card are separate objects, so both are checked for the
    // full set of parts.
    for (SimpleCardHandler* c : {g.QuestionCard, g.TransitionCard}) {
        for (const void* part :
             {(const void*)c->BG, (const void*)c->QuestionImg, (const void*)c->QuestionBottomLine,
              (const void*)c->CardCover, (const void*)c->CardCoverIcon, (const void*)c->CornerTL,
              (const void*)c->CornerTR, (const void*)c->CornerBL, (const void*)c->CornerBR,
              (const void*)c->NewsBottomBtn, (const void*)c->BottomBrandLogo, (const void*)c->ChoiceTxt,
              (const void*)c->QuestionTxt, (const void*)c->TopLvlTxt, (const void*)c->NewsBottomBtnTxt,
              (const void*)c->GoGroup, (const void*)c->GoEye, (const void*)c->GoCirc03D,
              (const void*)c->questionChallengeHandler})
            EXPECT_NE(part, nullptr);
        const QuestionChallengeHandler& f = *c->questionChallengeHandler;
        EXPECT_NE(f.ChallengeGroup, nullptr);
        EXPECT_NE(f.ChallengeQuestionTxt04, nullptr);
        EXPECT_NE(f.SelectedMarker, nullptr);
        EXPECT_NE(f.ChallengeCornerBR, nullptr);
        for (const auto& row : f.Rows)
            for (const void* part :
                 {(const void*)row.Ans, (const void*)row.AnsCanvas, (const void*)row.AnsMask,
                  (const void*)row.MiddleBar, (const void*)row.ATxt, (const void*)row.BTxt,
                  (const void*)row.MaskedATxt, (const void*)row.MaskedAOnTopTxt, (const void*)row.MaskedBTxt})
                EXPECT_NE(part, nullptr);
    }
    // A set keeps one entry per distinct pointer. Ten marks sharing one background would leave a
    // size of 1, and two sharing would leave 9.
    std::set<const Image*> markParts;
    for (auto& [k, mark] : g.FillerBars) {
        EXPECT_NE(mark->BgFillerImg, nullptr);
        EXPECT_NE(mark->CheckmarkImg, nullptr);
        // The icon must be a direct child of its own mark; a reference left on another mark's icon
        // would pass the null check but fail here.
        EXPECT_EQ(&mark->CheckmarkImg->gameObject().parent()->transform(), &mark->transform());
        markParts.insert(mark->BgImg);
    }
    EXPECT_EQ(markParts.size(), 10u) << "each mark has parts of its own, not the template's";
    // Needed beside the size check, since a single null would count as one of the ten distinct
    // entries.
    EXPECT_FALSE(markParts.contains(nullptr));
    for (const void* part :
         {(const void*)bar->myBgRect, (const void*)bar->myCanvas, (const void*)bar->RazHead,
          (const void*)bar->RazFace, (const void*)bar->RazHandL, (const void*)bar->RazHandR,
          (const void*)bar->BarMaskBottomL, (const void*)bar->BarMaskTopR, (const void*)bar->ShareBtnTrigger,
          (const void*)bar->SpecialCardGroup, (const void*)bar->SpecialCardTxtBox,
          (const void*)bar->SpecialCardAnswerTopRTxt, (const void*)bar->TutoBoxGroup,
          (const void*)bar->StartCounterGroup, (const void*)bar->StartCounterBG,
          (const void*)bar->StartCounterTxt})
        EXPECT_NE(part, nullptr);
}

TEST_F(GameScreen, ClassicStartMarksTheSpecialTurnAndSetsTheCounter) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    harness().StepSeconds(0.5f);
    const int special = loop().SpecialCardTurnIndex;
    // The special turn may vary between games, so the test reads it from the loop and checks the
    // lower bound, then compares the marks with whatever turn was picked.
    ASSERT_GE(special, 3);
    for (auto& [k, mark] : loop().FillerBars) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(mark->gameObject().activeSelf());
        EXPECT_EQ(mark->CheckmarkImg->sprite, k == special ? art->TimerBarSpecial : art->TimerBarCorrect);
        // Ten marks span 730 units with nine gaps of about 81.1: mark 0 stands at -365 and mark 9
        // at 365. The comparison is exact, so even a rounding difference in the position sum fails
        // it.
        EXPECT_EQ(mark->transform().anchoredPosition().x, -365.0f + 730.0f / 9.0f * k);
    }
    EXPECT_EQ(loop().BottomCurQuestionTxt->text, "1");
    EXPECT_EQ(loop().BottomMaxQuestionTxt->text, "10");
    EXPECT_EQ(loop().BottomMiddleQuestionTxt->text, "/");
    EXPECT_TRUE(card->gameObject().activeSelf());
    EXPECT_TRUE(card->CardCover->gameObject().activeSelf()) << "cards wait face down for the count-down";
    EXPECT_EQ(card->QuestionTxt->text, loop().curQuestion.QuestionTxt);
    EXPECT_EQ(card->BG->sortingOrder, 17);
    EXPECT_EQ(loop().TransitionCard->BG->sortingOrder, 6);
}

TEST_F(GameScreen, ADownloadedNewsStatementShowsItsMarkupAsText) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    // A reference into the hub's own question bank, not a copy: the edits below change what
    // FillQuestionInfo reads for turn 0.
    Question& dealt = HomeManager::Instance->Questions[loop().CurBankTheme()].at(loop().selectedQuestions[0]);
    dealt.QuestionTxt = "Hoy <b>gana</b> <color=red>X</color>";
    dealt.Theme = DeckTheme::News;
    loop().sIndex = 0;
    loop().FillQuestionInfo(true);
    EXPECT_EQ(card->QuestionTxt->text, RichText::Escape(dealt.QuestionTxt));
    // The text stays the same and the theme alone changes, which shows that the question's own
    // theme decides on escaping, not the deck being played.
    dealt.Theme = DeckTheme::Historia;
    loop().FillQuestionInfo(true);
    EXPECT_EQ(card->QuestionTxt->text, dealt.QuestionTxt) << "the game's own statements keep their tags";
}

TEST_F(GameScreen, StartSendsTheNewGameEvent) {
    harness().StepSeconds(0.5f);  // analytics have started
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    // Gives the event time to reach the file, which is read from disk below.
    harness().StepSeconds(0.5f);
    std::ifstream in(folder / "data" / AnalyticsService::kFileName);
    std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = events.find("Nuevo_Juego_Iniciado");
    ASSERT_NE(at, std::string::npos) << events;
    // Cuts out the rest of the event's line. If no line break follows, find returns npos and the
    // oversized length is clamped by substr to the end of the text.
    const std::string line = events.substr(at, events.find('\n', at) - at);
    // Each field is searched for separately, so their order within the line does not matter.
    for (const char* part : {"\"Modo_De_Juego\":\"DiezDeDiez\"", "\"Tema_Deck\":\"Historia\"",
                             "\"Numero_De_Juego\":1", "\"Idioma\":\"ES\""})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in " << line;
}

TEST_F(GameScreen, FirstRunGameShowsFiveCentredMarksAndNoSpecial) {
    // Set before the start, because StartNewGame picks the short game from this flag.
    GlobalVars::OnOnboarding = true;
    ASSERT_TRUE(StartClassic(DeckTheme::CulturaGeneral));
    for (auto& [k, mark] : loop().FillerBars) {
        SCOPED_TRACE(k);
        EXPECT_EQ(mark->gameObject().activeSelf(), k < 5);
        if (k < 5) {
            // The five marks use slots 3 to 7 of the ten-mark row, moved left by half a gap. Mark
            // 0 lands near -162.2, mark 2 near 0 and mark 4 near 162.2, so the group is centred.
            EXPECT_NEAR(mark->transform().anchoredPosition().x, -365.0f + 730.0f / 9.0f * (k + 3) - 40.55f,
                        1e-3);
        }
    }
    EXPECT_EQ(loop().BottomMaxQuestionTxt->text, "5");
    // -1 matches no turn index, so no mark of this game counts as special.
    EXPECT_EQ(loop().SpecialCardTurnIndex, -1);
    EXPECT_EQ(loop().questionImageLoader->LoadsInFlight(), 0u) << "no pictures in the first-run game";
}

TEST_F(GameScreen, CardLayoutWithAndWithoutAPicture) {
    // The layout without a picture comes first, so the second call has to undo it: the top corners
    // go away and the bottom line appears.
    card->SetCardLayoutForImg(false, "");
    EXPECT_FLOAT_EQ(card->QuestionTxt->transform().localPosition().y, 5.43f);
    EXPECT_TRUE(card->CornerTL->gameObject().activeSelf());
    EXPECT_TRUE(card->CornerTR->gameObject().activeSelf());
    EXPECT_FALSE(card->QuestionBottomLine->gameObject().activeSelf());
    card->SetCardLayoutForImg(true, "QuestionImg_Banderas_4");
    EXPECT_FLOAT_EQ(card->QuestionTxt->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(card->QuestionTxt->transform().localPosition().x, -5.86f);
    EXPECT_FALSE(card->CornerTL->gameObject().activeSelf());
    EXPECT_TRUE(card->CornerBL->gameObject().activeSelf());
    EXPECT_TRUE(card->QuestionBottomLine->gameObject().activeSelf());
    // This overload takes the layout from another card. The picture name and the hidden top corner
    // must both carry over to the transition card.
    loop().TransitionCard->SetCardLayoutForImg(*card);
    EXPECT_EQ(loop().TransitionCard->QuestionImg->sprite, "QuestionImg_Banderas_4");
    EXPECT_FALSE(loop().TransitionCard->CornerTR->gameObject().activeSelf());
}

TEST_F(GameScreen, CornersFollowTheModeAndTheChallenge) {
    struct Case {
        GameMode mode;
        bool oneOnOne;
        std::string want;
    };
    // The same Ciencia theme is passed in every case, but its own corner is expected in the
    // classic mode alone. Tournament and Reta replace it, and Reta further depends on whether the
    // challenge is one against one.
    for (const Case& c : {Case{GameMode::DiezDeDiez, false, art->CornerTriangleCiencia},
                          Case{GameMode::Tournament, false, art->CornerTriangleTournament},
                          Case{GameMode::Reta, true, art->CornerTriangleRetas},
                          Case{GameMode::Reta, false, art->CornerTriangleRetasGroup}}) {
        SCOPED_TRACE(c.want);
        loop().curGameMode = c.mode;
        if (RetasManager::Instance != nullptr) {
            RetasManager::Instance->CurActiveReta = Reta{};
            // The configuration is optional and starts empty in a fresh Reta, so emplace creates
            // it before the flag is set.
            RetasManager::Instance->CurActiveReta->configuration.emplace().Is1v1 = c.oneOnOne;
        }
        card->SetIconForCorners(static_cast<int>(DeckTheme::Ciencia));
        for (SpriteRenderer* corner : {card->CornerTL, card->CornerTR, card->CornerBL, card->CornerBR})
            EXPECT_EQ(corner->sprite, c.want);
    }
}

// The outcome depends on the date, which the fixture fixes through kToday; with the real clock it
// could change from day to day.
TEST_F(GameScreen, SponsorLogoOnlyInsideItsWindow) {
    // 2025-06-15 lies outside every sponsor window: a sponsored deck shows no logo.
    hub().curThemeSelected = DeckTheme::Peliculas;
    card->CheckBottomBrandLogo();
    EXPECT_FALSE(card->BottomBrandLogo->gameObject().activeSelf());
    hub().curThemeSelected = DeckTheme::Historia;
    card->CheckBottomBrandLogo();
    EXPECT_FALSE(card->BottomBrandLogo->gameObject().activeSelf());
}

TEST_F(GameScreen, ProgressMarksShowResultsAndTheSpecialMarkKeepsItsIcons) {
    TimerBarHandler& plain = *loop().FillerBars.at(1);
    TimerBarHandler& special = *loop().FillerBars.at(4);
    // Read from a mark before any result is shown, as the reference for the special mark's filler
    // after it has been cleared.
    const Color fillerColour = plain.BgFillerImg->color;
    special.SetAsSpecial();
    // The second argument marks a time-out: the mark gets the time-out icon and sets timedOut,
    // while the background still takes the colour of a wrong answer.
    plain.SetCorrect(false, true);
    // SetCorrect must not replace a special mark's icon. The result shows there once
    // UpdateSpecialIcon is called, and a later SetCorrect has to leave that icon alone too.
    special.SetCorrect(true, false);  // the answer step's call on the special mark
    harness().StepSeconds(0.5f);
    EXPECT_EQ(plain.CheckmarkImg->sprite, art->TimerBarTimeout);
    EXPECT_TRUE(plain.timedOut);
    EXPECT_EQ(plain.BgImg->color, GlobalVars::AnswerCardIncorrectColor);
    EXPECT_FLOAT_EQ(plain.CheckmarkImg->transform().anchoredPosition().y, 80.0f);
    EXPECT_EQ(special.CheckmarkImg->sprite, art->TimerBarSpecial);
    special.UpdateSpecialIcon(true);
    special.SetCorrect(true, false);
    harness().StepSeconds(1.0f);
    EXPECT_EQ(special.CheckmarkImg->sprite, art->TimerBarSpecialCorrect);
    EXPECT_EQ(special.BgImg->color, Color::Clear());

    // The next game's mark of that turn fills visibly again.
    special.ClearFiller(false);
    // The special result had left the background clear. ClearFiller has to restore both colours,
    // or the mark would stay partly invisible when the same object is used in the next game.
    EXPECT_EQ(special.BgFillerImg->color, fillerColour);
    EXPECT_EQ(special.BgImg->color, Color::White());
    EXPECT_FALSE(special.timedOut);
}

// The icons take their pictures' own size when they rise: each stays within its mark's share of
// the row, and at rest it hides behind the bar it rises out of.
TEST_F(GameScreen, ProgressMarkIconsFitTheirMark) {
    Presenter::InstallSpriteSizes(resources.get());  // the game's native sizes; the fixture clears them
    auto& marks = loop().FillerBars;
    // Six marks cover the six icons: right, wrong, timed out, special still open, special right
    // and special wrong. Marks 5 and 6 get their special result after the first wait, once they
    // have risen as open ones.
    marks.at(0)->SetCorrect(true, false);
    marks.at(1)->SetCorrect(false, false);
    marks.at(2)->SetCorrect(false, true);
    marks.at(4)->SetAsSpecial();
    marks.at(5)->SetAsSpecial();
    marks.at(6)->SetAsSpecial();
    harness().StepSeconds(0.5f);
    marks.at(5)->UpdateSpecialIcon(true);
    marks.at(6)->UpdateSpecialIcon(false);
    harness().StepSeconds(1.0f);
    // One gap of the row, about 81.1 units. With 8 units kept free, an icon must be narrower than
    // about 73.1.
    const float share = 730.0f / 9.0f;
    for (int k : {0, 1, 2, 4, 5, 6}) {
        const Image& icon = *marks.at(k)->CheckmarkImg;
        SCOPED_TRACE(icon.sprite);
        // Without a known native size the checks below would measure some other size and prove
        // nothing about the picture.
        ASSERT_TRUE(SpriteSizes::NativeSize(icon.sprite).has_value());
        const Vector2 size = icon.transform().rectSize();
        EXPECT_GT(size.x, 30.0f);
        EXPECT_LT(size.x, share - 8.0f) << "neighbouring icons would touch";
        EXPECT_LT(size.y, TimerBarHandler::kIconRaisedY) << "a raised icon would still cover its bar";
    }
    // One mark each of the plain, open special and answered special kinds is cleared. At rest the
    // icon may be no larger than its bar in either direction, or its edges would show.
    for (int k : {0, 4, 6}) {
        marks.at(k)->ClearFiller(false);
        const Vector2 icon = marks.at(k)->CheckmarkImg->transform().rectSize();
        const Vector2 bar = marks.at(k)->BgImg->transform().rectSize();
        EXPECT_LE(icon.x, bar.x) << k;
        EXPECT_LE(icon.y, bar.y) << k;
    }
}

TEST_F(GameScreen, EnergyMeterDrainsOneUnitAndHidesAgain) {
    hub().CurUserData.EnergyFillOnboarded = true;  // the first drain's lesson would freeze the game
    EnergyFillerHandler& meter = *loop().energyFillerHandler;
    meter.InitFiller();
    // A wrong answer takes one of three units, so curFill goes to 2 and the filler to 2/3. The
    // star takes its incorrect colour at once, before any frame is stepped, whereas the level is
    // checked after the animation.
    meter.StartEnergyFill(true, false);
    EXPECT_TRUE(meter.gameObject().activeSelf());
    EXPECT_EQ(meter.StarBg->color, meter.StarBGIncorrectColor);
    harness().StepSeconds(2.0f);
    EXPECT_EQ(meter.curFill, 2);
    EXPECT_NEAR(meter.EnergyFiller->fillAmount, 2.0f / 3.0f, 1e-4);
    EXPECT_FALSE(meter.gameObject().activeSelf()) << "the meter hides between changes";
    EXPECT_TRUE(meter.tmpAnswer);
}

TEST_F(GameScreen, SwipeMeterFollowsTheSwing) {
    // The bar is brought in first and given time to settle, so the entrance animation does not
    // move the parts being measured.
    bar->AnimIn();
    harness().StepSeconds(1.0f);
    struct Case {
        float v;
        float rightHand, leftHand, bottomR, topR, bottomL;
        std::string face;
    };
    // The right hand follows 174 + 302v for swings to the right: 325 at 0.5 and 476 at 1. The top
    // right mask follows 315 - 285v, giving 172.5 and 30. For swings to the left the left hand
    // moves from -174 to -476 while the right side keeps its resting values. At -3 the results
    // equal those at -1, so the swing is clamped. The face changes at the full swing; 0.999 still
    // shows the default one.
    for (const Case& c : {Case{0.5f, 325.0f, -174.0f, 221.0f, 172.5f, 70.0f, art->RazFaceDefault},
                          Case{-1.0f, 174.0f, -476.0f, 70.0f, 315.0f, 372.0f, art->RazFaceNoCierto},
                          Case{1.0f, 476.0f, -174.0f, 372.0f, 30.0f, 70.0f, art->RazFaceCierto},
                          Case{0.999f, 475.698f, -174.0f, 371.698f, 30.285f, 70.0f, art->RazFaceDefault},
                          Case{-3.0f, 174.0f, -476.0f, 70.0f, 315.0f, 372.0f, art->RazFaceNoCierto}}) {
        SCOPED_TRACE(c.v);
        bar->UpdateBarAnim(c.v, false);
        EXPECT_NEAR(X(bar->RazHandR), c.rightHand, 1e-3);
        EXPECT_NEAR(X(bar->RazHandL), c.leftHand, 1e-3);
        EXPECT_NEAR(W(bar->BarMaskBottomR), c.bottomR, 1e-3);
        EXPECT_NEAR(W(bar->BarMaskTopR), c.topR, 1e-3);
        EXPECT_NEAR(W(bar->BarMaskBottomL), c.bottomL, 1e-3);
        EXPECT_EQ(bar->RazFace->sprite, c.face);
    }
    // The card tutorial's box shrinks with the swing and grows back with the fall.
    bar->UpdateBarAnim(0.5f, true);
    EXPECT_FLOAT_EQ(bar->TutoBoxGroup->localScale().x, 0.5f);
    // Lets go from half a swing: within half a second the hand must be back at its resting 174 and
    // the box at full size.
    bar->AnimRazHandBack(0.5f, true);
    harness().StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(bar->TutoBoxGroup->localScale().x, 1.0f);
    EXPECT_NEAR(X(bar->RazHandR), 174.0f, 1e-3);
}

TEST_F(GameScreen, SwipeMeterOnTheFillInCardMovesItsMasksAndTheCardUnlessLocked) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    // Jumping to the special turn makes FillQuestionInfo set up the fill-in card without playing
    // the turns before it.
    loop().sIndex = loop().SpecialCardTurnIndex;
    loop().FillQuestionInfo(false);
    ASSERT_TRUE(loop().OnSpecialCard);
    QuestionChallengeHandler& fill = *card->questionChallengeHandler;
    Transform* mask = &fill.Rows[0].AnsMask->transform();

    // The lock holds back the card but not the bar. The bar's own answer mask still reaches 70 +
    // 302 * 0.5 = 221, while the row's mask keeps its width of 14.
    GlobalVars::OnAnimLock = true;
    bar->UpdateBarAnim(0.5f, false);
    EXPECT_NEAR(W(bar->SpecialCardAnswerBottomR), 221.0f, 1e-3);
    EXPECT_FLOAT_EQ(W(mask), 14.0f) << "the card is left alone while the input lock is set";
    GlobalVars::OnAnimLock = false;
    bar->UpdateBarAnim(0.5f, false);
    // The same swing without the lock widens the row's mask from 14 to 364.5. The B text is now at
    // 87.5, on its way to the centre, and the A text stands at -175.
    EXPECT_NEAR(W(mask), 364.5f, 1e-3);
    EXPECT_NEAR(fill.Rows[0].BTxt->transform().anchoredPosition().x, 87.5f, 1e-3);
    EXPECT_FLOAT_EQ(fill.Rows[0].ATxt->transform().anchoredPosition().x, -175.0f);
}

TEST_F(GameScreen, BarShownOrHidden) {
    bar->CheckRazBarIsShown(true);
    harness().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->myRect->anchoredPosition().y, -965.0f);
    // A repeated call must not start a second slide, which the idle tween id confirms.
    bar->CheckRazBarIsShown(true);  // shown already: nothing
    EXPECT_FALSE(Tween::IsTweening(bar->animInTweenID));
    // Puts the bar down by hand while its object stays active. CheckRazBarIsShown therefore has to
    // look at the position as well as the active flag to notice that the bar must slide in again.
    bar->myRect->SetAnchoredPosition(Vector2{0.0f, -1450.0f});
    bar->CheckRazBarIsShown(true);  // active but down, not sliding: slides in again
    harness().StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(bar->myRect->anchoredPosition().y, -965.0f);
    // Hiding ends with the object switched off, checked after the slide has had a second to
    // finish.
    bar->CheckRazBarIsShown(false);
    harness().StepSeconds(1.0f);
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST_F(GameScreen, OptionLabelsWrapAtFiveLetters) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cases fit a count of letters without spaces. "en el" has four and "mar" would make
    // seven, so the line breaks; "a b c d e" has exactly five and stays together. A single long
    // word such as "arcoiris" is not split. Leading, trailing and doubled spaces disappear.
    for (const Case c : {Case{"en el mar", "en el\nmar"}, Case{"arcoiris", "arcoiris"},
                         Case{"dos palabras", "dos\npalabras"}, Case{"a b c d e f", "a b c d e\nf"},
                         Case{"  más  sol ", "más\nsol"}}) {
        EXPECT_EQ(RazBarHandler::WrapOptionLabel(c.in), c.out) << c.in;
    }
    bar->SetSpecialOptionsTxt("en el mar", "sol");
    // The left option is written on two labels, top and bottom, and both must carry the wrapped
    // text.
    EXPECT_EQ(bar->SpecialCardAnswerTopLTxt->text, "en el\nmar");
    EXPECT_EQ(bar->SpecialCardAnswerBottomLTxt->text, "en el\nmar");
    EXPECT_EQ(bar->SpecialCardAnswerTopRTxt->text, "sol");
}

TEST_F(GameScreen, FillInCardFillsItsRowsAndPaintsAChoice) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    loop().sIndex = loop().SpecialCardTurnIndex;
    loop().FillQuestionInfo(false);
    QuestionChallengeHandler& fill = *card->questionChallengeHandler;
    fill.ChallengeGroup->SetActive(true);  // turned face up
    // The expected texts come from the hub's own data for the challenge picked in this game, so
    // the test holds whichever one was dealt.
    const QuestionChallenge& c =
        hub().QuestionChallenges.at(DeckTheme::Historia).at(loop().SpecialCardSelected);
    EXPECT_EQ(fill.ChallengeQuestionTxt01->text, c.Txt00);
    EXPECT_EQ(fill.ChallengeQuestionTxt04->text, c.Txt03);
    EXPECT_EQ(card->QuestionTxt->text, "") << "the statement text makes way";
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // The six options lie in pairs: row r takes 2r for A and 2r + 1 for B, so row 2 shows
        // options 4 and 5. The first row starts in play and the others in the done colour.
        EXPECT_EQ(fill.Rows[r].ATxt->text, c.Options[2 * r]);
        EXPECT_EQ(fill.Rows[r].MaskedBTxt->text, c.Options[2 * r + 1]);
        EXPECT_EQ(fill.Rows[r].Ans->color, r == 0 ? QuestionChallengeHandler::kRowInPlayColor
                                                  : QuestionChallengeHandler::kRowDoneColor);
    }
    // Choice 1 is the B side. Its text moves to the centre of the row, the A text is emptied and
    // the bar between them goes.
    fill.PaintSelectedAnswer(1);
    EXPECT_TRUE(GlobalVars::OnAnimLock) << "a choice holds the lock while it paints";
    harness().StepSeconds(0.7f);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_EQ(fill.Rows[0].ATxt->text, "") << "the other option goes";
    EXPECT_NEAR(fill.Rows[0].BTxt->transform().anchoredPosition().x, 0.0f, 1e-3);
    EXPECT_FALSE(fill.Rows[0].MiddleBar->gameObject().activeSelf());
    // Painting a choice does not move on by itself; SetNextQuestion puts the next row in play. The
    // second call below passes row 1 without a choice, to reach the last row quickly.
    fill.SetNextQuestion();
    EXPECT_EQ(fill.Rows[1].Ans->color, QuestionChallengeHandler::kRowInPlayColor);
    EXPECT_EQ(fill.Rows[1].AnsMask->color, Color::White());
    fill.SetNextQuestion();
    // Choice 0 is the A side, for which the row's mask closes to width 0. On the last row the
    // handler also sets blockMaskUpdate, so later swings cannot reopen the mask.
    fill.PaintSelectedAnswer(0);
    EXPECT_TRUE(fill.blockMaskUpdate);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "after the last choice the answer step takes the lock";
    // A full swing toward B while the mask is blocked. The final width of 0 shows that the call
    // did not disturb the closing animation.
    fill.UpdateAnswerMask(1.0f);
    harness().StepSeconds(0.7f);
    EXPECT_NEAR(W(&fill.Rows[2].AnsMask->transform()), 0.0f, 1e-3);
}

// ---------------------------------------------------------------- screenshots

TEST_F(GameScreen, ScreenshotOfAStatementCard) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    HideHome();
    RevealFirstCard();
    // A deck without pictures must leave the picture object off. The drawing itself is kept for a
    // person to look at and is not compared.
    EXPECT_FALSE(card->QuestionImg->gameObject().activeSelf());
    Shot("game_statement_card");
}

TEST_F(GameScreen, ScreenshotOfAPictureCard) {
    ASSERT_TRUE(StartClassic(DeckTheme::Banderas));
    HideHome();
    // A flag for the first card (three bands), in place of the art pipeline's.
    const int key = loop().curQuestion.ID;
    // Two neighbouring questions share one picture, named after the even ID: questions 6 and 7
    // both use Banderas_6.png.
    const auto file = StreamingAssets() / "QuestionImages/Banderas" /
                      ("Banderas_" + std::to_string(key - key % 2) + ".png");
    std::filesystem::create_directories(file.parent_path());
    Picture flag(630, 400);
    // Three bands of 210 pixels each, in opaque colours. The plain red of the right band is the
    // colour the test looks for in the finished frame.
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 630; ++x)
            flag.Set(x, y, x < 210 ? 0x006847FFu : x < 420 ? 0xFFFFFFFFu : 0xCE1126FFu);
    ASSERT_TRUE(Png::WriteFile(flag, file));
    // The file did not exist when the game started, so the load is asked for again now that it
    // does.
    loop().questionImageLoader->TryLoadNewQuestionImage(loop().curQuestion);
    WaitForPictures();
    // No loads in flight can also mean that a load failed, so the picture's arrival is checked on
    // its own. It has to be there before RevealFirstCard, which lays out the card.
    ASSERT_TRUE(loop().questionImageLoader->QuestionHasImage(loop().curQuestion));
    RevealFirstCard();
    ASSERT_TRUE(card->QuestionImg->gameObject().activeSelf());
    const Picture shot = Shot("game_picture_card");
    // The flag's red band sits in the card's upper half, right of centre.
    bool red = false;
    // Coordinates are in pixels of the shot, which has half the design size. One pixel of the
    // exact band colour is enough, and both loops stop once it is found.
    for (int x = 330; x < 450 && !red; ++x)
        for (int y = 300; y < 700 && !red; ++y) red = shot.At(x, y) == 0xCE1126FFu;
    EXPECT_TRUE(red) << "the flag is drawn on the card";
}

TEST_F(GameScreen, ScreenshotOfTheFillInCard) {
    ASSERT_TRUE(StartClassic(DeckTheme::Historia));
    HideHome();
    RevealFirstCard();
    // The fill-in card turned face up, as the card sequence brings it.
    loop().sIndex = loop().SpecialCardTurnIndex;
    // Replaces the first card's content with the fill-in card's. RevealFirstCard has to come
    // earlier, because it puts the bars and the mascot bar in place.
    loop().FillQuestionInfo(false);
    QuestionChallengeHandler& fill = *card->questionChallengeHandler;
    fill.ChallengeGroup->SetActive(true);
    fill.SetQuestionOverCover();
    fill.AnimAssetsIn();
    loop().SpecialCardBG->gameObject().SetActive(true);
    bar->AnimInSpecialCardGroup();
    // Gives the bar the two options of the first round, 0 on the left and 1 on the right, to match
    // the row in play on the card.
    bar->SetSpecialOptionsTxt(fill.curChallengeRef.GetAnswerIndexForRound(0, 0),
                              fill.curChallengeRef.GetAnswerIndexForRound(0, 1));
    harness().StepSeconds(0.6f);
    // The lock has to be off before the swing below, or the bar would move while the card's row
    // stayed still.
    GlobalVars::OnAnimLock = false;    // the special look's entrance has ended
    bar->UpdateBarAnim(0.45f, false);  // a drag toward the right option
    Shot("game_fill_in_card");
}

}  // namespace
}  // namespace veredicto
