// Rich-text markup: any text parses, and an escaped text shows exactly as written.
#include "fuzz/FuzzSupport.h"
#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace veredicto;
    const std::string_view text = fuzz::Text(data, size);
    static std::vector<TextRun> runs;
    RichText::Parse(text, runs);
    RichText::VisibleText(text);
    if (RichText::VisibleText(RichText::Escape(text)) != text) fuzz::Broken("an escaped text does not show as written");
    return 0;
}
