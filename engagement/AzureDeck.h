#pragma once
// The news deck as the service sends it inside the envelope's content. Fields are read
// leniently (a missing or mistyped one keeps its default); the text must be a JSON object and
// its card list, when present, a list of objects.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veredicto {

struct AzureDeck {
    struct Tarjeta {
        std::string pregunta;  // the statement on the card
        bool resultado = false;
        std::string nota;    // explanation shown after the answer
        std::string fuente;  // source of the news
        std::string tema;    // topic (not used by the game)
        std::string imagen;  // picture id for the picture function; "" when none
    };

    std::vector<Tarjeta> listadoTarjetas;
    std::string fecha;
    std::string status;
    int32_t version = 0;

    static std::optional<AzureDeck> Parse(std::string_view text);
};

}  // namespace veredicto
