#pragma once

namespace veredicto {

struct AzureDeck;
struct AzureResponse;

// The receiver of the news service client.
class AzureFunctionsDelegate {
  public:
    virtual ~AzureFunctionsDelegate() = default;
    // A deck arrived and its pictures were fetched (a failed one is only logged).
    virtual void DeckObtenido(const AzureDeck& deck) = 0;
    // The service refused, the request failed, or one picture failed.
    virtual void OnError(const AzureResponse& azureResponse) = 0;
};

}  // namespace veredicto
