// The trophy room on the real scene, entered as the side pages enter it: medals collapsed and
// revealed, a first guardian medal, a waiting trophy without a look, seasonal trophies closing the
// reveal on their page, the cup shelf (none, only the cup, four, a list that grows), then the
// trophy card (owned or not, a drag, the texts) and the four share pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/HomeMenuHandler.h"
#include "online/CopaDeLeaderboard.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerEventData.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

using T = TrophyType;

// These are static lookups, checked without a scene. Seasonal trophies such as MaxLvlCDMX have a
// row whose locked name is null, so code that reads a row must allow for that.
TEST(TrophyRoomData, SectionsCupGrowthAndSeasonalGrid) {
    EXPECT_EQ(HomeMenuHandler::GetTrophySeccion(T::MaxLvlDestinos), 7);
    EXPECT_EQ(HomeMenuHandler::GetTrophySeccion(T::MaxLvlLibros), 9);
    EXPECT_EQ(HomeMenuHandler::GetTrophySeccion(T::TournamentTrophy), 8);
    EXPECT_EQ(HomeMenuHandler::GetTrophySeccion(T::IncorrectT2), 0);
    EXPECT_STREQ(HomeMenuHandler::RowFor(T::MaxLvlDestinos)->locked, "LockedMaxTierGeografia");
    EXPECT_EQ(HomeMenuHandler::RowFor(T::MaxLvlCDMX)->locked, nullptr);
    struct Row {
        int n;
        float page, section;
    };
    // Cups stand three to a row. The section grows by 490 for each row after the first, and the
    // page by 894 plus that growth: 4 cups make two rows, so 490 and 894 + 490 = 1384; 7 cups make
    // three, so 980 and 1874. The pairs 3 and 4, 6 and 7 sit on either side of a new row.
    for (const Row& r : {Row{1, 894, 0}, Row{3, 894, 0}, Row{4, 1384, 490}, Row{6, 1384, 490}, Row{7, 1874, 980}}) {
        EXPECT_FLOAT_EQ(HomeMenuHandler::CupLayoutGrowth(r.n).page, r.page) << r.n << " cups";
        EXPECT_FLOAT_EQ(HomeMenuHandler::CupLayoutGrowth(r.n).section, r.section) << r.n << " cups";
    }
    // The index counts from zero over three columns. Index 4 is the middle column of the second
    // row, so x is 0 and y is one step of 489 below the top row at 446.
    EXPECT_FLOAT_EQ(HomeMenuHandler::SeasonalX(4), 0.0f);
    EXPECT_FLOAT_EQ(HomeMenuHandler::SeasonalY(4), 446.0f - 489.0f);
}

// Titles come back as language keys, and it is the card that translates them. A subtitle may be a
// key such as Numero_Uno, a ready number such as 25, or empty.
TEST(TrophyRoomData, CardTexts) {
    struct Row {
        T trophy;
        const char* title;
        const char* subtitle;
    };
    const Row rows[] = {{T::MaxLvlSci, "Titulo_Ciencia", "Vitrina_Trofeo_Max_Lvl"},
                        {T::CorrectT3, "Vitrina_Trofeo_Correctas", "1 000"},
                        {T::SpecialCardsT1, "Vitrina_Trofeo_Cartas_Especiales", "25"},
                        {T::TimeoutT2, "Vitrina_Trofeo_Contra_Reloj", "35"},
                        {T::GamesFinishedT1, "Vitrina_Trofeo_Juego_Perfecto", "Numero_Uno"},
                        // Owned without a row: the trophy's own title and no subtitle.
                        {T::MaxLvlAnime, "Trofeo_Titulo_Max_Lvl", ""}};
    for (const Row& r : rows) {
        std::string title, subtitle;
        HomeMenuHandler::TrophyCardTexts(r.trophy, title, subtitle);
        EXPECT_EQ(title, r.title) << EnumKeyText(r.trophy);
        EXPECT_EQ(subtitle, r.subtitle) << EnumKeyText(r.trophy);
    }
}

// StartHome stores the record, runs the scene past the splash and fills room. Enter then lays the
// room out within the call, so a test can look at the state before the reveal; Arrive steps until
// the reveal has begun, and WaitForReveal until it has ended. Cups belongs between StartHome and
// Enter, or needs a call to CheckLayoutForTournamentTrophies after it, since a new list is read
// when the room is laid out. The expectations read the live record through record(), not the
// stored copy.
class TrophyRoom : public HubFixture {
  protected:
    template <class Edit>
    void StartHome(Edit edit) {
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.TrophyOnboarded = true;
            r.SeasonalTrophyOnboarded = true;
            r.CurEnergy = 3;
            edit(r);
        });
        StartGame();
        StepSeconds(8.0f);
        // The tests take a held lock to mean that the reveal is running, so it has to be free
        // before the room is entered.
        ASSERT_FALSE(GlobalVars::OnAnimLock);
        room = hub().homeMenuHandlerRef;
        ASSERT_NE(room, nullptr);
    }
    // The trophy button's way in: the side pages lay the room out at once and start the reveal
    // when the camera has arrived.
    void Enter() {
        room->OnMenuOptionPressed(2);
        ASSERT_NE(room->TrophyRoom, nullptr);
        ASSERT_TRUE(room->TrophyRoom->activeInHierarchy());
    }
    void Arrive() { StepSeconds(0.4f); }
    // Gives false if the lock is still held after secs, so callers assert on the result.
    bool WaitForReveal(float secs = 20.0f) {
        return harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, secs);
    }
    // Replaces the whole list rather than adding to it. The holder belongs to the running scene,
    // so StartHome has to come first.
    void Cups(std::vector<CopaDeLeaderboard> cups) {
        ASSERT_NE(PlayFabSingleton::instance, nullptr);
        PlayFabSingleton::instance->SetCopasJugador(std::make_shared<PlayFabSingleton::CupList>(std::move(cups)));
    }
    void TearDown() override {
        // The tests leave this static on the trophy or seasonal section, which would carry over
        // into the next test.
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        HubFixture::TearDown();
    }
    // A reference to the record in use: a test may write through it to change what is owned or
    // waiting in the middle of a run.
    UserData& record() const { return hub().CurUserData; }
    // A trophy without a look has no object and counts as not shown. The object's own flag is
    // read, so a hidden parent makes no difference.
    bool Shown(T t, bool locked) const {
        SceneObject* o = room->GetObjForTrophy(t, locked);
        return o != nullptr && o->activeSelf();
    }
    // Tiles marked destroyed can still hang under the shelf for a while after a new layout, so
    // they are left out along with the inactive ones.
    size_t ShelfTiles() const {
        size_t n = 0;
        for (size_t i = 0; i < room->TournamentTrophiesShelf->childCount(); ++i) {
            SceneObject* c = room->TournamentTrophiesShelf->child(i);
            if (c->activeSelf() && !c->isDestroyed()) ++n;
        }
        return n;
    }
    float ContentHeight() const { return room->ScrollContent->transform().sizeDelta().y; }

    HomeMenuHandler* room = nullptr;
};

TEST_F(TrophyRoom, ThreeEpicMedalsCollapseToOneRevealAndTheCounterJumps) {
    StartHome([](UserData& r) {
        // The count already includes the medals that wait: of 5 epic games, 3 are still to be
        // revealed. The room therefore opens with 5 - 3 = 2 on the counter, and one reveal takes
        // it straight to 5.
        r.JuegosEpicosCount = 5;
        r.TrophiesToReveal = {T::MedalT2, T::CorrectT1, T::MedalT2, T::MedalT2};
    });
    Enter();
    EXPECT_EQ(room->tmpMedalT2Count, 3);
    // MedalT2 led the stored list but stands after CorrectT1 once its three entries are one. The
    // comparison covers the order as well as the contents.
    EXPECT_EQ(record().TrophiesToReveal, (std::vector<T>{T::CorrectT1, T::MedalT2}));
    EXPECT_TRUE(Shown(T::MedalT2, false)) << "5 - 3 > 0: the row shows unlocked";
    EXPECT_FALSE(Shown(T::MedalT2, true));
    EXPECT_EQ(room->JuegosEpicosCounterTxt->text, "2");
    EXPECT_TRUE(Shown(T::CorrectT1, true));
    Arrive();
    EXPECT_FALSE(room->TrophiesScrollViewport->raycastTarget) << "the page takes no touches while it reveals";
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(room->JuegosEpicosCounterTxt->text, "5");
    EXPECT_TRUE(record().TrophiesToReveal.empty());
    // An ordinary trophy moves from the waiting list to the owned list exactly once. A medal
    // leaves the waiting list too, but is kept as a counter and does not enter Trophies.
    EXPECT_EQ(std::count(record().Trophies.begin(), record().Trophies.end(), T::CorrectT1), 1);
    EXPECT_EQ(std::count(record().Trophies.begin(), record().Trophies.end(), T::MedalT2), 0);
    EXPECT_TRUE(room->TrophiesScrollViewport->raycastTarget);
    EXPECT_FLOAT_EQ(room->GetObjForTrophy(T::CorrectT1, false)->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(TrophyRoom, FirstGuardianMedalPulsesBothLooks) {
    StartHome([](UserData& r) {
        // One game, with its medal still waiting, leaves 1 - 1 = 0 already shown. That is why the
        // row opens locked and this counts as a first reveal, where both the locked and the
        // unlocked look have to grow.
        r.Guardian40Count = 1;
        r.TrophiesToReveal = {T::GuardianT2};
    });
    Enter();
    EXPECT_TRUE(Shown(T::GuardianT2, true)) << "the row starts locked";
    EXPECT_TRUE(room->IsFirstTrophyReveal(T::GuardianT2));
    Arrive();
    // Scroll (0.5 + 0.8), then the grow starts 0.4 later and lasts 0.25.
    StepSeconds(1.3f + 0.4f + 0.24f);
    // The steps add up to 1.94 seconds and the grow ends at 1.95, so both looks are measured just
    // short of their largest size. A change to the scroll or grow times has to be carried into
    // that sum.
    EXPECT_GT(room->GetObjForTrophy(T::GuardianT2, true)->transform().localScale().x, 1.2f);
    EXPECT_GT(room->GetObjForTrophy(T::GuardianT2, false)->transform().localScale().x, 1.2f);
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(room->Guardian40CounterTxt->text, "1");
    EXPECT_NEAR(room->GetObjForTrophy(T::GuardianT2, false)->transform().localScale().x, 1.0f, 1e-3);
}

TEST_F(TrophyRoom, WaitingTrophyWithoutALookIsSkippedThenOwned) {
    // IncorrectT2 has no object in the room. The reveal must pass over it without waiting for an
    // animation, and still move it to the owned list.
    StartHome([](UserData& r) { r.TrophiesToReveal = {T::IncorrectT2}; });
    Enter();
    Arrive();
    EXPECT_FALSE(GlobalVars::OnAnimLock) << "nothing to show: the reveal ends at once";
    EXPECT_EQ(std::count(record().Trophies.begin(), record().Trophies.end(), T::IncorrectT2), 1);
}

TEST_F(TrophyRoom, TwoSeasonalTrophiesAreOwnedAtOnceAndTheFirstOpensTheSeasonalPage) {
    // The stored order is CDMX, then Recap2022, the reverse of what the checks expect, so the
    // result cannot come from the order of the list.
    StartHome([](UserData& r) { r.TrophiesToReveal = {T::MaxLvlCDMX, T::MaxLvlRecap2022}; });
    Enter();
    EXPECT_EQ(record().TrophiesToReveal, (std::vector<T>{T::MaxLvlRecap2022})) << "the first in value order waits";
    EXPECT_EQ(std::count(record().Trophies.begin(), record().Trophies.end(), T::MaxLvlCDMX), 1);
    // Before the reveal, Recap2022 is in both lists: owned already, and still waiting because it
    // is the one that opens the page.
    EXPECT_EQ(std::count(record().Trophies.begin(), record().Trophies.end(), T::MaxLvlRecap2022), 1);
    // Packed on the seasonal page in its own order: Recap2022 first, CDMX second.
    const Vector2 first = room->GetObjForTrophy(T::MaxLvlRecap2022, false)->transform().anchoredPosition();
    // Owned seasonal trophies fill the grid from its first place without gaps. Index 0 is the left
    // column at -264 and index 1 the middle column at 0, both in the top row at 446.
    const Vector2 second = room->GetObjForTrophy(T::MaxLvlCDMX, false)->transform().anchoredPosition();
    EXPECT_FLOAT_EQ(first.x, -264.0f);
    EXPECT_FLOAT_EQ(second.x, 0.0f);
    EXPECT_FLOAT_EQ(second.y, 446.0f);
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnSeasonalTrophies);
    EXPECT_TRUE(room->SeasonalTrophyGroup->activeSelf());
    EXPECT_TRUE(record().TrophiesToReveal.empty());
    // The key is written to the store, so it outlasts this visit to the room.
    EXPECT_TRUE(store.HasKey("ShownSeasonalNotif"));
    // Back returns to the room and hides the page.
    room->OnBackFromSeasonalTrophiesBtnPressed();
    // The way back holds the lock as well, and the section and the page are checked after it is
    // released.
    ASSERT_TRUE(WaitForReveal());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::Trophies);
    EXPECT_FALSE(room->SeasonalTrophyGroup->activeSelf());
}

TEST_F(TrophyRoom, OnlyTheCupScrollsToTheShelf) {
    StartHome([](UserData& r) { r.TrophiesToReveal = {T::TournamentTrophy}; });
    // The waiting TournamentTrophy entry carries no cup of its own; the cup on the shelf comes
    // from this list.
    Cups({CopaDeLeaderboard("TorneoScience_Oro", "2024")});
    Enter();
    ASSERT_TRUE(WaitForReveal());
    EXPECT_NEAR(room->TrophiesScrollRect->verticalNormalizedPosition(), room->TournamentTrophiesScrollNorm, 1e-3);
    EXPECT_TRUE(record().TrophiesToReveal.empty());
    EXPECT_TRUE(record().Trophies.empty()) << "cups are counted on the shelf, not owned as trophies";
}

TEST_F(TrophyRoom, NoCupsOrNoSignInKeepThePage) {
    StartHome([](UserData&) {});
    // The page height as built in the scene, before any growth for cups. The other cup tests add
    // their growth to the same 6500.
    const float built = 6500.0f;
    Enter();  // the holder has no cup list
    Arrive();
    EXPECT_FLOAT_EQ(ContentHeight(), built);
    EXPECT_FALSE(room->TournamentTrophiesGroup->activeSelf());
    // An empty list is a separate case from the missing list above, and both have to leave the
    // page as built and the cup group hidden.
    Cups({});
    room->CheckLayoutForTournamentTrophies();
    EXPECT_FLOAT_EQ(ContentHeight(), built);
    PlayFabSingleton* holder = PlayFabSingleton::instance;
    // The third case has no holder at all. The pointer is global, so it is put back right after
    // the call, before any check and before the scene is torn down.
    PlayFabSingleton::instance = nullptr;
    room->CheckLayoutForTournamentTrophies();
    PlayFabSingleton::instance = holder;
    EXPECT_FLOAT_EQ(ContentHeight(), built);
    EXPECT_FALSE(room->TournamentTrophiesGroup->activeSelf());
}

TEST_F(TrophyRoom, FourCupsGrowThePageAndCountTheirTiers) {
    StartHome([](UserData&) {});
    Cups({CopaDeLeaderboard("TorneoScience_Oro", "2021"), CopaDeLeaderboard("TorneoHistory_Platino", "2022"),
          CopaDeLeaderboard("TorneoMovies_Bronce", "2023"), CopaDeLeaderboard("TorneoMusic_Oro", "2024")});
    Enter();
    // Four cups make two rows: the page grows by 894 + 490 = 1384 and the cup section by 490.
    EXPECT_FLOAT_EQ(ContentHeight(), 6500.0f + 1384.0f);
    EXPECT_FLOAT_EQ(room->TournamentTrophiesGroup->transform().sizeDelta().y, 834.0f + 490.0f);
    // What lies below the shelf moves down by the growth of the whole page, not just of the
    // section: -3550 - 1384 = -4934.
    EXPECT_FLOAT_EQ(room->CompletedGroup->transform().anchoredPosition().y, -3550.0f - 1384.0f);
    EXPECT_TRUE(room->TournamentTrophiesGroup->activeSelf());
    EXPECT_EQ(ShelfTiles(), 4u);
    // The tier texts are indexed from bronze at 0, with gold at 2 and platinum at 3. The tier is
    // taken from the ending of the cup's name.
    EXPECT_EQ(room->CopasValueTxt[2]->text, "2") << "two gold cups";
    EXPECT_EQ(room->CopasValueTxt[3]->text, "1");
    EXPECT_EQ(room->CopasTotalTxt->text, "4");
    EXPECT_EQ(room->CopasBottomTxt[0]->text, "Copas de torneo\n<b><size=36>Bronce");
    // The fourth tile opens the second row of three.
    StepSeconds(0.1f);
    const SceneObject* fourth = room->shelfTiles[3];
    // Index 3 is the first column of the second row, so x returns to -262 and y is one tile step
    // of 491 below the first row at -226.
    EXPECT_FLOAT_EQ(fourth->transform().anchoredPosition().x, -262.0f);
    EXPECT_FLOAT_EQ(fourth->transform().anchoredPosition().y, -226.0f - 491.0f);
}

TEST_F(TrophyRoom, ACupListThatGrowsIsLaidOutAgainWithoutDuplicates) {
    StartHome([](UserData&) {});
    Cups({CopaDeLeaderboard("TorneoScience_Oro", "2021"), CopaDeLeaderboard("TorneoHistory_Plata", "2022"),
          CopaDeLeaderboard("TorneoMovies_Bronce", "2023")});
    Enter();
    EXPECT_FLOAT_EQ(ContentHeight(), 6500.0f + 894.0f);
    StepSeconds(0.1f);
    EXPECT_EQ(ShelfTiles(), 3u);
    // The new list repeats the first three cups and adds two. Appending tiles for it would leave 3
    // + 5 = 8 on the shelf instead of 5.
    Cups({CopaDeLeaderboard("TorneoScience_Oro", "2021"), CopaDeLeaderboard("TorneoHistory_Plata", "2022"),
          CopaDeLeaderboard("TorneoMovies_Bronce", "2023"), CopaDeLeaderboard("TorneoMusic_Oro", "2024"),
          CopaDeLeaderboard("TorneoGeneralCulture_Platino", "2024")});
    room->CheckLayoutForTournamentTrophies();  // the next entry's layout step
    StepSeconds(0.1f);
    EXPECT_EQ(ShelfTiles(), 5u) << "one tile per cup";
    // Five cups still take two rows. Growing from the current height instead of the built one
    // would give 6500 + 894 + 1384 = 8778.
    EXPECT_FLOAT_EQ(ContentHeight(), 6500.0f + 1384.0f) << "sized from the page as built, not stacked";
    EXPECT_FLOAT_EQ(room->CompletedGroup->transform().anchoredPosition().y, -3550.0f - 1384.0f);
    EXPECT_EQ(room->CopasTotalTxt->text, "5");
    // The same list again lays nothing out.
    room->CheckLayoutForTournamentTrophies();
    StepSeconds(0.1f);
    EXPECT_EQ(ShelfTiles(), 5u);
}

TEST_F(TrophyRoom, TrophyCardOpensOnlyForAnOwnedTrophyAndNotAfterADrag) {
    StartHome([](UserData& r) {
        r.Trophies = {T::SpecialCardsT1, T::MaxLvlAnime};
        r.TrophiesToReveal = {T::CorrectT1};
    });
    Enter();
    ASSERT_TRUE(WaitForReveal());
    // Set after the reveal has finished, since a trophy waiting at entry would have become owned
    // by now.
    record().TrophiesToReveal = {T::CorrectT2};  // waiting: not yet owned
    // CorrectT2 is waiting and CorrectT3 is neither waiting nor owned; a press on either must
    // leave the card closed.
    for (T t : {T::CorrectT2, T::CorrectT3}) {
        room->OnTrophyTriggerDown(static_cast<int32_t>(t));
        room->OnTrophyTriggerUp(static_cast<int32_t>(t));
        EXPECT_FALSE(room->OnSharePanel) << EnumKeyText(t);
    }
    // A touch that starts on a trophy and drags scrolls the room instead.
    const int32_t cards = static_cast<int32_t>(T::SpecialCardsT1);
    PointerEventData drag;
    drag.delta = Vector2{0, 300};
    // The calls come in the order of a real touch: down, the drag, then up on the same trophy. The
    // trophy is owned, so the drag is the only reason for the card to stay shut, as the plain
    // press below shows.
    room->OnTrophyTriggerDown(cards);
    room->OnTrophyTriggerDragBegin(drag);
    room->OnTrophyTriggerDrag(drag);
    room->OnTrophyTriggerDragEnd(drag);
    room->OnTrophyTriggerUp(cards);
    EXPECT_FALSE(room->OnSharePanel);
    // Zero stands for no trophy held, so nothing from the dragged touch is left for the next
    // press.
    EXPECT_EQ(room->curTrophy, 0);

    room->OnTrophyTriggerDown(cards);
    room->OnTrophyTriggerUp(cards);
    EXPECT_TRUE(room->OnSharePanel);
    EXPECT_TRUE(room->TrophiesShareGroup->activeSelf());
    EXPECT_EQ(room->TrophiesShareTitle->text, "Cartas de colección");
    EXPECT_EQ(room->TrophiesShareSubtitle->text, "25");
    StepSeconds(0.4f);
    // The card slides to 0 while the panel behind it fades to 0.6, and both have settled within
    // 0.4 seconds.
    EXPECT_FLOAT_EQ(room->TrophiesShareCardGroup->transform().anchoredPosition().y, 0.0f);
    EXPECT_NEAR(room->TrophiesShareBackPanel->alpha, 0.6f, 1e-3);
    EXPECT_FLOAT_EQ(room->TrophiesShareIcon->gameObject().transform().sizeDelta().y, 640.0f);
    room->OnShareBackBtnPressed();
    // Closing is animated too. The flag and the group are checked after it, and the next card is
    // opened from a closed state.
    StepSeconds(0.4f);
    EXPECT_FALSE(room->OnSharePanel);
    EXPECT_FALSE(room->TrophiesShareGroup->activeSelf());

    // An owned trophy without a row shows its own title and no subtitle, not the last card's.
    room->OnTrophyTriggerDown(static_cast<int32_t>(T::MaxLvlAnime));
    room->OnTrophyTriggerUp(static_cast<int32_t>(T::MaxLvlAnime));
    EXPECT_EQ(room->TrophiesShareTitle->text, LangDataManager::GetLangTxt("Trofeo_Titulo_Max_Lvl"));
    // The card's text objects are reused, so an empty subtitle has to be written over the 25 left
    // by the card before.
    EXPECT_EQ(room->TrophiesShareSubtitle->text, "");
    StepSeconds(0.4f);
}

TEST_F(TrophyRoom, EachShareButtonShowsItsLayoutForOneFrameWithoutTheBackButton) {
    StartHome([](UserData& r) {
        r.JuegosPerfectosCount = 3;
        r.GameCount = 42;
        r.CorrectCount = 310;
        r.Guardian60Count = 2;
        r.UserCollectionCount = 12;
        // Shown and waiting cards are added for the share text: 12 + 2 = 14.
        r.UserCollectionToRevealCount = 2;
    });
    Enter();
    Arrive();
    // The share texts are filled on entering the room, before any share button is pressed. A
    // button only has to show its layout.
    EXPECT_EQ(room->JuegosPerfectosCounterShareTxt->text, "3");
    EXPECT_EQ(room->JuegosCompletadosShareTxt->text, "42");
    EXPECT_EQ(room->CartasCorrectasShareTxt->text, "310");
    EXPECT_EQ(room->CartasEspecialesShareTxt->text, "14");
    EXPECT_EQ(room->Guardian60CounterShareTxt->text, "2");
    // Plain functions rather than member-function pointers: the sanitizer build misreads a call
    // through those as a misaligned object.
    struct Row {
        void (*press)(HomeMenuHandler&);
        SceneObject* HomeMenuHandler::*layout;
    };
    const Row rows[] = {{[](HomeMenuHandler& h) { h.OnShareMedalsBtnPressed(); }, &HomeMenuHandler::MedalsShareGroup},
                        {[](HomeMenuHandler& h) { h.OnShareTrophiesBtnPressed(); }, &HomeMenuHandler::TrophiesV2ShareGroup},
                        {[](HomeMenuHandler& h) { h.OnShareGuardianBtnPressed(); }, &HomeMenuHandler::GuardianShareGroup},
                        {[](HomeMenuHandler& h) { h.OnShareTournamentBtnPressed(); },
                         &HomeMenuHandler::TournamentTrophiesShareGroup}};
    for (const Row& r : rows) {
        // Each row names a field of the handler, and the object is read from the live room here,
        // after the scene has set it.
        SceneObject* layout = room->*r.layout;
        r.press(*room);
        EXPECT_TRUE(layout->activeSelf()) << layout->name();
        // The press switches the layout on and the back button off within the same call. Both are
        // checked before a step, because they are switched back soon after.
        EXPECT_FALSE(room->BackBtnRect->activeSelf()) << layout->name();
        StepSeconds(0.05f);
        EXPECT_FALSE(layout->activeSelf()) << layout->name();
        EXPECT_TRUE(room->BackBtnRect->activeSelf()) << layout->name();
    }
    // Under the input lock a share button does nothing.
    GlobalVars::OnAnimLock = true;
    room->OnShareMedalsBtnPressed();
    EXPECT_FALSE(room->MedalsShareGroup->activeSelf());
    // The lock is static and would stay held after this test. The check above is an EXPECT, so
    // this line is reached even when it fails.
    GlobalVars::OnAnimLock = false;
}

}  // namespace
}  // namespace veredicto
