#pragma once
// One stretch of a text drawn in one style, as the rich-text parser hands it to the presenter.

#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace veredicto {

struct TextRun {
    // A vertical measure from a tag: "20" is in canvas units, "1em" in font sizes, "100%" in
    // lines of the element's own line height.
    struct Length {
        enum class Unit { Units, Em, Percent };
        float value = 0.0f;
        Unit unit = Unit::Units;
        friend bool operator==(const Length&, const Length&) = default;
    };

    std::string text;  // UTF-8, line breaks kept
    bool bold = false;
    std::optional<float> size;         // none: the element's font size
    std::optional<Color> color;        // none: the element's colour
    std::optional<Length> voffset;     // raise above the baseline
    std::optional<Length> lineHeight;  // distance to the next line

    // Same style, text aside: two such runs side by side are one run.
    bool SameStyle(const TextRun& other) const {
        return bold == other.bold && size == other.size && color == other.color && voffset == other.voffset &&
               lineHeight == other.lineHeight;
    }
};

}  // namespace veredicto
