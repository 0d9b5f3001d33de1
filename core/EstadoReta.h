#pragma once

#include <cstdint>

#include "core/EnumNames.h"

namespace veredicto {

// A challenge's state: open to play, closed to play with results shown, closed.
enum class EstadoReta : int32_t {
    ParticipacionAbierta = 0,
    ParticipacionCerrada = 1,
    Cerrada = 2,
};

template <>
struct EnumNames<EstadoReta> {
    static constexpr EnumEntry<EstadoReta> entries[] = {
        {EstadoReta::ParticipacionAbierta, "ParticipacionAbierta"},
        {EstadoReta::ParticipacionCerrada, "ParticipacionCerrada"},
        {EstadoReta::Cerrada, "Cerrada"},
    };
};

}  // namespace veredicto
