/*
 * Converts between UTF-8 byte positions and UTF-16 unit counts by walking the text from its start.
 * Both public methods advance through Step, so they agree on malformed input too. Step consumes at
 * least one byte, which guarantees that the walks end.
 */
#include "core/Utf16.h"

namespace veredicto {

void Utf16::Step(std::string_view s, size_t i, size_t& bytes, int32_t& units) {
    const auto lead = static_cast<unsigned char>(s[i]);
    size_t need = 0;
    if (lead < 0x80) {
        bytes = 1;
        units = 1;
        return;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
    } else {
        bytes = 1;
        units = 1;
        return;
    }
    // A sequence cut off by the end of the text counts byte by byte, which also keeps the loop
    // below in bounds.
    if (i + need >= s.size()) {
        bytes = 1;
        units = 1;
        return;
    }
    for (size_t k = 1; k <= need; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) {
            bytes = 1;
            units = 1;
            return;
        }
    }
    bytes = need + 1;
    // Four-byte sequences encode characters above U+FFFF, which take a surrogate pair in UTF-16.
    units = need == 3 ? 2 : 1;
}

int32_t Utf16::Length(std::string_view utf8) {
    int32_t total = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t bytes = 0;
        int32_t units = 0;
        Step(utf8, i, bytes, units);
        i += bytes;
        total += units;
    }
    return total;
}

size_t Utf16::ByteOffsetOfUnit(std::string_view utf8, int32_t units) {
    int32_t seen = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        size_t bytes = 0;
        int32_t u = 0;
        Step(utf8, i, bytes, u);
        if (seen + u > units) return i;
        seen += u;
        i += bytes;
    }
    return utf8.size();
}

}  // namespace veredicto
