#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace veredicto {

// Texts are held as UTF-8, but the fill-in card's ranges and the alias and password limits count
// UTF-16 code units, as the game always has ("Más" is 3 units, not 4 bytes).
class Utf16 {
  public:
    // UTF-16 code units of a UTF-8 text. A malformed byte counts as one unit (it shows as one
    // replacement character).
    static int32_t Length(std::string_view utf8);

    // The byte offset in utf8 where the UTF-16 unit `units` begins; the text's size when units is at
    // or past the end. An index inside a surrogate pair gives the start of that character.
    static size_t ByteOffsetOfUnit(std::string_view utf8, int32_t units);

  private:
    // Bytes of the sequence starting at i and the UTF-16 units it stands for.
    static void Step(std::string_view utf8, size_t i, size_t& bytes, int32_t& units);
};

}  // namespace veredicto
