// A topic's fill-in bank: fifteen cells a row, three right options among six.
#include "core/ThemeQuestionsLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    fuzz::QuietLogs();
    // A new bank for each input, so the cards checked below come from this text alone.
    QuestionChallengeBank bank;
    try {
        ThemeQuestionsLoader::FillSpecialQuestionsForTheme(bank, DeckTheme::Historia, fuzz::Text(data, size),
                                                           "fuzz");
    } catch (const QuestionBankError&) {
        return 0;
    }
    // A deck with no cards passes; each loaded card must carry its own key as ID and have exactly
    // six options.
    for (const auto& [key, card] : bank[DeckTheme::Historia])
        if (card.ID != key || card.Options.size() != 6) fuzz::Broken("a fill-in card loaded half-made");
    return 0;
}
