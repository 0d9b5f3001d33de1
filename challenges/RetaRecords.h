#pragma once
// The forms a challenge group keeps on the back-end: its "Configuration" object and its files
// (scores and durations of the period, wins and statistics over all periods). Readers map keys
// without regard to case and leave missing keys at their defaults; a file the client writes uses
// exactly these key names, numbers held as text written as JSON strings.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/DeckTheme.h"

namespace veredicto {

using RetaJson = nlohmann::ordered_json;

struct GroupConfiguration {
    veredicto::DeckTheme DeckTheme = veredicto::DeckTheme::None;
    std::vector<std::string> Preguntas;  // statement keys, decimal
    std::string Status;                  // "activa", or "ParticipacionCerrada" after an early close
    std::string OwnerName;
    int32_t DeckThemeRematch = 0;  // -1 while no rematch is pending
    bool VictoriasCalculadas = false;
    bool IsCalculatingVictories = false;  // also the client's in-flight flag of the count
    std::string UltimoGanador;
    int32_t UltimoPuntaje = 0;
    int32_t PartidasTotales = 0;
    bool IsSubiendoPuntaje = false;
    bool Is1v1 = false;

    // Every key in the object's order; the key list as held (texts).
    RetaJson ToJson() const;
    // A JSON object, or a JSON string holding one; nothing when it is neither or a known key
    // holds the wrong kind of value.
    static std::optional<GroupConfiguration> FromJson(const RetaJson& data);
    static std::optional<GroupConfiguration> FromText(std::string_view text);
};

struct EntryPuntaje {
    std::string nombre;
    std::string puntaje;  // a decimal integer
};

// "Puntajes" (score of the period) and "VictoriasTotales" (periods won).
struct ObjetoPuntajes {
    std::optional<std::vector<EntryPuntaje>> data;
};

struct EntryDuracion {
    std::string nombre;
    std::string duracion;  // milliseconds, a decimal integer
};

struct ObjetoDuracion {
    std::optional<std::vector<EntryDuracion>> data;
};

struct EstadisticasJugador {
    std::string Nombre;
    int32_t PartidasTotales = 0;
    std::string PartidaMasRapida;  // milliseconds, a decimal integer
    int32_t PartidasPerfectas = 0;
};

struct EstadisticasReta {
    std::optional<std::vector<EstadisticasJugador>> data;
};

// The file readers: a JSON object (or a JSON string holding its text) whose "Data" is a list of
// entries; nothing for anything else.
struct RetaFiles {
    static std::optional<ObjetoPuntajes> ReadPuntajes(const RetaJson& file);
    static std::optional<ObjetoDuracion> ReadDuraciones(const RetaJson& file);
    static std::optional<EstadisticasReta> ReadEstadisticas(const RetaJson& file);
    // Text forms, as downloaded.
    static std::optional<ObjetoPuntajes> ReadPuntajesText(std::string_view text);
    static std::optional<ObjetoDuracion> ReadDuracionesText(std::string_view text);
    static std::optional<EstadisticasReta> ReadEstadisticasText(std::string_view text);

    static RetaJson ToJson(const ObjetoPuntajes& file);
    static RetaJson ToJson(const ObjetoDuracion& file);

    // The text a value stands for: a string unquoted, any other value written out as JSON.
    static std::string TextOf(const RetaJson& value);
    // The object a value holds: itself, or the object a JSON string's text parses to.
    static std::optional<RetaJson> ObjectOf(const RetaJson& value);
    // A script's result as a JSON object: its text form parsed, unwrapped once when the whole
    // text is a JSON string holding the object; none when it is no object.
    static std::optional<RetaJson> ReplyObject(const RetaJson& result);
};

}  // namespace veredicto
