/*
 * Decides by scanning the bytes whether a text is a mailbox, without building any string. IsValid
 * filters length and control characters, peels off an optional display name and its angle
 * brackets, and hands the rest to IsAddrSpec, which splits it at an '@' and has both halves
 * checked. The helpers look at views into the caller's text and share no state.
 */
#include "platform/services/MailAddress.h"

#include <cstring>

namespace veredicto {

namespace {

bool IsAtext(unsigned char c) {
    if (c >= 0x80) return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also finds the terminator of its string, so without the zero test a NUL byte would
    // pass as an atom character.
    return c != 0 && std::strchr("!#$%&'*+-/=?^_`{|}~", c) != nullptr;
}

// Blank and DEL are left out; callers that accept blanks test for them separately.
bool IsPrintable(unsigned char c) {
    return c >= 0x80 || (c > 0x20 && c < 0x7F);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

bool MailAddress::IsValid(std::string_view text) noexcept {
    // The length is measured before trimming, so surrounding blanks count towards the limit.
    if (text.empty() || text.size() > kMaxLength) return false;
    // This pass also covers characters after a backslash, which IsQuotedString later skips without
    // looking at them.
    for (unsigned char c : text)
        if (c < 0x20 && c != '\t') return false;
    text = Trim(text);
    if (!text.empty() && text.back() == '>') {
        // name-addr: [display-name] "<" addr-spec ">"; the last '<' outside quotes opens it.
        size_t open = std::string_view::npos;
        bool quoted = false;
        // In "a<b" <c@d> the '<' at index 2 lies inside quotes and is ignored, so open ends as 6
        // and the address is the three characters from index 7.
        for (size_t i = 0; i < text.size(); ++i) {
            if (quoted && text[i] == '\\') {
                ++i;
                continue;
            }
            if (text[i] == '"') quoted = !quoted;
            if (!quoted && text[i] == '<') open = i;
        }
        if (open == std::string_view::npos || quoted) return false;
        const std::string_view name = Trim(text.substr(0, open));
        if (!name.empty() && !IsPhrase(name)) return false;
        return IsAddrSpec(text.substr(open + 1, text.size() - open - 2));
    }
    return IsAddrSpec(text);
}

bool MailAddress::IsAddrSpec(std::string_view text) noexcept {
    // The '@' that splits is the last one: a quoted local part may hold others.
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) return false;
    return IsLocalPart(text.substr(0, at)) && IsDomain(text.substr(at + 1));
}

bool MailAddress::IsLocalPart(std::string_view text) noexcept {
    if (text.empty()) return false;
    return text.front() == '"' ? IsQuotedString(text) : IsDotAtom(text);
}

bool MailAddress::IsDomain(std::string_view text) noexcept {
    if (text.empty()) return false;
    if (text.front() != '[') return IsDotAtom(text);
    if (text.size() < 2 || text.back() != ']') return false;
    for (unsigned char c : text.substr(1, text.size() - 2))
        if (!IsPrintable(c) || c == '[' || c == ']' || c == '\\') return false;
    return true;
}

bool MailAddress::IsDotAtom(std::string_view text) noexcept {
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    // Dots at either end are already refused, so only doubled ones remain to be found: "a..b"
    // fails at its second dot.
    char previous = 0;
    for (unsigned char c : text) {
        if (c == '.') {
            if (previous == '.') return false;
        } else if (!IsAtext(c)) {
            return false;
        }
        previous = static_cast<char>(c);
    }
    return true;
}

bool MailAddress::IsQuotedString(std::string_view text) noexcept {
    // The size test matters for a lone quote mark, which is both front and back; size - 2 would
    // wrap around for it.
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    const std::string_view inner = text.substr(1, text.size() - 2);
    for (size_t i = 0; i < inner.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(inner[i]);
        // A backslash that ends the inner text would escape the closing quote, so "ab\" is
        // refused.
        if (c == '\\') {
            // quoted-pair: a backslash and any visible character or blank
            if (++i >= inner.size()) return false;
            continue;
        }
        if (c == '"') return false;
        if (!IsPrintable(c) && c != ' ' && c != '\t') return false;
    }
    return true;
}

bool MailAddress::IsPhrase(std::string_view text) noexcept {
    // Words (atoms or quoted strings) separated by blanks; RFC 5322's obsolete form lets a dot in.
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t') {
            ++i;
        } else if (c == '"') {
            // Steps over escaped pairs to the closing quote. A pair at the very end can carry the
            // index past the size, hence the >= below.
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            if (end >= text.size()) return false;
            if (!IsQuotedString(text.substr(i, end - i + 1))) return false;
            i = end + 1;
        } else if (IsAtext(c) || c == '.') {
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace veredicto
