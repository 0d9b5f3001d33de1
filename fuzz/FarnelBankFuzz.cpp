// The Farnel bank: numbered rows, read in file order.
#include "core/ThemeQuestionsLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    QuestionBank bank;
    try {
        ThemeQuestionsLoader::FillQuestionsForTheme(bank, DeckTheme::Farnel, fuzz::Text(data, size), "fuzz");
    } catch (const QuestionBankError&) {
        // Refusing the text is an accepted outcome; an exception of another type would escape and
        // stop the run.
        return 0;
    }
    int32_t expected = 0;
    // The key is compared before expected moves on: keys 0, 1, 3 fail at the third row, where 3
    // meets 2.
    for (const auto& [key, question] : bank[DeckTheme::Farnel])
        if (key != expected++ || question.ID != key) fuzz::Broken("Farnel rows are not numbered 0, 1, 2...");
    return 0;
}
