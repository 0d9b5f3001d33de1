#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veredicto {

// The game's tab-separated data files (text table, question banks, daily table) are cut with these.
class TextCells {
  public:
    // Every piece between separators, empty ones included; a text without the separator is one piece.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // The text with every CR dropped (the files may come with CRLF line ends).
    static std::string WithoutCarriageReturns(std::string_view text);
    // The text without the white space (blanks, tabs, CR, LF, FF, VT) at either end.
    static std::string_view Trimmed(std::string_view text);
    // A decimal integer with an optional sign and white space around it, as the files have
    // always been read; nothing when the cell holds anything else or the value does not fit.
    static std::optional<int32_t> ParseInt(std::string_view cell);
};

}  // namespace veredicto
