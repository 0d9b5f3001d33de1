#pragma once
// Asks the news service for a fixed deck ("2024_01_31", "ingles", version 2) at its start step
// and logs what came back: the cards with their answers, or the refusal's fields.

#include <memory>

#include "engagement/AzureFunctionsDelegate.h"
#include "platform/engine/Component.h"

namespace veredicto {

class AzureFunctionsHandler;

class AzureTester : public Component, public AzureFunctionsDelegate {
  public:
    AzureTester();
    ~AzureTester() override;

    void Start() override;
    void DeckObtenido(const AzureDeck& deck) override;
    void OnError(const AzureResponse& azureResponse) override;

    bool finished = false;  // an answer arrived
    bool succeeded = false;

  private:
    std::unique_ptr<AzureFunctionsHandler> client_;
};

}  // namespace veredicto
