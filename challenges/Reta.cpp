#include "challenges/Reta.h"

#include "core/TimeStepManager.h"

namespace veredicto {

int64_t Reta::SegundosHastaElCierre() const {
    return epochGrupo + kPlayingSecs - TimeStepManager::CurTimestampInSecs();
}

EstadoReta Reta::GetEstadoReta() const {
    // The results period is as long as the playing period.
    const int64_t left = SegundosHastaElCierre();
    if (left > 0) return EstadoReta::ParticipacionAbierta;
    if (left > -kPlayingSecs) return EstadoReta::ParticipacionCerrada;
    return EstadoReta::Cerrada;
}

}  // namespace veredicto
