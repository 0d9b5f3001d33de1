// The news deck as a player reaches it in the window: mouse clicks at the buttons' places in a
// 416 x 900 window (the game's default window, letterboxed), through SDL's events, the input
// mapper, the raycast, the home flow's gates and the sub-menu, to the download and the game.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/UserData.h"
#include "gameplay/GameLoopManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/InputMapper.h"
#include "platform/render/Letterbox.h"
#include "platform/ui/UiSpace.h"
#include "tests/engagement/NewsFixture.h"
#include "tests/engagement/NewsScene.h"
#include "tests/support/SceneInput.h"

namespace veredicto::test {
namespace {

class NewsWindowTapTest : public NewsServiceFixture {
  protected:
    // A press and a release at the object's place in the window, as one mouse click.
    void Click(SceneHarness& h, InputMapper& mouse, const Letterbox& window, const char* path) {
        const SceneObject* object = h.scene().Find(path);
        ASSERT_TRUE(object != nullptr && object->activeInHierarchy()) << path << " is not on screen";
        const auto centre = UiSpace::ScreenCenter(*object);
        ASSERT_TRUE(centre) << path;
        const Vector2 at = window.ToOutput(*centre);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(std::lround(at.x));
            e.button.y = static_cast<int>(std::lround(at.y));
            mouse.Handle(e);
        }
        h.Step();
    }
};

TEST_F(NewsWindowTapTest, ClicksOnTheNewsButtonAndThePlayButtonStartTheNewsGame) {
    NewsScene game;
    // A returning player: two finished games open the online decks.
    UserData record;
    record.DataVersion = GlobalVars::CurDataVersion;
    record.Onboarded = record.ChallengeOnboarded = record.EnergyFillOnboarded = true;
    record.ExtendedOnboardingFinished = true;
    record.GameCount = GlobalVars::MinGamesToUnlockTournament;
    game.store.SetString(HomeManager::kSaveDataKey, record.ToJson());
    game.Start();
    // Signed in: the tournament state lets the news deck through.
    ASSERT_NE(TournamentManager::Instance, nullptr);
    TournamentManager::Instance->curTournamentState = TournamentManager::TournamentState::TournamentAvailable;

    SceneInput input(*game.harness);
    InputMapper mouse(game.harness->scene(), input.events());
    const Letterbox window(416, 900);
    mouse.SetView(window);

    Click(*game.harness, mouse, window, "HomeCanvas/HomeCanvasGroup/NewsHomeBtn");
    EXPECT_EQ(HomeManager::Instance->curThemeSelected, DeckTheme::News);
    ASSERT_TRUE(Until(*game.harness, [] { return !GlobalVars::OnAnimLock; }));
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu) << "the tap passed the gates";
    ASSERT_NE(HomeManager::Instance->RazTxtBoxGroup, nullptr);
    EXPECT_FALSE(HomeManager::Instance->RazTxtBoxGroup->activeInHierarchy()) << "no refusal shown";

    Click(*game.harness, mouse, window, "SubMenu/Card/NewsPlayBtn");
    EXPECT_TRUE(game.UpdatePanelShown()) << "the downloading panel slides in at once";
    ASSERT_TRUE(Until(*game.harness, [] { return GameLoopManager::Instance->curGameMode == GameMode::News; }));
}

}  // namespace
}  // namespace veredicto::test
