/*
 * Runs the back-end test console: each button starts one account, statistics, title data, script
 * or group operation, and the answer ends as text in a message box. Awake() matches buttons to
 * operations by object name, and Start() creates the group manager and signs in with the device
 * unless a session exists. Account calls go straight to the BackendClient, while challenge calls
 * go to the first record in retasActivas, so a group has to be listed or created first. Sign-in
 * answers fill holder_, which the challenge records may read through PlayFabSingleton::instance.
 */
#include "devtools/PlayFabManager.h"

#include <functional>
#include <map>

#include "challenges/RetaRecords.h"
#include "online/LocalizedErrors.h"
#include "platform/backend/BackendClient.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/services/Device.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// Shared by the score upload and both leaderboard reads, so a score sent from the console shows up
// in the board it reads.
constexpr const char* kStatistic = "TestLeaderboard";
constexpr float kRowHeight = 56.0f;

// Cuts blanks and line ends from both ends and keeps inner ones. For "  Ana \n" the first kept
// index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters remain. Text made only of blanks needs
// the early return, because substr would throw on npos.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

const char* EstadoName(EstadoReta e) {
    switch (e) {
        case EstadoReta::ParticipacionAbierta: return "ParticipacionAbierta";
        case EstadoReta::ParticipacionCerrada: return "ParticipacionCerrada";
        case EstadoReta::Cerrada: return "Cerrada";
    }
    // Reached only by a value outside the three named states, so the message still has something
    // to print.
    return "?";
}

}  // namespace

PlayFabManager::PlayFabManager() = default;
// Puts the earlier holder back, but only while the pointer still leads to holder_; a holder
// installed by someone else since then is left alone. Without this the global pointer would
// outlive the object it points to.
PlayFabManager::~PlayFabManager() {
    if (PlayFabSingleton::instance == &holder_) PlayFabSingleton::instance = previousHolder_;
}

void PlayFabManager::Awake() {
    // The challenge records read the signed-in player from the sign-in holder; the console runs
    // without the game, so it keeps its own.
    previousHolder_ = PlayFabSingleton::instance;
    // An existing holder is kept. holder_ goes in only when there was none, so what the destructor
    // restores in that case is null.
    if (previousHolder_ == nullptr) PlayFabSingleton::instance = &holder_;
    if (password) password->contentType = InputField::ContentType::Password;
    // A console without a button panel still signs in and writes messages.
    if (buttons == nullptr) return;
    // The keys are the names of the button objects in the scene, matched exactly. Operations that
    // take text read it from the correo field, which therefore serves as mail address, group name
    // or display name depending on the button pressed.
    const std::map<std::string, std::function<void()>> operations = {
        {"GetGroups", [this] { GetGroups(); }},
        {"CreateGroup", [this] { CreateGroup(); }},
        {"AbrirReta", [this] { AbrirReta(); }},
        {"ListarMiembros", [this] { ListarMiembros(); }},
        {"CerrarReta", [this] { CerrarReta(); }},
        {"SolicitarRematch", [this] { SolicitarRematch(); }},
        {"EnviarPushNotif", [this] { EnviarPushNotif(); }},
        {"ParticiparReta", [this] { ParticiparReta(kTestScore); }},
        {"LlenarInfoLogin", [this] { LlenarInfoLogin(); }},
        {"RegistrarNuevaCuenta", [this] { RegistrarNuevaCuenta(); }},
        {"PerformLogin", [this] { PerformLogin(); }},
        {"CheckUserDeviceID", [this] { CheckUserDeviceID(); }},
        {"AnonymousLogin", [this] { AnonymousLogin(false); }},
        {"LinkDevice", [this] { LinkDevice(); }},
        {"UpdateDisplayName", [this] { UpdateDisplayName(correo ? Trim(correo->text) : std::string()); }},
        {"GetUserData", [this] { GetUserData(); }},
        {"CambiarGrupoNombre", [this] { CambiarGrupoNombre(correo ? Trim(correo->text) : std::string()); }},
        {"SubmitScore", [this] { SubmitScore(kTestStatistic); }},
        {"GetLeaderboardAroundPlayer", [this] { GetLeaderboardAroundPlayer(); }},
        {"RequestLeaderboard", [this] { RequestLeaderboard(); }},
        {"GetTitleData", [this] { GetTitleData(); }},
        {"RecuperarCuenta", [this] { RecuperarCuenta(); }},
        {"CallServerAPI", [this] { CallServerAPI(); }},
    };
    for (size_t i = 0; i < buttons->childCount(); ++i) {
        SceneObject* child = buttons->child(i);
        const auto it = operations.find(child->name());
        auto* button = child->GetComponent<Button>();
        // A child without an entry or without a Button is logged and skipped, so one wrong name in
        // the scene does not disable the others.
        if (it == operations.end() || button == nullptr) {
            Log::Warning("console: no operation for the button " + child->name());
            continue;
        }
        // Subscribes a copy of the function, since the map is gone when Awake() returns.
        button->onClick.Subscribe(it->second);
    }
}

// The group manager comes first because it is needed whichever way the sign-in goes. A session
// that already exists is reported and no second sign-in is sent.
void PlayFabManager::Start() {
    groupManager = std::make_unique<PlayFabGroupManager>(this);
    BackendClient* client = WrapperLife::Client();
    if (client != nullptr && client->IsLoggedIn()) {
        AddMessage("Sesión iniciada: " + client->PlayFabId());
        return;
    }
    // False asks for no new account: a device the service does not know ends in an error message.
    AnonymousLogin(false);
}

void PlayFabManager::OnDestroy() {
    // The records and the manager hold this component as their callback, so they are released
    // while it still exists.
    retasActivas.clear();
    groupManager.reset();
}

// --- The box ---

void PlayFabManager::AddMessage(const std::string& line) {
    lines_.push_back(line);
    // Drops the oldest lines and keeps the last kMaxLines. Lines arrive one at a time, so at most
    // one is removed per call.
    if (lines_.size() > kMaxLines) lines_.erase(lines_.begin(), lines_.end() - kMaxLines);
    Repaint();
}

void PlayFabManager::ClearMessages() {
    lines_.clear();
    Repaint();
}

// Rebuilds the whole text from lines_, which stays the source of what is shown. Without a box the
// lines are still kept.
void PlayFabManager::Repaint() {
    if (messageBox == nullptr) return;
    // Back-end texts and group names are outside input: shown as they are.
    messageBox->richText = false;
    std::string text;
    // The line break goes in front of a line and only once there is text, so the box does not open
    // with an empty row.
    for (const std::string& l : lines_) text += (text.empty() ? "" : "\n") + l;
    messageBox->text = text;
}

void PlayFabManager::AddGroupRow(const std::string& text, size_t index) {
    if (messagePanel == nullptr) return;
    SceneObject* row = scene().CreateObject("Row", &messagePanel->gameObject());
    // The centre of the row, measured down from the panel's top edge: with a height of 56, index 0
    // is at -28, index 1 at -84 and index 2 at -140, so rows touch without overlapping.
    const float y = -kRowHeight * (static_cast<float>(index) + 0.5f);
    // Both anchors lie on the top edge, one at each side, so the row follows the panel's width.
    // The negative width in the size makes it 20 units narrower than the panel.
    row->transform().SetAnchorMin(Vector2{0.0f, 1.0f});
    row->transform().SetAnchorMax(Vector2{1.0f, 1.0f});
    row->transform().SetSizeDelta(Vector2{-20.0f, kRowHeight});
    row->transform().SetAnchoredPosition(Vector2{0.0f, y});
    Text* label = row->AddComponent<Text>();
    label->richText = false;
    label->text = text;
    label->fontSize = 34.0f;
    label->color = Color::FromBytes(43, 40, 80);
    label->alignment = Text::Alignment::Left;
    // The label does not catch pointer input meant for what lies beneath it.
    label->raycastTarget = false;
}

// Shows enough of an id to tell devices apart without printing it whole: "0123456789abcdef"
// becomes "0123…cdef". Up to 8 characters the two ends together would be the complete id, so stars
// of the same length are printed instead.
std::string PlayFabManager::Abbreviated(const std::string& deviceId) {
    if (deviceId.size() <= 8) return std::string(deviceId.size(), '*');
    return deviceId.substr(0, 4) + "…" + deviceId.substr(deviceId.size() - 4);
}

// Turns a back-end error into the player's text and passes it on to PlayFabError(), so errors of
// direct calls and those reported by records look alike in the box.
void PlayFabManager::Failure(const BackendError& error) { PlayFabError(LocalizedErrors::GetLocalizedError(error)); }

void PlayFabManager::PlayFabError(const std::string& localizedError) { AddMessage("Error: " + localizedError); }

// Returns the record the challenge buttons work on, or null after writing the hint, so callers
// just stop. The pointer belongs to retasActivas and must not be kept: the next group list
// destroys the record.
Reta* PlayFabManager::FirstReta() {
    if (retasActivas.empty()) {
        AddMessage("Primero lista los grupos (GetGroups)");
        return nullptr;
    }
    Reta* reta = retasActivas.front().get();
    // Set on every use, so that the answers of the coming call arrive at this console.
    reta->callback = this;
    return reta;
}

// --- Groups and challenges ---

void PlayFabManager::GetGroups() {
    if (groupManager) groupManager->ListMyGroups();
}

void PlayFabManager::CreateGroup() {
    // The mail field supplies the group's name, passed as typed and not trimmed.
    if (groupManager) groupManager->CreateGroup(correo ? correo->text : std::string());
}

void PlayFabManager::AbrirReta() {
    // Starts a chain: when the record reports its configuration, InfoRetaObtenida() asks for the
    // files, and their arrival makes ArchivoPuntajeObtenido() print the number of scores and the
    // state.
    if (Reta* reta = FirstReta()) reta->GetObjectData();
}

void PlayFabManager::ListarMiembros() {
    if (Reta* reta = FirstReta()) reta->ObtenerParticipantes();
}

void PlayFabManager::CerrarReta() {
    if (Reta* reta = FirstReta()) reta->CerrarReta();
}

void PlayFabManager::SolicitarRematch() {
    if (Reta* reta = FirstReta()) reta->RequestRematch(2);
}

void PlayFabManager::EnviarPushNotif() {
    if (Reta* reta = FirstReta()) {
        reta->SendPushNotificationsRematch();
        // Written as soon as the call returns; it tells that the request was made, not that a push
        // arrived.
        AddMessage("Push de revancha enviado a " + reta->name);
    }
}

// Refuses a second participation before anything is sent. An accepted score is confirmed later,
// when the record calls PuntajeActualizado().
void PlayFabManager::ParticiparReta(int32_t score) {
    Reta* reta = FirstReta();
    if (reta == nullptr) return;
    if (!reta->PuedeParticipar()) {
        AddMessage("Ya participaste en " + reta->name);
        return;
    }
    reta->SetPuntaje(score);
}

// --- Accounts ---

void PlayFabManager::LlenarInfoLogin() {
    const Settings& settings = Settings::Main();
    const std::string mail = settings.Get(kTestEmailSetting);
    const Secret pass = settings.GetSecret(kTestPasswordSetting);
    // Both settings have to be present. With one missing neither field is touched, and the message
    // names the settings without their values.
    if (mail.empty() || pass.Reveal().empty()) {
        AddMessage(std::string("Sin cuenta de prueba: define ") + kTestEmailSetting + " y " + kTestPasswordSetting);
        return;
    }
    // Only fills in the fields; PerformLogin() is a separate button.
    if (correo) correo->SetText(mail);
    if (password) password->SetText(pass.Reveal());
}

void PlayFabManager::RegistrarNuevaCuenta() {
    const Settings& settings = Settings::Main();
    const std::string mail = settings.Get(kDevEmailSetting);
    const std::string user = settings.Get(kDevUsernameSetting);
    const Secret pass = settings.GetSecret(kDevPasswordSetting);
    // All three values are needed before anything is sent, and the message lists just the names of
    // the settings.
    if (mail.empty() || user.empty() || pass.Reveal().empty()) {
        AddMessage(std::string("Sin cuenta de desarrollo: define ") + kDevEmailSetting + ", " + kDevUsernameSetting +
                   " y " + kDevPasswordSetting);
        return;
    }
    RegisterUser(mail, user, pass.Reveal());
}

// PlayFab's call of this name adds a user name and password to the account that is signed in, so a
// session should exist before this is used.
void PlayFabManager::RegisterUser(const std::string& email, const std::string& username, const std::string& pass) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // The handlers capture this and may run after the method has returned, so they are wrapped by
    // life_.Guard like the other requests of this class. The user name is captured by value
    // because the reference may be gone by then.
    client->AddUsernamePassword(
        email, username, pass, life_.Guard<>([this, username] { AddMessage("Cuenta registrada: " + username); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// The address is trimmed, but the password goes out exactly as typed, since a blank can be part of
// it.
void PlayFabManager::PerformLogin() {
    LoginUser(correo ? Trim(correo->text) : std::string(), password ? password->text : std::string());
}

void PlayFabManager::LoginUser(const std::string& email, const std::string& pass) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // Shares AfterSignIn() with the device sign-in, so both ways leave holder_ filled in the same
    // manner.
    client->LoginWithEmailAddress(
        email, pass,
        life_.Guard<const LoginResult&>(
            [this](const LoginResult& r) { AfterSignIn("con correo", r.playFabId, r.entityKey); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// Prints the shortened id only, and a placeholder when no device service is installed.
void PlayFabManager::CheckUserDeviceID() {
    Device* device = Services::TryGet<Device>();
    AddMessage("Dispositivo: " + (device ? Abbreviated(device->DeviceId()) : std::string("(ninguno)")));
}

// Signs in with the device's id, name and system. It needs both the client and the device service;
// when either is missing, the same server error text is shown.
void PlayFabManager::AnonymousLogin(bool createAccount) {
    BackendClient* client = WrapperLife::Client();
    Device* device = Services::TryGet<Device>();
    if (client == nullptr || device == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // createAccount is passed on unchanged, and both callers in this file use false.
    client->LoginWithAndroidDeviceID(
        device->DeviceId(), device->DeviceName(), device->OperatingSystem(), createAccount,
        life_.Guard<const LoginResult&>(
            [this](const LoginResult& r) { AfterSignIn("con el dispositivo", r.playFabId, r.entityKey); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// The common end of both sign-ins. The entity key is stored at once, while the display name takes
// another request, so for a moment holder_ has a key but not yet the new name. If that request
// fails, the old name stays and nothing is printed.
void PlayFabManager::AfterSignIn(const std::string& how, const std::string& playFabId, const EntityKey& entity) {
    holder_.entityKey = entity;
    AddMessage("Sesión iniciada " + how + ": " + playFabId);
    // The challenge records name the player by the display name: read it now.
    if (BackendClient* client = WrapperLife::Client())
        client->GetPlayerProfile("", true, false, life_.Guard<const PlayerProfile&>([this](const PlayerProfile& p) {
                                     // A player without a display name gets an empty one, which
                                     // also clears the name of an account used before.
                                     holder_.userDisplayName = p.displayName.value_or("");
                                 }),
                                 life_.Guard<const BackendError&>([](const BackendError&) {}));
}

void PlayFabManager::LinkDevice() {
    BackendClient* client = WrapperLife::Client();
    Device* device = Services::TryGet<Device>();
    if (client == nullptr || device == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // Ties the id that AnonymousLogin() signs in with to the account of the current session.
    client->LinkAndroidDeviceID(device->DeviceId(), device->DeviceName(), device->OperatingSystem(), false,
                                life_.Guard<>([this] { AddMessage("Dispositivo vinculado a la cuenta"); }),
                                life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::UpdateDisplayName(const std::string& displayName) {
    BackendClient* client = WrapperLife::Client();
    // Checked here so that the message can say what to do, instead of sending a request without a
    // session.
    if (client == nullptr || !client->IsLoggedIn()) return AddMessage("Inicia sesión primero");
    client->UpdateUserTitleDisplayName(displayName, life_.Guard<const std::string&>([this](const std::string& name) {
                                           // Takes the name the service answered with, not the one
                                           // typed, and updates holder_ so the challenge records
                                           // see the change without a new sign-in.
                                           holder_.userDisplayName = name;
                                           AddMessage("Nombre: " + name);
                                       }),
                                       life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::GetUserData() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    client->GetPlayerProfile(
        "", true, true, life_.Guard<const PlayerProfile&>([this](const PlayerProfile& p) {
            std::string mails;
            // Joins the addresses with a comma and a space. Without any address a dash is printed,
            // and a missing name has its own placeholder.
            for (const std::string& m : p.contactEmailAddresses) mails += (mails.empty() ? "" : ", ") + m;
            AddMessage("Nombre: " + p.displayName.value_or("(sin alias)") + " · correos: " + (mails.empty() ? "-" : mails));
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::CambiarGrupoNombre(const std::string& nuevoNombre) {
    BackendClient* client = WrapperLife::Client();
    const std::string groupId = Settings::Main().Get(kRenameGroupSetting);
    // The group comes from a setting and not from the list on screen, so the button does nothing
    // until that setting is defined.
    if (groupId.empty()) return AddMessage(std::string("Sin grupo que renombrar: define ") + kRenameGroupSetting);
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    client->UpdateGroup({groupId, "group"}, nuevoNombre,
                        life_.Guard<const std::string&>([this, nuevoNombre](const std::string&) {
                            // Prints the name that was asked for; the text in the answer is not
                            // used.
                            AddMessage("Grupo renombrado: " + nuevoNombre);
                        }),
                        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// --- Statistics, title data, scripts ---

void PlayFabManager::SubmitScore(int32_t score) {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // The score is captured by value for the message, which appears only after the service has
    // accepted it.
    client->UpdatePlayerStatistic(kStatistic, score,
                                  life_.Guard<>([this, score] { AddMessage("Puntaje enviado: " + std::to_string(score)); }),
                                  life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::GetLeaderboardAroundPlayer() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // Asks for a single row around the player, which is the player's own, so the front row below
    // is the one to show.
    client->GetLeaderboardAroundPlayer(
        kStatistic, 1, std::nullopt,
        life_.Guard<const std::vector<LeaderboardEntry>&>([this](const std::vector<LeaderboardEntry>& rows) {
            // Covers an empty answer, since front() on an empty vector is undefined.
            if (rows.empty()) return AddMessage("Sin lugar en " + std::string(kStatistic));
            const LeaderboardEntry& me = rows.front();
            // A zero means the player never scored: no place.
            const int32_t position = me.statValue == 0 ? -1 : me.position;
            // With a score of 0 the place is shown as -1 whatever position the row carries; a
            // score of 12 shows the row's position.
            AddMessage("Lugar: " + std::to_string(position) + " · puntaje " + std::to_string(me.statValue));
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::RequestLeaderboard() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // Requests up to 100 rows from the top but lists the first 5; the message with the count tells
    // how many came.
    client->GetLeaderboard(
        kStatistic, 0, 100,
        life_.Guard<const std::vector<LeaderboardEntry>&>([this](const std::vector<LeaderboardEntry>& rows) {
            AddMessage(std::string(kStatistic) + ": " + std::to_string(rows.size()) + " filas");
            // Stops at the shorter of the two limits, so 3 rows print 3 lines. Positions start at
            // 0 in the answer, so the first row is printed as 1.
            for (size_t i = 0; i < rows.size() && i < 5; ++i)
                AddMessage("  " + std::to_string(rows[i].position + 1) + ". " + rows[i].displayName + " " +
                           std::to_string(rows[i].statValue));
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::GetTitleData() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    client->GetTitleData(life_.Guard<const BackendClient::StringMap&>([this](const BackendClient::StringMap& data) {
                             // Looks a key up without inserting it and gives a dash when it is
                             // absent, so a missing key can be told from an empty value.
                             auto value = [&data](const char* key) {
                                 const auto it = data.find(key);
                                 return it == data.end() ? std::string("-") : it->second;
                             };
                             AddMessage("Title data: " + std::to_string(data.size()) + " claves");
                             AddMessage("CurrentLeaderboard: " + value("CurrentLeaderboard"));
                             AddMessage("NextLeaderboard: " + value("NextLeaderboard"));
                         }),
                         life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::RecuperarCuenta() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    const std::string mail = correo ? Trim(correo->text) : std::string();
    // The title id is read from the settings at the moment of the call, and the address comes
    // trimmed from the mail field.
    client->SendAccountRecoveryEmail(mail, Settings::Main().Get("backend_title_id"),
                                     life_.Guard<>([this] { AddMessage("Correo de recuperación enviado"); }),
                                     life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

void PlayFabManager::CallServerAPI() {
    BackendClient* client = WrapperLife::Client();
    if (client == nullptr) return AddMessage("Error: " + LocalizedErrors::ERRORSERVIDOR);
    // Runs a fixed script with a fixed argument; the message confirms that it ran and leaves its
    // result out.
    client->ExecuteCloudScript("updateCurrentTournament", BackendClient::Json{{"inputValue", "consola"}}, false,
                               life_.Guard<const CloudScriptResult&>([this](const CloudScriptResult&) {
                                   AddMessage("updateCurrentTournament ejecutado");
                               }),
                               life_.Guard<const BackendError&>([this](const BackendError& e) { Failure(e); }));
}

// --- Reports of the group service and the challenge records ---

void PlayFabManager::GroupCreated(Reta& grupoCreado) {
    // Makes its own copy, because the record passed in belongs to the caller. Keeping it behind a
    // unique_ptr means its address does not change when the vector moves its elements.
    auto reta = std::make_unique<Reta>(grupoCreado);
    reta->callback = this;
    AddMessage("Grupo creado: " + reta->ToString());
    // The callback is set above, before this first request, so that its answer reaches the
    // console.
    reta->SetInformacionInicial(1, {1, 2, 3}, true);
    // Goes to the front, which makes the new group the one FirstReta() returns for the next
    // button.
    retasActivas.insert(retasActivas.begin(), std::move(reta));
}

void PlayFabManager::GroupJoined(Reta& retaUnida) {
    Log::Warning("console: GroupJoined is not implemented");
    AddMessage("GroupJoined: sin implementar (" + retaUnida.name + ")");
}

void PlayFabManager::MyGroups(std::vector<Reta>& grupos) {
    // A new list replaces what was in the box, errors and earlier answers included.
    ClearMessages();
    AddMessage("Grupos: " + std::to_string(grupos.size()));
    // Destroys the old records, so pointers taken from FirstReta() end here.
    retasActivas.clear();
    if (messagePanel != nullptr)
        for (size_t i = 0; i < messagePanel->gameObject().childCount(); ++i)
            scene().Destroy(messagePanel->gameObject().child(i));
    for (Reta& g : grupos) {
        auto reta = std::make_unique<Reta>(g);
        reta->callback = this;
        // The size before the insertion is the row's index: 0 for the first group, 1 for the
        // second, which keeps rows and records in the same order.
        AddGroupRow(reta->name, retasActivas.size());
        AddMessage(reta->name);
        retasActivas.push_back(std::move(reta));
    }
}

void PlayFabManager::PuntajeActualizado() { AddMessage("Puntaje actualizado"); }

void PlayFabManager::PuntajeActualizadoRetaCerrada() {
    Log::Warning("console: PuntajeActualizadoRetaCerrada is not implemented");
    AddMessage("PuntajeActualizadoRetaCerrada: sin implementar");
}

void PlayFabManager::ConfiguracionActualizada() { AddMessage("Configuración escrita"); }

void PlayFabManager::InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration, const std::string& id) {
    // The theme is printed as its number, or a word for none when no configuration came.
    AddMessage("Configuración de " + id + (configuration ? ": tema " + std::to_string(static_cast<int>(configuration->DeckTheme)) : ": ninguna"));
    // Goes on to the files of the matching record, even without a configuration. An id no longer
    // in the list just leaves the message.
    for (auto& reta : retasActivas)
        if (reta->id == id) reta->LoadAllFiles();
}

void PlayFabManager::ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& puntajes, const std::string& id) {
    // Missing scores and a present object without data both count as 0, so neither is
    // dereferenced.
    const size_t n = puntajes && puntajes->data ? puntajes->data->size() : 0;
    // Looks the record up by id to print its name and its state at this moment. When the list has
    // changed and the id is gone, nothing is printed.
    for (auto& reta : retasActivas)
        if (reta->id == id)
            AddMessage(reta->name + ": " + std::to_string(n) + " puntajes, estado " + EstadoName(reta->GetEstadoReta()));
}

void PlayFabManager::RetaAbandonada(const std::string& id) { AddMessage("Reta abandonada: " + id); }

void PlayFabManager::RematchSolicitado() { AddMessage("Revancha solicitada"); }

void PlayFabManager::RetaCerrada() { AddMessage("Reta cerrada"); }

void PlayFabManager::ParticipantesActuales(int participantes) {
    Log::Warning("console: ParticipantesActuales is not implemented");
    AddMessage("ParticipantesActuales: sin implementar (" + std::to_string(participantes) + ")");
}

}  // namespace veredicto
