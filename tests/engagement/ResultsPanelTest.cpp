// The results panel after a finished classic, daily or news game: what it shows and pays by the
// right answers, the video that pays again, the share capture and the close into the awards.
#include <gtest/gtest.h>

#include <fstream>

#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "engagement/AdManager.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/CoinSplineAnimHandler.h"
#include "gameplay/RadivoBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/render/SceneCapture.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/FakeAdvertService.h"
#include "platform/services/Png.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/engagement/ResultsScene.h"

namespace veredicto {
namespace {

namespace fs = std::filesystem;

// Keeps what was shared; the sheet "closes" at once.
struct RecordingSheet : ShareSheet {
    // The title argument is ignored. Calling closed before returning means whatever the sharing
    // code does after the sheet runs inside Share itself, with no extra frame to wait for.
    void Share(const fs::path& file, const std::string&, const std::string& text, std::function<void()> closed) override {
        files.push_back(file);
        texts.push_back(text);
        if (closed) closed();
    }
    std::vector<fs::path> files;
    std::vector<std::string> texts;
};

// Fixture for the panel with the share, capture and advert services replaced. The replacements are
// members, so they are constructed before SetUp runs and are in place when a test starts the
// scene. Every scope is declared after the object it points to and is therefore destroyed first;
// keep that order when adding a service.
class ResultsPanel : public ResultsScene {
  protected:
    int32_t Coins() const { return hub().CurUserData.Pigcoins; }
    // Inside this class the method name hides the component type, hence the qualified
    // veredicto::Text. The component is used without a check, so the path must name a panel part
    // that has one.
    std::string Text(const char* path) const { return PanelPart(path)->GetComponent<veredicto::Text>()->text; }
    bool Active(const char* path) const { return PanelPart(path)->activeSelf(); }
    // Counts the log lines that carry the event name, reading the file afresh on every call. The
    // closing quote is part of the search, so a name that is merely the start of a longer one does
    // not match. A log that cannot be opened counts as 0.
    int Events(const std::string& name) const {
        std::ifstream in(folder / "data" / AnalyticsService::kFileName);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            if (line.find("\"name\":\"" + name + "\"") != std::string::npos) ++n;
        return n;
    }
    // The frame loop's part: after the frame is drawn, the capture asked for during it.
    void DrawAndServe() {
        Shot("results-share-frame");
        SceneCapture capturer(resources.get(), Presenter::Options{});
        // The share callback runs inside Serve, which is why the tests look at the recorded sheet
        // right after this without stepping again.
        capturer.Serve(capture, harness().scene());
    }
    // Declared before its scope so that it outlives the registration.
    ScreenCapture capture;
    ServiceScope<ScreenCapture> captureScope{&capture};
    RecordingSheet sheet;
    ServiceScope<ShareSheet> sheetScope{&sheet};
    FakeAdvertService adverts;  // answers at once: a network advert is loaded after start
    ServiceScope<AdvertService> advertScope{&adverts};
};

// Opens the same panel five times in one scene, so a row also shows that nothing is left over from
// the row before it. The coins are right answers plus longest run, for example 8 + 4 = 12.
TEST_F(ResultsPanel, TitleBadgeCoinsAndLaurelsFollowTheRightAnswers) {
    struct Row {
        int32_t right, combo;
        const char* title;
        int32_t coins;
        // The two are opposites in this table: up to 7 right gives the lame look without
        // particles, from 8 on it is the other way round.
        bool lame, particles;
        float titleY;
    };
    // 7 and 8 stand on both sides of the lame limit, and 8, 9 and 10 have a title of their own.
    // The run of 4 in the third row keeps the sum apart from plain doubling, which would give 16
    // instead of 12.
    const Row rows[] = {
        {0, 0, "ShareInGame_JuegoBueno_Titulo", 0, true, false, 835.0f},
        {7, 7, "ShareInGame_JuegoBueno_Titulo", 14, true, false, 835.0f},
        {8, 4, "ShareInGame_JuegoMagico_Titulo", 12, false, true, 899.0f},
        {9, 9, "ShareInGame_JuegoEpico_Titulo", 18, false, true, 899.0f},
        {10, 10, "ShareInGame_JuegoPerfecto_Titulo", 20, false, true, 899.0f},
    };
    StartScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.right);
        // Read before Open because the payment happens during it. The balance carries over from
        // row to row, so the difference is compared and not the total.
        const int32_t paidFrom = Coins();
        Open({.right = row.right, .maxCombo = row.combo});
        GreatGameShareableMomentHandler& p = panel();
        EXPECT_TRUE(p.Shown());
        EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnResults);
        EXPECT_FALSE(GlobalVars::OnAnimLock);
        EXPECT_FALSE(p.GuardianMode) << "a classic game has no score layout";
        EXPECT_EQ(p.TitleTxt->text, LangDataManager::GetLangTxt(row.title));
        EXPECT_EQ(p.LameMode, row.lame);
        EXPECT_EQ(p.TopParticleEmitter->activeSelf(), row.particles);
        EXPECT_FLOAT_EQ(Y(p.TitleTxt), row.titleY);
        EXPECT_EQ(p.CoinsTxt->text, "+" + std::to_string(row.coins)) << "right answers plus the longest run";
        EXPECT_EQ(Coins() - paidFrom, row.coins) << "paid at opening";
        EXPECT_EQ(p.tmpCoinsToAdd, row.coins) << "what the video pays again and the flight carries";
        // 8, 9 and 10 have their own badge; the other rows, 0 and 7, share the plain hexagon.
        EXPECT_EQ(p.BadgeBG->sprite, row.right == 8    ? SpriteRefs::Instance->ModeBBronzeHuge
                                     : row.right == 9  ? SpriteRefs::Instance->ModeBSilverHuge
                                     : row.right == 10 ? SpriteRefs::Instance->ModeBGoldHuge
                                                       : SpriteRefs::Instance->GameOverBigHexagon);
        // Card 5 is the fill-in card and has its own pair of icons. With 7 right, cards 0 to 4 and
        // 6 get the normal correct icon, card 5 the special correct one, and cards 7 to 9 the
        // incorrect one. With 0 right, card 5 shows the special incorrect icon.
        for (int32_t i = 0; i < 10; ++i)
            EXPECT_EQ(p.AnswerIcons[i]->sprite, i == 5 ? (row.right > 5 ? "SpecialSquareCorrectIcon"
                                                                         : "SpecialSquareIncorrectIcon")
                                                : i < row.right ? SpriteRefs::Instance->CorrectSquareIcon
                                                                : SpriteRefs::Instance->IncorrectSquareIcon)
                << "card " << i;
        // The advert loads some time after the start, so its state is asked for here instead of
        // being assumed. With 0 right the button has to be off either way.
        EXPECT_EQ(p.AdBtnCanvasGroup->interactable,
                  row.right > 0 && AdManager::Instance->RewardedAdIsLoaded(AdSpace::GameOver))
            << "ready with an advert loaded and something to double";
        if (row.right == 10) Shot("results-after-10");
        if (row.right == 7) Shot("results-after-7");
    }
}

// Follows 14 coins through the whole panel: paid at opening, paid again by the video, then flown
// to the counter on closing. The balance changes in the first two steps and stays put in the
// third.
TEST_F(ResultsPanel, SevenInARowDoubledByAVideoThenFlownToTheCounter) {
    StartScene();
    AdManager& ads = *AdManager::Instance;
    // Waited for before opening, because the button is checked straight after Open with no frame
    // in between.
    ASSERT_TRUE(harness().StepUntil([&] { return ads.RewardedAdIsLoaded(AdSpace::GameOver); }, 3.0f));
    const int32_t start = Coins();
    Open({.right = 7, .maxCombo = 7});
    EXPECT_EQ(Coins(), start + 14);
    ASSERT_TRUE(panel().AdBtnCanvasGroup->interactable) << "an advert is loaded and there is something to double";

    panel().OnAdBtnPressed();
    ASSERT_EQ(adverts.lastAd->shows, 1);
    // The reward is reported before the advert closes, and the pause and resume come after both.
    // The doubling may take some frames from here, so it is waited for and not expected at once.
    adverts.lastAd->Paid();
    adverts.lastAd->Closed();
    harness().scene().ApplicationPause(true);  // the advert had the app in the background
    harness().scene().ApplicationPause(false);
    // Stops at the first frame with the doubled amount. The check below that the text is still +14
    // depends on this; extra steps in between could let the text move on to +28.
    ASSERT_TRUE(harness().StepUntil([&] { return panel().tmpCoinsToAdd == 28; }, 2.0f));
    EXPECT_EQ(Coins(), start + 28) << "the same 14 again";
    EXPECT_EQ(panel().tmpCoinsToAdd, 28);
    EXPECT_FALSE(panel().AdBtnCanvasGroup->gameObject().activeSelf()) << "one doubling per opening";
    EXPECT_EQ(panel().CoinsTxt->text, "+14") << "the text changes at the top of its grow";
    harness().StepSeconds(0.6f);
    EXPECT_EQ(panel().CoinsTxt->text, "+28");

    // The lock and the section change within the call, before any frame is stepped.
    panel().OnbackBtnPressed();
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::MainMenu);
    // Of 28 coins 12 fly, which leaves 28 - 12 = 16 for clampedCoins. The counter starts at (start
    // + 28) - 28 = start.
    EXPECT_EQ(CoinSplineAnimHandler::FlownCoins(28), 12);
    EXPECT_EQ(panel().CoinAnimRef->clampedCoins, 16) << "12 fly, the other 16 land at once";
    EXPECT_EQ(panel().CoinAnimRef->shownCoins, start) << "the counter starts the flight's 28 below the balance";
    EXPECT_EQ(Coins(), start + 28) << "the flight only animates the counter";
    // Together with the next step this brackets the close: the panel is still up after 1.2 s and
    // gone after 1.5 s.
    harness().StepSeconds(1.2f);
    EXPECT_TRUE(panel().Shown()) << "the cover is still fading in";
    harness().StepSeconds(0.3f);
    EXPECT_FALSE(panel().Shown());
    EXPECT_TRUE(harness().StepUntil([&] { return hub().lastRazReactionCode != 0; }, 5.0f))
        << "nothing to award: the game loop's reaction follows";
}

// With nothing earned there is nothing to fly, so the close takes a shorter way than the one with
// coins, which still shows the panel after 1.2 s.
TEST_F(ResultsPanel, NoRightAnswersPayNothingAndCloseFast) {
    StartScene();
    // With an advert ready, the disabled button below can be put down to the missing coins and not
    // to a missing advert.
    ASSERT_TRUE(harness().StepUntil([] { return AdManager::Instance->RewardedAdIsLoaded(AdSpace::GameOver); }, 3.0f));
    Open({.right = 0});
    EXPECT_EQ(panel().CoinsTxt->text, "+0");
    EXPECT_FALSE(panel().AdBtnCanvasGroup->interactable) << "nothing to double";
    EXPECT_FLOAT_EQ(panel().AdBtnCanvasGroup->alpha, 0.45f);
    panel().OnbackBtnPressed();
    EXPECT_EQ(panel().CoinAnimRef->clampedCoins, 0) << "no flight";
    harness().StepSeconds(0.6f);
    EXPECT_FALSE(panel().Shown()) << "handed over after 0.2 s and the cover";
}

// The openings share one scene and their order matters: the classic game comes after the news
// game, so it proves that the moved groups go back.
TEST_F(ResultsPanel, DailyAndNewsShowTodayAndAFreshDeckShowsTheGreyFirstLevel) {
    StartScene();
    const std::string today = GreatGameShareableMomentHandler::TodayText();
    // The expected day and month are fixed, so this holds only while the date the panel reads is
    // pinned to them.
    EXPECT_EQ(today, "15 " + GlobalVars::GetMonthString(6));

    // The mode stays at its default here, so the date label comes from the theme alone.
    Open({.theme = DeckTheme::DailyDeck, .right = 9, .maxCombo = 5});
    EXPECT_EQ(panel().LvlTxt->text, today);
    EXPECT_FALSE(panel().NewsResultsBtnGroup->activeSelf());

    Open({.theme = DeckTheme::News, .mode = GameMode::News, .right = 6, .maxCombo = 3});
    EXPECT_EQ(panel().LvlTxt->text, today);
    EXPECT_TRUE(panel().NewsResultsBtnGroup->activeSelf());
    // The news layout puts the coins at -714; the classic opening further down expects them back
    // at -656.
    EXPECT_EQ(panel().CoinsGroup->transform().anchoredPosition().y, -714.0f);
    EXPECT_EQ(panel().ShareBtnGroup->transform().sizeDelta().x, 303.0f);
    EXPECT_EQ(panel().AnswersGroup->transform().sizeDelta().y, 412.0f);
    Shot("results-news");

    // This tier takes its label straight from the language key, while Nivel_04 below goes through
    // KnowledgeTierToString.
    Open({.right = 6, .maxCombo = 3, .tier = KnowledgeTier::Nivel_00});
    EXPECT_EQ(panel().LvlTxt->text, LangDataManager::GetLangTxt("Nivel_00"));
    EXPECT_FALSE(panel().NewsResultsBtnGroup->activeSelf()) << "the news layout is not kept";
    EXPECT_EQ(panel().CoinsGroup->transform().anchoredPosition().y, -656.0f);
    const Color grey = panel().LvlBG->color;
    // Equal red and green stand for grey, and the limit of 0.9 rules out a plain white tint.
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_LT(grey.r, 0.9f);

    Open({.right = 6, .maxCombo = 3, .tier = KnowledgeTier::Nivel_04});
    EXPECT_EQ(panel().LvlTxt->text, GlobalVars::KnowledgeTierToString(KnowledgeTier::Nivel_04));
    // Opened for the picture alone; no expectation follows.
    Open({.right = 5, .maxCombo = 2});
    Shot("results-after-5");
}

// Two full rounds are needed to tell the two kinds of event apart: the first-time events stay at 1
// through the stored keys, while the event for showing the panel reaches 2.
TEST_F(ResultsPanel, TheFirstOpeningAndTheFirstClosingAreReportedOnce) {
    StartScene();
    harness().StepSeconds(0.5f);  // the analytics service has started
    for (int game = 0; game < 2; ++game) {
        Open({.right = 3, .maxCombo = 1});
        panel().OnbackBtnPressed();
        // Closing holds the lock until the way back is finished, and a button pressed under the
        // lock does nothing. The second game therefore waits for the release.
        ASSERT_TRUE(harness().StepUntil([] { return !GlobalVars::OnAnimLock; }, 8.0f));
    }
    EXPECT_EQ(store.GetInt(GreatGameShareableMomentHandler::kFirstResultsShownKey, 0), 1);
    EXPECT_EQ(store.GetInt(GreatGameShareableMomentHandler::kFirstResultsDismissedKey, 0), 1);
    EXPECT_EQ(Events("Primer_Resultado_Mostrado"), 1);
    EXPECT_EQ(Events("Primer_Resultado_Cerrado"), 1);
    EXPECT_EQ(Events("Shareable_Moment_Rosa_Mostrado"), 2);
}

// The setup makes the buttons worth pressing: a news game has the news button, and 8 right with a
// loaded advert gives the video something to double. Otherwise doing nothing would prove little.
TEST_F(ResultsPanel, UnderTheInputLockNoButtonDoesAnything) {
    StartScene();
    ASSERT_TRUE(harness().StepUntil([] { return AdManager::Instance->RewardedAdIsLoaded(AdSpace::GameOver); }, 3.0f));
    Open({.theme = DeckTheme::News, .mode = GameMode::News, .right = 8, .maxCombo = 8});
    // Set after Open, so the opening itself does not run under the lock.
    GlobalVars::OnAnimLock = true;
    panel().OnbackBtnPressed();
    panel().OnShareBtnPressed();
    panel().OnAdBtnPressed();
    panel().OnNewsResultsBtnPressed();
    // As long as a close with coins takes, so a delayed reaction to one of the presses would show.
    harness().StepSeconds(1.5f);
    EXPECT_TRUE(panel().Shown());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::OnResults);
    EXPECT_TRUE(panel().BackBtnGroup->activeSelf()) << "no capture layout";
    EXPECT_EQ(adverts.lastAd->shows, 0) << "no advert shown";
    EXPECT_TRUE(sheet.texts.empty());
}

// The capture layout goes back to the opening layout: the title to the height it opened at.
TEST_F(ResultsPanel, AShareCapturesTheResultAndPutsTheLayoutBack) {
    struct Row {
        int32_t right;
        DeckTheme theme;
        const char* text;
        float titleY;
    };
    // One lame result and two good ones, for both title heights. The last row would be a perfect
    // game by its 10 right answers, but the daily deck's own text wins.
    const Row rows[] = {
        {5, DeckTheme::CulturaGeneral, "ShareExternal_BuenJuego_Generic", 835.0f},
        {9, DeckTheme::CulturaGeneral, "ShareExternal_JuegoEpico", 899.0f},
        {10, DeckTheme::DailyDeck, "ShareExternal_RetoDelDia", 899.0f},
    };
    StartScene();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.right);
        Open({.theme = row.theme, .right = row.right, .maxCombo = 2});
        // Cleared so that one entry at index 0 stands for the current row.
        sheet.texts.clear();
        panel().OnShareBtnPressed();
        EXPECT_FALSE(panel().BackBtnGroup->activeSelf());
        EXPECT_TRUE(panel().ShareableMomentObjsGroup->activeSelf());
        // The capture layout has two title heights of its own, split at 8 like the opening ones:
        // 899 goes to 750 and 835 to 672.
        EXPECT_FLOAT_EQ(Y(panel().TitleTxt), row.right >= 8 ? 750.0f : 672.0f);
        harness().Step();  // the capture is asked for at the end of this frame
        ASSERT_TRUE(capture.HasRequests());
        DrawAndServe();
        ASSERT_EQ(sheet.texts.size(), 1u);
        EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt(row.text));
        EXPECT_EQ(sheet.files[0], ShareableMomentManager::ScreenshotPath());
        const std::optional<Picture> png = Png::ReadFile(sheet.files[0], Png::kPackedLimits);
        ASSERT_TRUE(png);
        EXPECT_EQ(png->Width(), 1125);
        EXPECT_EQ(png->Height(), 2436);
        // The layout is not expected back at once even though the sheet has already closed; it
        // gets a short time to return.
        harness().StepSeconds(0.15f);
        EXPECT_TRUE(panel().BackBtnGroup->activeSelf());
        EXPECT_FALSE(panel().ShareableMomentObjsGroup->activeSelf());
        EXPECT_FLOAT_EQ(Y(panel().TitleTxt), row.titleY);
        EXPECT_FLOAT_EQ(Y(panel().SubtitleTxt), 712.0f);
    }
}

// Only the timed mode opens the score layout: the score instead of a title, the guardian eye,
// the score as coins, no answer marks, and the guardian share text.
TEST_F(ResultsPanel, TheTimedModeUsesTheScoreLayout) {
    StartScene();
    const int32_t start = Coins();
    // Open marks at most ten answers but passes the full 23 on as the count. The run of 9 would
    // make 32 under the classic sum, so +23 shows that it is left out.
    Open({.mode = GameMode::Timeout, .right = 23, .maxCombo = 9, .tier = KnowledgeTier::Nivel_05});
    GreatGameShareableMomentHandler& p = panel();
    EXPECT_TRUE(p.GuardianMode);
    EXPECT_TRUE(p.LameMode) << "23 is past the table's rows";
    EXPECT_EQ(p.TitleTxt->text, "");
    EXPECT_EQ(p.BadgeBG->sprite, SpriteRefs::Instance->BigPurpleEye);
    EXPECT_EQ(p.GuardianModeScoreTxt->text, "23");
    EXPECT_EQ(p.CoinsTxt->text, "+23") << "the score, not right answers plus the run";
    EXPECT_EQ(Coins(), start + 23);
    EXPECT_FALSE(p.AnswersGroup->activeSelf());
    EXPECT_TRUE(p.GuardianModeAnswersGroup->activeSelf());
    EXPECT_FALSE(p.LaurelL->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(p.TopTitleGroup->transform().anchoredPosition().y, 375.0f);
    EXPECT_EQ(p.LvlTxt->text, LangDataManager::GetLangTxt("Modo_Juego_GuardianSubtitle"));
    Shot("results-timed");

    p.OnShareBtnPressed();
    EXPECT_TRUE(p.ShareableMomentGuardianObjsGroup->activeSelf());
    EXPECT_FALSE(p.ShareableMomentObjsGroup->activeSelf());
    EXPECT_FLOAT_EQ(p.GuardiansGroup->transform().anchoredPosition().y, 441.0f);
    // The capture is requested at the end of the frame, so one step has to pass before there is
    // something to serve.
    harness().Step();
    DrawAndServe();
    ASSERT_EQ(sheet.texts.size(), 1u);
    EXPECT_EQ(sheet.texts[0], LangDataManager::GetLangTxt("ShareExternal_ModoGuardian"));
    harness().StepSeconds(0.15f);
    EXPECT_FLOAT_EQ(p.TopTitleGroup->transform().anchoredPosition().y, 375.0f);
    EXPECT_TRUE(p.GuardianModeAnswersGroup->activeSelf());
}

}  // namespace
}  // namespace veredicto
