// The slide-in popup base and the message popup, on a small scene of their own.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/GlobalVars.h"
#include "home/AndroidBackBtnManager.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"

namespace veredicto {
namespace {

// Builds two bare panels and one message popup in a small scene, starts it and calls Init on each,
// then checks what the slides and mode setters do. ShowPanel only begins a slide, so tests step
// the harness for a given time before reading heights, active flags or callbacks. The input lock
// and the current section are static, shared by the panels and by successive tests, so SetUp
// resets them. The last test needs no scene: it reads the language table and checks the texts
// behind the keys.
class PopupBaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GlobalVars::OnAnimLock = false;
        AndroidBackBtnManager::curGameSection = GameSection::SubMenu;
        first = MakePanel("Canvas/Login");
        second = MakePanel("Canvas/Recovery");
        popup = MakePopup("Canvas/Popup");
        h.Start();
        // The cast gives the braced list a single element type; with mixed pointer types the
        // range-for would not compile.
        for (TournamentPanelBase* p : {first, second, static_cast<TournamentPanelBase*>(popup)}) p->Init();
    }
    // The lock is static, so a test that stops in the middle of a slide would otherwise hand a
    // locked game to the next test.
    void TearDown() override { GlobalVars::OnAnimLock = false; }

    TournamentPanelBase* MakePanel(const char* path) {
        SceneObject* o = h.Create(path);
        o->SetActive(false);
        auto* p = o->AddComponent<TournamentPanelBase>();
        // outPos and the anchored height below must agree: a slide starts from the current height,
        // so a panel left at 0 would have no way to travel on its first showing.
        p->outPos = -2600;
        o->transform().SetAnchoredPosition(Vector2{0, -2600});  // the base leaves placing to its subclasses
        return p;
    }
    // Creates a popup with the widgets the mode setters write to, each as a child object. The
    // object is switched off last, so like the panels it is inactive when the scene starts.
    AccountPopupPanelHandler* MakePopup(const char* path) {
        SceneObject* o = h.Create(path);
        auto* p = o->AddComponent<AccountPopupPanelHandler>();
        p->outPos = -2600;
        p->TopIcon = h.Create(std::string(path) + "/TopIcon")->AddComponent<Image>();
        p->BottomBtn = h.Create(std::string(path) + "/BottomBtn")->AddComponent<Image>();
        p->TopTitle = h.Create(std::string(path) + "/TopTitle")->AddComponent<Text>();
        p->PanelDesc = h.Create(std::string(path) + "/PanelDesc")->AddComponent<Text>();
        p->BtnTxt = h.Create(std::string(path) + "/BtnTxt")->AddComponent<Text>();
        SceneObject* wait = h.Create(std::string(path) + "/Waiting");
        // 90 is the indicator's resting height. The bounce test measures from it: 90 + 40 = 130 at
        // the top, then 90 again.
        wait->transform().SetAnchoredPosition(Vector2{0, 90});
        // A plain pointer into the scene object, usable only as long as the harness keeps that
        // object.
        p->WaitingResponseImg = &wait->transform();
        o->SetActive(false);
        return p;
    }
    // Height of a panel: 0 when fully shown, -2600 when fully out.
    float Y(TournamentPanelBase* p) { return p->transform().anchoredPosition().y; }

    SceneHarness h;
    TournamentPanelBase* first = nullptr;
    TournamentPanelBase* second = nullptr;
    AccountPopupPanelHandler* popup = nullptr;
};

// The lock and the section must change inside ShowPanel itself, before any frame is stepped; the
// lock goes only when the slide ends.
TEST_F(PopupBaseTest, SlideLocksInputAndAChainKeepsTheFirstSection) {
    first->ShowPanel(true, nullptr);
    EXPECT_TRUE(GlobalVars::OnAnimLock);
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentPanel);
    h.StepSeconds(0.45f);
    EXPECT_FALSE(GlobalVars::OnAnimLock);
    EXPECT_FLOAT_EQ(Y(first), 0.0f);

    // Login to recovery: out with an action that brings the next one in.
    first->ShowPanel(false, [this] { second->ShowPanel(true, nullptr); });
    // Twice 0.45 s: the first panel's way out, then the second panel's way in, which starts only
    // when the first slide's action runs.
    h.StepSeconds(0.9f);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::TournamentPanel);
    second->ShowPanel(false, nullptr);
    h.StepSeconds(0.45f);
    // SubMenu was current before the first panel opened. Had the second panel noted the section it
    // found on opening, this would read TournamentPanel, and the player would be left in a section
    // with no panel.
    EXPECT_EQ(AndroidBackBtnManager::curGameSection, GameSection::SubMenu);
    EXPECT_FALSE(second->gameObject().activeSelf());
}

TEST_F(PopupBaseTest, ASlideCancelsTheRunningSlideAndStartsWhereItIs) {
    bool firstDone = false;
    first->ShowPanel(true, [&] { firstDone = true; });
    // Less than a full slide, so the height must lie strictly between the two ends.
    h.StepSeconds(0.2f);
    const float midway = Y(first);
    EXPECT_GT(midway, -2600.0f);
    EXPECT_LT(midway, 0.0f);
    first->ShowPanel(false, nullptr);
    h.Step();
    // Going out means going down. A slide restarted from the shown height 0 would be above midway
    // after one frame and fail here; equality is allowed in case the first frame has not moved the
    // panel yet.
    EXPECT_LE(Y(first), midway) << "the new slide starts from the current height";
    h.StepSeconds(0.45f);
    // By now more than 0.65 s have passed since the first slide began, longer than it needed, so a
    // false flag means its action was dropped and not merely late.
    EXPECT_FALSE(firstDone) << "the cancelled slide's action never runs";
    EXPECT_FLOAT_EQ(Y(first), -2600.0f);
    // The cancelled slide never reached its own end, so the second one has to release the lock.
    EXPECT_FALSE(GlobalVars::OnAnimLock);
}

// Substrings are listed by start position, then by length. A name of n characters gives n(n+1)/2
// of them, so "abc" gives 3 + 2 + 1 = 6. Each call replaces the earlier list: "abc" leaves six
// entries, not seven.
TEST_F(PopupBaseTest, UsernameCheckAsksEverySubstringInOrder) {
    EXPECT_FALSE(first->IsUsernameValid(""));
    EXPECT_TRUE(first->IsUsernameValid("a"));
    EXPECT_EQ(*first->aliasSubstrings, std::vector<std::string>{"a"});
    EXPECT_TRUE(first->IsUsernameValid("abc"));
    EXPECT_EQ(*first->aliasSubstrings, (std::vector<std::string>{"a", "ab", "abc", "b", "bc", "c"}));
    EXPECT_TRUE(first->IsUsernameValid("Más"));
    // In UTF-8 "Más" takes four bytes, which would give 10 substrings; three characters give 6.
    EXPECT_EQ(first->aliasSubstrings->size(), 6u) << "characters, not bytes";
}

TEST_F(PopupBaseTest, MailAndPasswordChecks) {
    EXPECT_FALSE(first->IsMailValid(""));
    EXPECT_FALSE(first->IsMailValid("sin-arroba.mx"));
    EXPECT_TRUE(first->IsMailValid("ana@ejemplo.mx"));
    // The optional must still be empty after the three checks above, the accepted address
    // included.
    EXPECT_FALSE(first->mailValidator.has_value());
    EXPECT_FALSE(first->IsPasswordValid(""));
    // One refused character per sample, placed inside, at the start or at the end, so a check of
    // one position alone would not pass.
    for (const char* bad : {"abc_def", "a/b", "<x", "y>"}) EXPECT_FALSE(first->IsPasswordValid(bad)) << bad;
    EXPECT_TRUE(first->IsPasswordValid("secreta1"));
}

// The rows run in order on the same popup, so whatever one mode leaves behind is the starting
// state of the next. That is how a setter that forgets a widget shows up.
TEST_F(PopupBaseTest, EachModeSetsItsTextKeysIconAndButton) {
    struct Case {
        std::function<void()> set;
        const char* icon;
        bool button;
        float width;
        const char* title;
        const char* desc;  // nullptr: unchanged
        const char* btn;   // nullptr: unchanged
    };
    // The lambdas copy this local pointer; a member could not be captured by its own name.
    auto* p = popup;
    const std::vector<Case> cases = {
        {[p] { p->SetPasswordResetSuccessfull(nullptr); }, "TournamentPanelTopIconGreen", true, 400, "TituloCorreoEnviado", "CorreoEnviadoInfoPanel", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetClosingRetaMode(); }, "TournamentPanelTopIconVersus", false, 750, "RetasFinalizando_Panel_Titulo", "", nullptr},
        {[p] { p->SetClosingRetaSuccess(nullptr); }, "TournamentPanelTopIconGreen", true, 750, "RetasFinalizada_Panel_Titulo", "RetasFinalizada_Panel_Txt", "VerRanking"},
        {[p] { p->SetUpdatingActiveRetaMode(); }, "TournamentPanelTopIconExclamationMark", false, 750, "RetasActualizandoReta", "", nullptr},
        {[p] { p->SetActiveRetaAlreadyClosedMode(nullptr); }, "TournamentPanelTopIconExclamationMark", true, 750, "PreparandoRevanchaEspera_Panel_Titulo", "RetasAvisoRetaConcluida", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetGenericErrorMode(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "InicioSesionFallaTecnicaA", "IntentarDeNuevo"},
        {[p] { p->SetResultsLeaderboardFailedToLoad(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "ConexionRankingFallaServidores", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetTournamentIsClosedMode(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "TorneoCerrado", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetCloseRetaFailedMode(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "RetasFinalizandoError_Panel_Txt", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetUpdateActiveRetaFailedMode(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "TorneoSubmenuFallaServidores", "Entendido_Sin_Exclamacion"},
        {[p] { p->ShowChangeAliasWarningPopoup(nullptr); }, "TournamentPanelTopIconError", true, 578, "TituloError", "TorneoSubmenuFallaServidores", "Entendido_Sin_Exclamacion"},
        {[p] { p->SetChangeAliasSuccess(nullptr); }, "TournamentPanelTopIconGreen", true, 750, "ActualizacionAliasExitoTitle", "ActualizacionAliasExitoInfo", "Cool"},
        {[p] { p->ShowChangeAliasErrorPopup(nullptr); }, "TournamentPanelTopIconError", true, 750, "TituloError", "ActualizacionAliasError", "Entendido_Sin_Exclamacion"},
        {[p] { p->ShowEditAliasOnCooldown(nullptr); }, "TournamentPanelTopIconExclamationMark", true, 750, "Espera", "ActualizacionAliasEsperaInfo", "Entendido_Sin_Exclamacion"},
    };
    p->BtnTxt->text = "before";
    // Carries the expected button text from row to row. SetClosingRetaMode has no text of its own,
    // for example, so the label must still read Entendido_Sin_Exclamacion from the row before.
    std::string lastBtn = "before";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        c.set();
        EXPECT_EQ(p->TopIcon->sprite, c.icon);
        EXPECT_EQ(p->BottomBtn->gameObject().activeSelf(), c.button);
        // Checked for hidden buttons too: the first row leaves 400, and the next, which hides the
        // button, must already have set 750.
        EXPECT_FLOAT_EQ(p->BottomBtn->transform().sizeDelta().x, c.width);
        EXPECT_EQ(p->TopTitle->text, c.title);  // no table loaded: a key reads as itself
        // An empty string is a real expectation, that the description is cleared; only a null
        // pointer skips the check.
        if (c.desc) {
            EXPECT_EQ(p->PanelDesc->text, c.desc);
        }
        if (c.btn) lastBtn = c.btn;
        EXPECT_EQ(p->BtnTxt->text, lastBtn);
    }
}

TEST_F(PopupBaseTest, SuccessTextsEndWithTheAliasInBold) {
    PlayFabSingleton* saved = PlayFabSingleton::instance;
    PlayFabSingleton holder;
    holder.userDisplayName = "Lupita";
    // The setters read the alias through this static pointer, which now points at a local object.
    // It must be put back before holder is destroyed, hence the last line of the test.
    PlayFabSingleton::instance = &holder;
    popup->SetLoginSuccessfull(nullptr);
    EXPECT_EQ(popup->PanelDesc->text, "BienvenixInfoPanel\n<b>" + RichText::Escape("Lupita"));
    holder.userDisplayName.reset();
    popup->SetReristrationSuccessfull(nullptr);
    // With no display name the alias part is empty and the rest of the text stays the same.
    EXPECT_EQ(popup->PanelDesc->text, "CuentaRegistradaInfoPanel\n<b>" + RichText::Escape(""));
    // A name holding tags is shown as typed, never restyling the popup.
    holder.userDisplayName = "<color=red>Eve";
    popup->SetLoginSuccessfull(nullptr);
    EXPECT_EQ(popup->PanelDesc->text, "BienvenixInfoPanel\n<b>" + RichText::Escape("<color=red>Eve"));
    PlayFabSingleton::instance = saved;
}

TEST_F(PopupBaseTest, WaitingIndicatorBouncesWhileNoButtonAndTheActionRunsAfterTheSlide) {
    popup->SetClosingRetaMode();
    SceneObject& wait = popup->WaitingResponseImg->gameObject();
    // The indicator is switched on by the mode itself, before the popup is shown.
    EXPECT_TRUE(wait.activeSelf());
    popup->ShowPanel(true, nullptr);
    h.StepSeconds(0.5f);
    EXPECT_NEAR(wait.transform().anchoredPosition().y, 130.0f, 1.0f) << "40 up in 0.5 s";
    h.StepSeconds(0.5f);
    EXPECT_NEAR(wait.transform().anchoredPosition().y, 90.0f, 1.0f) << "and back in 0.5 s";

    int ran = 0;
    popup->SetGenericErrorMode([&] { ++ran; });
    EXPECT_FALSE(wait.activeSelf()) << "the button is back, the indicator goes";
    // Compared exactly, unlike the bounce: stopping the movement is not enough, the indicator must
    // be put back at its resting height or the next bounce would start off centre.
    EXPECT_FLOAT_EQ(wait.transform().anchoredPosition().y, 90.0f);
    // The press slides the popup out first; the action given to the mode runs once that slide is
    // over.
    popup->OnBottomBtnPressed();
    h.StepSeconds(0.45f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(popup->chainedAction) << "forgotten once the popup is off";
}

}  // namespace
}  // namespace veredicto

namespace veredicto {
namespace {

// Every text key the popups and the news panels show has both languages in the table.
TEST(PopupTexts, EveryKeyHasSpanishAndEnglish) {
    // If the file cannot be opened, no line is read, the map stays empty and the first key fails
    // below.
    std::ifstream in(std::string(VEREDICTO_SOURCE_DIR) + "/resources/LangData.txt");
    std::map<std::string, std::pair<std::string, std::string>> rows;
    for (std::string line; std::getline(in, line);) {
        // For "K<tab>si<tab>yes" a is 1 and b is 4, giving key "K", "si" and "yes". Without a tab,
        // a + 1 wraps round to 0 and the second search finds nothing either, so the row is skipped
        // before any substring is cut.
        const size_t a = line.find('\t'), b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        rows[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
    }
    for (const char* key :
         {"TituloError", "News_UpdateFailedA", "News_UpdateRetryA", "News_UpdateFailedBTitle", "News_UpdateFailedB",
          "News_UpdateRetryB", "News_Downloading", "News_DownloadingWait", "TituloCuentaRegistrada",
          "CuentaRegistradaInfoPanel", "Cool", "TituloBienvenix", "BienvenixInfoPanel", "Vamooo",
          "TituloCorreoEnviado", "CorreoEnviadoInfoPanel", "Entendido_Sin_Exclamacion",
          "RetasFinalizando_Panel_Titulo", "RetasFinalizada_Panel_Titulo", "RetasFinalizada_Panel_Txt", "VerRanking",
          "RetasActualizandoReta", "PreparandoRevanchaEspera_Panel_Titulo", "RetasAvisoRetaConcluida",
          "InicioSesionFallaTecnicaA", "IntentarDeNuevo", "ConexionRankingFallaServidores", "TorneoCerrado",
          "RetasFinalizandoError_Panel_Txt", "TorneoSubmenuFallaServidores", "ActualizacionAliasExitoTitle",
          "ActualizacionAliasExitoInfo", "ActualizacionAliasError", "Espera", "ActualizacionAliasEsperaInfo"}) {
        // Must come before the lookups: operator[] on a missing key would insert an empty pair.
        ASSERT_TRUE(rows.count(key)) << key;
        EXPECT_FALSE(rows[key].first.empty()) << key;
        EXPECT_FALSE(rows[key].second.empty()) << key;
    }
}

}  // namespace
}  // namespace veredicto
