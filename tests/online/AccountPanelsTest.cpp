// The account entry panels on the game's scene: the local checks in their order, the request
// each panel and variant sends, the field looks by event, the action buttons' states, the
// underlines by language and the password dots.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/GameSceneSetup.h"
#include "core/GlobalVars.h"
#include "gameplay/GameLoopManager.h"
#include "home/AndroidBackBtnManager.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/UserData.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/LocalizedErrors.h"
#include "online/TournamentUIHandler.h"
#include "platform/services/ManualClock.h"
#include "online/LoginPanelHandler.h"
#include "online/PlayFabSingleton.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/RestorePasswordPanelHandler.h"
#include "online/TournamentManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Log.h"
#include "platform/services/MemoryKeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/SilentAudio.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/SceneServices.h"

namespace veredicto {
namespace {

using Op = TournamentManager::AccountOperation;

// Each 'a' is one byte and one UTF-16 unit, so the number passed in is the length by either count.
// Only the "Más" put in front of it makes the two counts differ.
std::string Units(int n) { return std::string(static_cast<size_t>(n), 'a'); }
// The text is looked up in the language current at the time of the call, so an expected value has
// to be fetched after any change of CurLang.
std::string Txt(const char* key) { return LangDataManager::GetLangTxt(key); }
// The background is the Image on the field's own object, which must be there. The reference points
// into that component and is good only as long as the component lives.
const std::string& Sprite(const InputField* f) { return f->gameObject().GetComponent<Image>()->sprite; }
// The gray sprite and the refusal of presses are separate states of a button, so the tests check
// both.
bool Takes(const Image* button) { return button->gameObject().GetComponent<Button>()->interactable; }

// Holds the real scene with the manager marked as connected but no service to answer. A press that
// passes the panel's checks leaves its name in curOperation, and that is what the tests read in
// place of network traffic. The usual path is Fresh, Fill, the panel's press method, then the
// error texts, sprites and operation.
class AccountPanelsTest : public ::testing::Test, protected test::SceneServices {
  protected:
    void SetUp() override {
        logging_ = Log::Enabled();
        LangDataManager::CurLang = Language::ES;
        UserData record;
        record.Onboarded = true;
        record.ExtendedOnboardingFinished = true;
        // The save must be written before the scene starts, so that the home screen comes up with
        // onboarding already done.
        store.SetString(HomeManager::kSaveDataKey, record.ToJson());
        store.Flush();
        GameSceneSetup::Build(harness.scene(), GameSceneSetup::SceneDirectory());
        harness.Start();
        manager = TournamentManager::Instance;
        ASSERT_NE(manager, nullptr);
        // Connected, so a request that passes the checks is started and names its operation.
        manager->curTournamentState = TournamentManager::TournamentState::TournamentAvailable;
        // The registrations without an alias field send this name, which is how a later test tells
        // it apart from a typed one.
        PlayFabSingleton::instance->userDisplayName = "Ana";
        // Each call switches its panel on and leaves it on, so all six are active at once here.
        // That does for direct presses; the tests of answers switch them off again and open one at
        // a time.
        login = Panel<LoginPanelHandler>("LoginPanel");
        registration = Panel<RegistrationPanelHandler>("RegistrationPanel");
        withAlias = Panel<RegistrationWithAliasPanelHandler>("BrontalRegistrationWithAliasPanel");
        recovery = Panel<RestorePasswordPanelHandler>("RestorePasswordPanel");
        alias = Panel<AliasPanelHandler>("AliasPanel");
        editAlias = Panel<AliasPanelHandler>("EditAliasPanel");
        GlobalVars::OnAnimLock = false;  // the splash holds it; these tests press directly
    }
    // These are statics that outlive the scene. The language and the two locks go back to fixed
    // values, the log to the setting it had before the test.
    void TearDown() override {
        GlobalVars::OnAnimLock = false;
        TournamentManager::OnOperation = false;
        LangDataManager::CurLang = Language::ES;
        Log::SetEnabled(logging_);
    }
    // The type must be that of the handler sitting on the named object. One type can serve several
    // objects: AliasPanelHandler is fetched from both AliasPanel and EditAliasPanel.
    template <typename P>
    P* Panel(const char* name) {
        SceneObject* o = harness.Find(std::string("AccountPanelsCanvas/") + name);
        o->SetActive(true);  // first shown: wired, then reset
        P* p = o->GetComponent<P>();
        EXPECT_NE(p, nullptr) << name;
        return p;
    }
    // A fresh start for the next press: nothing in flight, nothing recorded.
    void Fresh(TournamentPanelBase* p) {
        // An alias that reaches the manager is answered at once (no service here): a name the
        // account rules refuse ("Más" is not letters and digits) under the field, any other
        // failure with the card's popup, whose slide holds the lock.
        GlobalVars::OnAnimLock = false;
        // Left true, this flag would refuse the next press before any field is looked at.
        TournamentManager::OnOperation = false;
        // Clearing the operation and the pending alias lets a test read them after the press as
        // proof: whatever they hold then was put there by that press.
        manager->curOperation = Op::None;
        manager->tmpAliasToSet.clear();
        p->SetDefaultUI();
    }
    // Goes through select, change and deselect as a player's typing would, because the field's
    // look and the button's readiness follow those events. The value replaces the whole text;
    // nothing is appended.
    static void Fill(InputField* f, const std::string& v) {
        f->Select();
        f->SetText(v);
        f->Deselect();
    }
    // The selected theme decides which request a shared panel sends: TorneoGuardian stands for the
    // tournament, and a deck theme such as Ciencia for its guardian sub-menu.
    void Theme(DeckTheme t) { HomeManager::Instance->curThemeSelected = t; }

    // Time is fixed at a whole number of seconds and is not moved by stepping the scene. The
    // cooldown test relies on this when it compares a stored stamp with the time it read at its
    // start.
    ManualClock clock{1.8e9};
    // The order of these members matters: the clock is made first, then put in place, and only
    // then is the harness built. Destruction runs in reverse, so the scene is gone before its
    // clock is.
    ServiceScope<Clock> clockScope{&clock};
    SceneHarness harness;
    TournamentManager* manager = nullptr;
    LoginPanelHandler* login = nullptr;
    RegistrationPanelHandler* registration = nullptr;
    RegistrationWithAliasPanelHandler* withAlias = nullptr;
    RestorePasswordPanelHandler* recovery = nullptr;
    AliasPanelHandler* alias = nullptr;
    AliasPanelHandler* editAlias = nullptr;
    bool logging_ = true;
};

TEST_F(AccountPanelsTest, SignInChecksTheMailThenThePasswordInUtf16UnitsAndSendsOnlyWhenBothPass) {
    // A null error key means that the field's error text must be empty. The first row expects both
    // errors from a single press, so a bad mail does not keep the password from being checked.
    struct Case {
        const char* what;
        std::string mail, pass;
        const char* mailError;  // nullptr: none
        const char* passError;
        bool sent;
    };
    // The accepted range is 7 to 40 units, and the rows stand on both sides of each edge. Counting
    // bytes would get two of them wrong: "Más" plus 3 letters is 6 units but 7 bytes and would
    // pass, while "Más" plus 37 is 40 units but 41 bytes and would be refused.
    const std::vector<Case> cases = {
        {"bad mail, 6 units", "ana@", Units(6), "CorreoCampoErrorB", "ConfirmaContrasenaErrorC", false},
        {"bad mail, 7 units", "ana@", Units(7), "CorreoCampoErrorB", nullptr, false},
        {"41 units", "ana@example.com", Units(41), nullptr, "ConfirmaContrasenaErrorB", false},
        {"40 units", "ana@example.com", Units(40), nullptr, nullptr, true},
        // "Más" is 3 units in 4 bytes: 6 units stay short, 7 pass.
        {"Más + 3 units", "ana@example.com", "Más" + Units(3), nullptr, "ConfirmaContrasenaErrorC", false},
        {"Más + 4 units", "ana@example.com", "Más" + Units(4), nullptr, nullptr, true},
        {"Más + 37 units", "ana@example.com", "Más" + Units(37), nullptr, nullptr, true},
        {"Más + 38 units", "ana@example.com", "Más" + Units(38), nullptr, "ConfirmaContrasenaErrorB", false},
    };
    Theme(DeckTheme::TorneoGuardian);
    for (const Case& c : cases) {
        // Without a reset on each round, the operation started by one accepted row would still be
        // there when a refused row expects none.
        Fresh(login);
        Fill(login->MailInputField, c.mail);
        Fill(login->PasswordInputField, c.pass);
        login->OnLoginBtnPressed();
        EXPECT_EQ(login->MailErrorTxt->text, c.mailError ? Txt(c.mailError) : "") << c.what;
        EXPECT_EQ(login->PasswordErrorTxt->text, c.passError ? Txt(c.passError) : "") << c.what;
        // The operation is compared even for refused rows, since an error text alone would not
        // show that the request was held back.
        EXPECT_EQ(manager->curOperation, c.sent ? Op::LoginUser : Op::None) << c.what;
        EXPECT_EQ(login->LoginBtn->gameObject().activeSelf(), !c.sent) << c.what << ": the indicator replaces the button";
        EXPECT_EQ(login->WaitingResponseImg->gameObject().activeSelf(), c.sent) << c.what;
        if (c.mailError) {
            EXPECT_EQ(Sprite(login->MailInputField), "MailInputError") << c.what;
        }
        if (c.passError) {
            EXPECT_EQ(login->PasswordInputField->textComponent->color, Color::White()) << c.what;
        }
    }
}

TEST_F(AccountPanelsTest, EachPanelSendsTheRequestOfItsThemeAndVariant) {
    // Mail and password are the same valid ones on each call, so a different operation can only
    // come from the theme.
    auto signIn = [&](DeckTheme t) {
        Theme(t);
        Fresh(login);
        Fill(login->MailInputField, "ana@example.com");
        Fill(login->PasswordInputField, "secreto1");
        login->OnLoginBtnPressed();
        return manager->curOperation;
    };
    EXPECT_EQ(signIn(DeckTheme::TorneoGuardian), Op::LoginUser);
    EXPECT_EQ(signIn(DeckTheme::Ciencia), Op::LoginGuardianUser) << "from the guardian sub-menu";

    // The panel and the theme are both parameters because the request depends on both: the panel's
    // variant is looked at first, and the theme decides only for a plain alias panel.
    auto setAlias = [&](AliasPanelHandler* p, DeckTheme t) {
        Theme(t);
        Fresh(p);
        Fill(p->AliasInputField, "Beto");
        p->OnAcceptBtnPressed();
        return manager->curOperation;
    };
    EXPECT_EQ(setAlias(alias, DeckTheme::TorneoGuardian), Op::SettingAlias);
    EXPECT_EQ(manager->tmpAliasToSet, "Beto");
    EXPECT_EQ(setAlias(alias, DeckTheme::Ciencia), Op::SettingGuardianAlias);
    EXPECT_EQ(setAlias(editAlias, DeckTheme::TorneoGuardian), Op::EditAlias) << "the edit variant wins";
    // The flag is set on the ordinary alias panel under the tournament theme, where the same press
    // gave SettingAlias above. The different result therefore shows the flag going before the
    // theme. It is put back so the panel is plain again.
    alias->isRetaPanel = true;
    EXPECT_EQ(setAlias(alias, DeckTheme::TorneoGuardian), Op::SettingRetaAlias) << "then the challenge screen's";
    alias->isRetaPanel = false;

    // Both registrations send the alias the player has; the sponsor's with alias sends the typed one.
    Fresh(registration);
    Fill(registration->MailInputField, "ana@example.com");
    Fill(registration->PasswordInputField, "secreto1");
    registration->OnRegisterBtnPressed();
    EXPECT_EQ(manager->curOperation, Op::CompletingRegistration);
    // Fresh emptied the pending alias, so "Ana" can only have been taken from the player's display
    // name during the press.
    EXPECT_EQ(manager->tmpAliasToSet, "Ana");
    Fresh(withAlias);
    Fill(withAlias->MailInputField, "ana@example.com");
    Fill(withAlias->AliasInputField, "Carla");
    Fill(withAlias->PasswordInputField, "secreto1");
    withAlias->OnRegisterAllBtnPressed();
    // The player's name is still "Ana", which shows that the typed alias goes before the stored
    // one on this panel.
    EXPECT_EQ(manager->tmpAliasToSet, "Carla");

    Fresh(recovery);
    Fill(recovery->MailInputField, "ana@");
    recovery->OnAcceptBtnPressed();
    EXPECT_EQ(recovery->MailErrorTxt->text, Txt("CorreoCampoErrorB"));
    EXPECT_EQ(manager->curOperation, Op::None);
    // The panel is not reset between the two presses: after a refused mail, correcting the field
    // is enough for the next press to go out.
    Fill(recovery->MailInputField, "ana@example.com");
    recovery->OnAcceptBtnPressed();
    EXPECT_EQ(manager->curOperation, Op::ResetPassword);
}

TEST_F(AccountPanelsTest, AliasesAreCountedInUtf16UnitsAndABadWordHiddenInsideIsRefused) {
    // The error and the sent flag are independent. A name can pass the panel's checks, start the
    // operation and still end with an error under the field, because the manager refuses it
    // afterwards.
    struct Case {
        std::string alias;
        const char* error;  // under the field once pressed; nullptr: none
        bool sent;          // past the panel's own checks
    };
    // Lengths from 3 to 20 units pass the panel. "Más" plus 17 letters is 20 units in 21 bytes and
    // gets through, where a byte count would call it too long; with 18 letters it is 21 units and
    // stops. The last row is 10 plain letters, so neither its length nor its characters can be the
    // reason, only the word inside it.
    const std::vector<Case> cases = {
        {"", "AliasCampoMuyCorto", false},
        {"ab", "AliasCampoMuyCorto", false},
        // 3 units, 4 bytes: long enough, then refused as not letters and digits.
        {"Más", "NombreUsuarioCampoErrorA", true},
        {Units(20), nullptr, true},
        {"Más" + Units(17), "NombreUsuarioCampoErrorA", true},
        {Units(21), "AliasCampoMuyLargo", false},
        {"Más" + Units(18), "AliasCampoMuyLargo", false},
        {"xxpinchexx", "NombreUsuarioCampoErrorA", false},
    };
    Theme(DeckTheme::TorneoGuardian);
    for (const Case& c : cases) {
        Fresh(alias);
        Fill(alias->AliasInputField, c.alias);
        alias->OnAcceptBtnPressed();
        EXPECT_EQ(alias->AliasErrorTxt->text, c.error ? Txt(c.error) : "") << c.alias;
        // The operation's name stays in place after the manager has refused the alias, which is
        // why it can still tell how far the press got.
        EXPECT_EQ(manager->curOperation, c.sent ? Op::SettingAlias : Op::None) << c.alias;
        if (c.error) {
            EXPECT_EQ(Sprite(alias->AliasInputField), "AliasInputError") << c.alias;
        }
    }
}

TEST_F(AccountPanelsTest, RegistrationWithAliasStopsAtTheAliasAndLeavesThePasswordUntested) {
    Fresh(withAlias);
    // The alias is left empty on purpose. The three letters of the password are too short as well,
    // yet its error must stay empty, because the checks end at the alias before they reach it.
    Fill(withAlias->MailInputField, "ana@");
    Fill(withAlias->PasswordInputField, "abc");
    withAlias->OnRegisterAllBtnPressed();
    EXPECT_EQ(withAlias->MailErrorTxt->text, Txt("CorreoCampoErrorB"));
    EXPECT_EQ(withAlias->AliasErrorTxt->text, Txt("AliasCampoMuyCorto"));
    EXPECT_EQ(withAlias->PasswordErrorTxt->text, "");
    EXPECT_EQ(manager->curOperation, Op::None);

    // A good alias: now the short password is reported, and still nothing goes.
    Fill(withAlias->AliasInputField, "Carla");
    withAlias->OnRegisterAllBtnPressed();
    EXPECT_EQ(withAlias->PasswordErrorTxt->text, Txt("ConfirmaContrasenaErrorC"));
    EXPECT_EQ(manager->curOperation, Op::None);

    // The alias is set after the account's login is made, so one the alias rules refuse stops here,
    // or a second press would find the login already there.
    for (const char* refused : {"Ana<b>", "Más"}) {
        Fresh(withAlias);
        Fill(withAlias->MailInputField, "ana@example.com");
        Fill(withAlias->AliasInputField, refused);
        Fill(withAlias->PasswordInputField, "secreto1");
        withAlias->OnRegisterAllBtnPressed();
        EXPECT_EQ(withAlias->AliasErrorTxt->text, Txt("NombreUsuarioCampoErrorA")) << refused;
        EXPECT_EQ(manager->curOperation, Op::None) << refused;
    }
}

TEST_F(AccountPanelsTest, NothingIsSentWhileARequestIsInFlightOrAScreenMoves) {
    Theme(DeckTheme::TorneoGuardian);
    // Each round holds one of the two flags and leaves the other free, so either must be enough
    // alone to stop the press.
    for (bool operation : {true, false}) {
        Fresh(login);
        Fill(login->MailInputField, "ana@example.com");
        Fill(login->PasswordInputField, "secreto1");
        // The flags are set after Fresh and Fill because Fresh clears both. The fields hold a
        // valid mail and password, which leaves the flag as the only reason for a refusal.
        TournamentManager::OnOperation = operation;
        GlobalVars::OnAnimLock = !operation;
        login->OnLoginBtnPressed();
        EXPECT_EQ(manager->curOperation, Op::None);
        // A refused press must leave the button in view; were it swapped for the waiting
        // indicator, no answer would come to bring it back.
        EXPECT_TRUE(login->LoginBtn->gameObject().activeSelf());
        GlobalVars::OnAnimLock = false;
    }
}

TEST_F(AccountPanelsTest, FieldLooksFollowEachEvent) {
    // The sprites are named by the event that brings them. Reset and empty are kept apart because
    // they can differ: the registration's mail shows AliasInputDefault after a reset but
    // MailInputDefault once it has been typed in and emptied.
    struct Case {
        const char* what;
        TournamentPanelBase* panel;
        InputField* field;
        std::function<void()> select;
        const char* reset;
        const char* selected;
        const char* empty;
        const char* filled;
        const char* error;
        std::function<void()> setError;
    };
    // The inner lambda copies the pointer. A reference to the parameter would dangle as soon as
    // sel returns, long before the case is run.
    auto sel = [](InputField* f) { return [f] { f->Select(); }; };
    const std::vector<Case> cases = {
        {"login mail", login, login->MailInputField, sel(login->MailInputField), "MailInputDefault", "MailInputDefault",
         "MailInputDefault", "MailInputEdited", "MailInputError", [&] { login->SetMailError("x"); }},
        {"login password", login, login->PasswordInputField, sel(login->PasswordInputField), "PasswordInputDefault",
         "PasswordInputEdited", "PasswordInputDefault", "PasswordInputEdited", "PasswordInputError",
         [&] { login->SetPasswordError("x"); }},
        {"registration mail", registration, registration->MailInputField, sel(registration->MailInputField),
         "AliasInputDefault", "AliasInputEdited", "MailInputDefault", "MailInputEdited", "MailInputError",
         [&] { registration->SetMailError("x"); }},
        {"registration password", registration, registration->PasswordInputField,
         sel(registration->PasswordInputField), "AliasInputDefault", "AliasInputEdited", "PasswordInputDefault",
         "PasswordInputEdited", "PasswordInputError", [&] { registration->SetPasswordError("x"); }},
        {"registration alias", withAlias, withAlias->AliasInputField, sel(withAlias->AliasInputField),
         "AliasInputDefault", "AliasInputEdited", "AliasInputDefault", "AliasInputEdited", "AliasInputError",
         [&] { withAlias->SetAliasError("x"); }},
        {"recovery mail", recovery, recovery->MailInputField, sel(recovery->MailInputField), "MailInputDefault",
         "MailInputEdited", "MailInputDefault", "MailInputEdited", "MailInputError",
         [&] { recovery->SetMailError("x"); }},
        {"alias", alias, alias->AliasInputField, sel(alias->AliasInputField), "AliasInputDefault", "AliasInputEdited",
         "AliasInputDefault", "AliasInputEdited", "AliasInputError", [&] { alias->SetAliasError("x"); }},
        {"edit alias", editAlias, editAlias->AliasInputField, sel(editAlias->AliasInputField),
         "EditNameInputDefault", "EditNameInputEdited", "EditNameInputDefault", "EditNameInputEdited",
         "AliasInputError", [&] { editAlias->SetAliasError("x"); }},
    };
    for (const Case& c : cases) {
        // The events run in a fixed order, and each check rests on the one before. The error turns
        // the text white, so selecting has something to turn back to black, and the field is
        // filled before it is emptied so that the last change is a real one.
        c.panel->SetDefaultUI();
        EXPECT_EQ(Sprite(c.field), c.reset) << c.what << " reset";
        c.setError();
        EXPECT_EQ(Sprite(c.field), c.error) << c.what << " error";
        EXPECT_EQ(c.field->textComponent->color, Color::White()) << c.what << " error text";
        c.select();
        EXPECT_EQ(Sprite(c.field), c.selected) << c.what << " selected";
        EXPECT_EQ(c.field->textComponent->color, Color::Black()) << c.what << " selected text";
        // The text changes while the field is still selected, so the sprite has to come from the
        // change event and not from leaving the field.
        c.field->SetText("abc");
        EXPECT_EQ(Sprite(c.field), c.filled) << c.what << " filled";
        c.field->SetText("");
        EXPECT_EQ(Sprite(c.field), c.empty) << c.what << " emptied";
        c.field->Deselect();
    }
}

TEST_F(AccountPanelsTest, ActionButtonsAreReadyByContentAndGrayAfterAnyAnswer) {
    // No reset is called first: this is the state the panel is in after merely being switched on,
    // with both fields empty.
    EXPECT_EQ(login->LoginBtn->sprite, "GenericBtnGray");
    EXPECT_FALSE(Takes(login->LoginBtn));
    Fill(login->MailInputField, "ana@example.com");
    EXPECT_FALSE(Takes(login->LoginBtn)) << "both fields needed";
    Fill(login->PasswordInputField, "secreto1");
    EXPECT_EQ(login->LoginBtn->sprite, "GenericBtnBlue");
    EXPECT_TRUE(Takes(login->LoginBtn));
    EXPECT_EQ(login->LoginBtnTxt->text, Txt("Iniciar"));

    Fill(registration->MailInputField, "ana@example.com");
    Fill(registration->PasswordInputField, "secreto1");
    EXPECT_EQ(registration->RegisterBtn->sprite, "GenericBtnPink");
    Fill(withAlias->MailInputField, "ana@example.com");
    Fill(withAlias->PasswordInputField, "secreto1");
    EXPECT_EQ(withAlias->RegisterBtn->sprite, "GenericBtnGray") << "the alias is needed too";
    Fill(withAlias->AliasInputField, "Carla");
    EXPECT_EQ(withAlias->RegisterBtn->sprite, "GenericBtnPink");
    // One letter is enough to make the button ready, though it is neither a valid mail here nor a
    // long enough alias below. Readiness only asks whether there is content; the rules are applied
    // on the press.
    Fill(recovery->MailInputField, "a");
    EXPECT_EQ(recovery->AcceptBtn->sprite, "GenericBtnBlue");
    EXPECT_EQ(recovery->AcceptBtnTxt->text, Txt("Aceptar"));
    Fill(alias->AliasInputField, "a");
    EXPECT_EQ(alias->AcceptBtn->sprite, "GenericBtnBlue");
    Fill(editAlias->AliasInputField, "a");
    EXPECT_EQ(editAlias->AcceptBtn->sprite, "GenericBtnPink");
    EXPECT_EQ(editAlias->AcceptBtnTxt->text, Txt("ActualizacionAliasEditarAlias"));
    EXPECT_EQ(alias->AcceptBtnTxt->text, Txt("Aceptar"));

    // Waiting, then an answer: every panel's button is back, gray and deaf, inputs kept.
    for (TournamentPanelBase* p : std::vector<TournamentPanelBase*>{login, registration, withAlias, recovery, alias, editAlias}) {
        // Turning the waiting state on and off stands for a request and its answer, whatever the
        // answer was.
        p->SetWaitingForResponseAnim(true);
        p->SetWaitingForResponseAnim(false);
        EXPECT_FALSE(p->WaitingResponseImg->gameObject().activeSelf());
    }
    for (Image* b : {login->LoginBtn, registration->RegisterBtn, withAlias->RegisterBtn, recovery->AcceptBtn,
                     alias->AcceptBtn, editAlias->AcceptBtn}) {
        EXPECT_TRUE(b->gameObject().activeSelf());
        // The fields still hold the text that made these buttons ready, so gray here means that an
        // answer takes readiness away without looking at the content.
        EXPECT_EQ(b->sprite, "GenericBtnGray");
        EXPECT_FALSE(Takes(b));
    }
    EXPECT_EQ(login->MailInputField->text, "ana@example.com");
    // The registration's skip button comes back as "later".
    EXPECT_TRUE(registration->SkipBtn->gameObject().activeSelf());
    EXPECT_EQ(registration->SkipBtn->sprite, "GenericBtnBlue");
    EXPECT_EQ(registration->SkipBtnTxt->text, Txt("RateMe_RecordarDespues"));
    EXPECT_TRUE(registration->LoginTxt->gameObject().activeSelf());
}

TEST_F(AccountPanelsTest, UnderlinesTakeTheirLanguagesSizesAndPasswordsDrawDots) {
    // Spanish runs first and English second, so the English numbers can only appear if the lines
    // are sized again on each reset and not just once at the start.
    for (Language lang : {Language::ES, Language::EN}) {
        LangDataManager::CurLang = lang;
        const bool en = lang == Language::EN;
        // The reset is what applies the sizes, so it has to come after the language has been
        // changed.
        login->SetDefaultUI();
        registration->SetDefaultUI();
        alias->SetDefaultUI();
        EXPECT_FLOAT_EQ(login->PasswordRecoveryLine->sizeDelta().x, en ? 530.0f : 580.0f);
        EXPECT_FLOAT_EQ(login->PrivacyPolicyLine->sizeDelta().x, en ? 225.0f : 364.0f);
        EXPECT_FLOAT_EQ(login->PrivacyPolicyLine->anchoredPosition().x, en ? 124.0f : 82.8f);
        EXPECT_FLOAT_EQ(login->PrivacyPolicyLine->anchoredPosition().y, -936.8f);
        EXPECT_FLOAT_EQ(registration->PrivacyPolicyLine->sizeDelta().x, en ? 225.0f : 364.0f);
        EXPECT_FLOAT_EQ(registration->PrivacyPolicyLine->anchoredPosition().x, en ? 124.0f : 83.0f);
        EXPECT_FLOAT_EQ(alias->LoginBtnLine->sizeDelta().x, en ? 270.0f : 416.0f);
        EXPECT_FLOAT_EQ(alias->LoginBtnLine->sizeDelta().y, 4.0f);
    }
    // "Más1234" is 7 characters in 8 bytes, so seven dots show that the mask counts characters and
    // not bytes. The field's own text keeps the password as typed; only the text component that
    // draws it holds the dots.
    Fill(login->PasswordInputField, "Más1234");
    EXPECT_EQ(login->PasswordInputField->text, "Más1234");
    const std::string& shown = login->PasswordInputField->textComponent->text;
    EXPECT_EQ(shown.find("s1"), std::string::npos) << "the password itself never shows";
    EXPECT_EQ(shown, "\u2022\u2022\u2022\u2022\u2022\u2022\u2022") << "one dot per character";
}


// --- The answers on the tournament card ---

class AccountResultsTest : public AccountPanelsTest {
  protected:
    // The account panels come out of the base set-up switched on. They are switched off here so
    // that each test opens its panel through ShowPanel, and so that a later check of an open or
    // closed panel reflects what the card did.
    void SetUp() override {
        AccountPanelsTest::SetUp();
        card = manager->tournamentUIHandler;
        ASSERT_NE(card, nullptr);
        popup = card->accountPopupPanelHandler;
        ASSERT_NE(popup, nullptr);
        for (TournamentPanelBase* p : std::vector<TournamentPanelBase*>{login, registration, withAlias, recovery, alias, editAlias})
            p->gameObject().SetActive(false);
    }
    // The panel comes in as the card opens it, typed into, and a request goes out.
    void Open(TournamentPanelBase* p) {
        // The answer before this one may have left the lock or the in-flight flag set, and the
        // panel should not open under either.
        GlobalVars::OnAnimLock = false;
        TournamentManager::OnOperation = false;
        p->ShowPanel(true, nullptr);
        // Half a second lets the panel finish coming in before the card is asked which panel it
        // shows.
        harness.StepSeconds(0.5f);
        ASSERT_EQ(card->curPanelShown, p);
        // The panel is left waiting, as after a press, because the tests then hand an answer
        // straight to the card. A test that wants to press the panel's own button must end the
        // waiting first.
        p->SetWaitingForResponseAnim(true);
    }
    bool PopupShowsGenericError() const {
        // The same popup serves successes and the cooldown too, so being visible is not enough;
        // the label on its button tells the retry apart from the others.
        return popup->gameObject().activeSelf() && popup->BtnTxt->text == Txt("IntentarDeNuevo");
    }
    // The popup's button: it slides away, then its action runs.
    void PressPopup() {
        // The action runs only after the popup has slid away, so a check made right after the
        // press, without these steps, would come too early.
        popup->OnBottomBtnPressed();
        harness.StepSeconds(1.0f);
    }

    TournamentUIHandler* card = nullptr;
    AccountPopupPanelHandler* popup = nullptr;
};

TEST_F(AccountResultsTest, SignInFailuresMarkTheirFieldAndTheRestOfferARetryThatReopensThePanelEmpty) {
    using E = LocalizedErrors;
    // The failure is held as a pointer to one of the shared error strings. A null key means that
    // the field must show no error.
    struct Case {
        const std::string* failure;
        const char* mailKey;
        const char* passKey;
    };
    // Several failures share one text, and INVALIDEMAILPASSWORD marks only the password here. The
    // registration marks both fields for the same failure, so the two tables can't be merged.
    const std::vector<Case> cases = {
        {&E::EMAILNOTAVAILABLE, "EmailOcupado", nullptr},
        {&E::USERNOTFOUND, "CorreoCampoErrorA", nullptr},
        {&E::INVALIDEMAILADDRESS, "CorreoCampoErrorA", nullptr},
        {&E::INVALIDEMAILADRESS, "CorreoCampoErrorA", nullptr},
        {&E::INVALIDPASSWORD, nullptr, "ContrasenaCampoErrorA"},
        {&E::INVALIDEMAILPASSWORD, nullptr, "ContrasenaCampoErrorA"},
    };
    for (const Case& c : cases) {
        Open(login);
        Fill(login->MailInputField, "ana@example.com");
        // The card is called directly, in the place where the service's answer would arrive.
        card->OnLoginFailed(*c.failure);
        harness.StepSeconds(0.5f);
        EXPECT_TRUE(login->gameObject().activeSelf()) << *c.failure << ": the panel stays";
        EXPECT_EQ(login->MailInputField->text, "ana@example.com") << *c.failure;
        EXPECT_EQ(login->MailErrorTxt->text, c.mailKey ? Txt(c.mailKey) : "") << *c.failure;
        EXPECT_EQ(login->PasswordErrorTxt->text, c.passKey ? Txt(c.passKey) : "") << *c.failure;
        EXPECT_FALSE(popup->gameObject().activeSelf()) << *c.failure << ": no popup after a field error";
        EXPECT_EQ(login->LoginBtn->sprite, "GenericBtnGray") << *c.failure;
        // Closing the panel ends the round, so the next Open shows it again from a closed state.
        login->ShowPanel(false, nullptr);
        harness.StepSeconds(0.5f);
    }

    // The refusal before any request is not a field's: the popup, and its retry.
    Open(login);
    Fill(login->MailInputField, "ana@example.com");
    // This failure belongs to no field, so the panel gives way to the popup. The typed mail is
    // lost on that path, in contrast to the field errors above, where it is kept.
    card->OnLoginFailed(E::ERRORSERVIDOR);
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(login->gameObject().activeSelf());
    EXPECT_TRUE(PopupShowsGenericError());
    PressPopup();
    EXPECT_TRUE(login->gameObject().activeSelf()) << "the retry brings the same panel";
    EXPECT_EQ(login->MailInputField->text, "") << "reset as it comes in";
    EXPECT_EQ(card->curPanelShown, login);
}

TEST_F(AccountResultsTest, ASignInWhileTheServiceIsUnreachableEndsInTheRetryPopup) {
    // In this state the request is refused on the spot, with no answer to wait for. The error is
    // therefore checked straight after the press, and time is stepped only for the popup to come
    // in.
    manager->curTournamentState = TournamentManager::TournamentState::ConnectionError;
    Theme(DeckTheme::TorneoGuardian);
    Open(login);
    // Open leaves the panel waiting, but this test presses the real button, so the waiting look is
    // taken off first.
    login->SetWaitingForResponseAnim(false);
    Fill(login->MailInputField, "ana@example.com");
    Fill(login->PasswordInputField, "secreto1");
    login->OnLoginBtnPressed();
    EXPECT_EQ(card->lastLoginError, LocalizedErrors::ERRORSERVIDOR);
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(PopupShowsGenericError());

    // The alias change in that state ends on its own error popup, without a retry.
    PressPopup();
    // The popup's retry has just brought the sign-in panel back, so it has to be closed before the
    // alias change panel is opened.
    login->ShowPanel(false, nullptr);
    harness.StepSeconds(0.5f);
    Open(editAlias);
    editAlias->SetWaitingForResponseAnim(false);
    Fill(editAlias->AliasInputField, "Beto");
    editAlias->OnAcceptBtnPressed();
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(editAlias->gameObject().activeSelf());
    // The alias change ends on a text of its own, and pressing its button leaves the panel closed,
    // where the sign-in's popup reopened it.
    EXPECT_EQ(popup->PanelDesc->text, Txt("ActualizacionAliasError"));
    PressPopup();
    EXPECT_FALSE(editAlias->gameObject().activeSelf()) << "no retry";
}

TEST_F(AccountResultsTest, RegistrationFailuresDependOnWhichRegistrationIsShown) {
    using E = LocalizedErrors;
    // Plain is the game's own registration, Sponsor the sponsor's panel without an alias field,
    // and WithAlias the sponsor's panel that has one. The value is also printed in the failure
    // messages, as 0, 1 or 2.
    enum Kind { Plain, Sponsor, WithAlias };
    struct Case {
        const std::string* failure;
        Kind panel;
        const char* mail;  // nullptr: none; "popup": the generic popup
        const char* alias;
        const char* pass;
    };
    // Rows are recognised by comparing this pointer, not the letters it points to. A new row that
    // expects the popup must use the variable; a literal "popup" need not compare equal.
    const char* popupRow = "popup";
    // The same failure reads differently by panel. INVALIDEMAILUSERNAME marks mail and alias where
    // there is an alias field, but only the mail on the plain panel. A taken user name has no
    // field to go under on the panels without one, so there it becomes the popup.
    const std::vector<Case> cases = {
        {&E::USERNAMENOTAVAILABLE, Plain, popupRow, nullptr, nullptr},
        {&E::USERNAMENOTAVAILABLE, Sponsor, popupRow, nullptr, nullptr},
        {&E::USERNAMENOTAVAILABLE, WithAlias, nullptr, "AliasCampoErrorA", nullptr},
        {&E::EMAILNOTAVAILABLE, Sponsor, "EmailOcupado", nullptr, nullptr},
        {&E::INVALIDEMAILADDRESS, Plain, "CorreoCampoErrorB", nullptr, nullptr},
        {&E::INVALIDEMAILUSERNAME, Plain, "CorreoCampoErrorB", nullptr, nullptr},
        {&E::INVALIDEMAILUSERNAME, WithAlias, "CorreoCampoErrorB", "NombreUsuarioCampoErrorA", nullptr},
        {&E::INVALIDEMAILUSERNAMEPASSWORD, Plain, "CorreoCampoErrorB", nullptr, "ContrasenaCampoErrorA"},
        {&E::INVALIDEMAILUSERNAMEPASSWORD, WithAlias, "CorreoCampoErrorB", "NombreUsuarioCampoErrorA",
         "ContrasenaCampoErrorA"},
        {&E::INVALIDEMAILPASSWORD, WithAlias, "CorreoCampoErrorB", nullptr, "ContrasenaCampoErrorA"},
        {&E::INVALIDUSERNAMEPASSWORD, Sponsor, nullptr, nullptr, "ContrasenaCampoErrorA"},
        {&E::INVALIDUSERNAMEPASSWORD, WithAlias, nullptr, "NombreUsuarioCampoErrorA", "ContrasenaCampoErrorA"},
        {&E::INVALIDPASSWORD, Plain, nullptr, nullptr, "ContrasenaCampoErrorA"},
        {&E::ERRORSERVIDOR, WithAlias, popupRow, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The sponsor's panel without an alias is not among the fixture's pointers, so it is taken
        // from the card.
        RegistrationPanelHandler* p = c.panel == Plain     ? registration
                                      : c.panel == Sponsor ? card->BrontalRegistrationPanel
                                                           : static_cast<RegistrationPanelHandler*>(withAlias);
        Open(p);
        card->OnCompleteRegistrationFailed(*c.failure);
        harness.StepSeconds(1.0f);
        const std::string what = *c.failure + " on panel " + std::to_string(c.panel);
        if (c.mail == popupRow) {
            EXPECT_TRUE(PopupShowsGenericError()) << what;
            PressPopup();
            EXPECT_TRUE(p->gameObject().activeSelf()) << what << ": the retry reopens the panel that was shown";
        } else {
            EXPECT_FALSE(popup->gameObject().activeSelf()) << what;
            EXPECT_EQ(p->MailErrorTxt->text, c.mail ? Txt(c.mail) : "") << what;
            EXPECT_EQ(p->PasswordErrorTxt->text, c.pass ? Txt(c.pass) : "") << what;
            // Only this panel has an alias error text, so the alias column is compared for it
            // alone.
            if (c.panel == WithAlias) {
                EXPECT_EQ(withAlias->AliasErrorTxt->text, c.alias ? Txt(c.alias) : "") << what;
            }
            EXPECT_FALSE(p->WaitingResponseImg->gameObject().activeSelf()) << what;
        }
        // Both branches end with the panel open, one because it stayed and one because the retry
        // reopened it, so a single close serves them both.
        p->ShowPanel(false, nullptr);
        harness.StepSeconds(0.5f);
    }
}

TEST_F(AccountResultsTest, RecoveryAndAliasFailuresAndTheSuccessesPopups) {
    Open(recovery);
    card->OnRecoverPasswordFailed(LocalizedErrors::USERNOTFOUND);
    // The text is there as soon as the call returns; no steps are needed for an error under a
    // field, unlike the popups.
    EXPECT_EQ(recovery->MailErrorTxt->text, Txt("CorreoCampoErrorA"));
    // The success comes on the same open panel right after the failure, so an earlier error must
    // not keep the panel from closing.
    card->OnRecoverPasswordSuccess();
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(recovery->gameObject().activeSelf());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_NE(popup->BtnTxt->text, Txt("IntentarDeNuevo"));
    PressPopup();

    Open(alias);
    card->OnSetAliasFailed(LocalizedErrors::NAMENOTAVAILABLE);
    EXPECT_EQ(alias->AliasErrorTxt->text, Txt("AliasCampoErrorA"));
    // Two failures follow each other on one panel: the taken name stays under the field, then the
    // service fault closes the panel and brings the popup.
    card->OnSetAliasFailed(LocalizedErrors::ERRORSERVIDOR);
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(PopupShowsGenericError());
    PressPopup();
    EXPECT_TRUE(alias->gameObject().activeSelf()) << "the retry reopens the alias panel";

    // A change answered with a taken name stays on the change panel.
    alias->ShowPanel(false, nullptr);
    // The retry reopened the alias panel, so it is closed and given time to leave before the
    // change panel comes in.
    harness.StepSeconds(0.5f);
    Open(editAlias);
    card->OnEditAliasFailed(LocalizedErrors::NAMENOTAVAILABLE);
    EXPECT_EQ(editAlias->AliasErrorTxt->text, Txt("AliasCampoErrorA"));
    EXPECT_TRUE(editAlias->gameObject().activeSelf());
}

// A name with markup passes the panel's own checks but not the account rules (letters and
// digits only): the refusal is the name's, under the field, never the service-fault popup.
TEST_F(AccountResultsTest, AnAliasWithMarkupIsRefusedUnderItsFieldOnEveryAliasPanel) {
    // The returned function keeps its own copy of the panel pointer, so it can be stored in the
    // table and run later.
    auto accept = [](AliasPanelHandler* p) { return [p] { p->OnAcceptBtnPressed(); }; };
    // The sponsor's registration sets the typed alias once the service has made the account:
    // there is no service here, so the test stands where its answer came.
    auto registered = [&] {
        Fill(withAlias->MailInputField, "ana@example.com");
        Fill(withAlias->PasswordInputField, "secreto1");
        // These three values are what a registration in progress would have left: a request in
        // flight, its name, and the alias waiting to be set. The finish call then goes on to that
        // alias, and so reaches the same refusal as the other panels.
        TournamentManager::OnOperation = true;
        manager->curOperation = Op::CompletingRegistration;
        manager->tmpAliasToSet = withAlias->AliasInputField->text;
        manager->FinishRegisterSuccessfull();
    };
    // Each row carries its own way of sending, so one loop can cover three presses of an accept
    // button and one registration that has already been answered.
    const struct {
        const char* what;
        TournamentPanelBase* panel;
        InputField* field;
        Text* error;
        DeckTheme theme;
        Op operation;
        std::function<void()> send;
        const char* shownAlias;  // the player's alias when the panel is up
    } cases[] = {
        {"tournament card", alias, alias->AliasInputField, alias->AliasErrorTxt, DeckTheme::TorneoGuardian,
         Op::SettingAlias, accept(alias), "Ana"},
        {"guardian sub-menu", alias, alias->AliasInputField, alias->AliasErrorTxt, DeckTheme::Ciencia,
         Op::SettingGuardianAlias, accept(alias), "Ana"},
        {"alias change", editAlias, editAlias->AliasInputField, editAlias->AliasErrorTxt,
         DeckTheme::TorneoGuardian, Op::EditAlias, accept(editAlias), "Ana"},
        {"sponsor's registration", withAlias, withAlias->AliasInputField, withAlias->AliasErrorTxt,
         DeckTheme::TorneoGuardian, Op::CompletingRegistration, registered, ""},
    };
    for (const auto& c : cases) {
        Theme(c.theme);
        Open(c.panel);
        // Open leaves the panel waiting; this ends it, so the field can be filled and sent as by a
        // player.
        c.panel->SetWaitingForResponseAnim(false);
        Fill(c.field, "Ana<b>");
        // The steps found no service here; connected again, so the request is started.
        manager->curTournamentState = TournamentManager::TournamentState::TournamentAvailable;
        // The name is set just before sending so that the last check can compare against it: a
        // refused alias must leave the player's name as it was. The registration row uses an empty
        // one, for a player who has none yet.
        PlayFabSingleton::instance->userDisplayName = c.shownAlias;
        c.send();
        // The operation is checked before time is stepped: it shows that the name passed the panel
        // and was refused later on, and not that the press was ignored.
        EXPECT_EQ(manager->curOperation, c.operation) << c.what;
        harness.StepSeconds(1.0f);
        EXPECT_EQ(c.error->text, Txt("NombreUsuarioCampoErrorA")) << c.what;
        EXPECT_EQ(Sprite(c.field), "AliasInputError") << c.what;
        EXPECT_EQ(c.field->text, "Ana<b>") << c.what << ": kept to be corrected";
        EXPECT_TRUE(c.panel->gameObject().activeSelf()) << c.what << ": the panel stays";
        EXPECT_FALSE(c.panel->WaitingResponseImg->gameObject().activeSelf()) << c.what;
        EXPECT_FALSE(popup->gameObject().activeSelf()) << c.what << ": no popup";
        EXPECT_EQ(PlayFabSingleton::instance->userDisplayName, c.shownAlias) << c.what << ": no alias set";
        c.panel->ShowPanel(false, nullptr);
        harness.StepSeconds(0.5f);
    }
}

TEST_F(AccountResultsTest, TheAliasChangeWaitsADayFromTheLastSuccessAndAnUnreadableStampIsNone) {
    // Stores a stamp, asks for the alias change and reports which of two panels came up. It then
    // closes that panel, so calls can follow each other.
    auto opened = [&](const std::string& stamp) {
        store.SetString(TournamentUIHandler::kLastAliasEditStampKey, stamp);
        GlobalVars::OnAnimLock = false;
        card->ShowEditAliasWarningPanel();
        harness.StepSeconds(0.6f);
        // Both states are read before either panel is closed, since the closing below would wipe
        // out the answer.
        const bool cooldown = popup->gameObject().activeSelf();
        const bool warning = card->EditAliasPanelWarning->gameObject().activeSelf();
        for (AccountPopupPanelHandler* p : {popup, card->EditAliasPanelWarning})
            if (p->gameObject().activeSelf()) p->OnBottomBtnPressed();
        harness.StepSeconds(0.6f);
        // Exactly one of the two may be up; both or neither would make the returned word
        // meaningless.
        EXPECT_NE(cooldown, warning) << stamp;
        return cooldown ? "cooldown" : "warning";
    };
    const int64_t now = static_cast<int64_t>(clock.NowSeconds());
    // A day is 86400 seconds. A stamp 86399 seconds old is still one second short and gives the
    // cooldown; at exactly 86400 the wait is over.
    EXPECT_STREQ(opened(std::to_string(now - 86399)), "cooldown");
    // The popup has already been closed by the helper, but its text stays in place and can still
    // be read.
    EXPECT_EQ(popup->PanelDesc->text, Txt("ActualizacionAliasEsperaInfo"));
    EXPECT_STREQ(opened(std::to_string(now - 86400)), "warning");
    EXPECT_STREQ(opened(""), "warning");
    EXPECT_STREQ(opened("ayer"), "warning");
    // The digits alone would be a stamp ten seconds old and mean a cooldown. The warning shows
    // that the whole string must be a number, and that a readable beginning does not count.
    EXPECT_STREQ(opened(std::to_string(now - 10) + "x"), "warning");

    // Confirmed: the warning leaves and the change panel comes; a success starts the cooldown.
    store.SetString(TournamentUIHandler::kLastAliasEditStampKey, "");
    card->ShowEditAliasWarningPanel();
    harness.StepSeconds(0.6f);
    card->OnEditAliasWarningConfirmed();
    harness.StepSeconds(1.0f);
    EXPECT_TRUE(editAlias->gameObject().activeSelf());
    // The success is handed to the card directly. It both writes the stamp and swaps the change
    // panel for the popup with the success text.
    card->OnAliasEditedSuccessfully();
    harness.StepSeconds(1.0f);
    // The stamp is in whole seconds, the same form the cases above were written in. It equals the
    // time read earlier because the clock has stood still through all the steps.
    EXPECT_EQ(store.GetString(TournamentUIHandler::kLastAliasEditStampKey), std::to_string(now));
    EXPECT_EQ(popup->PanelDesc->text, Txt("ActualizacionAliasExitoInfo"));
}

TEST_F(AccountResultsTest, AnAliasSetWithoutThePlayButtonOnlyClosesThePanel) {
    // The flag is set before the panel opens; it tells the card that the alias was not asked for
    // on the way into a game.
    card->FromPlayBtn = false;
    Open(alias);
    card->OnAliasSetSuccessfully();
    harness.StepSeconds(1.0f);
    EXPECT_FALSE(alias->gameObject().activeSelf());
    EXPECT_FALSE(GameLoopManager::Instance->OnGame) << "no tournament game without the play button";
}

}  // namespace
}  // namespace veredicto
