// The game's readers of a challenge's "Configuration" object and group files, on any text. The
// first byte picks the reader (the fifth: a script's reply, as text); the rest is the text. Whatever reads
// must write out and read back to the same record.
#include <cstdint>
#include <string_view>

#include "challenges/OrdenadorPuntajes.h"
#include "challenges/RetaRecords.h"
#include "fuzz/FuzzSupport.h"

namespace {

using namespace veredicto;

template <class File>
void SameAfterRewrite(const std::optional<File>& read, std::optional<File> (*again)(const RetaJson&)) {
    if (!read) return;
    const RetaJson written = RetaFiles::ToJson(*read);
    const auto back = again(written);
    if (!back || RetaFiles::ToJson(*back) != written)
        fuzz::Broken("a group file changed when written and read back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 5) {
        case 0: {
            const auto c = GroupConfiguration::FromText(text);
            if (!c) break;
            const RetaJson written = c->ToJson();
            const auto back = GroupConfiguration::FromJson(written);
            if (!back || back->ToJson() != written)
                fuzz::Broken("a configuration changed when written and read back");
            break;
        }
        case 1: {
            const auto scores = RetaFiles::ReadPuntajesText(text);
            SameAfterRewrite(scores, &RetaFiles::ReadPuntajes);
            const auto rows = OrdenadorPuntajes::OrdenarPuntajes(scores, std::nullopt);
            for (size_t i = 0; i < rows.size(); ++i)
                if (rows[i].posicion != static_cast<int32_t>(i + 1))
                    fuzz::Broken("ranking places out of order");
            break;
        }
        case 2:
            SameAfterRewrite(RetaFiles::ReadDuracionesText(text), &RetaFiles::ReadDuraciones);
            break;
        case 3:
            RetaFiles::ReadEstadisticasText(text);
            break;
        default: {
            // The score and count replies: files inside, as objects or as texts.
            const auto reply = RetaFiles::ReplyObject(RetaJson(std::string(text)));
            if (!reply) break;
            for (const char* key : {"puntajes", "victoriasTotales"})
                if (reply->contains(key))
                    SameAfterRewrite(RetaFiles::ReadPuntajes((*reply)[key]), &RetaFiles::ReadPuntajes);
            if (reply->contains("duraciones"))
                SameAfterRewrite(RetaFiles::ReadDuraciones((*reply)["duraciones"]),
                                 &RetaFiles::ReadDuraciones);
            break;
        }
    }
    return 0;
}
