/*
 * List entries and checked texts go through the same Fold, so finding a bad word is a plain set
 * lookup of one folded word. AddList fills the set, LoadLists feeds it from the resources, and
 * ContainsBadWord cuts the folded text into words. Shared keeps one filter for the whole process.
 */
#include "platform/services/ProfanityFilter.h"

#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

// The Latin-1 letters U+00C0..U+00FF without their marks, lower case ('\0': keep as is).
constexpr char kLatin1Base[64] = {
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // C0-CF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   0,    // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i',  // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y',  // F0-FF
};

// Expects folded text, since capitals are not in its ranges. Bytes from 0x80 up count as letters,
// so a UTF-8 character that Fold left alone does not split its word.
bool IsWordByte(unsigned char c) {
    return c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string ProfanityFilter::Fold(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            // "É" is C3 89: index 9 holds 'e', so both bytes become one. "ß" is C3 9F: index 31
            // holds 0, so C3 is copied here and 9F on the next turn.
            if (next >= 0x80 && next <= 0xBF && kLatin1Base[next - 0x80] != 0) {
                out += kLatin1Base[next - 0x80];
                ++i;
            } else {
                out += static_cast<char>(c);
            }
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void ProfanityFilter::AddList(std::string_view text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        // Trimming comes after the comment is cut, so the blanks before a '#' go too.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (!line.empty()) words_.insert(Fold(line));
        start = end + 1;
    }
}

void ProfanityFilter::LoadLists(Resources& resources) {
    for (const char* path : kListPaths) {
        std::string error;
        if (auto text = resources.LoadText(path, &error))
            AddList(*text);
        else
            Log::Warning("profanity list " + std::string(path) + " missing: " + error);
    }
}

bool ProfanityFilter::ContainsBadWord(std::string_view text) const {
    if (words_.empty() || text.empty()) return false;
    const std::string folded = Fold(text);
    size_t i = 0;
    while (i < folded.size()) {
        while (i < folded.size() && !IsWordByte(static_cast<unsigned char>(folded[i]))) ++i;
        const size_t start = i;
        while (i < folded.size() && IsWordByte(static_cast<unsigned char>(folded[i]))) ++i;
        // The run is empty when the text ends in separators.
        if (i > start && words_.count(folded.substr(start, i - start))) return true;
    }
    return false;
}

const ProfanityFilter& ProfanityFilter::Shared() {
    static ProfanityFilter filter;
    static bool loaded = false;
    // Until Resources is installed, the filter is returned empty and flags nothing; a later call
    // tries again. Once loaded, the lists are not read again.
    if (!loaded) {
        if (Resources* resources = Services::TryGet<Resources>()) {
            filter.LoadLists(*resources);
            loaded = true;
        }
    }
    return filter;
}

}  // namespace veredicto
