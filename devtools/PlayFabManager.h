#pragma once
// The back-end test console: a message box, an e-mail and a password field, and one button per
// back-end operation (account, statistics, title data, cloud scripts, challenge groups). No
// screen of the game opens it; `veredicto-devtools --backend-console` shows it in its own scene.
//
// The test and developer accounts are settings of the console, never in the code or the log;
// the device id, which is the device sign-in's credential, is shown shortened and never logged.

#include <memory>
#include <string>
#include <vector>

#include "challenges/GroupCallback.h"
#include "challenges/PlayFabGroupManager.h"
#include "challenges/Reta.h"
#include "challenges/RetaCallback.h"
#include "online/PlayFabSingleton.h"
#include "online/WrapperLife.h"
#include "platform/engine/Component.h"

namespace veredicto {

struct BackendError;
class InputField;
class SceneObject;
class Text;
class Transform;

class PlayFabManager : public Component, public GroupCallback, public RetaCallback {
  public:
    // Settings of the console.
    static constexpr const char* kTestEmailSetting = "backend_console_test_email";
    static constexpr const char* kTestPasswordSetting = "backend_console_test_password";
    static constexpr const char* kDevEmailSetting = "backend_console_dev_email";
    static constexpr const char* kDevUsernameSetting = "backend_console_dev_username";
    static constexpr const char* kDevPasswordSetting = "backend_console_dev_password";
    static constexpr const char* kRenameGroupSetting = "backend_console_group_id";
    static constexpr size_t kMaxLines = 8;   // the box keeps the latest lines, as many as it shows
    static constexpr int32_t kTestScore = 7;
    static constexpr int32_t kTestStatistic = 100;

    // --- Scene-set fields ---
    Text* messageBox = nullptr;
    InputField* correo = nullptr;
    InputField* password = nullptr;
    Transform* messagePanel = nullptr;  // one row per listed group
    SceneObject* buttons = nullptr;     // each child button is named after the operation it runs
    std::unique_ptr<PlayFabGroupManager> groupManager;
    std::vector<std::unique_ptr<Reta>> retasActivas;

    PlayFabManager();
    ~PlayFabManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- The buttons ---
    void GetGroups();
    void CreateGroup();
    void AbrirReta();
    void ListarMiembros();
    void CerrarReta();
    void SolicitarRematch();
    void EnviarPushNotif();
    void ParticiparReta(int32_t score);
    void LlenarInfoLogin();
    void RegistrarNuevaCuenta();
    void RegisterUser(const std::string& email, const std::string& username, const std::string& pass);
    void PerformLogin();
    void LoginUser(const std::string& email, const std::string& pass);
    void CheckUserDeviceID();
    void AnonymousLogin(bool createAccount);
    void LinkDevice();
    void UpdateDisplayName(const std::string& displayName);
    void GetUserData();
    void CambiarGrupoNombre(const std::string& nuevoNombre);
    void SubmitScore(int32_t score);
    void GetLeaderboardAroundPlayer();
    void RequestLeaderboard();
    void GetTitleData();
    void RecuperarCuenta();
    void CallServerAPI();

    // --- GroupCallback, RetaCallback ---
    void PlayFabError(const std::string& localizedError) override;
    void GroupCreated(Reta& grupoCreado) override;
    void GroupJoined(Reta& retaUnida) override;
    void MyGroups(std::vector<Reta>& grupos) override;
    void PuntajeActualizado() override;
    void PuntajeActualizadoRetaCerrada() override;
    void ConfiguracionActualizada() override;
    void InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration, const std::string& id) override;
    void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& puntajes, const std::string& id) override;
    void RetaAbandonada(const std::string& id) override;
    void RematchSolicitado() override;
    void RetaCerrada() override;
    void ParticipantesActuales(int participantes) override;

    // What the box shows, one line each (the console's own record, for the headless checks).
    const std::vector<std::string>& lines() const { return lines_; }
    void AddMessage(const std::string& line);
    void ClearMessages();
    // The device id as the console shows it: its first and last four characters.
    static std::string Abbreviated(const std::string& deviceId);

  private:
    Reta* FirstReta();
    void Failure(const BackendError& error);
    void AfterSignIn(const std::string& how, const std::string& playFabId, const EntityKey& entity);
    void AddGroupRow(const std::string& text, size_t index);
    void Repaint();

    PlayFabSingleton holder_;  // the signed-in player the challenge records read, when no game runs
    PlayFabSingleton* previousHolder_ = nullptr;
    std::vector<std::string> lines_;
    WrapperLife life_;
};

}  // namespace veredicto
