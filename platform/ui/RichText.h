#pragma once
// The rich-text tags the game writes into its texts, parsed into runs:
//   <b>, <size=N>, <color=#RRGGBB[AA]>, <voffset=X[em]>, <line-height=X[%|em]>, each closed by </tag>,
//   and <noparse>...</noparse>, whose content is shown as written.
// Tags nest; a tag left open runs to the end of the text and a closing tag with nothing open is
// dropped, as the game relies on both ("<b><size=36>" is left open on the cup shelf). <font=...>,
// <cspace=...> and <i>/<u> are accepted and dropped: the presenter draws one font without tracking.
// Anything else in angle brackets, or a known tag with an unreadable value, is plain text, so a
// player's "<3" or a typo shows up instead of vanishing.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace veredicto {

class RichText {
  public:
    // Replaces `runs` (reusing its storage) with the runs of `markup`.
    static void Parse(std::string_view markup, std::vector<TextRun>& runs);
    static std::vector<TextRun> Parse(std::string_view markup);

    // Markup that shows `text` exactly as written, tags and all (for names typed by players).
    static std::string Escape(std::string_view text);

    // What the player reads: the runs' texts joined, without tags.
    static std::string VisibleText(std::string_view markup);
};

}  // namespace veredicto
