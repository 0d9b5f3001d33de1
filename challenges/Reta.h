#pragma once
// One friend challenge: a back-end group whose name carries the challenge name and the start of
// its playing period, its "Configuration" object and its files. The operations talk to the
// back-end and report on `callback`; every reply runs on the main thread, and a reply that
// arrives after its record is gone is dropped.
//
// Sections: the record; queries; configuration, files and score; closing, rematch and members.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "challenges/OrdenadorPuntajes.h"
#include "challenges/RetaBackend.h"
#include "challenges/RetaCallback.h"
#include "challenges/RetaRecords.h"
#include "core/EstadoReta.h"
#include "online/WrapperLife.h"

namespace veredicto {

// The house account every challenge group holds besides its players (settings
// "house_title_player_id" and "house_master_player_id", which the embedded service reads too;
// its default ids without them).
struct HouseAccount {
    static std::string TitlePlayerId();
    static std::string MasterPlayerId();
};

class Reta {
  public:
    static constexpr int32_t kCodigoArchivoPendiente = 1350;  // a file operation already pending

    std::string id;
    std::string name;  // the challenge name: the group name up to its first "-"
    std::string type = "group";
    std::optional<GroupConfiguration> configuration;
    std::optional<ObjetoPuntajes> puntajes;
    std::optional<ObjetoPuntajes> victoriasTotales;
    std::optional<ObjetoDuracion> duraciones;
    std::optional<EstadisticasReta> estadisticas;
    RetaCallback* callback = nullptr;

    int64_t duracionParticipacion = 43200;  // seconds of play from the epoch
    int64_t duracionResultados = 432000;    // seconds until the challenge is over
    int64_t epochGrupo = 0;                 // start of the playing period; 0: none in the name
    int32_t globalFileLock = 0;             // file transfers in flight
    std::map<std::string, std::string> _entityFileJson;
    std::string activeUploadFileName = "Puntajes";
    bool cargaPreEnvio = false;
    int32_t puntajePorEnviar = 0;
    int32_t duracionPorEnviar = 250000;
    bool cargaArchivosInterna = false;
    int32_t temaRematch = -1;
    bool enviandoCierreAnticipado = false;
    int32_t lastFailureCode = 0;  // the back-end code of the last failed request

    Reta() = default;
    // From a membership listing's entry.
    explicit Reta(const GroupInfo& group);
    Reta(std::string id, const std::string& groupName, std::string type);

    // The name rule: the text before the first "-" and the epoch after it (0 when there is no
    // second piece or it is no decimal integer).
    static void SplitGroupName(const std::string& groupName, std::string& name, int64_t& epoch);

    // --- Queries ---
    // May start the victory count of a period whose play is over.
    EstadoReta GetEstadoReta();
    int64_t SegundosHastaElCierre() const;
    bool IsOwner() const;
    bool PuedeParticipar();
    // "{base}/reta?{id}", base the setting "retas_link_base".
    std::string GetURLReta() const;
    std::vector<PuntajeJugador> ObtenerPuntajesOrdenados() const;
    // The same ranking with a game not yet saved in it, as the files will hold it once saved:
    // its score after the stored ones, its duration found before any stored under that name.
    std::vector<PuntajeJugador> ObtenerPuntajesOrdenadosCon(const std::string& nombre, int32_t puntaje,
                                                            int32_t duracion) const;
    std::string ToString() const { return "ID: " + id + " - " + name; }
    int64_t GetEpochGrupo() const { return epochGrupo; }

    // --- Configuration, files and score ---
    void SetInformacionInicial(int32_t deckTheme, const std::vector<int32_t>& preguntas, bool is1v1);
    void GetObjectData();
    // False (and nothing sent) while a transfer is in flight.
    bool LoadAllFiles();
    void SetPuntaje(int32_t puntaje, int32_t duracion);
    // The developer consoles' upload: the score (and a fixed duration) appended to the group's
    // files from the client, as the cloud script does in play. No game screen reaches it.
    void SetPuntaje(int32_t puntaje);

    // --- Closing, rematch and members ---
    void CalcularVictoriasTotalesEnServidor();
    void CerrarReta();
    void RequestRematch(int32_t temaNuevoRematch);
    void ObtenerParticipantes();
    void AbandonarReta();
    void SendPushNotificationsRematch();
    void SendPushNotificationsCierreAnticipado();
    void ActualizarNombreJugadorEnReta(const std::optional<std::string>& oldDisplayName,
                                       const std::optional<std::string>& newDisplayName);

    // The error a refused transfer raises.
    static inline const std::string kCargaEnCurso = "Sólo se puede editar el archivo una vez";
    static inline const std::string kUnArchivoALaVez = "Sólo podemos enviar un archivo";

  private:
    EntityKey GroupKey() const { return {id, "group"}; }
    static int64_t Now();
    void Report(const std::string& text) const {
        if (callback != nullptr) callback->PlayFabError(text);
    }
    void CommonFailure(const BackendError& error);
    void TakeLock(int32_t n = 1) { globalFileLock = globalFileLock > n ? globalFileLock - n : 0; }
    void FileArrived(const std::string& fileName, const std::string& text);
    void FileFailed(const std::string& fileName, const std::string& why);
    void Dispatch();
    void UploadScoresFile();
    void UploadDurationsFile();
    void UploadActiveFile(std::function<void()> next);
    void ScoreReply(const CloudScriptResult& result);
    void CountReply(const CloudScriptResult& result);
    void RematchCheck();
    void WipeReply(const CloudScriptResult& result);
    void SendNotice(const std::vector<GroupRole>& roles);

    WrapperLife life_;
};

}  // namespace veredicto
