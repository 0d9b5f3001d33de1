#pragma once
// One friend challenge as the game reads it: the group's name, its configuration (the ten
// statement keys as decimal texts, one-against-one or group, the deck) and the start of its
// playing period.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DeckTheme.h"
#include "core/EstadoReta.h"

namespace veredicto {

struct GroupConfiguration {
    std::vector<std::string> Preguntas;  // statement keys, decimal
    bool Is1v1 = false;
    veredicto::DeckTheme DeckTheme = veredicto::DeckTheme::None;
};

struct Reta {
    std::string name;  // the group's name, unique per challenge
    GroupConfiguration configuration;
    int64_t epochGrupo = 0;  // start of the playing period, Unix seconds

    // The playing period lasts twelve hours from its start.
    static constexpr int64_t kPlayingSecs = 12 * 60 * 60;
    // Seconds from now to the end of the playing period (negative once it has closed).
    int64_t SegundosHastaElCierre() const;
    EstadoReta GetEstadoReta() const;
};

}  // namespace veredicto
