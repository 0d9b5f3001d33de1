// The stored news deck ("NewsData"): read whole or not at all, and what is read writes back the
// same.
#include "engagement/NewsDeckManager.h"
#include "fuzz/FuzzSupport.h"
#include "platform/services/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    NewsDeckManager::NewsDeck deck;
    if (!Json::Read(fuzz::Text(data, size), deck)) return 0;
    NewsDeckManager::NewsDeck again;
    if (!Json::Read(Json::Write(deck), again) || Json::Write(again) != Json::Write(deck))
        fuzz::Broken("a read cache does not survive its own write");
    return 0;
}
