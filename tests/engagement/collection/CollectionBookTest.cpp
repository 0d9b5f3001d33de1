// The collection book on the real scene: the page arithmetic and mural 1's timing as tables, then
// the book as a player opens it: the worked reveal from 20 owned and 10 pending across the
// first-mural award into mural 2, nothing pending, a trophy already owned, a page filled by the
// last card, a full book, the arrows' wrap, the two-digit counter, and a quit during the award.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "engagement/CardCollectionHandler.h"
#include "engagement/CollectionCardHandler.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "engagement/CollectionInstanceHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

using Book = CollectionCardHandlerV2;

// Turns a total of owned cards into the page to open and the cards owned on it. Mural 1 holds 24
// cards and each of the five after it 16, 104 in all.
TEST(CollectionBookMath, OpeningPageAndLocalCount) {
    struct Row {
        int owned, page, local;
    };
    // For 87 owned, 87 - 24 = 63 cards lie past mural 1; that is three full pages of 16 and 15
    // more, so page 5 with 15. At exactly 40 page 2 is full and page 3 opens empty, while 104 and
    // beyond stay on page 6 with 16, as there is no page 7.
    const Row rows[] = {{0, 1, 0},  {9, 1, 9},   {23, 1, 23}, {24, 2, 0},  {30, 2, 6},   {39, 2, 15},
                        {40, 3, 0}, {87, 5, 15}, {103, 6, 15}, {104, 6, 16}, {150, 6, 16}};
    for (const Row& r : rows) {
        const int page = Book::OpeningCollection(r.owned);
        EXPECT_EQ(page, r.page) << r.owned << " owned";
        EXPECT_EQ(Book::LocalUnlockedFor(page, r.owned), r.local) << r.owned << " owned";
    }
    // Pages other than the one in front: full behind, empty ahead.
    EXPECT_EQ(Book::LocalUnlockedFor(1, 30), 24);
    EXPECT_EQ(Book::LocalUnlockedFor(4, 30), 0);
    // The flag is the direction: false goes back, true goes forward, and both ends wrap.
    EXPECT_EQ(Book::WrapPage(1, false), 6);
    EXPECT_EQ(Book::WrapPage(6, true), 1);
    EXPECT_EQ(Book::CounterText(9), "09");
    EXPECT_EQ(Book::CounterText(16), "16");
}

TEST(CollectionBookMath, ScrollLines) {
    const int lines[24] = {0, 0, 0, 0, 0, 0, 2, 2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 8, 8, 8, 8, 8};
    for (int i = 0; i < 24; ++i) EXPECT_EQ(Book::GetScrollLineForCardNum(i), lines[i]) << "card " << i;
    EXPECT_EQ(Book::GetScrollLineForCardNum(30), 0);
    EXPECT_FLOAT_EQ(Book::ScrollTargetForLine(0), 1.0f);
    EXPECT_FLOAT_EQ(Book::ScrollTargetForLine(2), 1.0f - 127.0f / 3827.0f);
    EXPECT_FLOAT_EQ(Book::ScrollTargetForLine(8), 0.0f);
}

// The arguments are the cards owned and the cards owned plus pending, 20 and 20 + 10. Only 24 fit
// in mural 1, so the plan has one scroll and four reveals, cards 20 to 23, and the other six are
// left for mural 2.
TEST(CollectionBookMath, FirstMuralScheduleOfTheWorkedCase) {
    const Book::FirstMuralSchedule s = Book::ScheduleFirstMural(20, 30);
    ASSERT_EQ(s.steps.size(), 5u);
    EXPECT_EQ(s.steps[0].kind, Book::FirstMuralStep::Kind::Scroll);
    EXPECT_EQ(s.steps[0].value, 8);
    EXPECT_NEAR(s.steps[0].at, 0.85f, 1e-4);
    const float reveals[] = {1.65f, 2.35f, 3.05f, 3.75f};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.steps[k + 1].kind, Book::FirstMuralStep::Kind::Reveal);
        EXPECT_EQ(s.steps[k + 1].value, 20 + k);
        EXPECT_NEAR(s.steps[k + 1].at, reveals[k], 1e-4);
    }
    // The last reveal starts at 3.75; its 0.7 fade and a 0.5 pause give 4.95.
    EXPECT_NEAR(s.enableAt, 4.95f, 1e-4);
    // Nothing pending: no steps and no delayed enable.
    EXPECT_TRUE(Book::ScheduleFirstMural(10, 10).steps.empty());
    // A negative time means that no enable is to be scheduled.
    EXPECT_LT(Book::ScheduleFirstMural(10, 10).enableAt, 0.0f);
    // Three lines crossed from the start: each move pushes the later reveals back by 0.8.
    const Book::FirstMuralSchedule all = Book::ScheduleFirstMural(0, 24);
    EXPECT_EQ(std::count_if(all.steps.begin(), all.steps.end(),
                            [](auto& st) { return st.kind == Book::FirstMuralStep::Kind::Scroll; }),
              3);
    // 24 fades of 0.7, the 0.85 start, three scrolls of 0.8 and the 0.5 pause: 16.8 + 0.85 + 2.4 +
    // 0.5 = 20.55 seconds.
    EXPECT_NEAR(all.enableAt, 24 * 0.7f + 0.85f + 3 * 0.8f + 0.5f, 1e-3);
}

// Starts the whole game on a stored record and opens the book from the home screen. A test calls
// OpenBook first, as the helpers read through the book pointer and the live record it sets up.
class CollectionBook : public HubFixture {
  protected:
    // Stores the record before the game starts, so the game loads it, and runs the caller's edit
    // last, so it can override a default such as the finished lesson. Showing the group starts the
    // book, which makes the end of this call second zero for the timings in the tests.
    template <class Edit>
    void OpenBook(Edit edit) {
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.BookCollectionOnboarded = true;
            r.CurEnergy = 3;
            edit(r);
        });
        StartGame();
        StepSeconds(8.0f);
        ASSERT_FALSE(GlobalVars::OnAnimLock);
        ASSERT_NE(hub().HomeCollectionGroup, nullptr);
        book = hub().HomeCollectionGroup->GetComponent<Book>();
        ASSERT_NE(book, nullptr);
        hub().HomeCollectionGroup->SetActive(true);  // the home screen's fade shows it so
    }
    // The game section is static and outlives the scene, so it is put back for the next test.
    void TearDown() override {
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        HubFixture::TearDown();
    }
    UserData& record() const { return hub().CurUserData; }
    // Counts only trophies waiting to be revealed; one already in Trophies gives 0.
    int Count(TrophyType t) const {
        return static_cast<int>(std::count(record().TrophiesToReveal.begin(), record().TrophiesToReveal.end(), t));
    }
    // Alpha of the cover over a mural 1 card, index from 0: 1 hides the card, 0 shows it.
    float Cover(int index) const { return book->Cards[index]->alpha; }
    bool CoverShown(int index) const { return book->Cards[index]->gameObject().activeSelf(); }
    std::string Counter() const { return book->CardCountTxt->text; }
    // The trophy button slides back when the award in the book has ended.
    bool AwardEnded() const {
        // At rest the button sits at x = -200. The tween check is needed as well, since a moving
        // button could pass that point.
        return std::fabs(book->FakeTrophiesBtn->transform().anchoredPosition().x + 200.0f) < 0.5f &&
               !Tween::IsTweening(*book->FakeTrophiesBtn);
    }

    Book* book = nullptr;
};

TEST_F(CollectionBook, WorkedRevealFromTwentyOwnedAcrossTheAwardIntoMuralTwo) {
    OpenBook([](UserData& r) {
        r.UserCollectionCount = 20;
        r.UserCollectionToRevealCount = 10;
    });
    EXPECT_EQ(book->CurCollection, 1);
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_TRUE(book->OnCardRevealSequence);
    // Indexes start at 0, so 19 is the twentieth card, already owned, and 20 is the first waiting
    // one.
    EXPECT_FALSE(CoverShown(19));
    EXPECT_TRUE(CoverShown(20));

    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(book->myScrollRect->verticalNormalizedPosition(), 1.0f) << "the scroll starts at 0.85 s";
    StepSeconds(0.25f);  // 1.05 s: the patch has run
    // The record runs ahead of the picture: four cards move from pending to owned, 20 + 4 and 10 -
    // 4, before the first cover starts to fade at 1.65 s. The quit test below relies on this
    // order.
    EXPECT_EQ(record().UserCollectionCount, 24);
    EXPECT_EQ(record().UserCollectionToRevealCount, 6);
    EXPECT_EQ(Count(TrophyType::SpecialCardsT1), 1) << "mural 1 is complete in the record: its trophy waits";
    StepSeconds(0.2f);  // 1.25 s: the scroll has reached line 8
    EXPECT_NEAR(book->myScrollRect->verticalNormalizedPosition(), 0.0f, 1e-3);

    // Each cover fades over 0.7 s from its start, the next one starting as it ends.
    const float starts[] = {1.65f, 2.35f, 3.05f, 3.75f};
    float now = 1.25f;
    for (int k = 0; k < 4; ++k) {
        StepSeconds(starts[k] - 0.02f - now);
        now = starts[k] - 0.02f;
        EXPECT_FLOAT_EQ(Cover(20 + k), 1.0f) << "card " << 21 + k << " before its fade";
        if (k > 0) {
            // The previous fade has 0.02 of its 0.7 s left, so its cover is nearly but not quite
            // gone.
            EXPECT_LT(Cover(19 + k), 0.05f) << "card " << 20 + k << " at the end of its fade";
        }
    }
    StepSeconds(0.75f);
    now += 0.75f;
    EXPECT_FLOAT_EQ(Cover(23), 0.0f);
    EXPECT_EQ(Counter(), "23") << "the counter is not rewritten to 24 when the page fills";
    EXPECT_FALSE(book->OnCollectionCompleteSequence);
    StepSeconds(4.97f - now);
    EXPECT_TRUE(book->OnCollectionCompleteSequence) << "the award starts at 4.95 s";
    ASSERT_TRUE(harness().StepUntil([this] { return AwardEnded(); }, 20.0f));
    EXPECT_EQ(Count(TrophyType::SpecialCardsT1), 1) << "the award's end adds no second trophy";

    // The mascot's message is up (it frees the input); its button closes it, and the book turns
    // to mural 2 and reveals six cards there.
    RazBarHandler* bar = GameLoopManager::Instance->razBarHandler;
    // Waits for the message and for the lock to clear, so the button is pressed only when a player
    // could press it.
    ASSERT_TRUE(harness().StepUntil([bar] { return bar->OnCollectionComplete && !GlobalVars::OnAnimLock; }, 5.0f));
    EXPECT_EQ(bar->tmpStep, 311);
    bar->OnTutoBoxBtnPressed(false);
    EXPECT_FALSE(bar->OnCollectionComplete);
    ASSERT_TRUE(harness().StepUntil([this] { return !GlobalVars::OnAnimLock && !book->OnCardRevealSequence; }, 15.0f));
    EXPECT_EQ(book->CurCollection, 2);
    // 30 owned less mural 1's 24 leaves 6, so covers 0 to 5 are gone and 6 is the first still in
    // place.
    EXPECT_EQ(book->CollectionInstance->localUnlocked, 6);
    EXPECT_FLOAT_EQ(book->CollectionInstance->CollectionCards[5]->alpha, 0.0f);
    EXPECT_FLOAT_EQ(book->CollectionInstance->CollectionCards[6]->alpha, 1.0f);
    EXPECT_EQ(record().UserCollectionCount, 30);
    EXPECT_EQ(record().UserCollectionToRevealCount, 0);
    EXPECT_EQ(Counter(), "06");
    EXPECT_TRUE(book->CollectionInstance->gameObject().activeSelf());
    EXPECT_FALSE(book->FirstCollectionGroup->activeSelf());
}

// A player past the first-run guide opens the book for the first time with a card just won: the
// book's lesson comes first, and dismissing it reveals the card.
TEST_F(CollectionBook, TheFirstOpeningShowsTheLessonThenRevealsTheWaitingCard) {
    OpenBook([](UserData& r) {
        r.BookCollectionOnboarded = false;
        r.UserCollectionToRevealCount = 1;
    });
    RazBarHandler& bar = *GameLoopManager::Instance->razBarHandler;
    ASSERT_TRUE(harness().StepUntil([&] { return bar.OnCollectionOnboarding && !GlobalVars::OnAnimLock; }, 3.0f))
        << "the lesson is shown";
    // Marked as seen when the lesson appears, not when it is dismissed.
    EXPECT_TRUE(record().BookCollectionOnboarded);
    EXPECT_TRUE(CoverShown(0)) << "nothing revealed behind the lesson";
    EXPECT_EQ(record().UserCollectionToRevealCount, 1);

    bar.OnTutoBoxBtnPressed(false);
    StepSeconds(3.0f);
    EXPECT_FALSE(bar.OnCollectionOnboarding);
    EXPECT_FLOAT_EQ(Cover(0), 0.0f) << "the card is revealed";
    EXPECT_EQ(Counter(), "01");
    EXPECT_EQ(record().UserCollectionCount, 1);
    EXPECT_EQ(record().UserCollectionToRevealCount, 0);
    EXPECT_FALSE(book->OnCardRevealSequence);
}

TEST_F(CollectionBook, NothingPendingTakesNoLockAndStillPatches) {
    OpenBook([](UserData& r) { r.UserCollectionCount = 10; });
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_FALSE(book->OnCardRevealSequence);
    EXPECT_FALSE(book->IsInvoking("DelayedEnableScroll"));
    // The patch is scheduled even with no card to move; by 1.1 s it has run and left the record as
    // it was.
    EXPECT_TRUE(book->IsInvoking("PatchUnlockedAfterFirstCollection"));
    EXPECT_EQ(Counter(), "10");
    StepSeconds(1.1f);
    EXPECT_FALSE(book->IsInvoking("PatchUnlockedAfterFirstCollection"));
    EXPECT_EQ(record().UserCollectionCount, 10);
    EXPECT_TRUE(record().TrophiesToReveal.empty());
}

TEST_F(CollectionBook, FirstMuralAlreadyRewardedGrantsNothingAgain) {
    // A trophy may be waiting or already owned, and either must stop a second grant; both runs
    // fill mural 1 exactly, 20 + 4 = 24.
    for (bool waiting : {false, true}) {
        SCOPED_TRACE(waiting ? "trophy waiting" : "trophy owned");
        OpenBook([waiting](UserData& r) {
            r.UserCollectionCount = 20;
            r.UserCollectionToRevealCount = 4;
            (waiting ? r.TrophiesToReveal : r.Trophies).push_back(TrophyType::SpecialCardsT1);
        });
        // Past 4.95 s, when the award would have started.
        StepSeconds(5.5f);
        EXPECT_FALSE(book->OnCollectionCompleteSequence);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        EXPECT_FALSE(book->OnCardRevealSequence);
        EXPECT_EQ(Count(TrophyType::SpecialCardsT1), waiting ? 1 : 0);
        EndGame();
    }
}

TEST_F(CollectionBook, PageFilledByTheLastCardShowsTheMessageThenFinishes) {
    OpenBook([](UserData& r) {
        r.UserCollectionCount = 30;
        r.UserCollectionToRevealCount = 10;
        r.Trophies.push_back(TrophyType::SpecialCardsT1);
    });
    EXPECT_EQ(book->CurCollection, 2);
    // Page 2 opens with 30 - 24 = 6 cards and has room for exactly the ten pending ones, so
    // nothing remains after it.
    ASSERT_TRUE(harness().StepUntil([this] { return book->OnCollectionCompleteSequence; }, 15.0f));
    EXPECT_EQ(book->CollectionInstance->localUnlocked, 16);
    EXPECT_EQ(Counter(), "15") << "the title replaces the counter of a full page";
    EXPECT_EQ(book->tmpRemainder, 0);
    book->OnCollectionCompletePanelDismissed();
    StepSeconds(0.5f);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_FALSE(book->OnCardRevealSequence);
    EXPECT_EQ(book->CurCollection, 2) << "no pending card: the book stays on the full page";
    EXPECT_EQ(record().UserCollectionCount, 40);
    EXPECT_EQ(record().UserCollectionToRevealCount, 0);
    EXPECT_EQ(book->CollectionTitleTxt->text, "Noche de estreno");
}

TEST_F(CollectionBook, FullBookOwnsMoreCardsAtOnce) {
    OpenBook([](UserData& r) {
        r.UserCollectionCount = 104;
        r.UserCollectionToRevealCount = 5;
    });
    EXPECT_EQ(book->CurCollection, 6);
    EXPECT_TRUE(book->CollectionInstance->IsAllCollectionUnlocked());
    EXPECT_FALSE(book->OnCardRevealSequence);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    // The total isn't held at 104: the five extra cards are added with no reveal, 104 + 5 = 109.
    EXPECT_EQ(record().UserCollectionCount, 109);
    EXPECT_EQ(record().UserCollectionToRevealCount, 0);
}

TEST_F(CollectionBook, ArrowsWrapAndCounterHasTwoDigits) {
    OpenBook([](UserData& r) { r.UserCollectionCount = 9; });
    EXPECT_EQ(Counter(), "09");
    EXPECT_EQ(book->MaxCardCountTxt->text, "24");
    book->OnChangeCollectionBtnPressed(false);
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    book->OnChangeCollectionBtnPressed(false);  // refused while the page slides
    StepSeconds(0.5f);
    EXPECT_EQ(book->CurCollection, 6);
    EXPECT_EQ(book->MaxCardCountTxt->text, "16");
    EXPECT_EQ(Counter(), "00");
    EXPECT_FALSE(book->FirstCollectionGroup->activeSelf());
    // Pages 6 and 5 both use the 16-card view, so the slide needs a second one; at its end
    // CollectionInstance must be the shown view and hold page 5.
    book->OnChangeCollectionBtnPressed(false);
    StepSeconds(0.5f);
    EXPECT_EQ(book->CurCollection, 5) << "a slide between two pages of 16 ends on the page in view";
    EXPECT_TRUE(book->CollectionInstance->gameObject().activeSelf());
    EXPECT_FALSE(book->CollectionTransitionInstance->gameObject().activeSelf());
    EXPECT_EQ(book->CollectionInstance->curCollection, 5);
    book->OnChangeCollectionBtnPressed(true);
    StepSeconds(0.5f);
    book->OnChangeCollectionBtnPressed(true);
    StepSeconds(0.5f);
    EXPECT_EQ(book->CurCollection, 1);
    EXPECT_TRUE(book->FirstCollectionGroup->activeSelf());
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

TEST_F(CollectionBook, QuitDuringTheFirstMuralRevealKeepsItsTrophy) {
    OpenBook([](UserData& r) {
        r.UserCollectionCount = 20;
        r.UserCollectionToRevealCount = 10;
    });
    StepSeconds(2.0f);  // after the patch, before the award
    Restart();
    const UserData saved = StoredRecord();
    EXPECT_EQ(saved.UserCollectionCount, 24);
    EXPECT_EQ(saved.UserCollectionToRevealCount, 6);
    EXPECT_EQ(std::count(saved.TrophiesToReveal.begin(), saved.TrophiesToReveal.end(), TrophyType::SpecialCardsT1), 1);

    // The reopened book starts on mural 2 and never awards mural 1 again.
    StepSeconds(8.0f);
    // Restart built a new scene, so the old pointer can't be used and the book is looked up again.
    book = hub().HomeCollectionGroup->GetComponent<Book>();
    hub().HomeCollectionGroup->SetActive(true);
    EXPECT_EQ(book->CurCollection, 2);
    ASSERT_TRUE(harness().StepUntil([this] { return !GlobalVars::OnAnimLock; }, 15.0f));
    EXPECT_EQ(record().UserCollectionCount, 30);
    EXPECT_EQ(Count(TrophyType::SpecialCardsT1), 1);
}

TEST_F(CollectionBook, LegacyViewBuildsItsHiddenGrid) {
    OpenBook([](UserData&) {});
    CardCollectionHandler* legacy = CardCollectionHandler::Instance;
    ASSERT_NE(legacy, nullptr);
    EXPECT_FALSE(legacy->gameObject().activeSelf());
    ASSERT_EQ(legacy->CollectionCards.size(), 30u);
    // The ends of the first row, the start of the second and the last cell, so a wrong column
    // count would show.
    for (int n : {0, 5, 6, 29}) {
        const Vector2 p = legacy->CollectionCards[n]->gameObject().transform().anchoredPosition();
        // Six columns 400 apart and rows 648 apart going down: cell 29 is column 5, row 4, at 1000
        // and -1490.
        EXPECT_FLOAT_EQ(p.x, -1000.0f + 400.0f * (n % 6)) << "cell " << n;
        EXPECT_FLOAT_EQ(p.y, 1102.0f - 648.0f * (n / 6)) << "cell " << n;
        EXPECT_EQ(legacy->CollectionCards[n]->myNum, n);
    }
    // Cell 7 is column 1, row 1; one column and one row at 1.8 times the grid's spacing are 720
    // and 1166.4.
    EXPECT_FLOAT_EQ(CardCollectionHandler::GetColZoomPos(7).x, 1799.0f - 720.0f);
    EXPECT_FLOAT_EQ(CardCollectionHandler::GetColZoomPos(7).y, -1983.0f + 1166.4f);
}

}  // namespace
}  // namespace veredicto
