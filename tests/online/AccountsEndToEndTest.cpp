// End to end on the account panels: a player's client program, driven by taps and typing,
// against the service started here. With an alias, from the tournament card the player registers, logs out, signs in with a wrong password (the error
// under it, the e-mail kept), asks for recovery for an unknown and a known address, signs in,
// changes the alias from the edit tab (a name another player holds is refused under the field)
// and is told to wait before a second change. Then the back-end console runs on the same data
// folder and every button answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/EndToEndFixture.h"

namespace veredicto {
namespace {

class AccountsEndToEnd : public TournamentEndToEndFixture {
  protected:
    AccountsEndToEnd() : TournamentEndToEndFixture(3 * 86400) {}
    void SetUp() override {
        TournamentEndToEndFixture::SetUp();
        // The screenshots of the run, for a person to look at; rewritten on each run.
        shots_ = (ClientProgram::BuildFolder() / "account-shots").string();
        std::filesystem::create_directories(shots_);
    }
    std::string WithShots(std::string script) const {
        for (size_t at = script.find("SHOTS"); at != std::string::npos; at = script.find("SHOTS", at))
            script.replace(at, 5, shots_);
        return script;
    }
    std::string shots_;
};

// Steps of the player's script that it takes more than once.
std::string Backspaces(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "key backspace\n";
    return keys;
}

// The popup's button, and the card settled again.
const char* const kDismissPopup =
    "tap OnlinePopupsCanvas/AccountPopupPanel/BottomBtn\n"
    "wait 1\n"
    "until card-idle\n";

// The login panel from the card's link, filled with Ana's address and `password`, sent.
std::string SignIn(const std::string& password) {
    return "call card-login\n"
           "wait 0.8\n"
           "until card-idle\n"
           "expect card-panel = LoginPanel\n"
           "tap AccountPanelsCanvas/LoginPanel/MailInput\n"
           "type ana@example.com\n"
           "tap AccountPanelsCanvas/LoginPanel/PasswordInput\n"
           "type " + password + "\n"
           "tap AccountPanelsCanvas/LoginPanel/LoginBtn\n"
           "until idle\n";
}

// The card closed and opened again, its alias tab opened (then `onTabOpen` runs) and the tab's
// edit button pressed: what follows is the change panel's warning or the cooldown popup.
std::string ReopenCardAndPressTheTab(const std::string& onTabOpen) {
    return "call close-card\n"
           "wait 1.5\n"
           "until card-idle\n"
           "call open-card\n"
           "wait 3   # the tab follows the card in\n"
           "until card-idle\n"
           "expect alias-tab = closed\n"
           "tap EditAliasTabCanvas/EditAliasTab/Group\n"
           "wait 0.5\n" +
           onTabOpen +
           "tap EditAliasTabCanvas/EditAliasTab/Group/Drawer/EditAliasBtn\n"
           "wait 0.8\n"
           "until card-idle\n";
}

std::string PlayerScript() {
    return std::string(
               "until signed-in within 60\n"
               "wait 2\n"
               "expect tournament-state = TournamentAvailable\n"
               "call set-alias Ana   # during the splash, which holds the game back\n"
               "until idle\n"
               "expect alias = Ana\n"
               "until card-idle within 60\n"
               "call open-card\n"
               "wait 1.5\n"
               "until card-idle\n"
               "call card-rules\n"
               "wait 0.8\n"
               "until card-idle\n"
               "# Register from the card's link.\n"
               "call card-login\n"
               "wait 0.8\n"
               "until card-idle\n"
               "expect card-panel = RegistrationPanel\n"
               "tap AccountPanelsCanvas/RegistrationPanel/MailInput\n"
               "type ana@example.com\n"
               "tap AccountPanelsCanvas/RegistrationPanel/PasswordInput\n"
               "type secreto12\n"
               "screenshot SHOTS/05_registration_filled.png\n"
               "tap AccountPanelsCanvas/RegistrationPanel/RegisterBtn\n"
               "until idle\n"
               "wait 1\n"
               "until card-idle\n"
               "expect last-result = OnCompleteRegistrationComplete\n"
               "expect popup = CuentaRegistradaInfoPanel\n"
               "screenshot SHOTS/06_registration_success.png\n") +
           kDismissPopup +
           "# Log out, then a wrong password: the error under it, the e-mail kept.\n"
           "call card-login\n"
           "until idle\n"
           "wait 0.5\n" +
           SignIn("secreto99") +
           "wait 0.5\n"
           "expect last-result = OnLoginFailed\n"
           "expect account-error LoginPanel Password = ContrasenaCampoErrorA\n"
           "expect account-field LoginPanel Mail = ana@example.com\n"
           "screenshot SHOTS/07_login_error.png\n"
           "# Recovery: an unknown address, then the known one.\n"
           "tap AccountPanelsCanvas/LoginPanel/RecoverLink\n"
           "wait 1\n"
           "until card-idle\n"
           "expect card-panel = RestorePasswordPanel\n"
           "tap AccountPanelsCanvas/RestorePasswordPanel/MailInput\n"
           "type nadie@example.com\n"
           "tap AccountPanelsCanvas/RestorePasswordPanel/AcceptBtn\n"
           "until idle\n"
           "wait 0.5\n"
           "expect account-error RestorePasswordPanel Mail = CorreoCampoErrorA\n"
           "screenshot SHOTS/08_recovery_error.png\n"
           "tap AccountPanelsCanvas/RestorePasswordPanel/MailInput\n" +
           Backspaces(17) +  // "nadie@example.com"
           "type ana@example.com\n"
           "tap AccountPanelsCanvas/RestorePasswordPanel/AcceptBtn\n"
           "until idle\n"
           "wait 1\n"
           "until card-idle\n"
           "expect popup = CorreoEnviadoInfoPanel\n"
           "screenshot SHOTS/09_recovery_sent.png\n" +
           kDismissPopup +
           "# Signed in for real.\n" +
           SignIn("secreto12") +
           "wait 1\n"
           "until card-idle\n"
           "expect last-result = OnLoginSuccessfull\n"
           "expect popup = BienvenixInfoPanel\n" +
           kDismissPopup +
           "# The alias change from the tab: the card comes again and the tab slides in with it.\n" +
           ReopenCardAndPressTheTab("expect alias-tab = open\n"
                                    "screenshot SHOTS/10_tab_open.png\n") +
           "screenshot SHOTS/11_change_warning.png\n"
           "tap AccountPanelsCanvas/EditAliasWarningPanel/ConfirmBtn\n"
           "wait 1\n"
           "until card-idle\n"
           "expect card-panel = EditAliasPanel\n"
           "screenshot SHOTS/02_change_idle.png\n"
           "tap AccountPanelsCanvas/EditAliasPanel/AliasInput\n"
           "type Beto\n"
           "tap AccountPanelsCanvas/EditAliasPanel/AcceptBtn\n"
           "screenshot SHOTS/03_change_waiting.png\n"
           "until idle\n"
           "wait 0.3\n"
           "expect account-error EditAliasPanel Alias = AliasCampoErrorA   # another player holds it\n"
           "expect account-field EditAliasPanel Alias = Beto\n"
           "screenshot SHOTS/04_change_taken.png\n"
           "tap AccountPanelsCanvas/EditAliasPanel/AliasInput\n" +
           Backspaces(4) +  // "Beto"
           "type Anita\n"
           "tap AccountPanelsCanvas/EditAliasPanel/AcceptBtn\n"
           "until idle\n"
           "wait 1\n"
           "until card-idle\n"
           "expect alias = Anita\n"
           "expect popup = ActualizacionAliasExitoInfo\n"
           "screenshot SHOTS/12_change_success.png\n" +
           kDismissPopup +
           "# A second change the same day waits.\n" +
           ReopenCardAndPressTheTab("") +
           "expect popup = ActualizacionAliasEsperaInfo\n"
           "screenshot SHOTS/13_change_cooldown.png\n";
}

// Every button of the console once, on the player's data folder (its settings name the service).
const char* const kConsole =
    "wait 2\n"
    "tap BackendConsole/Correo\n"
    "type ana@example.com\n"
    "tap BackendConsole/Password\n"
    "type secreto12\n"
    "tap BackendConsole/Buttons/PerformLogin\n"
    "until message Sesión iniciada con correo within 30\n"
    "tap BackendConsole/Buttons/GetUserData\n"
    "until message Nombre: Anita within 30\n"
    "tap BackendConsole/Buttons/CheckUserDeviceID\n"
    "until message Dispositivo: within 5\n"
    "tap BackendConsole/Buttons/GetTitleData\n"
    "until message CurrentLeaderboard: within 30\n"
    "tap BackendConsole/Buttons/SubmitScore\n"
    "until message Puntaje enviado: 100 within 30\n"
    "tap BackendConsole/Buttons/GetLeaderboardAroundPlayer\n"
    "until message Lugar: within 30\n"
    "tap BackendConsole/Buttons/RequestLeaderboard\n"
    "until message TestLeaderboard: 1 filas within 30\n"
    "tap BackendConsole/Buttons/GetGroups\n"
    "until message Grupos: 0 within 30\n"
    "tap BackendConsole/Correo\n"
    "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
    "key backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\nkey backspace\n"
    "key backspace\n"
    "type Consola\n"
    "tap BackendConsole/Buttons/CreateGroup\n"
    "until message Configuración escrita within 30\n"
    "tap BackendConsole/Buttons/GetGroups\n"
    "until message Grupos: 1 within 30\n"
    "tap BackendConsole/Buttons/AbrirReta\n"
    "until message 0 puntajes, estado ParticipacionAbierta within 30\n"
    // The client-side upload belongs to developer accounts (a setting of the service): a
    // player's is refused and said so.
    "tap BackendConsole/Buttons/ParticiparReta\n"
    "until message Error: Only developer accounts within 30\n"
    "tap BackendConsole/Buttons/ListarMiembros\n"
    "until message ParticipantesActuales within 30\n"
    "tap BackendConsole/Buttons/EnviarPushNotif\n"
    "until message Push de revancha within 30\n"
    "tap BackendConsole/Buttons/LlenarInfoLogin\n"
    "until message Sin cuenta de prueba within 5\n"
    "tap BackendConsole/Buttons/RegistrarNuevaCuenta\n"
    "until message Sin cuenta de desarrollo within 5\n"
    "tap BackendConsole/Buttons/CambiarGrupoNombre\n"
    "until message Sin grupo que renombrar within 5\n"
    "tap BackendConsole/Buttons/RecuperarCuenta\n"
    "until message Error: within 30\n"
    "tap BackendConsole/Buttons/CallServerAPI\n"
    "wait 1\n"
    "tap BackendConsole/Buttons/LinkDevice\n"
    "wait 1\n"
    "tap BackendConsole/Buttons/AnonymousLogin\n"
    "wait 1\n"
    "tap BackendConsole/Buttons/CerrarReta\n"
    "wait 1\n"
    "tap BackendConsole/Buttons/SolicitarRematch\n"
    "wait 1\n"
    "tap BackendConsole/Buttons/UpdateDisplayName\n"
    "until message Nombre: Consola within 30\n"
    "screenshot SHOTS/14_console.png\n";

TEST_F(AccountsEndToEnd, AliasRegistrationSignInRecoveryAliasChangeAndTheConsoleByTapsAndTyping) {
    ClientProgram beto(folder_ + "/beto", port_, 2);
    ASSERT_EQ(beto.Run("until signed-in\nwait 2\nexpect tournament-state = TournamentAvailable\ncall set-alias Beto\nuntil idle\nexpect alias = Beto\n"), 0) << beto.Output();

    ClientProgram ana(folder_ + "/ana", port_, 2);
    ana.size = "375x812";
    ASSERT_EQ(ana.Run(WithShots(PlayerScript()), 240), 0) << ana.Output();

    ana.program = ClientProgram::BuildFolder() / "veredicto-devtools";
    ana.programOptions = {"--backend-console"};
    ASSERT_EQ(ana.Run(WithShots(kConsole), 240), 0) << ana.Output();
}

TEST(BackendConsoleProgram, TheGameRefusesTheConsolesOptionAndTheConsoleNeedsItsOwn) {
    // `veredicto --backend-console` is an unknown option; the devtools name a console or stop.
    const std::string build = ClientProgram::BuildFolder().string();
    EXPECT_NE(std::system((build + "/veredicto --backend-console --headless --seconds 0 >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((build + "/veredicto-devtools --headless >/dev/null 2>&1").c_str()), 0);
    EXPECT_NE(std::system((build + "/veredicto-devtools --backend-console --input x >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(std::system((build + "/veredicto-devtools --help >/dev/null 2>&1").c_str()), 0);
}

}  // namespace
}  // namespace veredicto
