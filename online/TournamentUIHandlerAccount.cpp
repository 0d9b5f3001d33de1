// The tournament card's side of the account requests: what each answer does to the open panel
// (close it with a message, or put an error under a field), and the alias change with its
// one-day cooldown. Failure texts are compared by value with LocalizedErrors.
#include <charconv>
#include <optional>
#include <vector>

#include "challenges/RetasManager.h"
#include "challenges/RetasUIHandler.h"
#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/TimeStepManager.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/AliasPanelHandler.h"
#include "online/BrontalMailReminderPopupHandler.h"
#include "online/LocalizedErrors.h"
#include "online/LoginPanelHandler.h"
#include "online/RegistrationWithAliasPanelHandler.h"
#include "online/RestorePasswordPanelHandler.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"

namespace veredicto {

namespace {

enum class Field { Mail, Password, Alias };
struct FieldError {
    Field field;
    const char* key;
};
using FieldErrors = std::vector<FieldError>;  // shown in this order

// One failure of a flow: which texts it covers and what each panel shows; no errors: the popup.
struct FailureRow {
    std::vector<const std::string*> failures;
    std::optional<FieldErrors> errors;
};

const FieldError kMailTaken{Field::Mail, "EmailOcupado"};
const FieldError kMailUnknown{Field::Mail, "CorreoCampoErrorA"};
const FieldError kMailInvalid{Field::Mail, "CorreoCampoErrorB"};
const FieldError kPasswordWrong{Field::Password, "ContrasenaCampoErrorA"};
const FieldError kAliasTaken{Field::Alias, "AliasCampoErrorA"};
const FieldError kAliasInvalid{Field::Alias, "NombreUsuarioCampoErrorA"};

using E = LocalizedErrors;

const std::vector<FailureRow>& LoginFailures() {
    static const std::vector<FailureRow> rows = {
        {{&E::EMAILNOTAVAILABLE}, FieldErrors{kMailTaken}},
        {{&E::USERNOTFOUND, &E::INVALIDEMAILADDRESS, &E::INVALIDEMAILADRESS}, FieldErrors{kMailUnknown}},
        {{&E::INVALIDPASSWORD, &E::INVALIDEMAILPASSWORD}, FieldErrors{kPasswordWrong}},
    };
    return rows;
}

const std::vector<FailureRow>& RecoveryFailures() {
    static const std::vector<FailureRow> rows = {
        {{&E::USERNOTFOUND, &E::EMAILNOTAVAILABLE, &E::INVALIDEMAILADRESS, &E::INVALIDEMAILADDRESS},
         FieldErrors{kMailUnknown}},
    };
    return rows;
}

const std::vector<FailureRow>& AliasFailures() {
    static const std::vector<FailureRow> rows = {
        {{&E::NAMENOTAVAILABLE}, FieldErrors{kAliasTaken}},
        // A name the account rules refuse (letters and digits only) is the player's to change,
        // not a fault of the service to retry: said under the field like a taken one.
        {{&E::INVALIDUSERNAME}, FieldErrors{kAliasInvalid}},
    };
    return rows;
}

// The registration's answers for the plain panel, the sponsor's and the sponsor's with alias.
struct RegistrationRow {
    std::vector<const std::string*> failures;
    std::optional<FieldErrors> plain, sponsor, sponsorWithAlias;
};

const std::vector<RegistrationRow>& RegistrationFailures() {
    static const FieldErrors mail{kMailInvalid};
    static const FieldErrors mailPassword{kMailInvalid, kPasswordWrong};
    static const FieldErrors password{kPasswordWrong};
    static const std::vector<RegistrationRow> rows = {
        {{&E::USERNAMENOTAVAILABLE}, std::nullopt, std::nullopt, FieldErrors{kAliasTaken}},
        {{&E::EMAILNOTAVAILABLE}, FieldErrors{kMailTaken}, FieldErrors{kMailTaken}, FieldErrors{kMailTaken}},
        {{&E::INVALIDEMAILADRESS, &E::INVALIDEMAILADDRESS}, mail, mail, mail},
        {{&E::INVALIDEMAILUSERNAME}, mail, mail, FieldErrors{kMailInvalid, kAliasInvalid}},
        {{&E::INVALIDEMAILUSERNAMEPASSWORD}, mailPassword, mailPassword,
         FieldErrors{kMailInvalid, kAliasInvalid, kPasswordWrong}},
        {{&E::INVALIDEMAILPASSWORD}, mailPassword, mailPassword, mailPassword},
        {{&E::INVALIDUSERNAMEPASSWORD}, password, password, FieldErrors{kAliasInvalid, kPasswordWrong}},
        {{&E::INVALIDPASSWORD}, password, password, password},
    };
    return rows;
}

template <typename Row>
const Row* Find(const std::vector<Row>& rows, const std::string& failure) {
    for (const Row& row : rows)
        for (const std::string* text : row.failures)
            if (*text == failure) return &row;
    return nullptr;
}

const std::optional<FieldErrors>* Errors(const FailureRow* row) { return row ? &row->errors : nullptr; }

void StoreInt(const char* key, int value) {
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(key, value);
}

// Shows each error under its field, after one waiting-indicator stop.
template <typename P>
void ShowFieldErrors(P* panel, const FieldErrors& errors) {
    if (panel == nullptr) return;
    panel->SetWaitingForResponseAnim(false);
    for (const FieldError& e : errors) {
        const std::string text = LangDataManager::GetLangTxt(e.key);
        if constexpr (requires { panel->SetMailError(text); })
            if (e.field == Field::Mail) panel->SetMailError(text);
        if constexpr (requires { panel->SetPasswordError(text); })
            if (e.field == Field::Password) panel->SetPasswordError(text);
        if constexpr (requires { panel->SetAliasError(text); })
            if (e.field == Field::Alias) panel->SetAliasError(text);
    }
}

template <typename P>
bool AliasFieldError(P* panel, const std::string& error) {
    const auto* errors = Errors(Find(AliasFailures(), error));
    if (errors == nullptr || !*errors) return false;
    ShowFieldErrors(panel, **errors);
    return true;
}

}  // namespace

// --- Steps shared by the outcomes ---

void TournamentUIHandler::AfterShownPanelLeaves(std::function<void()> then) {
    TournamentPanelBase* shown = curPanelShown;
    // A panel of this card the challenge screens have up is theirs to show, but ours to answer.
    if (shown == nullptr || !shown->gameObject().activeSelf()) {
        RetasUIHandler* screens = RetasManager::Instance != nullptr ? RetasManager::Instance->retasUIHandler : nullptr;
        TournamentPanelBase* lent = screens != nullptr ? screens->curPanelShown : nullptr;
        if (lent != nullptr && lent->lentToRetas && lent->gameObject().activeSelf()) shown = lent;
    }
    if (shown != nullptr && shown->gameObject().activeSelf()) {
        shown->ShowPanel(false, std::move(then));
        return;
    }
    if (then) then();
}

void TournamentUIHandler::ShowAccountPopup(std::function<void(AccountPopupPanelHandler&)> mode) {
    AfterShownPanelLeaves([this, mode = std::move(mode)] {
        if (accountPopupPanelHandler == nullptr) return;
        mode(*accountPopupPanelHandler);
        accountPopupPanelHandler->ShowPanel(true, nullptr);
    });
}

void TournamentUIHandler::ShowGenericAccountError(TournamentPanelBase* reopen) {
    // The retry brings the panel back where it was: lent to the challenge screens or not.
    const bool lent = reopen != nullptr && reopen->lentToRetas && reopen->gameObject().activeSelf();
    ShowAccountPopup([reopen, lent](AccountPopupPanelHandler& popup) {
        popup.SetGenericErrorMode([reopen, lent] {
            if (reopen == nullptr) return;
            reopen->lentToRetas = lent;
            reopen->ShowPanel(true, nullptr);
        });
    });
}

// --- Successes ---

void TournamentUIHandler::OnLoginSuccessfull() {
    lastResult = "OnLoginSuccessfull";
    userHasLoggedOut = false;
    StoreInt(kUserHasLoggedOutKey, 0);
    ShowAccountPopup([this](AccountPopupPanelHandler& popup) {
        popup.SetLoginSuccessfull([this] {
            SetBackPanel(false);
            RepaintLoginBtn();
        });
    });
    FromPlayBtn = false;
}

void TournamentUIHandler::OnAliasSetSuccessfully() {
    lastResult = "OnAliasSetSuccessfully";
    RepaintLoginBtn();
    // The card asks for the alias from its play button, which then goes on to the game; an
    // alias set any other way only closes what is open.
    if (FromPlayBtn)
        HideCurPanelAndGoToGame();
    else
        CheckHidePanelOrGoToGame();
}

void TournamentUIHandler::OnCompleteRegistrationComplete() {
    lastResult = "OnCompleteRegistrationComplete";
    userHasLoggedOut = false;
    StoreInt(kUserHasLoggedOutKey, 0);
    RepaintLoginBtn();
    // When the popup's button runs this the popup is the shown panel: the game starts only in
    // the sponsor's tournament after a play-button prompt.
    ShowAccountPopup([this](AccountPopupPanelHandler& popup) {
        popup.SetReristrationSuccessfull([this] { CheckHidePanelOrGoToGame(); });
    });
}

void TournamentUIHandler::OnRecoverPasswordSuccess() {
    lastResult = "OnRecoverPasswordSuccess";
    ShowAccountPopup([this](AccountPopupPanelHandler& popup) {
        popup.SetPasswordResetSuccessfull([this] { SetBackPanel(false); });
    });
}

void TournamentUIHandler::OnAliasEditedSuccessfully() {
    lastResult = "OnAliasEditedSuccessfully";
    ShowAccountPopup([this](AccountPopupPanelHandler& popup) {
        popup.SetChangeAliasSuccess([this] { SetBackPanel(false); });
    });
    // Only a success starts the cooldown.
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>())
        store->SetString(kLastAliasEditStampKey, std::to_string(TimeStepManager::CurTimestampInSecs()));
}

// --- Failures ---

void TournamentUIHandler::OnLoginFailed(const std::string& error) {
    lastLoginError = error;
    lastResult = "OnLoginFailed";
    if (const auto* errors = Errors(Find(LoginFailures(), error)); errors && *errors)
        return ShowFieldErrors(loginPanelHandler, **errors);
    ShowGenericAccountError(loginPanelHandler);
}

bool TournamentUIHandler::ShowAliasFieldError(AliasPanelHandler* panel, const std::string& error) {
    return AliasFieldError(panel, error);
}

bool TournamentUIHandler::ShowAliasFieldError(RegistrationWithAliasPanelHandler* panel,
                                              const std::string& error) {
    return AliasFieldError(panel, error);
}

void TournamentUIHandler::OnSetAliasFailed(const std::string& error) {
    lastSetAliasError = error;
    lastResult = "OnSetAliasFailed";
    if (!ShowAliasFieldError(aliasPanelHandler, error)) ShowGenericAccountError(aliasPanelHandler);
}

void TournamentUIHandler::OnRecoverPasswordFailed(const std::string& error) {
    lastRecoverPasswordError = error;
    lastResult = "OnRecoverPasswordFailed";
    if (const auto* errors = Errors(Find(RecoveryFailures(), error)); errors && *errors)
        return ShowFieldErrors(restorePasswordPanelHandler, **errors);
    ShowGenericAccountError(restorePasswordPanelHandler);
}

void TournamentUIHandler::OnEditAliasFailed(const std::string& error) {
    lastEditAliasError = error;
    lastResult = "OnEditAliasFailed";
    if (ShowAliasFieldError(EditAliasPanelHandler, error)) return;
    // The change has its own error popup, without a retry.
    ShowAccountPopup([this](AccountPopupPanelHandler& popup) {
        popup.ShowChangeAliasErrorPopup([this] { SetBackPanel(false); });
    });
}

void TournamentUIHandler::OnCompleteRegistrationFailed(const std::string& error) {
    lastCompleteRegistrationError = error;
    lastResult = "OnCompleteRegistrationFailed";
    const RegistrationRow* row = Find(RegistrationFailures(), error);
    TournamentPanelBase* shown = curPanelShown;
    const std::optional<FieldErrors>* errors = nullptr;
    RegistrationPanelHandler* panel = nullptr;
    if (shown != nullptr && shown == registrationPanelHandler) {
        panel = registrationPanelHandler;
        if (row) errors = &row->plain;
    } else if (shown != nullptr && shown == BrontalRegistrationPanel) {
        panel = BrontalRegistrationPanel;
        if (row) errors = &row->sponsor;
    } else if (shown != nullptr && shown == BrontalRegistrationWithAliasPanel) {
        if (row && row->sponsorWithAlias) return ShowFieldErrors(BrontalRegistrationWithAliasPanel, *row->sponsorWithAlias);
        // The typed alias is set once the account exists; a refusal of it is the player's to mend.
        if (ShowAliasFieldError(BrontalRegistrationWithAliasPanel, error)) return;
        ShowGenericAccountError(BrontalRegistrationWithAliasPanel);
        return;
    }
    if (errors && *errors) {
        ShowFieldErrors(panel, **errors);
        return;
    }
    // A field row with no registration panel shown does nothing; a popup row reopens the panel
    // that was shown, or nothing.
    if (row && panel == nullptr && row->plain) return;
    ShowGenericAccountError(panel);
}

// --- The alias change ---

bool TournamentUIHandler::IsAliasEditOnCooldown() const {
    KeyValueStore* store = Services::TryGet<KeyValueStore>();
    const std::string stamp = store ? store->GetString(kLastAliasEditStampKey, "") : std::string();
    if (stamp.empty()) return false;
    int64_t last = 0;
    const auto [end, ec] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), last);
    // An unreadable stamp means no cooldown.
    if (ec != std::errc() || end != stamp.data() + stamp.size()) return false;
    return TimeStepManager::CurTimestampInSecs() - last < GlobalVars::secsForAliasCooldown;
}

void TournamentUIHandler::ShowEditAliasWarningPanel() {
    if (GlobalVars::OnAnimLock) return;
    if (IsAliasEditOnCooldown()) {
        if (accountPopupPanelHandler != nullptr) {
            accountPopupPanelHandler->ShowEditAliasOnCooldown([this] { SetBackPanel(false); });
            accountPopupPanelHandler->ShowPanel(true, nullptr);
        }
    } else if (EditAliasPanelWarning != nullptr) {
        EditAliasPanelWarning->ShowChangeAliasWarningPopoup([this] { SetBackPanel(false); });
        EditAliasPanelWarning->ShowPanel(true, nullptr);
    }
    SetBackPanel(true);
}

void TournamentUIHandler::OnEditAliasWarningConfirmed() {
    if (GlobalVars::OnAnimLock || EditAliasPanelWarning == nullptr) return;
    AliasPanelHandler* edit = EditAliasPanelHandler;
    EditAliasPanelWarning->ShowPanel(false, [edit] {
        if (edit != nullptr) edit->ShowPanel(true, nullptr);
    });
}

void TournamentUIHandler::BindAccountControls() {
    if (EditAliasPanelWarning == nullptr) return;
    Button* confirm = nullptr;
    Bind(*this, confirm, std::string(kAccountPanelsPath) + "/EditAliasWarningPanel/" + kEditAliasConfirmBtn);
    confirm->onClick.Subscribe([this] { OnEditAliasWarningConfirmed(); });
}

}  // namespace veredicto
