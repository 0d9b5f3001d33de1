// The home screen's small tournament portal on the real scene: a change of the tournament state
// reaches its banner through the tournament manager's repaint, and each state shows its text.
#include <gtest/gtest.h>

#include <string>

#include "core/HomeManager.h"
#include "home/MenuCarouselHandler.h"
#include "home/MiniPortalHandler.h"
#include "online/TournamentManager.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"

namespace veredicto {
namespace {

using TS = TournamentManager::TournamentState;

// Starts the game with a chosen number of finished games, finds the portal by its path in the
// scene and keeps its handler for the checks. The tests then change the tournament state, either
// through the manager's own failure callback or by setting the state and repainting, and read the
// banner straight away. StartHome must run before Banner(), which reads through the handler.
class MiniPortal : public HubFixture {
  protected:
    void StartHome(int32_t gameCount) {
        StoreRecord([&](UserData& r) {
            r.Onboarded = true;
            r.ExtendedOnboardingFinished = true;
            r.GameCount = gameCount;
        });
        StartGame();
        StepSeconds(8.0f);
        SceneObject* portal = Find("HomeCanvas/HomeCanvasGroup/TournamentPortal");
        ASSERT_NE(portal, nullptr);
        handler = portal->GetComponent<MiniPortalHandler>();
        ASSERT_NE(handler, nullptr);
        ASSERT_NE(TournamentManager::Instance, nullptr);
    }
    // A portal without a banner text gives an empty string, so the comparison fails with a message
    // instead of a crash.
    std::string Banner() const { return handler->BannerTxt ? handler->BannerTxt->text : std::string(); }

    MiniPortalHandler* handler = nullptr;
};

TEST_F(MiniPortal, AFailedTitleDataReadRepaintsTheBannerAsNoConnection) {
    StartHome(5);
    // The test asks for no repaint itself, so the new text can only come from this call.
    TournamentManager::Instance->OnTournamentDataFailedToRetrieve();
    EXPECT_EQ(Banner(), "Sin conexión");
    EXPECT_FALSE(handler->BannerTxts.empty());
}

TEST_F(MiniPortal, EachStateShowsItsText) {
    StartHome(5);
    const struct {
        TS state;
        const char* text;
    } cases[] = {
        {TS::Connecting, "Conectando…"},
        {TS::TournamentClosed, "Próximamente"},
        {TS::ConnectionError, "Sin conexión"},
    };
    for (const auto& c : cases) {
        TournamentManager::Instance->curTournamentState = c.state;
        // Setting the state as a plain field repaints nothing, so the repaint is requested through
        // the carousel.
        hub().menuCarouselRef->RepaintTournamentCard();
        EXPECT_EQ(Banner(), c.text) << static_cast<int>(c.state);
    }
}

TEST_F(MiniPortal, StaysCoveredUntilTwoGamesAreFinished) {
    // One game is just short of the two needed. The other tests use 5 to be well past it.
    StartHome(1);
    TournamentManager::Instance->OnTournamentDataFailedToRetrieve();
    EXPECT_FALSE(handler->portalEnabled);
    ASSERT_NE(handler->TopCover, nullptr);
    EXPECT_TRUE(handler->TopCover->activeSelf());
}

}  // namespace
}  // namespace veredicto
