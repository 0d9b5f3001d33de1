/*
 * Joins scores and durations by player name, sorts the joined rows and numbers them from 1.
 */
#include "challenges/OrdenadorPuntajes.h"

#include <algorithm>

#include "core/TextCells.h"

namespace veredicto {

std::optional<int32_t> OrdenadorPuntajes::ParseNumber(const std::string& text) {
    return TextCells::ParseInt(text);
}

std::vector<PuntajeJugador> OrdenadorPuntajes::OrdenarPuntajes(
    const std::optional<ObjetoPuntajes>& puntajes, const std::optional<ObjetoDuracion>& duraciones) {
    std::vector<PuntajeJugador> rows;
    // Without scores there is no ranking, even if durations are present.
    if (!puntajes || !puntajes->data) return rows;
    for (const EntryPuntaje& entry : *puntajes->data) {
        PuntajeJugador row{entry.nombre, ParseNumber(entry.puntaje).value_or(0), DuracionMaxima, 0};
        if (duraciones && duraciones->data) {
            const auto& list = *duraciones->data;
            // The first duration with the same name is used, so a player with two score entries
            // gets the same duration in both rows.
            const auto it = std::find_if(list.begin(), list.end(),
                                         [&](const EntryDuracion& d) { return d.nombre == row.nombre; });
            if (it != list.end()) row.duracion = ParseNumber(it->duracion).value_or(DuracionMaxima);
        }
        rows.push_back(std::move(row));
    }
    // Higher scores come first, then shorter times: 5 in 4000 ms, 7 in 9000 ms and 5 in 3000 ms
    // end up as 7, 5 (3000), 5 (4000).
    std::stable_sort(rows.begin(), rows.end(), [](const PuntajeJugador& a, const PuntajeJugador& b) {
        return a.puntaje != b.puntaje ? a.puntaje > b.puntaje : a.duracion < b.duracion;
    });
    for (size_t i = 0; i < rows.size(); ++i) rows[i].posicion = static_cast<int32_t>(i + 1);
    return rows;
}

}  // namespace veredicto
