/*
 * Turns markup into runs of equally styled text in one pass from left to right. Parser::Run walks
 * the string and offers each '<' to TryTag, which either changes the style stacks and returns how
 * many characters it used, or returns 0 so that the characters go out as text. Emit stamps the
 * style in force onto the text, so a tag affects only what is emitted after it. Escape relies on
 * the same noparse handling to make markup that parses back to the given text.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace veredicto {

namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";

enum class Tag { Bold, Size, Color, VOffset, LineHeight, NoParse, Dropped, Unknown };

Tag TagByName(std::string_view name) {
    if (name == "b") return Tag::Bold;
    if (name == "size") return Tag::Size;
    if (name == "color") return Tag::Color;
    if (name == "voffset") return Tag::VOffset;
    if (name == "line-height") return Tag::LineHeight;
    if (name == "noparse") return Tag::NoParse;
    // These are recognised so that they vanish from the output, but they leave the style alone.
    if (name == "font" || name == "cspace" || name == "i" || name == "u") return Tag::Dropped;
    return Tag::Unknown;
}

// Tag names are matched exactly but for case: "< b >" is text, as in a sentence about sizes.
std::string Lower(std::string_view s) {
    std::string out(s);
    // Only A to Z change, so the bytes of multi-byte UTF-8 characters pass through untouched.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::optional<float> ParseNumber(std::string_view s) {
    // from_chars does not accept a leading plus sign, so "+5" would be refused without this.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string has to be used up: "12abc" stops early and an out-of-range number sets ec,
    // and both make the tag unreadable.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

// "20", "20px", "1em" or, where percent is allowed, "100%".
std::optional<TextRun::Length> ParseLength(std::string_view s, bool percentAllowed) {
    TextRun::Length length;
    // "1.5em" becomes 1.5 with unit Em. A '%' where percent is not allowed stays in the string and
    // makes ParseNumber fail.
    if (s.ends_with("em")) {
        length.unit = TextRun::Length::Unit::Em;
        s.remove_suffix(2);
    } else if (s.ends_with("px")) {
        s.remove_suffix(2);
    } else if (percentAllowed && s.ends_with('%')) {
        length.unit = TextRun::Length::Unit::Percent;
        s.remove_suffix(1);
    }
    const auto value = ParseNumber(s);
    if (!value) return std::nullopt;
    length.value = *value;
    return length;
}

// The style in force, one stack per tag so that each closing tag undoes its own opening.
struct StyleStacks {
    // A count rather than a flag, so that in nested bold the inner closing tag leaves the outer
    // one in force.
    int boldDepth = 0;
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<TextRun::Length> voffsets;
    std::vector<TextRun::Length> lineHeights;

    void Apply(TextRun& run) const {
        run.bold = boldDepth > 0;
        // With nothing open the run carries no value of its own, and after a closing tag the
        // enclosing value is on top again.
        run.size = sizes.empty() ? std::nullopt : std::optional<float>(sizes.back());
        run.color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
        run.voffset = voffsets.empty() ? std::nullopt : std::optional<TextRun::Length>(voffsets.back());
        run.lineHeight =
            lineHeights.empty() ? std::nullopt : std::optional<TextRun::Length>(lineHeights.back());
    }
};

template <typename T>
void Pop(std::vector<T>& stack) {
    if (!stack.empty()) stack.pop_back();
}

class Parser {
  public:
    // The caller's vector is emptied here, before any parsing; its old runs never mix with the new
    // ones.
    explicit Parser(std::vector<TextRun>& runs) : runs_(runs) { runs_.clear(); }

    void Run(std::string_view markup) {
        size_t i = 0;
        while (i < markup.size()) {
            if (markup[i] == '<') {
                const size_t consumed = TryTag(markup, i);
                if (consumed > 0) {
                    i += consumed;
                    continue;
                }
            }
            // Plain text up to the next possible tag goes out in one piece.
            const size_t next = markup.find('<', i + 1);
            // The search starts after i, so a '<' that TryTag refused goes out as text and the
            // loop always advances. "a <3 b" is emitted as "a " and "<3 b", which Emit joins into
            // one run.
            const size_t end = next == std::string_view::npos ? markup.size() : next;
            Emit(markup.substr(i, end - i));
            i = end;
        }
    }

  private:
    // Applies the tag at `at` and returns its length, or 0 when it is to be shown as text.
    size_t TryTag(std::string_view markup, size_t at) {
        // A tag holds no '<', so the search stops at the next one: each character is looked at
        // once however many '<' are left unclosed.
        const size_t close = markup.find_first_of("<>", at + 1);
        if (close == std::string_view::npos || markup[close] == '<') return 0;
        const std::string_view body = markup.substr(at + 1, close - at - 1);
        if (body.empty()) return 0;
        // Both brackets are counted: for "<b>" at 0, close is 2 and the length is 3. Run skips
        // exactly this many characters.
        const size_t length = close - at + 1;

        if (body.front() == '/') {
            // The name has to follow the slash directly and fill the rest of the tag; "</b >" is
            // unknown and stays visible.
            const Tag tag = TagByName(Lower(body.substr(1)));
            switch (tag) {
                case Tag::Bold:
                    if (style_.boldDepth > 0) --style_.boldDepth;
                    return length;
                case Tag::Size:
                    Pop(style_.sizes);
                    return length;
                case Tag::Color:
                    Pop(style_.colors);
                    return length;
                case Tag::VOffset:
                    Pop(style_.voffsets);
                    return length;
                case Tag::LineHeight:
                    Pop(style_.lineHeights);
                    return length;
                // A closing noparse tag that gets here has no open block, since an opening one
                // consumes its own closing tag; it is dropped.
                case Tag::NoParse:
                case Tag::Dropped:
                    return length;
                case Tag::Unknown:
                    return 0;
            }
            return 0;
        }

        const size_t eq = body.find('=');
        // Without '=' the count is npos and substr takes the whole body. "size=36" splits into
        // "size" and "36", while "size =36" keeps the blank in its name and is shown as text.
        const Tag tag = TagByName(Lower(body.substr(0, eq)));
        std::string_view value;
        if (eq != std::string_view::npos) {
            value = Trim(body.substr(eq + 1));
            // Quotes come off only as a matching pair; the length check keeps a lone quote from
            // counting as both ends.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
        }
        const bool hasValue = eq != std::string_view::npos;

        switch (tag) {
            case Tag::Bold:
                if (hasValue) return 0;
                ++style_.boldDepth;
                return length;
            case Tag::Size: {
                const auto size = hasValue ? ParseLength(value, false) : std::nullopt;
                // Sizes are plain or px numbers above zero, so "<size=2em>" is shown as text.
                // Returning before the push keeps the stack free of refused values.
                if (!size || size->unit != TextRun::Length::Unit::Units || size->value <= 0.0f) return 0;
                style_.sizes.push_back(size->value);
                return length;
            }
            case Tag::Color: {
                const auto color = hasValue ? Color::FromHex(value) : std::nullopt;
                if (!color) return 0;
                style_.colors.push_back(*color);
                return length;
            }
            case Tag::VOffset: {
                const auto offset = hasValue ? ParseLength(value, false) : std::nullopt;
                if (!offset) return 0;
                style_.voffsets.push_back(*offset);
                return length;
            }
            case Tag::LineHeight: {
                const auto height = hasValue ? ParseLength(value, true) : std::nullopt;
                if (!height) return 0;
                style_.lineHeights.push_back(*height);
                return length;
            }
            case Tag::NoParse: {
                if (hasValue) return 0;
                // Everything up to the closing tag (or the end, when it is missing) is text.
                const size_t from = close + 1;
                // The content is skipped without being parsed, so tags inside it neither change
                // the style nor disappear.
                const size_t end = markup.find(kNoParseClose, from);
                if (end == std::string_view::npos) {
                    Emit(markup.substr(from));
                    // Reports the whole remainder as used, which ends the loop in Run.
                    return markup.size() - at;
                }
                Emit(markup.substr(from, end - from));
                // The length runs from the opening bracket to the end of the closing tag: one
                // character in a block at 0 gives end 10, plus 10 for the closing tag, 20 in all.
                return end + kNoParseClose.size() - at;
            }
            case Tag::Dropped:
                return length;
            case Tag::Unknown:
                return 0;
        }
        return 0;
    }

    void Emit(std::string_view text) {
        if (text.empty()) return;
        TextRun probe;
        style_.Apply(probe);
        // Text joins the previous run when the style is the same, so a dropped tag or a pair of
        // tags around nothing does not split a run.
        if (runs_.empty() || !runs_.back().SameStyle(probe)) {
            probe.text.assign(text);
            runs_.push_back(std::move(probe));
        } else {
            runs_.back().text.append(text);
        }
    }

    std::vector<TextRun>& runs_;
    StyleStacks style_;
};

}  // namespace

void RichText::Parse(std::string_view markup, std::vector<TextRun>& runs) {
    Parser parser(runs);
    parser.Run(markup);
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    Parse(markup, runs);
    return runs;
}

std::string RichText::Escape(std::string_view text) {
    // The only thing a <noparse> block cannot hold is its own closing tag: close the block
    // before its '<' and reopen it, so the tag's characters land in two literal pieces.
    std::string out(kNoParseOpen);
    size_t from = 0;
    for (size_t hit = text.find(kNoParseClose); hit != std::string_view::npos;
         hit = text.find(kNoParseClose, from)) {
        // For "a</noparse>b" the first block holds "a<" and the second "/noparse>b". Both have the
        // same style, so parsing yields the original text in one run.
        out.append(text.substr(from, hit - from));
        out.append("<");
        out.append(kNoParseClose);
        out.append(kNoParseOpen);
        out.append(kNoParseClose.substr(1));
        from = hit + kNoParseClose.size();
    }
    out.append(text.substr(from));
    out.append(kNoParseClose);
    return out;
}

// Tags that the parser refuses are part of the runs' text and so remain in the result.
std::string RichText::VisibleText(std::string_view markup) {
    std::string out;
    for (const TextRun& run : Parse(markup)) out += run.text;
    return out;
}

}  // namespace veredicto
