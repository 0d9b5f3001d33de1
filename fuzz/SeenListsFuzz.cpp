// The stored seen lists of the challenges: any stored text reads without a throw, holds no empty
// piece, and its written form reads back to the same list.
#include "challenges/RetasManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    const std::string text(fuzz::Text(data, size));
    const std::vector<std::string> results = RetasManager::ParseSeenRetas(text);
    std::string joined;
    for (const std::string& id : results) {
        if (id.empty()) fuzz::Broken("an empty piece was kept");
        joined += (joined.empty() ? "" : ",") + id;
    }
    if (RetasManager::ParseSeenRetas(joined) != results) fuzz::Broken("the results list did not read back");
    const auto rematches = RetasManager::ParseSeenRematches(text);
    if (rematches.size() != results.size()) fuzz::Broken("the two lists split differently");
    for (const auto& r : rematches) {
        const RetasManager::RematchOpened again(r.ToString());
        if (r.ID.find('-') == std::string::npos && r.CreationStamp.find('-') == std::string::npos && !(again == r))
            fuzz::Broken("a rematch record did not read back");
    }
    return 0;
}
