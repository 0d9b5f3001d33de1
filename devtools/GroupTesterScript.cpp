/*
 * Connects the buttons of the group test scene to the group service and to the selected challenge
 * record, and writes the answers to a text log. Awake() binds the scene objects and Start()
 * creates the two managers with this component as their callback, so no button may be pressed
 * before both have run. A group list fills misGrupos and one button per group. Pressing one makes
 * grupoSeleccionado, the record the action buttons work on, and InfoRetaObtenida() then unlocks
 * the remaining actions.
 */
#include "devtools/GroupTesterScript.h"

#include "challenges/PlayFabGroupManager.h"
#include "core/EnumNames.h"
#include "online/PlayFabLoginManager.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The first configuration the console writes: theme 1, question keys 1 to 3, a group challenge.
constexpr int32_t kTestTheme = 1;
const std::vector<int32_t> kTestQuestions{1, 2, 3};

}  // namespace

// Defined here and not in the header because the unique_ptr members need the complete manager
// types, which only this file includes.
GroupTesterScript::GroupTesterScript() = default;
GroupTesterScript::~GroupTesterScript() = default;

// The paths have to match the objects of the scene file. The action buttons are reached twice: as
// objects in order to show and hide them, and through Wire() for their clicks.
void GroupTesterScript::Awake() {
    Bind(*this, textLogger, "./Log/Text");
    Bind(*this, groupNameInputField, "./GroupName");
    Bind(*this, groupIDInputField, "./GroupId");
    Bind(*this, idGrupoPorObtener, "./GroupIdToRead");
    Bind(*this, scrollContainer, "./Groups/Viewport/Content");
    Bind(*this, testButton, "./Groups/Viewport/Content/GroupButton");
    Bind(*this, infoGrupo, "./GroupInfo");
    Bind(*this, botonEnviarInfo, "./Actions/EnviarInfoGrupo");
    Bind(*this, botonEnviarPuntaje, "./Actions/EnviarPuntaje");
    Bind(*this, botonObtenerInfoGrupo, "./Actions/RecuperarInfoGrupo");
    Bind(*this, botonEstadoReta, "./Actions/ObtenerEstadoReta");
    Bind(*this, botonObtenerArchivos, "./Actions/RecuperarArchivos");
    Bind(*this, botonAbandonarReta, "./Actions/AbandonarReta");
    Wire("./CrearGrupo", [this] { CrearGrupo(); });
    Wire("./RecargarGrupos", [this] { RecargarGrupos(); });
    Wire("./UnirseGrupo", [this] { UnirseGrupo(); });
    Wire("./ObtenerGrupo", [this] { ObtenerGrupo(); });
    Wire("./Actions/EnviarInfoGrupo", [this] { EnviarInfoGrupo(); });
    Wire("./Actions/EnviarPuntaje", [this] { EnviarPuntaje(); });
    Wire("./Actions/RecuperarInfoGrupo", [this] { RecuperarInfoGrupo(); });
    Wire("./Actions/ObtenerEstadoReta", [this] { ObtenerEstadoReta(); });
    Wire("./Actions/RecuperarArchivos", [this] { RecuperarArchivos(); });
    Wire("./Actions/AbandonarReta", [this] { AbandonarReta(); });
    // This button is the template that MyGroups() copies, so it stays hidden itself.
    testButton->SetActive(false);
    // No group is selected yet, so every action starts hidden.
    ShowActions(false, false, false, false, false, false);
}

void GroupTesterScript::Start() {
    groupmanager = std::make_unique<PlayFabGroupManager>(this);
    loginManager = std::make_unique<PlayFabLoginManager>(this);
    loginManager->VerifyIfUserLoggedIn();
}

// The path has to lead to an object with a Button, which is used right after the binding.
void GroupTesterScript::Wire(const char* path, std::function<void()> onClick) {
    Button* button = nullptr;
    Bind(*this, button, path);
    button->onClick.Subscribe(std::move(onClick));
}

void GroupTesterScript::Write(const std::string& line) {
    // Adds no line break, so callers end their text with one.
    if (textLogger != nullptr) textLogger->text += line;
}

const std::string& GroupTesterScript::Logged() const {
    // Static because the function returns a reference, which has to stay valid when there is no
    // log.
    static const std::string none;
    return textLogger != nullptr ? textLogger->text : none;
}

void GroupTesterScript::NotImplemented(const char* what) {
    Log::Error(std::string("consola de grupos: respuesta no implementada: ") + what);
    Write(std::string("Error: no implementado: ") + what + "\n");
}

// Sets all six buttons at once. A caller that wants one unchanged passes its current state, as
// InfoRetaObtenida() does.
void GroupTesterScript::ShowActions(bool sendConfig, bool sendScore, bool state, bool readConfig, bool readFiles,
                                    bool leave) {
    botonEnviarInfo->SetActive(sendConfig);
    botonEnviarPuntaje->SetActive(sendScore);
    botonEstadoReta->SetActive(state);
    botonObtenerInfoGrupo->SetActive(readConfig);
    botonObtenerArchivos->SetActive(readFiles);
    botonAbandonarReta->SetActive(leave);
}

// --- Buttons ---

void GroupTesterScript::CrearGrupo() {
    groupmanager->CreateGroup(groupNameInputField->text);
}

void GroupTesterScript::RecargarGrupos() {
    // The actions stay hidden until a group is picked again, although grupoSeleccionado keeps its
    // record.
    ShowActions(false, false, false, false, false, false);
    groupmanager->ListMyGroups();
}

// An id that is not in misGrupos changes nothing: the earlier selection and its buttons stay.
void GroupTesterScript::SeleccionarGrupo(const std::string& id) {
    for (const Reta& reta : misGrupos) {
        if (reta.id != id) continue;
        // Builds a separate record from id, "name-epoch" and type, so a name "Amigos" with epoch
        // 42 is passed as "Amigos-42". Being separate, it survives misGrupos being cleared by a
        // later list. The record selected before is destroyed here.
        grupoSeleccionado = std::make_unique<Reta>(reta.id, reta.name + "-" + std::to_string(reta.GetEpochGrupo()),
                                                   reta.type);
        grupoSeleccionado->callback = this;
        // Reading and leaving are offered at once; the two sends and the state wait for
        // InfoRetaObtenida().
        ShowActions(false, false, false, true, true, true);
        // Plain text: group names are typed by players.
        infoGrupo->text = "Título: " + reta.name + "\nID:" + reta.id;
        return;
    }
}

void GroupTesterScript::EnviarInfoGrupo() {
    // The action buttons are hidden without a selection, but the methods are public and can be
    // called directly.
    if (!grupoSeleccionado) return;
    grupoSeleccionado->SetInformacionInicial(kTestTheme, kTestQuestions, false);
}

void GroupTesterScript::UnirseGrupo() {
    groupmanager->RequestGroupJoinServer(groupIDInputField->text);
}

void GroupTesterScript::EnviarPuntaje() {
    if (!grupoSeleccionado) return;
    // Asked before sending, so a player who already took part gets a line in the log and no score
    // is sent.
    if (!grupoSeleccionado->PuedeParticipar()) {
        Write("El jugador ya participó\n");
        return;
    }
    // The developer accounts' single-score upload; the service refuses it from anyone else.
    grupoSeleccionado->callback = this;
    grupoSeleccionado->SetPuntaje(5);
}

void GroupTesterScript::ObtenerEstadoReta() {
    if (!grupoSeleccionado) return;
    // Assigns instead of appending: the state replaces the whole log.
    textLogger->text = EnumKeyText(grupoSeleccionado->GetEstadoReta()) + "\n";
}

void GroupTesterScript::RecuperarArchivos() {
    if (!grupoSeleccionado) return;
    grupoSeleccionado->callback = this;
    grupoSeleccionado->LoadAllFiles();
}

void GroupTesterScript::RecuperarInfoGrupo() {
    if (!grupoSeleccionado) return;
    grupoSeleccionado->callback = this;
    grupoSeleccionado->GetObjectData();
}

void GroupTesterScript::ObtenerGrupo() {
    groupmanager->RequestGroupInformation(idGrupoPorObtener->text);
}

void GroupTesterScript::AbandonarReta() {
    if (!grupoSeleccionado) return;
    grupoSeleccionado->AbandonarReta();
}

// --- Answers ---

void GroupTesterScript::MyGroups(std::vector<Reta>& grupos) {
    // The old buttons go first, so repeated lists do not pile up. groupButtons_ is cleared with
    // them because its pointers are no longer usable.
    for (SceneObject* button : groupButtons_) scene().Destroy(button);
    groupButtons_.clear();
    // Emptied before grupos is read, so the caller must not pass misGrupos itself.
    misGrupos.clear();
    if (grupos.empty()) {
        Write("Sin grupos\n");
        return;
    }
    for (const Reta& reta : grupos) {
        misGrupos.emplace_back(reta.id, reta.name + "-" + std::to_string(reta.GetEpochGrupo()), reta.type);
        SceneObject* button = scene().Instantiate(*testButton, scrollContainer);
        // Numbered from the buttons made so far, which gives Group0, Group1 and so on, in the
        // order of the list.
        button->SetName("Group" + std::to_string(groupButtons_.size()));
        // The template is inactive, so the copy has to be switched on.
        button->SetActive(true);
        if (SceneObject* label = button->Find("Label")) label->GetComponent<Text>()->text = reta.name;
        // Copied for the click handler, which runs long after grupos and this loop are gone.
        const std::string id = reta.id;
        button->GetComponent<Button>()->onClick.Subscribe([this, id] { SeleccionarGrupo(id); });
        groupButtons_.push_back(button);
    }
}

void GroupTesterScript::InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration,
                                         const std::string& /*id*/) {
    // An answer without a configuration keeps the one the record already had.
    if (grupoSeleccionado && configuration) grupoSeleccionado->configuration = configuration;
    // Shows sending the configuration, sending a score and the state. The other three keep their
    // present visibility: after a selection all six are showing.
    ShowActions(true, true, true, botonObtenerInfoGrupo->activeSelf(), botonObtenerArchivos->activeSelf(),
                botonAbandonarReta->activeSelf());
}

void GroupTesterScript::PushRevanchaReceived(const std::string& /*idRevancha*/) {
    NotImplemented("PushRevanchaReceived");
}

void GroupTesterScript::PushCierreAnticipadoReceived(const std::string& /*nombreRetaCerrada*/) {
    NotImplemented("PushCierreAnticipadoReceived");
}

}  // namespace veredicto
