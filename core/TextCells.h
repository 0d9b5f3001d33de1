#pragma once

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
};

}  // namespace veredicto
