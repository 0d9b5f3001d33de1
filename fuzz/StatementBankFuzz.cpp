// A topic's statement bank. A malformed file is a QuestionBankError naming the file and line;
// anything else escaping is a fault, and so is a true statement loaded without its false twin.
#include "core/ThemeQuestionsLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    QuestionBank bank;
    try {
        ThemeQuestionsLoader::FillQuestionsForTheme(bank, DeckTheme::Historia, fuzz::Text(data, size), "fuzz");
    } catch (const QuestionBankError&) {
        return 0;
    }
    const QuestionList& list = bank[DeckTheme::Historia];
    for (const auto& [key, question] : list) {
        if (question.ID != key) fuzz::Broken("a statement is filed under another key than its id");
        if (!question.isTrue) continue;
        const auto twin = list.find(key + 1);
        if (twin == list.end() || twin->second.isTrue) fuzz::Broken("a true statement without its false twin");
    }
    return 0;
}
