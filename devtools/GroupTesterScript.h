/*
 * Declares a component that is both the screen and the receiver of its answers. Button methods
 * start a request on a manager or on the selected record, and the results come back through the
 * callback interfaces it implements, mostly as lines in the log. Those services are given a plain
 * pointer to the component, so it has to stay in place while they can still answer.
 */
#pragma once
// The developer's test screen of the challenge groups: a log, three input fields and buttons that
// call the group service and the challenge record directly. No screen of the game opens it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "challenges/GroupCallback.h"
#include "challenges/Reta.h"
#include "challenges/RetaCallback.h"
#include "online/LoginCallback.h"
#include "platform/engine/Component.h"

namespace veredicto {

// Forward declarations are enough here, since the header holds these types by pointer only.
class InputField;
class PlayFabGroupManager;
class PlayFabLoginManager;
class SceneObject;
class Text;

class GroupTesterScript : public Component, public LoginCallback, public GroupCallback, public RetaCallback {
  public:
    static constexpr int32_t kTestScore = 5;

    // The raw pointers from here to the last action button belong to the scene. They are null
    // until Awake() binds them.
    Text* textLogger = nullptr;
    InputField* groupNameInputField = nullptr;
    InputField* groupIDInputField = nullptr;
    InputField* idGrupoPorObtener = nullptr;
    SceneObject* scrollContainer = nullptr;
    // The template for the group buttons, never shown itself.
    SceneObject* testButton = nullptr;
    Text* infoGrupo = nullptr;
    SceneObject* botonEnviarInfo = nullptr;
    SceneObject* botonEnviarPuntaje = nullptr;
    SceneObject* botonObtenerInfoGrupo = nullptr;
    SceneObject* botonEstadoReta = nullptr;
    SceneObject* botonObtenerArchivos = nullptr;
    SceneObject* botonAbandonarReta = nullptr;
    // Null until Start(), so the methods that use the group manager need it to have run.
    std::unique_ptr<PlayFabGroupManager> groupmanager;
    std::unique_ptr<PlayFabLoginManager> loginManager;
    // The groups of the latest list; MyGroups() rebuilds it whole.
    std::vector<Reta> misGrupos;
    // The record the action buttons work on, null until a group is picked. It is not an element of
    // misGrupos, so a new list leaves it intact.
    std::unique_ptr<Reta> grupoSeleccionado;

    // Both are defined in the source file, where the manager types held by unique_ptr are
    // complete.
    GroupTesterScript();
    ~GroupTesterScript() override;

    void Awake() override;
    void Start() override;

    // --- Buttons ---
    void CrearGrupo();
    void RecargarGrupos();
    void SeleccionarGrupo(const std::string& id);
    void EnviarInfoGrupo();
    void UnirseGrupo();
    void EnviarPuntaje();
    void ObtenerEstadoReta();
    void RecuperarArchivos();
    void RecuperarInfoGrupo();
    void ObtenerGrupo();
    void AbandonarReta();

    // --- LoginCallback ---
    void LoginSuccessfull() override {}
    void PlayerAlreadySignedIn() override { Write("Usuario logueado\n"); }
    void PlayerNotSignedIn() override { Write("Usuario no ha hecho login\n"); }
    void PushRevanchaReceived(const std::string& idRevancha) override;
    void PushCierreAnticipadoReceived(const std::string& nombreRetaCerrada) override;
    // --- GroupCallback ---
    void GroupCreated(Reta& grupoCreado) override { Write("Grupo Creado: " + grupoCreado.name + "\n"); }
    void GroupJoined(Reta& retaUnida) override { Write("Grupo unido: " + retaUnida.name + "\n"); }
    void MyGroups(std::vector<Reta>& grupos) override;
    // --- RetaCallback ---
    void PuntajeActualizado() override { Write("Puntaje enviado\n"); }
    void PuntajeActualizadoRetaCerrada() override { NotImplemented("PuntajeActualizadoRetaCerrada"); }
    void ConfiguracionActualizada() override { Write("Configuración actualizada\n"); }
    // The one answer here that also changes the selected record and which buttons are shown.
    void InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration, const std::string& id) override;
    void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>&, const std::string&) override {
        Write("Archivo de configuración obtenido\n");
    }
    void RetaAbandonada(const std::string& id) override { Write("Reta " + id + " abandonada\n"); }
    void RematchSolicitado() override { NotImplemented("RematchSolicitado"); }
    void RetaCerrada() override { NotImplemented("RetaCerrada"); }
    void ParticipantesActuales(int) override { NotImplemented("ParticipantesActuales"); }
    // --- PlayFabCallback ---
    void PlayFabError(const std::string& localizedError) override { Write("Error: " + localizedError + "\n"); }

    // The log as written so far.
    const std::string& Logged() const;

  private:
    // Appends to the log as it is, without a line break, and does nothing before the log is bound.
    void Write(const std::string& line);
    // The answers this console does not handle: logged as errors, never thrown.
    void NotImplemented(const char* what);
    void ShowActions(bool sendConfig, bool sendScore, bool state, bool readConfig, bool readFiles, bool leave);
    // Finds the Button at a path below this component and subscribes the handler to its click.
    void Wire(const char* path, std::function<void()> onClick);
    // The copies made for the latest list, in its order. The scene owns them; they are remembered
    // so that the next list can destroy them.
    std::vector<SceneObject*> groupButtons_;
};

}  // namespace veredicto
