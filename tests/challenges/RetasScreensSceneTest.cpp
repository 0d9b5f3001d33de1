// The least challenge screens in the game's real scene: the instruction card of the current
// challenge (accept starts the challenge game, reject leaves and goes home) and the top banner's
// kinds (a notice leaves by itself, a join offer stays, a loading banner comes in late, a button
// acts once).

#include <gtest/gtest.h>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"
#include "tests/core/hub/HubFixture.h"
#include "tests/support/SceneInput.h"

namespace veredicto {
namespace {

constexpr const char* kCard = "RetasCanvas/RetasUI/RulesCard";
constexpr const char* kBanner = "RetasCanvas/RetasUI/TopBanner";

class RetasScreensSceneTest : public HubFixture {
  protected:
    void SetUp() override {
        HubFixture::SetUp();
        StoreRecord([](UserData& r) { r.Onboarded = true; });
        StartGame();
        input = std::make_unique<SceneInput>(harness());
        StepSeconds(8.0f);  // the splash
        ui = RetasManager::Instance->retasUIHandler;
        ASSERT_NE(ui, nullptr) << "the manager finds the screens of the later scene file";
    }
    // A challenge of this player (or of "Beto"), its period started a minute ago.
    void MakeCurrent(const std::string& owner) {
        if (PlayFabSingleton::instance != nullptr) PlayFabSingleton::instance->userDisplayName = "Ana";
        auto reta = std::make_shared<Reta>("00000000000000A1", "Copa-" + std::to_string(static_cast<int64_t>(kToday) - 60),
                                           "group");
        reta->configuration.emplace();
        reta->configuration->OwnerName = owner;
        reta->configuration->DeckTheme = DeckTheme::CulturaGeneral;
        for (int k = 0; k < 10; ++k) reta->configuration->Preguntas.push_back(std::to_string(k));
        RetasManager::Instance->CurActiveReta = reta;
    }
    std::string TextOf(const std::string& path) { return Find(path)->GetComponent<Text>()->VisibleText(); }

    std::unique_ptr<SceneInput> input;
    RetasUIHandler* ui = nullptr;
};

TEST_F(RetasScreensSceneTest, TheCardNamesTheChallengeAndAcceptStartsItsGame) {
    MakeCurrent("Beto");
    ASSERT_FALSE(Find(kCard)->activeSelf());
    ui->TransitionToRetaInstructionCard(false);
    StepSeconds(0.7f);  // the fade in and out
    ASSERT_TRUE(Find(kCard)->activeSelf());
    EXPECT_EQ(TextOf(std::string(kCard) + "/Card/Name"), "Copa");
    EXPECT_NE(TextOf(std::string(kCard) + "/Card/Title").find("Beto"), std::string::npos);
    EXPECT_EQ(TextOf(std::string(kCard) + "/TimerGroup/Timer"), "11:59:00");
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::RetasInstructionCard);
    EXPECT_FALSE(Find("HomeCanvas/HomeCanvasGroup")->activeSelf()) << "the card stands on its own background";
    StepSeconds(2.0f);
    EXPECT_EQ(TextOf(std::string(kCard) + "/TimerGroup/Timer"), "11:58:58") << "the countdown ticks each second";

    input->Tap(std::string(kCard) + "/Card/AcceptBtn");
    StepSeconds(0.5f);  // the card flies out
    EXPECT_FALSE(Find(kCard)->activeSelf());
    EXPECT_EQ(hub().curThemeSelected, DeckTheme::CulturaGeneral);
    ASSERT_TRUE(harness().StepUntil([] { return GameLoopManager::Instance->OnGame; }, 10.0f));
    EXPECT_EQ(GameLoopManager::Instance->curGameMode, GameMode::Reta);
}

TEST_F(RetasScreensSceneTest, RejectLeavesAMembersChallengeAndGoesHome) {
    MakeCurrent("Beto");
    RetasManager::Instance->CachedRetas = RetasManager::RetaList{RetasManager::Instance->CurActiveReta};
    ui->TransitionToRetaInstructionCard(false);
    StepSeconds(0.7f);
    input->Tap(std::string(kCard) + "/Card/RejectBtn");
    StepSeconds(2.0f);  // back to the carousel behind the home screen's fade
    EXPECT_FALSE(Find(kCard)->activeSelf());
    EXPECT_FALSE(RetasManager::Instance->CurActiveReta);
    EXPECT_TRUE(RetasManager::Instance->CachedRetas->empty());
    EXPECT_TRUE(Find("HomeCanvas/HomeCanvasGroup")->activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    StepSeconds(1.0f);  // the leave's request fails without a reachable service: nothing breaks
}

TEST_F(RetasScreensSceneTest, BannerKinds) {
    SceneObject* banner = Find(kBanner);
    // A notice comes in at once and leaves by itself after 5.5 s.
    ui->SetTopRetaBannerPopup(false, "aviso", false, false);
    StepSeconds(0.5f);
    EXPECT_TRUE(ui->keepRetaBannerOnCam);
    EXPECT_FALSE(Find(std::string(kBanner) + "/PlayBtn")->activeSelf());
    EXPECT_EQ(TextOf(std::string(kBanner) + "/Text"), "aviso");
    StepSeconds(5.9f);  // 5.5 s after it came in, then its slide out
    EXPECT_FALSE(banner->activeSelf());

    // A loading banner waits 0.3 s; a join offer replacing it stays, with its two buttons.
    ui->SetTopRetaBannerPopup(false, "cargando", true, false);
    StepSeconds(0.2f);
    EXPECT_FALSE(ui->keepRetaBannerOnCam);
    ui->SetTopRetaBannerPopup(true, "oferta", false, false);
    StepSeconds(1.0f);
    EXPECT_TRUE(ui->keepRetaBannerOnCam);
    EXPECT_EQ(TextOf(std::string(kBanner) + "/Text"), "oferta");
    EXPECT_TRUE(Find(std::string(kBanner) + "/PlayBtn")->activeSelf());
    EXPECT_TRUE(Find(std::string(kBanner) + "/IgnoreBtn")->activeSelf());
    StepSeconds(6.0f);
    EXPECT_TRUE(ui->keepRetaBannerOnCam) << "an offer stays until a button";

    // Play, pressed twice: the banner leaves once and the card opens.
    MakeCurrent("Ana");
    input->Tap(std::string(kBanner) + "/PlayBtn");
    ui->OnTopRetaBannerBtnPressed(true);
    StepSeconds(1.0f);  // the banner out, then the card's fade
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(ui->onBannerTransitionOut);
    EXPECT_TRUE(Find(kCard)->activeSelf());
    EXPECT_EQ(TextOf(std::string(kCard) + "/Card/AcceptBtn/Label"), LangDataManager::GetLangTxt("Iniciar"))
        << "the owner starts";

    // An error shows its icon and understood button, which sends it away.
    ui->SetTopRetaBannerPopup(false, "error", false, true);
    StepSeconds(0.5f);
    EXPECT_TRUE(Find(std::string(kBanner) + "/ErrorIcon")->activeSelf());
    input->Tap(std::string(kBanner) + "/OkBtn");
    StepSeconds(0.5f);
    EXPECT_FALSE(banner->activeSelf());
}

}  // namespace
}  // namespace veredicto
