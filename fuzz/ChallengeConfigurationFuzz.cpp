// The service's reader of a client's "Configuration" write (SetObjects), and the object it
// answers with: any JSON text either is refused with ApiError or gives values within bounds,
// and the key list written is read back as written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "server/ApiError.h"
#include "server/Challenges.h"

using veredicto::server::ApiError;
using veredicto::server::Challenges;
using veredicto::server::Groups;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As SetObjects reads an escaped object: too deep is refused before parsing.
    if (!Challenges::NestingWithin(text, 16)) return 0;
    const Challenges::Json j = Challenges::Json::parse(text, nullptr, false);
    if (j.is_discarded()) return 0;
    Challenges::ConfigurationWrite w;
    try {
        w = Challenges::ReadConfiguration(j);
    } catch (const ApiError&) {
        return 0;
    }
    if (w.deckTheme && (*w.deckTheme < 0 || *w.deckTheme > Challenges::kMaxDeckTheme)) std::abort();
    if (w.status && *w.status != Challenges::kStatusOpen && *w.status != Challenges::kStatusClosed) std::abort();
    if (w.questions) {
        Groups::Group g;
        g.questions = *w.questions;
        const auto config = Challenges::Configuration(g);
        const auto& keys = config["Preguntas"];
        if (!keys.is_array() || keys.empty() || keys.size() > Challenges::kMaxQuestions) std::abort();
        for (const auto& k : keys)
            if (!k.is_number_integer() || k.get<int64_t>() < 0 || k.get<int64_t>() > Challenges::kMaxQuestionKey)
                std::abort();
        if (keys.dump() != *w.questions) std::abort();
    }
    (void)Challenges::ChallengeName(text);
    (void)Challenges::IsId(text);
    return 0;
}
