/*
 * Parses on demand and keeps the runs until the text or the rich flag differs from the last parse.
 */
#include "platform/ui/Text.h"

#include "platform/ui/RichText.h"

namespace veredicto {

const std::vector<TextRun>& Text::Runs() const {
    if (parsed_ && parsedRich_ == richText && parsedText_ == text) return runs_;
    if (richText) {
        RichText::Parse(text, runs_);
    } else {
        runs_.resize(text.empty() ? 0 : 1);
        if (!text.empty()) {
            // Clears any style left in the reused run by an earlier rich parse.
            runs_[0] = TextRun();
            runs_[0].text = text;
        }
    }
    parsedText_ = text;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

std::string Text::VisibleText() const {
    std::string out;
    for (const TextRun& run : Runs()) out += run.text;
    return out;
}

}  // namespace veredicto
