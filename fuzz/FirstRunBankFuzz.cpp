// The first-run bank: rows numbered in file order, each naming its deck by word.
#include "core/ThemeQuestionsLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    QuestionBank bank;
    try {
        ThemeQuestionsLoader::FillQuestionsForTheme(bank, DeckTheme::Onboarding, fuzz::Text(data, size), "fuzz");
    } catch (const QuestionBankError&) {
        return 0;
    }
    int32_t expected = 0;
    for (const auto& [key, question] : bank[DeckTheme::Onboarding])
        if (key != expected++ || question.ID != key) fuzz::Broken("first-run rows are not numbered 0, 1, 2...");
    return 0;
}
