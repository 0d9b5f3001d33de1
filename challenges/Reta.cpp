/*
 * Holds one challenge, backed by a group on the back-end, and runs its period, scores, closing,
 * rematch and notices. The group name carries the start time, the Configuration object the status
 * and questions, and the group's files the scores and durations. Requests are asynchronous: their
 * handlers go through life_.Guard, update the held fields and then tell callback or Report. File
 * work shares globalFileLock, a count of the operations still open; a finished load ends in
 * Dispatch, where two flags choose between an upload, a rematch and a plain callback. Closing and
 * rematch need configuration to be held first.
 */
#include "challenges/Reta.h"

#include <cctype>
#include <charconv>
#include <ctime>

#include "challenges/OrdenadorPuntajes.h"
#include "gameplay/GameLoopManager.h"
#include "online/LocalizedErrors.h"
#include "online/PlayFabSingleton.h"
#include "platform/services/Clock.h"
#include "platform/services/Log.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "server/ServiceConfig.h"

namespace veredicto {

namespace {

const std::string kConfiguration = "Configuration";
// Written to Status on closing and compared in GetEstadoReta; with another spelling, challenges
// already stored as closed would count as open while their participation period lasts.
const std::string kCerrada = "ParticipacionCerrada";

std::string DisplayName() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr ? holder->userDisplayName.value_or("") : "";
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

std::string MessageOf(const RetaJson& reply) {
    const auto it = reply.find("message");
    return it == reply.end() ? "(sin mensaje)" : RetaFiles::TextOf(*it);
}

// Master-account ids of the first role entry's members, the house account left out if asked.
std::vector<std::string> MasterIds(const std::vector<GroupRole>& roles, bool withoutHouse) {
    std::vector<std::string> ids;
    if (roles.empty()) return ids;
    const std::string house = HouseAccount::MasterPlayerId();
    for (const GroupMember& member : roles.front().members) {
        const auto it = member.lineage.find("master_player_account");
        if (it == member.lineage.end()) continue;
        if (withoutHouse && it->second.id == house) continue;
        ids.push_back(it->second.id);
    }
    return ids;
}

}  // namespace

std::string HouseAccount::TitlePlayerId() {
    // The same setting the embedded service reads; without it, the service's own default.
    static const std::string fallback = server::ServiceConfig::kDefaultHouseEntityId;
    return Settings::Main().Get("house_title_player_id", fallback);
}

std::string HouseAccount::MasterPlayerId() {
    static const std::string fallback = server::ServiceConfig::kDefaultHouseMasterId;
    return Settings::Main().Get("house_master_player_id", fallback);
}

// --- The record ---

Reta::Reta(const GroupInfo& group) : id(group.group.id), type(group.group.type) {
    SplitGroupName(group.groupName, name, epochGrupo);
}

Reta::Reta(std::string id_, const std::string& groupName, std::string type_)
    : id(std::move(id_)), type(std::move(type_)) {
    SplitGroupName(groupName, name, epochGrupo);
}

// Cuts the name at its first dash and reads the start time from the piece up to the next one.
// "Amigos-1700000000" gives "Amigos" and 1700000000, "Amigos-50-9" gives 50, while "Amigos",
// "Amigos-50x" and a number too large for int64_t give 0. The piece cannot hold a dash, so the
// time is never negative.
void Reta::SplitGroupName(const std::string& groupName, std::string& name, int64_t& epoch) {
    const size_t dash = groupName.find('-');
    name = groupName.substr(0, dash);
    epoch = 0;
    if (dash == std::string::npos) return;
    const size_t next = groupName.find('-', dash + 1);
    const std::string piece =
        groupName.substr(dash + 1, next == std::string::npos ? std::string::npos : next - dash - 1);
    int64_t value = 0;
    const char* begin = piece.data();
    const char* end = begin + piece.size();
    // std::from_chars refuses a leading plus sign, so it is stepped over; a lone "+" leaves an
    // empty range and ends as 0.
    if (begin != end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Not a whole decimal integer: the group has no period, so it counts as over.
    if (ec == std::errc() && ptr == end && begin != end) epoch = value;
}

int64_t Reta::Now() {
    if (Clock* clock = Services::TryGet<Clock>()) return clock->NowUnixSeconds();
    return static_cast<int64_t>(std::time(nullptr));
}

// --- Queries ---

EstadoReta Reta::GetEstadoReta() {
    if (epochGrupo < 1) {
        Log::Warning("challenge " + id + " has no period in its name");
        return EstadoReta::Cerrada;
    }
    // Both limits run from the same start: duracionResultados counts from epochGrupo, not from the
    // close of participation. With limits of, say, 100 and 300, an elapsed 100 is still open, 101
    // to 300 shows results and 301 is over. Without a configuration only the clock decides.
    const int64_t elapsed = Now() - epochGrupo;
    if (!configuration) {
        if (elapsed <= duracionParticipacion) return EstadoReta::ParticipacionAbierta;
        return elapsed <= duracionResultados ? EstadoReta::ParticipacionCerrada : EstadoReta::Cerrada;
    }
    // A stored closed Status ends participation early but does not move the results limit: with
    // the limits above, a close at 40 shows results from then until 300.
    if (elapsed <= duracionParticipacion && configuration->Status != kCerrada)
        return EstadoReta::ParticipacionAbierta;
    const EstadoReta state =
        elapsed <= duracionResultados ? EstadoReta::ParticipacionCerrada : EstadoReta::Cerrada;
    // Asking for the state also starts a missing count. Repeated calls are harmless, because
    // IsCalculatingVictories stops a second request while it is set.
    if (!configuration->VictoriasCalculadas) CalcularVictoriasTotalesEnServidor();
    return state;
}

// Negative once the period has run out; at 0 participation is still open, as GetEstadoReta
// compares with <=. An early close through Status is not taken into account.
int64_t Reta::SegundosHastaElCierre() const {
    return epochGrupo + duracionParticipacion - Now();
}

// Ownership is an exact match of display names, not of account ids. True implies that
// configuration is held, which CerrarReta relies on when it dereferences it.
bool Reta::IsOwner() const {
    if (PlayFabSingleton::instance == nullptr || !configuration) {
        Log::Warning("challenge owner asked without a sign-in or a configuration");
        return false;
    }
    return configuration->OwnerName == DisplayName();
}

// An entry under the player's exact display name means they have already played. With no scores
// held, an empty record is created and the answer is yes, so the answer reflects the last load,
// not the service's present state.
bool Reta::PuedeParticipar() {
    if (!puntajes) {
        puntajes.emplace();
        return true;
    }
    if (PlayFabSingleton::instance == nullptr) {
        Log::Warning("challenge participation asked without a sign-in");
        return false;
    }
    if (!puntajes->data || puntajes->data->empty()) return true;
    const std::string me = DisplayName();
    for (const auto& entry : *puntajes->data)
        if (entry.nombre == me) return false;
    return true;
}

std::string Reta::GetURLReta() const {
    return Settings::Main().Get("retas_link_base", "veredicto://app") + "/reta?" + id;
}

std::vector<PuntajeJugador> Reta::ObtenerPuntajesOrdenados() const {
    return OrdenadorPuntajes::OrdenarPuntajes(puntajes, duraciones);
}

// Ranks the held scores together with one more result, working on copies so the record stays as it
// is. The score goes last and the duration first: scores A, B and times A, B become A, B, N and N,
// A, B, so positions in the two lists do not correspond.
std::vector<PuntajeJugador> Reta::ObtenerPuntajesOrdenadosCon(const std::string& nombre, int32_t puntaje,
                                                              int32_t duracion) const {
    ObjetoPuntajes scores = puntajes.value_or(ObjetoPuntajes{});
    if (!scores.data) scores.data.emplace();
    scores.data->push_back(EntryPuntaje{nombre, std::to_string(puntaje)});
    ObjetoDuracion times = duraciones.value_or(ObjetoDuracion{});
    if (!times.data) times.data.emplace();
    times.data->insert(times.data->begin(), EntryDuracion{nombre, std::to_string(duracion)});
    return OrdenadorPuntajes::OrdenarPuntajes(scores, times);
}

// --- Configuration, files and score ---

void Reta::CommonFailure(const BackendError& error) {
    // Left set, this would make the next completed load send a score nobody asked for at that
    // moment.
    cargaPreEnvio = false;
    lastFailureCode = error.code;
    if (error.code == kCodigoArchivoPendiente) {
        // The abort counts as one more open operation. For an upload refused at its start the lock
        // goes from 1 to 2, the release below takes it to 1 and the abort's own reply to 0, so no
        // new file work starts before the abort has ended.
        globalFileLock += 1;
        RetaBackend::Current().AbortFileUploads(
            {id, type}, {activeUploadFileName}, life_.Guard<>([this] {
                TakeLock();
                Log::Info("challenge " + id + ": pending uploads aborted");
            }),
            life_.Guard<const BackendError&>([this](const BackendError& e) {
                TakeLock();
                Log::Warning("challenge " + id + ": abort failed: " + e.message);
            }));
        TakeLock();
        Report(LocalizedErrors::ERRORARCHIVO);
        return;
    }
    if (callback == nullptr) return;
    TakeLock();
    Report(LocalizedErrors::GetLocalizedError(error));
}

// Writes a fresh Configuration without touching the held one, which GetObjectData fills. Without a
// sign-in there is no owner name to store, so nothing is sent. A DeckThemeRematch of -1 means that
// no rematch was asked for; RematchCheck tests it.
void Reta::SetInformacionInicial(int32_t deckTheme, const std::vector<int32_t>& preguntas, bool is1v1) {
    if (PlayFabSingleton::instance == nullptr) {
        Report(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    RetaJson keys = RetaJson::array();
    for (int32_t key : preguntas) keys.push_back(key);
    const RetaJson data{{"DeckTheme", deckTheme},
                        {"Preguntas", keys},
                        {"Status", "activa"},
                        {"OwnerName", DisplayName()},
                        {"DeckThemeRematch", -1},
                        {"VictoriasCalculadas", false},
                        {"IsCalculatingVictories", false},
                        {"UltimoGanador", ""},
                        {"UltimoPuntaje", 0},
                        {"PartidasTotales", 0},
                        {"IsSubiendoPuntaje", false},
                        {"Is1v1", is1v1}};
    RetaBackend::Current().SetObjects(
        GroupKey(), kConfiguration, data, life_.Guard<>([this] {
            if (callback != nullptr) callback->ConfiguracionActualizada();
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

// InfoRetaObtenida is called even when the Configuration object is absent or unreadable; it then
// passes on what the record already held, which may be nothing.
void Reta::GetObjectData() {
    RetaBackend::Current().GetObjects(
        GroupKey(),
        life_.Guard<const std::map<std::string, RetaJson>&>(
            [this](const std::map<std::string, RetaJson>& objects) {
                for (const auto& [objectName, data] : objects) {
                    if (objectName != kConfiguration) continue;
                    if (auto read = GroupConfiguration::FromJson(data))
                        configuration = std::move(*read);
                    else  // kept as held: the screens go on with what they had
                        Log::Warning("challenge " + id +
                                     ": unreadable configuration: " + RetaFiles::TextOf(data).substr(0, 200));
                }
                if (callback != nullptr) callback->InfoRetaObtenida(configuration, id);
            }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

// True means that the load has started, not that it worked; the outcome comes through Dispatch or
// Report. False means other file work holds the lock, and the caller must take back the flag it
// set for Dispatch, or that other work would act on it.
bool Reta::LoadAllFiles() {
    if (globalFileLock != 0) {
        Log::Warning("challenge " + id + ": " + kCargaEnCurso);
        return false;
    }
    // One count for the listing and one for each download, so Dispatch waits for the last of them.
    // With three files the lock climbs from 1 to 4, the listing's release takes it to 3 and the
    // arrivals to 0. Holding the listing's count until the loop ends keeps a download that
    // finishes at once from dispatching while files are still to be started.
    globalFileLock = 1;
    RetaBackend::Current().GetFiles(
        GroupKey(),
        life_.Guard<const std::vector<FileMetadata>&>([this](const std::vector<FileMetadata>& files) {
            _entityFileJson.clear();
            if (files.empty()) {
                globalFileLock = 0;
                if (!puntajes || !puntajes->data) puntajes.emplace();
                Dispatch();
                return;
            }
            for (const FileMetadata& file : files) {
                _entityFileJson[file.fileName] = "";
                globalFileLock += 1;
                RetaBackend::Current().Download(
                    file.downloadUrl,
                    life_.Guard<const std::string&>(
                        [this, n = file.fileName](const std::string& text) { FileArrived(n, text); }),
                    life_.Guard<const std::string&>(
                        [this, n = file.fileName](const std::string& why) { FileFailed(n, why); }));
            }
            TakeLock();
            // Every download may have ended while they were being started (a fake back-end).
            if (globalFileLock == 0) Dispatch();
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
    return true;
}

// Files with other names are kept as raw text only. The fields have to be filled before the lock
// is tested, since the last arrival dispatches and the callback receives them.
void Reta::FileArrived(const std::string& fileName, const std::string& text) {
    TakeLock();
    _entityFileJson[fileName] = text;
    // A file that does not read keeps what the record held for it.
    if (fileName == "Puntajes" || fileName == "VictoriasTotales") {
        if (auto read = RetaFiles::ReadPuntajesText(text))
            (fileName == "Puntajes" ? puntajes : victoriasTotales) = std::move(*read);
        else
            Log::Warning("challenge " + id + ": unreadable file " + fileName);
    } else if (fileName == "Duraciones") {
        if (auto read = RetaFiles::ReadDuracionesText(text))
            duraciones = std::move(*read);
        else
            Log::Warning("challenge " + id + ": unreadable file " + fileName);
    } else if (fileName == "EstadisticasGlobales") {
        if (auto read = RetaFiles::ReadEstadisticasText(text))
            estadisticas = std::move(*read);
        else
            Log::Warning("challenge " + id + ": unreadable file " + fileName);
    }
    if (globalFileLock == 0) Dispatch();
}

void Reta::FileFailed(const std::string& fileName, const std::string& why) {
    TakeLock();
    // One failed download cancels a waiting upload: UploadScoresFile rewrites the whole file from
    // puntajes, so sending after an incomplete read could drop other players' entries. The flag is
    // cleared before Dispatch, which then goes on as for any other load.
    if (cargaPreEnvio) {
        cargaPreEnvio = false;
        Report(LocalizedErrors::ERRORCARGAARCHIVO);
    } else {
        Report(LocalizedErrors::ERRORARCHIVO);
    }
    Log::Warning("challenge " + id + ": download of " + fileName + " failed: " + why);
    if (globalFileLock == 0) Dispatch();
}

// Runs with the lock at 0, which UploadActiveFile requires. A waiting score goes first, then a
// rematch; the plain callback is reached only with neither flag set. Each flag is dropped before
// its work starts, so a request is served once.
void Reta::Dispatch() {
    if (cargaPreEnvio) {
        cargaPreEnvio = false;
        UploadScoresFile();
    } else if (cargaArchivosInterna) {
        RematchCheck();
    } else if (callback != nullptr) {
        callback->ArchivoPuntajeObtenido(puntajes, id);
    }
}

// --- The developer consoles' client-side upload ---

void Reta::SetPuntaje(int32_t puntaje) {
    if (PlayFabSingleton::instance == nullptr) {
        Report(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    // Set before the load, because a back-end that answers at once reaches Dispatch inside
    // LoadAllFiles and needs the flag and the score by then.
    cargaPreEnvio = true;
    puntajePorEnviar = puntaje;
    // A load already running refuses this one: nothing is sent and nothing reported.
    if (!LoadAllFiles()) cargaPreEnvio = false;
}

// The local copies take the new entry only once the service holds the file: a refused upload
// leaves them as they were read.
void Reta::UploadScoresFile() {
    ObjetoPuntajes sent = puntajes.value_or(ObjetoPuntajes{});
    if (!sent.data) sent.data.emplace();
    // Appended even when the player already has an entry, as the console tests the files.
    sent.data->push_back(EntryPuntaje{DisplayName(), std::to_string(puntajePorEnviar)});
    // UploadActiveFile takes its text from this map under activeUploadFileName, so both must be
    // set before the call. The durations wait for the scores to be stored, as only one file is
    // sent at a time.
    _entityFileJson["Puntajes"] = RetaFiles::ToJson(sent).dump();
    activeUploadFileName = "Puntajes";
    UploadActiveFile([this, sent] {
        puntajes = sent;
        UploadDurationsFile();
    });
}

void Reta::UploadDurationsFile() {
    ObjetoDuracion sent = duraciones.value_or(ObjetoDuracion{});
    if (!sent.data) sent.data.emplace();
    sent.data->push_back(EntryDuracion{DisplayName(), std::to_string(duracionPorEnviar)});
    _entityFileJson["Duraciones"] = RetaFiles::ToJson(sent).dump();
    activeUploadFileName = "Duraciones";
    UploadActiveFile([this, sent] {
        duraciones = sent;
        if (callback != nullptr) callback->PuntajeActualizado();
    });
}

// Sends one file in three steps: initiate, upload to the url received, finalize. The lock is 1 at
// the start and 2 during the upload; the upload's end takes it to 1 and the finalize to 0, so next
// may start another file at once. A failed upload releases both counts together, as no finalize
// follows.
void Reta::UploadActiveFile(std::function<void()> next) {
    if (_entityFileJson.empty()) {
        Log::Warning("challenge " + id + ": no file text to upload");
        return;
    }
    if (globalFileLock != 0) {
        Report(kUnArchivoALaVez);
        return;
    }
    globalFileLock = 1;
    // Copied so that the later steps name this file whatever the member holds by then.
    const std::string fileName = activeUploadFileName;
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); });
    RetaBackend::Current().InitiateFileUploads(
        {id, type}, {fileName},
        life_.Guard<const std::vector<UploadDetail>&>([this, fileName, next, failed](const std::vector<UploadDetail>& details) {
            const auto held = _entityFileJson.find(fileName);
            const std::string text = held != _entityFileJson.end() && !held->second.empty() ? held->second : "{}";
            globalFileLock += 1;
            const std::string url = details.empty() ? std::string() : details.front().uploadUrl;
            RetaBackend::Current().Upload(
                url, text,
                life_.Guard<>([this, fileName, next, failed] {
                    TakeLock();
                    RetaBackend::Current().FinalizeFileUploads({id, type}, {fileName}, life_.Guard<>([this, next] {
                                                                   TakeLock();
                                                                   next();
                                                               }),
                                                               failed);
                }),
                life_.Guard<const std::string&>([this, fileName](const std::string& why) {
                    TakeLock(2);
                    Report(LocalizedErrors::ERRORCARGAARCHIVO);
                    Log::Warning("challenge " + id + ": upload of " + fileName + " failed: " + why);
                }));
        }),
        failed);
}

// Leaves the merging to the server function: no files are loaded and the file lock plays no part.
// A duration of 0 is accepted; a negative one is refused before anything is sent.
void Reta::SetPuntaje(int32_t puntaje, int32_t duracion) {
    if (duracion < 0) {
        Log::Warning("challenge " + id + ": negative game duration");
        Report(LocalizedErrors::DURACIONNEGATIVA);
        return;
    }
    const RetaJson args{{"groupId", id},
                        {"playerName", DisplayName()},
                        {"playerScore", puntaje},
                        {"playerDuration", duracion}};
    RetaBackend::Current().ExecuteCloudScript(
        "SubirPuntajeGrupoV2", args, true,
        life_.Guard<const CloudScriptResult&>([this](const CloudScriptResult& r) { ScoreReply(r); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

void Reta::ScoreReply(const CloudScriptResult& result) {
    if (result.functionResult.is_null()) {
        Report("Respuesta vacía del servidor");
        return;
    }
    const auto reply = RetaFiles::ReplyObject(result.functionResult);
    if (!reply) {
        Report("Error inesperado");
        return;
    }
    const auto success = reply->find("success");
    Log::Info("challenge " + id + " score: " + MessageOf(*reply));
    if (success == reply->end() || !success->is_boolean() || !success->get<bool>()) {
        Report("Error en servidor");
        return;
    }
    const auto scores = reply->find("puntajes");
    const auto times = reply->find("duraciones");
    const bool oneOnOne = configuration && configuration->Is1v1;
    // Only a one-on-one challenge whose reply carries at least one list is treated as closed by
    // this score. Otherwise the score is just acknowledged and the held lists stay as they were.
    if (!oneOnOne || (scores == reply->end() && times == reply->end())) {
        if (callback != nullptr) callback->PuntajeActualizado();
        return;
    }
    // Both lists are read into temporaries first, so an unreadable one leaves the record unchanged
    // instead of pairing new scores with old durations.
    std::optional<ObjetoPuntajes> newScores;
    std::optional<ObjetoDuracion> newTimes;
    if (scores != reply->end() && !(newScores = RetaFiles::ReadPuntajes(*scores))) {
        Report("Error inesperado");
        return;
    }
    if (times != reply->end() && !(newTimes = RetaFiles::ReadDuraciones(*times))) {
        Report("Error inesperado");
        return;
    }
    if (newScores) puntajes = std::move(newScores);
    if (newTimes) duraciones = std::move(newTimes);
    // Mirrors the close in the held configuration, so GetEstadoReta stops reporting open
    // participation at once and asks for no count. configuration exists here because oneOnOne is
    // true.
    configuration->Status = kCerrada;
    configuration->VictoriasCalculadas = true;
    if (callback != nullptr) callback->PuntajeActualizadoRetaCerrada();
}

// --- Closing, rematch and members ---

void Reta::CalcularVictoriasTotalesEnServidor() {
    if (!configuration) return;
    if (configuration->VictoriasCalculadas) {
        if (callback != nullptr) callback->RetaCerrada();
        return;
    }
    if (configuration->IsCalculatingVictories) return;
    configuration->IsCalculatingVictories = true;
    RetaBackend::Current().ExecuteCloudScript(
        "CalcularVictoriasTotalesConDuracionV2", RetaJson{{"groupId", id}}, true,
        life_.Guard<const CloudScriptResult&>([this](const CloudScriptResult& r) { CountReply(r); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) {
            // Cleared after a failed call so that the next GetEstadoReta can ask again, unlike a
            // refusal by the function itself, handled in CountReply.
            if (configuration) configuration->IsCalculatingVictories = false;
            Log::Warning("challenge " + id + ": count failed: " + e.message);
            Report(LocalizedErrors::ERRORCARGAARCHIVO);
        }));
}

void Reta::CountReply(const CloudScriptResult& result) {
    const auto reply = RetaFiles::ReplyObject(result.functionResult);
    const bool success = reply && reply->contains("success") && (*reply)["success"].is_boolean() &&
                         (*reply)["success"].get<bool>();
    if (!success) {
        // The service answers a period already counted with success, so this is a real failure:
        // the flag stays set (no count storm) until the configuration is read again.
        Log::Warning("challenge " + id + ": count refused: " +
                     (reply ? MessageOf(*reply) : RetaFiles::TextOf(result.functionResult)));
        Report(LocalizedErrors::ERRORCARGAARCHIVO);
        return;
    }
    // An unreadable list of wins is only logged: the count itself succeeded, so the challenge is
    // still marked as counted.
    if (const auto wins = reply->find("victoriasTotales"); wins != reply->end()) {
        if (auto read = RetaFiles::ReadPuntajes(*wins))
            victoriasTotales = std::move(*read);
        else
            Log::Warning("challenge " + id + ": unreadable wins in the count reply");
    }
    if (configuration) {
        configuration->VictoriasCalculadas = true;
        configuration->IsCalculatingVictories = false;
    }
    if (callback == nullptr) return;
    // A count that ends inside the participation period means an early close, so the members are
    // told. With a start at 1000 and a limit of, say, 600, a reply at 1600 sends the notice and
    // one at 1601 does not.
    if (Now() - epochGrupo <= duracionParticipacion) SendPushNotificationsCierreAnticipado();
    RetaBackend::Current().After(2.0, life_.Guard<>([this] {
        if (callback != nullptr) callback->RetaCerrada();
    }));
}

// Writes a copy of the configuration with the closed Status and asks for the count only once that
// write has succeeded, so the server function runs on a challenge already stored as closed.
void Reta::CerrarReta() {
    if (!IsOwner()) {
        Report(LocalizedErrors::NOESDUENO);
        return;
    }
    RetaJson data = configuration->ToJson();
    data["Status"] = kCerrada;
    RetaBackend::Current().SetObjects(
        GroupKey(), kConfiguration, data, life_.Guard<>([this] { CalcularVictoriasTotalesEnServidor(); }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

// Loads the files first; Dispatch then calls RematchCheck. The flag and the theme are set before
// the load for the same reason as in SetPuntaje, and a refused load takes the flag back.
void Reta::RequestRematch(int32_t temaNuevoRematch) {
    cargaArchivosInterna = true;
    temaRematch = temaNuevoRematch;
    if (!LoadAllFiles()) cargaArchivosInterna = false;
}

void Reta::RematchCheck() {
    cargaArchivosInterna = false;
    if (!configuration) {
        Report(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    if (configuration->DeckThemeRematch != -1) {
        Report(LocalizedErrors::REMATCHYASOLICITADO);
        return;
    }
    if (GameLoopManager::Instance == nullptr) {
        Log::Warning("challenge " + id + ": rematch without the game's question draw");
        Report(LocalizedErrors::ERRORSERVIDOR);
        return;
    }
    configuration->DeckTheme = static_cast<DeckTheme>(temaRematch);
    const std::vector<int32_t> keys =
        GameLoopManager::Instance->GenerateQuestionsForReta(configuration->DeckTheme);
    RetaJson list = RetaJson::array();
    for (int32_t key : keys) list.push_back(key);
    const GroupConfiguration& c = *configuration;
    // The status, the flags and the questions start afresh, while the owner, the last winner and
    // score, the number of games and the one-on-one setting carry over. The object is written out
    // field by field, so a field added to the configuration has to be added here and in
    // SetInformacionInicial.
    const RetaJson data{{"DeckTheme", temaRematch},
                        {"Preguntas", list},
                        {"Status", "activa"},
                        {"OwnerName", c.OwnerName},
                        {"DeckThemeRematch", -1},
                        {"VictoriasCalculadas", false},
                        {"IsCalculatingVictories", false},
                        {"UltimoGanador", c.UltimoGanador},
                        {"UltimoPuntaje", c.UltimoPuntaje},
                        {"PartidasTotales", c.PartidasTotales},
                        {"IsSubiendoPuntaje", false},
                        {"Is1v1", c.Is1v1}};
    auto failed = life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); });
    // The rematch stores the configuration, renames the group with the new start time and then
    // wipes the scores. Each step starts in the success handler of the one before, so a failure
    // stops the chain and goes to CommonFailure; steps already done are not undone.
    RetaBackend::Current().SetObjects(GroupKey(), kConfiguration, data, life_.Guard<>([this, failed] {
        // SplitGroupName leaves no dash in name, so the new group name splits back into the same
        // parts: "Amigos " at 1700000000 becomes "Amigos-1700000000", the trim dropping the space.
        epochGrupo = Now();
        RetaBackend::Current().UpdateGroup(
            GroupKey(), Trim(name) + "-" + std::to_string(epochGrupo),
            life_.Guard<const std::string&>([this, failed](const std::string& reason) {
                Log::Info("challenge " + id + " renamed: " + reason);
                RetaBackend::Current().ExecuteCloudScript(
                    "BorrarPuntajesGrupo", RetaJson{{"groupId", id}}, true,
                    life_.Guard<const CloudScriptResult&>(
                        [this](const CloudScriptResult& r) { WipeReply(r); }),
                    failed);
            }),
            failed);
    }),
                                      failed);
}

void Reta::WipeReply(const CloudScriptResult& result) {
    const auto reply = RetaFiles::ReplyObject(result.functionResult);
    if (!reply || !reply->contains("success") || !(*reply)["success"].is_boolean()) {
        Log::Warning("challenge " + id + ": unreadable wipe reply");
        Report("Error inesperado");
        return;
    }
    Log::Info("challenge " + id + " wipe: " + MessageOf(*reply));
    if (!(*reply)["success"].get<bool>()) {
        Report(LocalizedErrors::ERROR_BORRADO_ARCHIVOS);
        return;
    }
    // Only scores and durations are dropped; victoriasTotales stays. With puntajes empty,
    // PuedeParticipar says yes again for the new period.
    puntajes.reset();
    duraciones.reset();
    if (callback == nullptr) return;
    callback->RematchSolicitado();
    SendPushNotificationsRematch();
}

// Borrows the rematch route: the flag makes SendNotice choose the closing notice once the members
// are known, and SendNotice clears it so that a later rematch gets its own.
void Reta::SendPushNotificationsCierreAnticipado() {
    enviandoCierreAnticipado = true;
    SendPushNotificationsRematch();
}

void Reta::SendPushNotificationsRematch() {
    RetaBackend::Current().ListGroupMembers(
        GroupKey(), life_.Guard<const std::vector<GroupRole>&>([this](const std::vector<GroupRole>& roles) {
            SendNotice(roles);
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

void Reta::SendNotice(const std::vector<GroupRole>& roles) {
    const std::vector<std::string> ids = MasterIds(roles, true);
    RetaJson players = RetaJson::array();
    for (const auto& playerId : ids) players.push_back(playerId);
    std::string function;
    RetaJson args;
    if (enviandoCierreAnticipado) {
        enviandoCierreAnticipado = false;
        function = "sendPushNotificationCierre";
        args = {{"playerIds", players}, {"gameName", name}};
    } else {
        function = "sendPushNotificationRematchV2";
        args = {{"playerIds", players}, {"gameId", id}, {"groupName", name}};
    }
    RetaBackend::Current().ExecuteCloudScript(
        function, args, true,
        life_.Guard<const CloudScriptResult&>([this, function](const CloudScriptResult& r) {
            Log::Info("challenge " + id + " " + function + ": " + RetaFiles::TextOf(r.functionResult));
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

// Counts with the house account included and takes one off for it: five members with master
// accounts give 4. Without roles the result is -1, so callers must not treat it as a size.
void Reta::ObtenerParticipantes() {
    RetaBackend::Current().ListGroupMembers(
        GroupKey(), life_.Guard<const std::vector<GroupRole>&>([this](const std::vector<GroupRole>& roles) {
            if (callback == nullptr) return;
            const int count = roles.empty() ? -1 : static_cast<int>(MasterIds(roles, false).size()) - 1;
            callback->ParticipantesActuales(count);
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) { CommonFailure(e); }));
}

// Removes the player by title account id, unlike the notices, which go to master account ids. A
// failure is only logged; neither callback nor Report hears of it.
void Reta::AbandonarReta() {
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    if (holder == nullptr) {
        Log::Warning("challenge leave asked without a sign-in");
        return;
    }
    RetaBackend::Current().RemoveMembers(GroupKey(), {{holder->entityKey.id, "title_player_account"}},
                                         life_.Guard<>([this] {
                                             if (callback != nullptr) callback->RetaAbandonada(id);
                                         }),
                                         life_.Guard<const BackendError&>([](const BackendError& e) {
                                             Log::Warning("Error al abandonar un grupo: " + e.message);
                                         }));
}

// Asks the server to replace the name in the group's files. The held lists keep the old name until
// they are loaded again, and the server's answer is only logged.
void Reta::ActualizarNombreJugadorEnReta(const std::optional<std::string>& oldDisplayName,
                                         const std::optional<std::string>& newDisplayName) {
    if (!oldDisplayName || !newDisplayName || oldDisplayName->empty() || newDisplayName->empty()) {
        Log::Warning("challenge rename without both names");
        Report("Nombres inválidos");
        return;
    }
    // Names are compared exactly everywhere else: "Xq7" and "xq7" are two players, so only an
    // equal name is skipped.
    if (*oldDisplayName == *newDisplayName) {
        Log::Info("challenge rename: the name did not change");
        return;
    }
    RetaBackend::Current().ExecuteCloudScript(
        "UpdatePlayerNameInGroupFilesEnhanced",
        RetaJson{{"Id", id}, {"oldName", *oldDisplayName}, {"newName", *newDisplayName}}, false,
        life_.Guard<const CloudScriptResult&>([this](const CloudScriptResult& r) {
            const std::string text = RetaFiles::TextOf(r.functionResult);
            Log::Info("challenge " + id + " rename: " +
                      (text.find("Updated successfully") != std::string::npos ? "done" : "answered " + text));
        }),
        life_.Guard<const BackendError&>([this](const BackendError& e) {
            Log::Warning("challenge " + id + " rename failed: " + e.message);
        }));
}

}  // namespace veredicto
