#pragma once
// The ranking of a challenge's current period: by score, then by game time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "challenges/RetaRecords.h"

namespace veredicto {

struct PuntajeJugador {
    std::string nombre;
    int32_t puntaje = 0;
    int32_t duracion = 0;  // milliseconds
    int32_t posicion = 0;  // 1 for the first row
};

class OrdenadorPuntajes {
  public:
    // A row without a duration ranks as a 9 s game.
    static constexpr int32_t DuracionMaxima = 9000;

    // One row per score entry (a player with two gets two), unparsable scores 0; equal rows keep
    // the file's order and still get different places.
    static std::vector<PuntajeJugador> OrdenarPuntajes(const std::optional<ObjetoPuntajes>& puntajes,
                                                       const std::optional<ObjetoDuracion>& duraciones);

    // A decimal int32 held as text; none for anything else.
    static std::optional<int32_t> ParseNumber(const std::string& text);
};

}  // namespace veredicto
