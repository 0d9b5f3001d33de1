/*
 * Cuts text into pieces and reads numbers out of them. Split and Trimmed return views into the
 * caller's buffer, which must outlive them, while WithoutCarriageReturns builds a new string.
 * ParseInt trims its cell through Trimmed before reading it.
 */
#include "core/TextCells.h"

#include <charconv>

namespace veredicto {

std::vector<std::string_view> TextCells::Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        // Stepping just past the separator lets a trailing one yield a last empty piece: "a;" cut
        // at ';' gives "a" and "".
        start = at + 1;
    }
}

std::string TextCells::WithoutCarriageReturns(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    return clean;
}

namespace {
constexpr std::string_view kWhitespace = " \t\r\n\f\v";
}  // namespace

std::string_view TextCells::Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

std::optional<int32_t> TextCells::ParseInt(std::string_view cell) {
    cell = Trimmed(cell);
    if (cell.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus, so a plus is dropped by hand.
    if (cell.front() == '+') cell.remove_prefix(1);
    int32_t value = 0;
    const char* end = cell.data() + cell.size();
    auto [ptr, ec] = std::from_chars(cell.data(), end, value);
    // The end check refuses trailing text: "12x" reads 12 but stops before the x.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace veredicto
