// The home carousel on the real scene: the slots and the layout at rest, snapping after drags of
// different lengths and speeds, presses on the centred and the side cards, a second finger, the
// arrow keys' one-card step, MoveToCardTheme round the wrap point, and the rebuild after a
// language change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/MenuCarouselHandler.h"
#include "home/ThemeCardHandler.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

// Drives the carousel in two ways: direct calls to its drag methods where exact pixel movements
// matter, and taps or pointer moves through the scene where the hit areas matter. StartHome has to
// run first, because it starts the game and creates the input object that the taps go through. The
// strip's position is NormVal, where 0.2 is one card and a rise brings the card with the next
// lower index to the centre. Tests act, wait for the snap to end, and then compare NormVal and the
// centred card.
constexpr const char* kStrip = "HomeCanvas/HomeCanvasGroup/DeckCarousel";
constexpr const char* kPlayArea = "HomeCanvas/HomeCanvasGroup/DeckCarousel/PlayCardBtn";
constexpr const char* kLeftArea = "HomeCanvas/HomeCanvasGroup/DeckCarousel/LeftCardBtn";
constexpr const char* kRightArea = "HomeCanvas/HomeCanvasGroup/DeckCarousel/RightCardBtn";

class Carousel : public HubFixture {
  protected:
    // The record is written before StartGame so that the game loads it. The edit runs last, so a
    // test can override the defaults set here. The ASSERT checks at the end leave only this
    // helper, not the test that called it.
    template <class Edit>
    void StartHome(Edit edit) {
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.CurEnergy = 3;
            edit(r);
        });
        StartGame();
        StepSeconds(8.0f);
        // Made anew after each StartGame, since a test that restarts the game needs input bound to
        // the scene now running.
        input = std::make_unique<SceneInput>(harness());
        ASSERT_NE(hub().menuCarouselRef, nullptr);
        ASSERT_FALSE(GlobalVars::OnAnimLock);
    }
    void StartHome() {
        StartHome([](UserData&) {});
    }
    void TearDown() override {
        // Input is static state, so a key left down by a test that stopped early would reach the
        // next test.
        Input::ReleaseAll();
        HubFixture::TearDown();
    }

    // Reads the hub's pointer on each call, so the result stays right after a restart of the game.
    MenuCarouselHandler& carousel() const { return *hub().menuCarouselRef; }
    std::vector<ThemeCardHandler*>& cards() const { return hub().ThemeCards; }
    size_t Count() const { return cards().size(); }
    // A card that is not in the list gives Count(), one past the last index. The language test
    // relies on that to tell old cards from new ones.
    size_t IndexOf(const ThemeCardHandler* card) const {
        return static_cast<size_t>(std::find(cards().begin(), cards().end(), card) - cards().begin());
    }
    size_t Selected() const { return IndexOf(carousel().curSelectedCard); }
    // Brings any index, negative ones included, into 0 to n - 1. The remainder in C++ keeps the
    // sign, hence the added n: with 18 cards, -1 gives -1, then 17, and 18 gives 0. The count must
    // not be zero.
    size_t Wrap(long i) const {
        const long n = static_cast<long>(Count());
        return static_cast<size_t>(((i % n) + n) % n);
    }
    // False means the snap was still running when the time ran out, so callers assert on the
    // result before they look at positions.
    bool WaitForSnap(float seconds = 2.0f) {
        return harness().StepUntil([this] { return !carousel().IsSnapping(); }, seconds);
    }
    // Builds the event by hand so that a test sets the exact movement and finger. Only the
    // horizontal delta is filled in.
    static PointerEventData Event(float dx, int pointer = 0) {
        PointerEventData e;
        e.pointerId = pointer;
        e.delta = Vector2{dx, 0.0f};
        return e;
    }
    // The centred card stands at the middle of the strip, full size.
    void ExpectCentred(size_t index) const {
        const ThemeCardHandler* card = cards()[index];
        EXPECT_EQ(carousel().curSelectedCard, card) << EnumKeyText(card->myTheme);
        // Holds only at rest: during a snap the card is still off the middle and not yet at full
        // size, so wait for the snap first.
        EXPECT_NEAR(card->transform().localPosition().x, 0.0f, 1.0f);
        EXPECT_NEAR(card->transform().localScale().x, 1.0f, 1e-3f);
    }

    std::unique_ptr<SceneInput> input;
};

TEST_F(Carousel, SlotsAndRestingLayoutFollowTheCardCount) {
    StartHome();
    const size_t n = Count();
    ASSERT_GE(n, 6u);
    const MenuCarouselHandler& c = carousel();
    // One card takes 0.2 of the strip, so 18 cards make a length of 3.6.
    EXPECT_FLOAT_EQ(c.normLen, 0.2f * static_cast<float>(n));
    EXPECT_NEAR(c.MaxTransPos.x, 4.16428f * static_cast<float>(n) - 15.3f, 1e-3f);
    if (n == 18) {
        EXPECT_NEAR(c.MaxTransPos.x, 59.657f, 1e-3f);
    }
    // Each card sits 0.2 below the one before it. After 0.1 the next value would be -0.1, which
    // wraps by the strip's length: with 18 cards, card 4 is at 3.5 and card 5 at 3.3.
    const float slots[4] = {0.7f, 0.5f, 0.3f, 0.1f};
    for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(cards()[i]->myCarouselNormVal, slots[i]) << i;
    EXPECT_NEAR(cards()[4]->myCarouselNormVal, c.normLen - 0.1f, 1e-5f);
    EXPECT_NEAR(cards()[5]->myCarouselNormVal, c.normLen - 0.3f, 1e-5f);

    // The daily deck (first in the order) starts at the centre; its neighbours at 0.6252, the rest
    // at 0.61, side by side with the gap between them.
    ASSERT_EQ(cards()[0]->myTheme, DeckTheme::DailyDeck);
    ExpectCentred(0);
    const ThemeCardHandler* left = cards()[n - 1];
    const ThemeCardHandler* right = cards()[1];
    EXPECT_NEAR(left->transform().localScale().x, 0.6252f, 1e-4f);
    EXPECT_NEAR(right->transform().localScale().x, 0.6252f, 1e-4f);
    EXPECT_NEAR(cards()[2]->transform().localScale().x, 0.61f, 1e-4f);
    const float k = MenuCarouselHandler::kCanvasUnitsPerWorldUnit;
    const float width = cards()[0]->RefBG->transform().rectSize().x / k;
    // Centre to centre: half of the full-size card, the separation, and half of the neighbour at
    // 0.6252. The card's width was divided by k to match CardSep in world units, and the sum is
    // multiplied by k to get back to the canvas units of localPosition.
    const float gap = (width * 0.5f + c.CardSep + width * 0.6252f * 0.5f) * k;
    EXPECT_NEAR(right->transform().localPosition().x, gap, 0.5f);
    EXPECT_NEAR(left->transform().localPosition().x, -gap, 0.5f);
    EXPECT_LT(cards()[2]->transform().localPosition().x - right->transform().localPosition().x,
              gap) << "farther cards are smaller, so closer together";
}

TEST_F(Carousel, AReleaseSnapsToTheNearestSlotAndFlicksCarryItFurther) {
    struct Row {
        const char* what;
        float move;  // pixels per drag step
        int moves;
        float release;  // the release event's movement
        int cards;      // slots moved, positive to the right
        bool longSnap;  // 0.4 s instead of 0.2 s
    };
    // Two measures are at work. Dragging moves the strip one card per 300 pixels, so five steps of
    // 20 are a third of a card and fall back, while five of 60 make one card. A fast release adds
    // its own movement at 100 pixels a card, rounded with halves to even: 250 gives 2, 350 gives
    // 4, 50 gives 0. The three-card drag has a short snap because the strip is already there when
    // released.
    const Row rows[] = {
        {"a short drag settles back", 20, 5, 0.005f, 0, false},
        {"a card's worth of drag, released still", 60, 5, 0.005f, 1, false},
        {"three cards to the left, released still", -90, 10, 0.005f, -3, false},
        {"250 px release: 2.5 rounds to even", 15, 2, 250, 2, false},
        {"350 px release: 3.5 rounds to 4, a long snap", 15, 2, 350, 4, true},
        {"150 px release to the left", -15, 2, -150, -2, false},
        {"50 px release rounds to none", 15, 2, 50, 0, false},
        {"320 px release to the left: three cards, long", -15, 2, -320, -3, true},
    };
    StartHome();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        MenuCarouselHandler& c = carousel();
        // The rows share one strip and go on from where the last one stopped, so the start is read
        // anew for each row.
        const size_t before = Selected();
        const float start = c.NormVal;
        // Starting the drag does not move the strip; the movement in this event is not counted.
        c.OnBeginDrag(Event(row.move));
        for (int i = 0; i < row.moves; ++i) {
            c.OnDrag(Event(row.move));
            harness().Step();
        }
        c.OnEndDrag(Event(row.release));
        harness().Step();
        // Falls between the two snap lengths: after 0.25 s a snap of 0.2 s is over and one of 0.4
        // s is still running.
        StepSeconds(0.25f);
        EXPECT_EQ(c.IsSnapping(), row.longSnap);
        ASSERT_TRUE(WaitForSnap());
        EXPECT_NEAR(c.NormVal, start + 0.2f * static_cast<float>(row.cards), 1e-4f);
        // Moving to the right brings in lower indexes, hence the minus: one card to the right from
        // card 0 gives Wrap(-1), the last card.
        ExpectCentred(Wrap(static_cast<long>(before) - row.cards));
    }
}

TEST_F(Carousel, DraggingTheStripWithThePointerMovesItWithoutOpeningTheDeck) {
    StartHome();
    const float start = carousel().NormVal;
    // Six steps of 50 pixels with the first one spent leave 250 of movement, about 0.83 of a card,
    // which snaps to a whole one.
    input->Drag(kPlayArea, {300, 0}, 6);  // the first step only turns the press into a drag
    ASSERT_TRUE(WaitForSnap());
    EXPECT_NEAR(carousel().NormVal, start + 0.2f, 1e-4f);
    ExpectCentred(Count() - 1);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "a drag never opens the deck";

    // A drag that starts beside the cards moves the strip too.
    const Vector2 beside = input->PointOf(kStrip) + Vector2{0.0f, -430.0f};
    // The same length the other way undoes the first drag, so the strip is back at its starting
    // value with card 0 in the centre.
    input->DragAt(beside, {-300, 0}, 6);
    ASSERT_TRUE(WaitForSnap());
    EXPECT_NEAR(carousel().NormVal, start, 1e-4f);
    ExpectCentred(0);
}

TEST_F(Carousel, APressOnTheCentredCardOpensItsDeckUnlessItMovedMoreThan15Pixels) {
    // The two values stand on either side of the limit: 15 pixels is still a press, 16 is not.
    // Each runs in a freshly started game, because opening a deck leaves the home screen.
    for (const float moved : {15.0f, 16.0f}) {
        SCOPED_TRACE(moved);
        StartHome();
        const Vector2 at = input->PointOf(kPlayArea);
        input->events().PointerDown(0, at);
        harness().Step();
        input->events().PointerMove(0, at + Vector2{moved, 0.0f});
        harness().Step();
        input->events().PointerUp(0, at + Vector2{moved, 0.0f});
        harness().Step();
        // Opening a deck takes the animation lock at once, so one frame after the release the lock
        // shows whether the press counted.
        const bool opened = GlobalVars::OnAnimLock;
        EXPECT_EQ(opened, moved <= 15.0f);
        if (opened) {
            EXPECT_EQ(hub().curThemeSelected, DeckTheme::DailyDeck);
        }
        // Lets the opening finish before the game is shut down. When nothing opened, the lock is
        // already free.
        harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 6.0f);
        EndGame();
    }
}

TEST_F(Carousel, ATapOnASideCardBringsItToTheCentreAndATapThereOpensIt) {
    StartHome();
    const size_t n = Count();
    input->Tap(kLeftArea);
    ASSERT_TRUE(WaitForSnap());
    ExpectCentred(n - 1);
    // The card that left the centre is remembered as the previous one.
    EXPECT_EQ(carousel().prevSelectedCard, cards()[0]);
    input->Tap(kRightArea);
    // Were this tap kept for later, the strip would end on card 1 instead of card 0.
    input->Tap(kRightArea);  // during the first snap: dropped
    ASSERT_TRUE(WaitForSnap());
    ExpectCentred(0);
    input->Tap(kRightArea);
    ASSERT_TRUE(WaitForSnap());
    ExpectCentred(1);

    // The centred card shows the enter label; the one that left the centre no longer does.
    EXPECT_TRUE(cards()[1]->TopEntrarTxt->gameObject().activeSelf());
    EXPECT_FALSE(cards()[n - 1]->TopEntrarTxt->gameObject().activeSelf());

    input->Tap(kPlayArea);
    EXPECT_EQ(hub().curThemeSelected, cards()[1]->myTheme);
    EXPECT_TRUE(harness().StepUntil([] { return AndroidBackBtnManager::curGameSection == GameSection::SubMenu; }, 2.0f));
}

TEST_F(Carousel, ASecondFingerIsIgnoredWhileTheFirstDrags) {
    StartHome();
    MenuCarouselHandler& c = carousel();
    const float start = c.NormVal;
    c.OnBeginDrag(Event(10, 0));
    c.OnBeginDrag(Event(10, 1));
    // A 300 pixel move would be a whole card, so a mix-up of fingers could not go unnoticed.
    c.OnDrag(Event(300, 1));
    EXPECT_FLOAT_EQ(c.NormVal, start);
    c.OnDrag(Event(150, 0));
    // 150 pixels at 300 a card is half a card, or 0.1.
    EXPECT_NEAR(c.NormVal, start + 0.1f, 1e-5f);
    c.OnEndDrag(Event(0, 1));
    EXPECT_EQ(c.curPointer, 0) << "the other finger's release does not end the drag";
    c.OnEndDrag(Event(0, 0));
    EXPECT_EQ(c.curPointer, MenuCarouselHandler::kNoPointer);
    ASSERT_TRUE(WaitForSnap());
    // The still release happens halfway between two slots, and the strip goes on to the next one
    // instead of falling back.
    EXPECT_NEAR(c.NormVal, start + 0.2f, 1e-4f);
}

TEST_F(Carousel, AnArrowKeysDragMovesExactlyOneCard) {
    StartHome();
    // The window's key swipe: from the screen's centre to its edge over eight frames, released
    // where the last move ended.
    auto keySwipe = [&](float direction, bool keyHeld) {
        const Vector2 from{562.5f, 1218.0f};
        const Vector2 to{direction > 0 ? 1125.0f : 0.0f, 1218.0f};
        // The arrow key is the only difference between a key swipe and a mouse drag here. It stays
        // down until after the pointer is released.
        Input::SetKey(direction > 0 ? KeyCode::RightArrow : KeyCode::LeftArrow, keyHeld);
        input->events().PointerDown(0, from);
        for (int i = 1; i <= 8; ++i) {
            input->events().PointerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / 8.0f));
            harness().Step();
        }
        input->events().PointerUp(0, to);
        Input::ReleaseAll();
        return WaitForSnap();
    };
    const float start = carousel().NormVal;
    // The swipe covers 562.5 pixels, nearly two cards at 300 each. With the key held it still
    // counts as one.
    ASSERT_TRUE(keySwipe(+1, true));
    EXPECT_NEAR(carousel().NormVal, start + 0.2f, 1e-4f);
    ExpectCentred(Count() - 1);
    ASSERT_TRUE(keySwipe(-1, true));
    ASSERT_TRUE(keySwipe(-1, true));
    EXPECT_NEAR(carousel().NormVal, start - 0.2f, 1e-4f);
    ExpectCentred(1);
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "the press on the centred card did not open it";

    // The same drag from the mouse snaps as far as it reaches.
    ASSERT_TRUE(keySwipe(+1, false));
    // Without the key the strip moves two cards, from start - 0.2 to start + 0.2.
    EXPECT_NEAR(carousel().NormVal, start + 0.2f, 1e-4f);
}

TEST_F(Carousel, MoveToCardThemeTakesTheShortWayRoundTheStrip) {
    StartHome();
    const size_t n = Count();
    MenuCarouselHandler& c = carousel();
    carousel().MoveToCardTheme(cards()[5]->myTheme);
    ASSERT_TRUE(WaitForSnap());
    ExpectCentred(5);
    // Step to the left neighbour n + 2 times: round the wrap point and beyond, one card each time.
    size_t at = 5;
    // Going n + 2 steps crosses the wrap point from every card and then repeats a few. Each step
    // adds 0.2, so with 18 cards the strip travels 4.0, more than its length of 3.6.
    for (size_t step = 0; step < n + 2; ++step) {
        at = Wrap(static_cast<long>(at) - 1);
        const float before = c.NormVal;
        c.MoveToCardTheme(cards()[at]->myTheme);
        float farthest = 0.0f;
        harness().StepUntil(
            [&] {
                // The largest distance is taken in each frame, because the final card alone would
                // not reveal a trip the long way round. With 18 cards that trip would be 17 cards,
                // or 3.4, instead of 0.2.
                farthest = std::max(farthest, std::fabs(c.NormVal - before));
                return !c.IsSnapping();
            },
            2.0f);
        EXPECT_LE(farthest, 0.2001f) << "step " << step;
        ExpectCentred(at);
    }
    // NormVal is not folded back into the strip's length; only the card index wraps.
    EXPECT_GT(c.NormVal, c.normLen) << "the strip went round past its end";
}

TEST_F(Carousel, ALanguageChangeRebuildsTheCardsAndTheCarouselBeforeTheNextFrame) {
    StartHome();
    input->Tap(kRightArea);  // a snap in flight when the language changes
    harness().Step();
    ASSERT_TRUE(carousel().IsSnapping());
    // A copy of the addresses, used just for comparison. The cards behind them are gone after the
    // rebuild and must not be read.
    const std::vector<ThemeCardHandler*> old = cards();
    const std::string spanishTitle = cards()[0]->TopTitleTxt->text;

    LangDataManager::Instance->OnNewLangSelected(Language::EN);
    hub().RegenerateHomeCards();  // the language page's rebuild
    harness().Step();             // the old cards are destroyed at the end of this frame
    harness().Step();

    for (ThemeCardHandler* card : old)
        EXPECT_EQ(std::find(cards().begin(), cards().end(), card), cards().end());
    MenuCarouselHandler& c = carousel();
    ASSERT_NE(c.curSelectedCard, nullptr);
    // IndexOf gives Count() for a card outside the list, so this shows that the selection points
    // at a new card.
    EXPECT_NE(IndexOf(c.curSelectedCard), Count());
    EXPECT_NE(IndexOf(c.prevSelectedCard), Count());
    // The carousel points at the hub's own list and holds no copy of it.
    EXPECT_EQ(c.CardsRef, &cards());
    EXPECT_FALSE(c.IsSnapping()) << "the snap over the old cards was dropped";
    ExpectCentred(0);
    EXPECT_EQ(cards()[0]->TopTitleTxt->text, GlobalVars::GetThemeTitleTxt(DeckTheme::DailyDeck));
    EXPECT_NE(cards()[0]->TopTitleTxt->text, spanishTitle) << "the new cards speak the new language";

    // And it drags and selects on the new cards.
    input->Tap(kLeftArea);
    ASSERT_TRUE(WaitForSnap());
    ExpectCentred(Count() - 1);
}

TEST_F(Carousel, WhenTodaysDailyDeckWasPlayedTheStripStartsAtTheLastCard) {
    StartHome([](UserData& r) {
        r.YearOfLastDaily = 2025;
        // 15 June 2025 is day 166 of the year. The year and the day are stored apart and must both
        // match today.
        r.DayOfLastDaily = CivilDate(2025, 6, 15).DayOfYear();
    });
    // Confirms that the stored date is the device's today; without that the next check would say
    // nothing about a played deck.
    ASSERT_TRUE(hub().PlayedDailyToday);
    ExpectCentred(Count() - 1);
}

}  // namespace
}  // namespace veredicto
