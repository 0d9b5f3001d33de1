// The book and the trophy room as the player sees them, drawn off-screen: the book in the middle
// of mural 1's reveal and on a full mural, the room with medals and cups, the seasonal page and a
// trophy's card. The pictures are written under the build folder (screens/) for a look.
#include <gtest/gtest.h>

#include <memory>

#include "core/GlobalVars.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "online/CopaDeLeaderboard.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollRect.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneScreenshots.h"

namespace veredicto {
namespace {

using T = TrophyType;

// Each test checks that the picture writer came up, seeds the record with StartHome, opens the
// book or the room, steps to the wanted moment and calls Draw. The record has to be stored before
// StartGame, and OpenBook has to run before a test touches book, which is null until then.
class CollectionScreensDraw : public HubFixture {
  protected:
    template <class Edit>
    void StartHome(Edit edit) {
        Screen::ResetToDesignSize();
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.BookCollectionOnboarded = true;
            r.TrophyOnboarded = true;
            r.SeasonalTrophyOnboarded = true;
            r.CurEnergy = 3;
            // The edit runs last, so a test can override any of the defaults set above it.
            edit(r);
        });
        StartGame();
        StepSeconds(8.0f);
    }
    void Draw(const char* name) { shots.Shot(harness(), name); }
    // The way a player opens it: the mascot's book button, the zoom and the fade.
    void OpenBook() {
        hub().OnBookCollectionPressed();
        // The wait stops on the step in which the book's group turns active, so the times that
        // tests step afterwards count from the book appearing, not from the button press.
        ASSERT_TRUE(harness().StepUntil([this] { return hub().HomeCollectionGroup->activeSelf(); }, 5.0f));
        book = hub().HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>();
    }
    // The trophy button's way in, through the side pages.
    void EnterRoom() {
        hub().homeMenuHandlerRef->OnMenuOptionPressed(2);
        StepSeconds(0.4f);
    }
    void TearDown() override {
        // The section is static and outlives the scene, so it is put back for the next test.
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        HubFixture::TearDown();
    }
    CollectionCardHandlerV2* book = nullptr;
    SceneScreenshots shots{{.width = Screen::kDesignWidth / 2,
                            .height = Screen::kDesignHeight / 2,
                            .folder = "screens",
                            .fontsFolder = {}}};
};

TEST_F(CollectionScreensDraw, BookMidReveal) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    StartHome([](UserData& r) {
        // The two counts add up: 20 cards already shown plus 10 waiting.
        r.UserCollectionCount = 20;
        r.UserCollectionToRevealCount = 10;
    });
    OpenBook();
    StepSeconds(2.6f);
    Draw("book_mid_reveal");
}

TEST_F(CollectionScreensDraw, BookOnAFullMural) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    // 39 shown and 1 waiting make 40, which fills the mural and starts the completion sequence
    // awaited below.
    StartHome([](UserData& r) { r.UserCollectionCount = 39; r.UserCollectionToRevealCount = 1; r.Trophies = {T::SpecialCardsT1}; });
    OpenBook();
    ASSERT_TRUE(harness().StepUntil([this] { return book->OnCollectionCompleteSequence; }, 10.0f));
    // The panel is dismissed through its handler once the sequence flag is up, so that the picture
    // shows the mural itself.
    book->OnCollectionCompletePanelDismissed();
    StepSeconds(1.0f);
    Draw("book_full_mural");
}

TEST_F(CollectionScreensDraw, RoomWithMedalsAndCups) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    StartHome([](UserData& r) {
        r.JuegosMagicosCount = 4;
        r.JuegosEpicosCount = 2;
        r.Guardian20Count = 1;
        r.Trophies = {T::MaxLvlSeries, T::MaxLvlSci, T::CorrectT1, T::SpecialCardsT1};
        r.TrophiesToReveal = {T::MedalT3};
        r.JuegosPerfectosCount = 1;
    });
    // The list goes in after StartHome and before EnterRoom, because entering lays out the shelf.
    // Four cups need two rows of three.
    PlayFabSingleton::instance->SetCopasJugador(std::make_shared<PlayFabSingleton::CupList>(PlayFabSingleton::CupList{
        CopaDeLeaderboard("TorneoScience_Oro", "2023"), CopaDeLeaderboard("TorneoHistory_Platino", "2024"),
        CopaDeLeaderboard("TorneoMovies_Bronce", "2024"), CopaDeLeaderboard("TorneoMusic_Plata", "2025")}));
    EnterRoom();
    StepSeconds(1.0f);  // the medal grows
    Draw("room_medal_reveal");
    // The reveal scrolls the page by itself and holds the lock while it runs, so the scroll
    // position is set by hand after it ends.
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 10.0f));
    hub().homeMenuHandlerRef->TrophiesScrollRect->SetVerticalNormalizedPosition(hub().homeMenuHandlerRef->TournamentTrophiesScrollNorm);
    StepSeconds(0.1f);
    Draw("room_cups");
    hub().homeMenuHandlerRef->TrophiesScrollRect->SetVerticalNormalizedPosition(hub().homeMenuHandlerRef->ThemeTrophiesScrollNorm);
    StepSeconds(0.1f);
    Draw("room_themes");
    hub().homeMenuHandlerRef->OnTrohpyTriggerPressed(static_cast<int32_t>(T::SpecialCardsT1));
    StepSeconds(0.5f);
    Draw("trophy_card");
}

TEST_F(CollectionScreensDraw, SeasonalPage) {
    ASSERT_TRUE(shots.ok()) << shots.error();
    StartHome([](UserData& r) {
        r.Trophies = {T::MaxLvlMundial, T::MaxLvlRecap2023};
        // On entry both become owned, and the reveal ends on the seasonal page, so waiting for the
        // lock is enough to get there.
        r.TrophiesToReveal = {T::MaxLvlCDMX, T::MaxLvlPondra};
    });
    EnterRoom();
    ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 10.0f));
    StepSeconds(0.1f);
    Draw("room_seasonal");
}

}  // namespace
}  // namespace veredicto
