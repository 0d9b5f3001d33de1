// The account panels, the message popup and the edit-alias tab, for the end-to-end scripts that
// tap and type as a player does. What the player reads:
//
//   expect account-error PANEL FIELD = KEY    the error under Mail, Password or Alias, by its
//                                             text key ("none" when empty), so a run reads the
//                                             same in either language
//   expect account-field PANEL FIELD = TEXT   what the field holds
//   expect popup = KEY                        the message popup's text key, "hidden" when away
//   expect alias-tab = hidden|closed|open     the edit-alias tab
//   call open-alias-panel                     the card's missing-alias check, as the guardian
//                                             sub-menu's ranking button runs it
//   call close-card                           back from the tournament card to the home screen
//   call card-login                           the card's log-in or log-out link (a world-space
//                                             button the script's taps do not reach)
#include <string>

#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "home/SubMenuCardHandler.h"
#include "online/AccountPopupPanelHandler.h"
#include "online/EditAliasBtnHandler.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/helpers/client/ClientCommands.h"

namespace veredicto::client {
namespace {

using Args = ScriptCommands::Args;

TournamentUIHandler* Card() {
    return TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
}

SceneObject* PanelPart(const Args& a, const char* suffix) {
    if (a.size() != 2 || Card() == nullptr) return nullptr;
    return Card()->scene().Find(std::string("AccountPanelsCanvas/") + a[0] + "/" + a[1] + suffix);
}

// The key of a shown text, found among the ones these screens show; the text itself otherwise.
std::string KeyOf(const std::string& text) {
    static const char* const keys[] = {
        "CorreoCampoErrorA", "CorreoCampoErrorB", "ConfirmaContrasenaErrorB", "ConfirmaContrasenaErrorC",
        "ContrasenaCampoErrorA", "AliasCampoMuyCorto", "AliasCampoMuyLargo", "NombreUsuarioCampoErrorA",
        "AliasCampoErrorA", "EmailOcupado", "InicioSesionFallaTecnicaA", "ActualizacionAliasExitoInfo",
        "ActualizacionAliasError", "ActualizacionAliasEsperaInfo", "BienvenixInfoPanel", "CuentaRegistradaInfoPanel",
        "CorreoEnviadoInfoPanel"};
    if (text.empty()) return "none";
    for (const char* key : keys) {
        const std::string shown = LangDataManager::GetLangTxt(key);
        // The success texts end with the alias on a line of its own.
        if (text == shown || text.rfind(shown + "\n", 0) == 0) return key;
    }
    return text;
}

void AddAccountCommands(ScriptCommands& c) {
    c.values["account-error"] = [](const Args& a) {
        SceneObject* o = PanelPart(a, "ErrorTxt");
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? KeyOf(t->text) : std::string("no such field");
    };
    c.values["account-field"] = [](const Args& a) {
        SceneObject* o = PanelPart(a, "Input");
        InputField* f = o ? o->GetComponent<InputField>() : nullptr;
        return f ? f->text : std::string("no such field");
    };
    c.values["popup"] = [](const Args&) {
        AccountPopupPanelHandler* p = Card() ? Card()->accountPopupPanelHandler : nullptr;
        if (p == nullptr || !p->gameObject().activeSelf() || p->PanelDesc == nullptr) return std::string("hidden");
        return KeyOf(p->PanelDesc->text);
    };
    c.values["alias-tab"] = [](const Args&) {
        HomeManager* hub = HomeManager::Instance;
        EditAliasBtnHandler* tab = hub && hub->subMenuHandler ? hub->subMenuHandler->EditAliasBtn : nullptr;
        if (tab == nullptr || tab->GroupBtnRect == nullptr || !tab->GroupBtnRect->gameObject().activeInHierarchy())
            return std::string("hidden");
        return std::string(tab->isOpen ? "open" : "closed");
    };
    c.operations["open-alias-panel"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (Card() == nullptr) return std::string("no tournament card in the scene");
        return Card()->TryCheckUserMissingAlias() ? std::string() : std::string("the player has an alias");
    };
    c.operations["card-login"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (Card() == nullptr) return std::string("no tournament card in the scene");
        Card()->OnLoginBtnPressed();
        return std::string();
    };
    c.operations["close-card"] = [](const Args& a) {
        if (auto bad = NeedArgs(a, 0, "nothing"); !bad.empty()) return bad;
        if (HomeManager::Instance == nullptr) return std::string("no hub in the scene");
        HomeManager::Instance->OnBackToMainMenuPressedFromSubmenu();
        return std::string();
    };
}

const ClientCommandSet kAccountCommands(&AddAccountCommands);

}  // namespace
}  // namespace veredicto::client
