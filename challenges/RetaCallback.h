#pragma once
// What a challenge's own operations report to their receiver.

#include <optional>
#include <string>

#include "challenges/RetaRecords.h"
#include "online/PlayFabCallback.h"

namespace veredicto {

class RetaCallback : public virtual PlayFabCallback {
  public:
    virtual void PuntajeActualizado() = 0;
    // A one-against-one score accepted whose reply closed the period.
    virtual void PuntajeActualizadoRetaCerrada() = 0;
    virtual void ConfiguracionActualizada() = 0;
    virtual void InfoRetaObtenida(const std::optional<GroupConfiguration>& configuration,
                                  const std::string& id) = 0;
    virtual void ArchivoPuntajeObtenido(const std::optional<ObjetoPuntajes>& puntajes,
                                        const std::string& id) = 0;
    virtual void RetaAbandonada(const std::string& id) = 0;
    virtual void RematchSolicitado() = 0;
    virtual void RetaCerrada() = 0;
    virtual void ParticipantesActuales(int participantes) = 0;
};

}  // namespace veredicto
