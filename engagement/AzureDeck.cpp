/*
 * Turns the deck text into an AzureDeck, giving no deck at all when the text or its card list has
 * the wrong shape.
 */
#include "engagement/AzureDeck.h"

#include "engagement/AzureJsonFields.h"

namespace veredicto {

using namespace azure_json;

std::optional<AzureDeck> AzureDeck::Parse(std::string_view text) {
    const std::optional<Json> json = ParseObject(text);
    if (!json) return std::nullopt;
    AzureDeck deck;
    // A missing or null list is an empty deck, not a failure.
    if (const auto cards = json->find("listadoTarjetas"); cards != json->end() && !cards->is_null()) {
        if (!cards->is_array()) return std::nullopt;
        deck.listadoTarjetas.reserve(cards->size());
        for (const Json& card : *cards) {
            if (!card.is_object()) return std::nullopt;
            Tarjeta t;
            t.pregunta = TextOf(card, "pregunta");
            t.resultado = BoolOf(card, "resultado");
            t.nota = TextOf(card, "nota");
            t.fuente = TextOf(card, "fuente");
            t.tema = TextOf(card, "tema");
            t.imagen = TextOf(card, "imagen");
            // Cards keep the order of the list: their position later numbers their picture files,
            // News_0.png for the first card.
            deck.listadoTarjetas.push_back(std::move(t));
        }
    }
    deck.fecha = TextOf(*json, "fecha");
    deck.status = TextOf(*json, "status");
    deck.version = IntOf(*json, "version");
    return deck;
}

}  // namespace veredicto
