// The publish check of a news deck: any deck text, never a crash; a deck it accepts is one the
// game reads with the same number of cards.
#include "engagement/AzureDeck.h"
#include "fuzz/FuzzSupport.h"
#include "server/NewsPublisher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    const std::string_view text = fuzz::Text(data, size);
    const auto deck = server::NewsPublisher::Json::parse(text.begin(), text.end(), nullptr, false);
    if (deck.is_discarded()) return 0;
    if (!server::NewsPublisher::Check("2024_01_31", "español", deck, {}).empty()) return 0;
    const auto read = AzureDeck::Parse(deck.dump());
    if (!read || read->listadoTarjetas.size() != deck["listadoTarjetas"].size())
        fuzz::Broken("a deck accepted for publishing is not the deck the game reads");
    return 0;
}
