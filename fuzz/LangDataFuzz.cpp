// The two-language text table: short rows are reported and skipped, the rest still loads.
#include "core/LangDataManager.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    // One manager serves all inputs, so a load runs over whatever the previous one left in it.
    static LangDataManager manager;
    LangDataManager::Instance = &manager;
    std::string error;
    const bool whole = manager.LoadLangDataFromText(fuzz::Text(data, size), &error);
    // Success with a message and failure without one both stop the run.
    if (whole != error.empty()) fuzz::Broken("the table's result and its report disagree");
    if (manager.LangDataES.size() != manager.LangDataEN.size())
        fuzz::Broken("a key loaded in one language only");
    // Looking up each loaded English key must give back the very text the table holds.
    for (const auto& [key, text] : manager.LangDataEN)
        if (LangDataManager::GetLangTxt(key, Language::EN) != text) fuzz::Broken("a loaded key is not found");
    return 0;
}
