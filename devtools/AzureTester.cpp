/*
 * Start launches the request as a routine and passes this object to the handler, whose reply
 * arrives in DeckObtenido or OnError. Both set finished, and only the first sets succeeded, so
 * check finished before reading succeeded.
 */
#include "devtools/AzureTester.h"

#include <string>

#include "engagement/AzureDeck.h"
#include "engagement/AzureFunctionsHandler.h"
#include "engagement/AzureResponse.h"
#include "platform/services/Log.h"

namespace veredicto {

// Defined here because client_ points to a class that the header only declares, and unique_ptr
// needs the full type to destroy it.
AzureTester::AzureTester() = default;
AzureTester::~AzureTester() = default;

void AzureTester::Start() {
    client_ = std::make_unique<AzureFunctionsHandler>(this, this);
    StartRoutine(client_->LoadNewsDeck("2024_01_31", "ingles", 2));
}

void AzureTester::DeckObtenido(const AzureDeck& deck) {
    Log::Info("AzureTester: " + std::to_string(deck.listadoTarjetas.size()) + " cards");
    for (const AzureDeck::Tarjeta& card : deck.listadoTarjetas)
        Log::Info("AzureTester: " + card.pregunta + " -> " + (card.resultado ? "true" : "false"));
    finished = succeeded = true;
}

void AzureTester::OnError(const AzureResponse& r) {
    Log::Info("AzureTester: error status " + std::to_string(r.status) + ", title \"" + r.title + "\", detail \"" +
              r.detail + "\", instance \"" + r.instance + "\"");
    finished = true;
}

}  // namespace veredicto
