/*
 * Build resolves one Style per run, cuts the runs into tokens, then fills lines word by word and
 * closes each through finishLine. Tokens and line pieces name their style by run index, so styles
 * must stay parallel to runs. BuildToFit calls Build again and again on the same block while it
 * searches for a size. When the base font does not open, the block stays empty with zero lines,
 * and that is how callers recognise failure.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/FontSet.h"

namespace veredicto {

namespace {

// The values of one run, already in pixels. The line height stays empty unless the run sets one,
// so finishLine can tell "not set" from zero.
struct Style {
    TTF_Font* font = nullptr;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineSkip = 0.0f;
    float voffset = 0.0f;
    std::optional<float> lineHeight;
    std::optional<Color> color;
};

// The text is a view into the run's string, so the runs must stay unchanged while tokens are in
// use.
struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    size_t run;
    std::string_view text;
};

// Owns its text, because append joins several tokens into it.
struct LinePiece {
    size_t run;
    std::string text;
};

// Text that cannot be measured counts as zero wide instead of stopping the layout.
int Measure(TTF_Font* font, std::string_view text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    const std::string copy(text);  // SDL_ttf wants a terminated string
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return 0;
    return w;
}

// For example, 10 units at 1.5 pixels per unit give 15, 0.5 em at 40 pixels gives 20, and 150
// percent of a line skip of 48 gives 72.
float Resolve(const TextRun::Length& length, float unitPixels, float pixels, float lineSkip) {
    switch (length.unit) {
        case TextRun::Length::Unit::Units:
            return length.value * unitPixels;
        case TextRun::Length::Unit::Em:
            return length.value * pixels;
        case TextRun::Length::Unit::Percent:
            return length.value / 100.0f * lineSkip;
    }
    return 0.0f;
}

// A token never spans two runs, so a word whose style changes midway becomes two Word tokens in a
// row. Carriage returns yield no token, which makes "\r\n" one line break. Splitting on ASCII
// bytes cannot cut a UTF-8 character in half.
void Tokenize(const std::vector<TextRun>& runs, std::vector<Token>& tokens) {
    for (size_t r = 0; r < runs.size(); ++r) {
        std::string_view s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            if (c == '\n') {
                tokens.push_back({Token::Kind::Newline, r, s.substr(i, 1)});
                ++i;
            } else if (c == '\r') {
                ++i;
            } else if (c == ' ' || c == '\t') {
                const size_t start = i;
                while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
                tokens.push_back({Token::Kind::Space, r, s.substr(start, i - start)});
            } else {
                const size_t start = i;
                while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\n' && s[i] != '\r') ++i;
                tokens.push_back({Token::Kind::Word, r, s.substr(start, i - start)});
            }
        }
    }
}

}  // namespace

void TextLayout::Build(const std::vector<TextRun>& runs, const Params& params, FontSet& fonts, Block& block) {
    block.pieces.clear();
    block.width = block.height = 0.0f;
    block.lines = 0;

    const float basePixels = std::max(1.0f, params.fontSize * params.unitPixels);
    TTF_Font* baseFont = fonts.Get(params.font, static_cast<int>(std::lround(basePixels)), false);
    if (!baseFont) return;
    const float baseSkip = static_cast<float>(TTF_FontLineSkip(baseFont));

    std::vector<Style> styles(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float pixels = run.size ? std::max(1.0f, *run.size * params.unitPixels) : basePixels;
        Style& st = styles[r];
        st.font = fonts.Get(params.font, static_cast<int>(std::lround(pixels)), run.bold);
        // From here on each style has a usable font, so the metric calls below need no check.
        if (!st.font) st.font = baseFont;
        st.ascent = static_cast<float>(TTF_FontAscent(st.font));
        // SDL_ttf reports the descent as a negative number; it is kept positive here so that it
        // can be compared and added.
        st.descent = static_cast<float>(-TTF_FontDescent(st.font));
        st.lineSkip = static_cast<float>(TTF_FontLineSkip(st.font));
        if (run.voffset) st.voffset = Resolve(*run.voffset, params.unitPixels, pixels, st.lineSkip);
        // A percentage is taken of the base font's line skip here, while the offset above uses the
        // run's own.
        if (run.lineHeight) st.lineHeight = Resolve(*run.lineHeight, params.unitPixels, pixels, baseSkip);
        st.color = run.color;
    }

    std::vector<Token> tokens;
    Tokenize(runs, tokens);

    const bool wrap = params.widthPixels > 0.0f;
    std::vector<LinePiece> line;
    // Spaces wait here until the next word shows whether they are needed; a wrap, a line break or
    // the end of the text drops them.
    std::vector<Token> pendingSpaces;
    float x = 0.0f;
    bool hasContent = false;
    float baseline = 0.0f;
    float previousAdvance = 0.0f;
    float lastDescent = 0.0f;
    const size_t firstOfBlock = block.pieces.size();

    auto append = [&](size_t run, std::string_view text) {
        // Neighbouring tokens of one run, spaces included, become one piece and so one texture.
        if (!line.empty() && line.back().run == run)
            line.back().text.append(text);
        else
            line.push_back(LinePiece{run, std::string(text)});
    };

    auto finishLine = [&]() {
        float ascent = 0.0f, descent = 0.0f, advance = 0.0f;
        std::optional<float> lineHeight;
        // An empty line takes the base font's metrics, so "a\n\nb" keeps a blank line of normal
        // height.
        if (line.empty()) {
            ascent = static_cast<float>(TTF_FontAscent(baseFont));
            descent = static_cast<float>(-TTF_FontDescent(baseFont));
            advance = baseSkip;
        }
        for (const LinePiece& p : line) {
            const Style& st = styles[p.run];
            ascent = std::max(ascent, st.ascent);
            descent = std::max(descent, st.descent);
            advance = std::max(advance, st.lineSkip);
            // When several runs on a line set a height, the last one wins.
            if (st.lineHeight) lineHeight = st.lineHeight;
        }
        // The first baseline lies one ascent below the top. Later ones move by the advance of the
        // line before, so a line height sets the distance to the following line: ascent 30 and
        // advance 40 give baselines 30 and 70.
        baseline = block.lines == 0 ? ascent : baseline + previousAdvance;
        previousAdvance = lineHeight ? *lineHeight : advance;
        lastDescent = descent;

        const size_t first = block.pieces.size();
        float px = 0.0f;
        for (LinePiece& p : line) {
            const Style& st = styles[p.run];
            Piece piece;
            piece.font = st.font;
            piece.color = st.color;
            piece.x = px;
            // With y pointing down, subtracting the offset raises the piece.
            piece.top = baseline - st.ascent - st.voffset;
            // Measured again as a whole, since joined text can differ in width from the sum of its
            // tokens. This must come before the text is moved out below.
            piece.width = Measure(st.font, p.text);
            piece.height = TTF_FontHeight(st.font);
            piece.text = std::move(p.text);
            px += static_cast<float>(piece.width);
            block.pieces.push_back(std::move(piece));
        }
        // Trailing spaces at a wrap never push the line off centre: they were not added.
        const float lineWidth = px;
        float shift = 0.0f;
        switch (params.alignment) {
            case Text::Alignment::Top:
            case Text::Alignment::Center:
            case Text::Alignment::Bottom:
                // With no width given, the shift is negative and the line is centred around x 0.
                shift = (params.widthPixels - lineWidth) * 0.5f;
                break;
            case Text::Alignment::TopRight:
            case Text::Alignment::Right:
            case Text::Alignment::BottomRight:
                shift = params.widthPixels - lineWidth;
                break;
            default:
                break;
        }
        // Floored to move pieces by whole pixels: a line of 201 in a width of 300 shifts by 49,
        // not 49.5.
        for (size_t i = first; i < block.pieces.size(); ++i) block.pieces[i].x += std::floor(shift);
        block.width = std::max(block.width, lineWidth);
        ++block.lines;
        line.clear();
        x = 0.0f;
        hasContent = false;
    };

    for (const Token& tok : tokens) {
        if (tok.kind == Token::Kind::Newline) {
            pendingSpaces.clear();
            finishLine();
            continue;
        }
        if (tok.kind == Token::Kind::Space) {
            pendingSpaces.push_back(tok);
            continue;
        }
        const float w = static_cast<float>(Measure(styles[tok.run].font, tok.text));
        float spaceWidth = 0.0f;
        for (const Token& s : pendingSpaces)
            spaceWidth += static_cast<float>(Measure(styles[s.run].font, s.text));
        // Two words with no space between (a bold word and its comma) never part.
        const bool joined = pendingSpaces.empty() && hasContent;
        // The first word of a line is placed however wide it is. Half a pixel of excess is
        // tolerated: with a width of 100, x at 60 and a space of 5, a word of 35 stays and one of
        // 36 wraps.
        if (wrap && hasContent && !joined && x + spaceWidth + w > params.widthPixels + 0.5f) {
            finishLine();
            pendingSpaces.clear();
            spaceWidth = 0.0f;
        }
        // Spaces at the start of a line that did not come from a wrap are kept as an indent.
        for (const Token& s : pendingSpaces) append(s.run, s.text);
        pendingSpaces.clear();
        x += spaceWidth;
        append(tok.run, tok.text);
        x += w;
        hasContent = true;
    }
    // Closes the last line even when it is empty, so a text without tokens still counts as one
    // line.
    finishLine();
    block.height = baseline + lastDescent;
    // Pieces of nothing but spaces still take their room but draw nothing.
    block.pieces.erase(
        std::remove_if(block.pieces.begin() + static_cast<std::ptrdiff_t>(firstOfBlock), block.pieces.end(),
                       [](const Piece& p) { return p.text.find_first_not_of(" \t") == std::string::npos; }),
        block.pieces.end());
}

float TextLayout::BuildToFit(const std::vector<TextRun>& runs, const Params& params, float heightPixels,
                            float minFontSize, FontSet& fonts, Block& block) {
    // The width is checked too, because a single long word can stick out of a block that is low
    // enough.
    auto fits = [&](const Block& b) {
        return b.lines > 0 && (params.widthPixels <= 0.0f || b.width <= params.widthPixels + 0.5f) &&
               b.height <= heightPixels + 0.5f;
    };
    Build(runs, params, fonts, block);
    const float unit = std::max(params.unitPixels, 1e-6f);
    // A size of 40 with a minimum of 20 at 1.5 pixels per unit gives hi 60 and lo 30.
    int hi = static_cast<int>(std::lround(params.fontSize * unit));
    int lo = std::max(1, static_cast<int>(std::ceil(minFontSize * unit)));
    // The block already holds the full-size layout here, so nothing needs rebuilding.
    if (fits(block) || lo >= hi) return params.fontSize;
    // The largest whole pixel size in [lo, hi) that fits; lo when none does.
    Params trial = params;
    // The full size has just failed, so the search starts one pixel below it.
    --hi;
    while (lo < hi) {
        // Rounded up so that the loop ends: with lo 30 and hi 31, rounding down would pick 30 and
        // leave lo where it was.
        const int mid = (lo + hi + 1) / 2;
        trial.fontSize = static_cast<float>(mid) / unit;
        Build(runs, trial, fonts, block);
        if (fits(block))
            lo = mid;
        else
            hi = mid - 1;
    }
    trial.fontSize = static_cast<float>(lo) / unit;
    // The last trial may have been a size that did not fit, so the block is built once more at the
    // chosen one.
    Build(runs, trial, fonts, block);
    return trial.fontSize;
}

}  // namespace veredicto
