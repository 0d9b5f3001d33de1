// The news service's replies as the game reads them: the envelope, then its content as a deck.
#include "engagement/AzureDeck.h"
#include "engagement/AzureResponse.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    if (const auto envelope = AzureResponse::Parse(text)) {
        if (const auto deck = AzureDeck::Parse(envelope->content))
            for (const AzureDeck::Tarjeta& card : deck->listadoTarjetas) (void)card.imagen.size();
    }
    // The same bytes as a deck on their own.
    (void)AzureDeck::Parse(text);
    return 0;
}
