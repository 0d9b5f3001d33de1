#pragma once
// A text element. With rich text on (the default) the string's tags style it, parsed into runs
// once per change; with it off the string is shown exactly as written, markup and all.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/TextRun.h"

namespace veredicto {

class Text : public Graphic {
  public:
    enum class Alignment {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    };

    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;
    // Above 0: the size shrinks, down to this, until the text fits its rect (names and titles of
    // any length in either language on a label of fixed size).
    float minFontSize = 0.0f;
    std::string font;  // empty: the default font
    Alignment alignment = Alignment::Center;
    bool richText = true;

    // The runs to draw, reparsed only when the string or the mode changed since the last call.
    const std::vector<TextRun>& Runs() const;
    // What the player reads, without tags.
    std::string VisibleText() const;

  private:
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable bool parsedRich_ = true;
    mutable bool parsed_ = false;
};

}  // namespace veredicto
