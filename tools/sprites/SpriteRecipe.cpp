/*
 * Turns recipe text into a list of sprites, each a name, a size and a stack of layers. Parse walks
 * the text once from top to bottom and keeps the palette and the current folder as state, so a
 * colour or folder line affects only the sprite lines below it. A sprite line goes through
 * ParseSprite, which cuts it into layers for ParseLayer, and that resolves colours through
 * ParseColour straight away. The helpers work on views into the caller's text and copy only what a
 * sprite keeps. The first error ends the parse with its line number. Two UTF-8 converters close
 * the code.
 */
#include "tools/sprites/SpriteRecipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <set>

#include "core/GlobalVars.h"

namespace veredicto::sprites {

namespace {

// The game's own palette, so recipes and screens share one set of colours.
#define VEREDICTO_PALETTE(X)                                                                                 \
    X(MenuDefaultBGColor)                                                                                    \
    X(QuestionCardTrueColor) X(QuestionCardFalseColor) X(CheckResultsBargBgTrue) X(CheckResultsBargBgFalse)  \
        X(AnswerCardCorrectColor) X(AnswerCardCorrectGreenColor) X(AnswerCardIncorrectColor) X(              \
            AnswerCardSpecialCorrectColor) X(NewsAnswerCardBgCorrectColor) X(NewsAnswerCardBgIncorrectColor) \
            X(QuestionCardCornerDefaultColor) X(QuestionCardCornerCiertoColor)                               \
                X(QuestionCardCornerNociertoColor) X(NoBadgeTxtColor) X(BronzeBadgeTxtColor)                 \
                    X(SilverBadgeTxtColor) X(GoldBadgeTxtColor) X(Nivel00BgColor) X(Nivel01BgColor)          \
                        X(Nivel02BgColor) X(Nivel03BgColor) X(Nivel04BgColor) X(Nivel05BgColor)              \
                            X(Nivel06BgColor) X(Nivel07BgColor) X(Nivel08BgColor) X(Nivel09BgColor)          \
                                X(Nivel10BgColor) X(CulturaBgColor) X(PeliculasBgColor) X(SeriesBgColor)     \
                                    X(CienciaBgColor) X(HistoriaBgColor) X(CulturaPopBgColor)                \
                                        X(MundialBgColor) X(MusicBgColor) X(Recap2022BgColor)                \
                                            X(VideojuegosBgColor) X(AnimeBgColor) X(PremiosLauvrelBgColor)   \
                                                X(BanderasBgColor) X(GalvornBgColor) X(GeografiaBgColor)     \
                                                    X(LogosBgColor) X(SeriesAnimadasBgColor) X(ArteBgColor)  \
                                                        X(PondraBgColor) X(FamososBgColor) X(TerrorBgColor)  \
                                                            X(LibrosBgColor) X(Recap2023BgColor)             \
                                                                X(JuegosOlimpicosBgColor) X(CDMXBgColor)     \
                                                                    X(Recap2024BgColor)                      \
                                                                        X(MundialBrontalBgColor)             \
                                                                            X(SeleccionMexicanaBgColor)      \
                                                                                X(DailyDeckBgColor)          \
                                                                                    X(NewsBgColor)

// Also strips a carriage return, so text with Windows line ends parses the same. The result is a
// view into the same storage, not a copy.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Splits on blanks, keeping a double-quoted run (quotes included) as one word.
std::vector<std::string_view> Words(std::string_view s) {
    // The words are views into s and live no longer than the text behind it. An unclosed quote
    // runs to the end of the line, so the rest becomes one word.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        if (i >= s.size()) break;
        const size_t start = i;
        bool quoted = false;
        while (i < s.size() && (quoted || (s[i] != ' ' && s[i] != '\t'))) {
            // A quote may open in the middle of a word, so a="b c" stays whole just as "b c" does.
            if (s[i] == '"') quoted = !quoted;
            ++i;
        }
        out.push_back(s.substr(start, i - start));
    }
    return out;
}

// The whole view must be a number: "12px" and an empty view fail. std::from_chars takes no leading
// plus sign or blanks, but does accept "inf" and "nan", hence the isfinite test. After a false
// return, out may already hold the digits that were read, so callers must not use it.
bool ParseFloat(std::string_view s, float& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Fails on an empty view, on trailing characters and on values that don't fit an int. Negative
// numbers pass here; ParseSize rejects them with its range test.
bool ParseInt(std::string_view s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// One number means a square: "64" gives 64 by 64, "128x64" gives 128 by 64. "128x" fails because
// the part after the x is empty. Both sides must lie between 1 and 4096 inclusive.
bool ParseSize(std::string_view s, int& w, int& h) {
    const size_t x = s.find('x');
    if (x == std::string_view::npos) {
        if (!ParseInt(s, w)) return false;
        h = w;
    } else if (!ParseInt(s.substr(0, x), w) || !ParseInt(s.substr(x + 1), h)) {
        return false;
    }
    return w > 0 && h > 0 && w <= 4096 && h <= 4096;
}

// Reads hexadecimal code points parted by commas, each with or without U+. "U+1F468,200D,1F469"
// gives three entries that together form one joined emoji.
bool ParseCodepoints(std::string_view s, std::u32string& out) {
    out.clear();
    while (!s.empty()) {
        const size_t comma = s.find(',');
        std::string_view part = s.substr(0, comma);
        if (part.size() > 2 && (part.substr(0, 2) == "U+" || part.substr(0, 2) == "u+"))
            part.remove_prefix(2);
        uint32_t cp = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), cp, 16);
        // The hex reader stops at the first character that isn't a digit, so "0x41" reads as 0
        // with "x41" left over and is refused. Zero and values above 0x10FFFF, the last Unicode
        // code point, are refused too.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || cp == 0 || cp > 0x10FFFF)
            return false;
        out.push_back(static_cast<char32_t>(cp));
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
    return !out.empty();
}

// Moves each channel the given share of the way to its target. With +50 a channel of 0.2 becomes
// 0.2 + 0.8 * 0.5 = 0.6, with -50 it becomes 0.1. Anything beyond 100 percent either way is
// clamped to plain white or black.
Color Shade(Color c, float percent) {
    // Lighten towards white, darken towards black, keeping alpha.
    const float t = std::clamp(std::fabs(percent) / 100.0f, 0.0f, 1.0f);
    const Color target = percent >= 0.0f ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
    return Color{c.r + (target.r - c.r) * t, c.g + (target.g - c.g) * t, c.b + (target.b - c.b) * t, c.a};
}

// Code points that join or style an emoji rather than draw one.
bool IsJoiner(char32_t cp) {
    // The zero-width joiner and the two variation selectors. ParseLayer skips them when it checks
    // that a font has its glyphs.
    return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E;
}

struct KindName {
    std::string_view name;
    LayerKind kind;
};
// The first word of a layer must match one of these names exactly, including case. A kind without
// an entry here can't be reached from a recipe.
constexpr KindName kKinds[] = {
    {"card", LayerKind::Card},     {"circle", LayerKind::Circle}, {"hexagon", LayerKind::Hexagon},
    {"ribbon", LayerKind::Ribbon}, {"bar", LayerKind::Bar},       {"outline", LayerKind::Outline},
    {"corner", LayerKind::Corner}, {"emoji", LayerKind::Emoji},   {"icon", LayerKind::Icon},
    {"text", LayerKind::Text},     {"face", LayerKind::Face},
};

struct FaceName {
    std::string_view name;
    FaceExpression face;
};
// The names allowed after "face". ParseLayer has no default expression, so a missing or unlisted
// name is an error.
constexpr FaceName kFaces[] = {
    {"smile", FaceExpression::Smile},         {"cierto", FaceExpression::Cierto},
    {"nocierto", FaceExpression::NoCierto},   {"correct", FaceExpression::Correct},
    {"incorrect", FaceExpression::Incorrect}, {"calm", FaceExpression::Calm},
};

}  // namespace

// True when there is at least one text layer and no emoji, icon or face. Plain shapes don't count
// either way: a card with text gives true, a card alone or a sprite without layers gives false.
bool Sprite::TextOnly() const {
    bool text = false;
    for (const Layer& l : layers) {
        if (l.kind == LayerKind::Emoji || l.kind == LayerKind::Icon || l.kind == LayerKind::Face)
            return false;
        if (l.kind == LayerKind::Text) text = true;
    }
    return text;
}

// Reads a hex value or palette name with an optional shade in percent behind it, as in
// "NewsBgColor+20" or "#336699-15". Writes out only on success, so a failed call leaves the
// caller's colour as it was.
bool SpriteRecipe::ParseColour(std::string_view text, Color& out) const {
    float percent = 0.0f;
    // The search starts at the second character, so a sign in first place counts as part of the
    // base and not as a shade with nothing before it.
    const size_t sign = text.find_first_of("+-", 1);
    std::string_view base = text;
    if (sign != std::string_view::npos) {
        // The sign is cut off and applied by hand because ParseFloat doesn't take a leading plus.
        if (!ParseFloat(text.substr(sign + 1), percent)) return false;
        if (text[sign] == '-') percent = -percent;
        base = text.substr(0, sign);
    }
    Color c;
    if (!base.empty() && base.front() == '#') {
        auto hex = Color::FromHex(base);
        if (!hex) return false;
        c = *hex;
    } else {
        auto it = palette_.find(base);
        if (it == palette_.end()) return false;
        c = it->second;
    }
    out = percent != 0.0f ? Shade(c, percent) : c;
    return true;
}

// The first word picks the shape; emoji, icon, text and face need a second word in a fixed place;
// the rest are options in free order, where a repeated one overrides the earlier. On failure error
// is set and the layer may be half filled, so the caller must drop it.
bool SpriteRecipe::ParseLayer(std::string_view text, Layer& layer, GlyphSource* glyphs,
                              std::string& error) const {
    std::vector<std::string_view> words = Words(text);
    if (words.empty()) {
        error = "empty layer";
        return false;
    }
    auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                             [&](const KindName& k) { return k.name == words[0]; });
    if (kind == std::end(kKinds)) {
        error = "unknown shape '" + std::string(words[0]) + "'";
        return false;
    }
    layer.kind = kind->kind;
    size_t next = 1;
    switch (layer.kind) {
        case LayerKind::Emoji:
        case LayerKind::Icon: {
            if (words.size() < 2 || !ParseCodepoints(words[1], layer.codepoints)) {
                error = "bad code point '" + std::string(words.size() < 2 ? "" : words[1]) + "'";
                return false;
            }
            next = 2;
            // A null glyph source skips the font check, so a recipe can be parsed without opening
            // fonts. With one, a missing glyph is reported here, with its line, before anything is
            // painted.
            if (glyphs) {
                for (char32_t cp : layer.codepoints) {
                    if (IsJoiner(cp)) continue;
                    const bool found =
                        layer.kind == LayerKind::Emoji ? glyphs->HasEmoji(cp) : glyphs->HasIcon(cp);
                    if (!found) {
                        char hex[16];
                        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(cp));
                        error = std::string("glyph ") + hex + " is missing from the " +
                                (layer.kind == LayerKind::Emoji ? "emoji" : "icon") + " font";
                        return false;
                    }
                }
            }
            // Shape defaults like this one are set before the options are read, so that a scale=
            // option can replace them. Icons keep the scale that Layer starts with.
            if (layer.kind == LayerKind::Emoji) layer.scale = 0.72f;
            break;
        }
        case LayerKind::Text:
            // The length test comes before front and back are compared, since a lone quote
            // character would otherwise match as both the opening and the closing one. Words has
            // already kept blanks inside the quotes. An empty pair of quotes is accepted and gives
            // empty text.
            if (words.size() < 2 || words[1].size() < 2 || words[1].front() != '"' ||
                words[1].back() != '"') {
                error = "text needs its words in double quotes";
                return false;
            }
            layer.text = std::string(words[1].substr(1, words[1].size() - 2));
            layer.scale = 0.5f;
            next = 2;
            break;
        case LayerKind::Face: {
            auto face = words.size() < 2
                            ? std::end(kFaces)
                            : std::find_if(std::begin(kFaces), std::end(kFaces),
                                           [&](const FaceName& f) { return f.name == words[1]; });
            if (face == std::end(kFaces)) {
                error = "unknown face '" + std::string(words.size() < 2 ? "" : words[1]) + "'";
                return false;
            }
            layer.face = face->face;
            // A default ink that a colour= option can replace. It leaves tinted alone, as only an
            // explicit colour sets that flag.
            layer.colour = Color::FromBytes(43, 40, 80);
            next = 2;
            break;
        }
        default:
            break;
    }
    for (size_t i = next; i < words.size(); ++i) {
        const std::string_view word = words[i];
        // Without an equals sign the whole word becomes the key and the value is empty, which is
        // how bare flags such as gloss and shadow get through. Only the first equals sign splits.
        const size_t eq = word.find('=');
        const std::string_view key = word.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view() : word.substr(eq + 1);
        auto colour = [&](std::string_view v, Color& out) {
            if (ParseColour(v, out)) return true;
            error = "bad colour '" + std::string(v) + "'";
            return false;
        };
        // Works on the key and value of the current word, so the message can name the option. On
        // failure the layer branches return at once and leave this error in place.
        auto number = [&](float& out) {
            if (ParseFloat(value, out)) return true;
            error = "bad number '" + std::string(value) + "' for " + std::string(key);
            return false;
        };
        if (key == "fill") {
            // "fill=A>B" is a gradient from top to bottom. Either end may carry its own shade, for
            // example fill=NewsBgColor+10>NewsBgColor-10.
            const size_t arrow = value.find('>');
            if (!colour(value.substr(0, arrow), layer.top)) return false;
            // Copied first, so a single colour gives a flat fill.
            layer.bottom = layer.top;
            if (arrow != std::string_view::npos && !colour(value.substr(arrow + 1), layer.bottom))
                return false;
        } else if (key == "colour" || key == "color") {
            if (!colour(value, layer.colour)) return false;
            // Marks that the recipe chose this colour, which sets it apart from a default that
            // happens to be the same.
            layer.tinted = true;
        } else if (key == "border") {
            // Both parts are required, as in border=4:#FFFFFF.
            const size_t colon = value.find(':');
            if (colon == std::string_view::npos || !ParseFloat(value.substr(0, colon), layer.borderWidth)) {
                error = "border is PX:COLOUR";
                return false;
            }
            if (!colour(value.substr(colon + 1), layer.border)) return false;
        } else if (key == "box") {
            float v[4];
            std::string_view rest = value;
            for (int k = 0; k < 4; ++k) {
                const size_t comma = rest.find(',');
                // The first three numbers must be followed by a comma and the fourth must not.
                // "0,0,64" fails at the third number for want of a comma, "0,0,64,64,1" fails at
                // the fourth because one is left.
                if ((k < 3) == (comma == std::string_view::npos) ||
                    !ParseFloat(rest.substr(0, comma), v[k])) {
                    error = "box is x,y,w,h";
                    return false;
                }
                rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            }
            // Copied only after all four numbers have parsed.
            layer.x = v[0], layer.y = v[1], layer.w = v[2], layer.h = v[3];
        } else if (key == "shadow") {
            // A bare shadow stores -1 as a marker, so negative values are not free for other uses:
            // shadow=-1 means the same as the bare word.
            layer.shadow = 0.0f;
            if (value.empty())
                layer.shadow = -1.0f;  // the house shadow
            else if (!number(layer.shadow))
                return false;
        } else if (key == "gloss" && value.empty()) {
            layer.gloss = true;
        } else if (key == "radius") {
            if (!number(layer.radius)) return false;
        } else if (key == "width") {
            if (!number(layer.width)) return false;
        } else if (key == "scale") {
            if (!number(layer.scale)) return false;
        } else if (key == "alpha") {
            if (!number(layer.alpha)) return false;
        } else if (key == "rotate") {
            if (!number(layer.rotate)) return false;
        } else if (key == "font" && (value == "display" || value == "body")) {
            layer.displayFont = value == "display";
        } else {
            // Also reached by known keys with a value they don't take, such as gloss=1 or a font
            // other than display or body.
            error = "unknown option '" + std::string(word) + "'";
            return false;
        }
    }
    return true;
}

// Adds to sprites_ only once the whole line has parsed, so a failed line leaves no partial sprite
// behind. Parse relies on the new sprite being the last entry when this returns true. The sprite
// takes the folder in force at this line.
bool SpriteRecipe::ParseSprite(std::string_view line, int number, GlyphSource* glyphs, std::string& error) {
    Sprite sprite;
    sprite.line = number;
    sprite.folder = folder_;
    // Without a bar the whole line is the head and no layers follow, which ends in the "has no
    // layers" error below.
    size_t bar = line.find('|');
    std::vector<std::string_view> head = Words(line.substr(0, bar));
    if (head.size() != 2) {
        error = "a sprite line is NAME SIZE | LAYER | ...";
        return false;
    }
    sprite.name = std::string(head[0]);
    // Slashes, backslashes and dots are refused, so the name stays a single path component with no
    // extension of its own.
    if (sprite.name.find_first_of("/\\.") != std::string::npos) {
        error = "bad sprite name '" + sprite.name + "'";
        return false;
    }
    if (!ParseSize(head[1], sprite.width, sprite.height)) {
        error = "bad size '" + std::string(head[1]) + "'";
        return false;
    }
    // A quoted text may hold '|', so layers are split outside quotes only.
    std::string_view rest = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 1);
    // Each round takes the text up to the next unquoted bar. A bar at the end of the line is
    // tolerated, since nothing is left after it and the loop stops. Two bars in a row give
    // ParseLayer an empty string and fail as an empty layer.
    while (!rest.empty()) {
        size_t cut = 0;
        bool quoted = false;
        while (cut < rest.size() && (quoted || rest[cut] != '|')) {
            if (rest[cut] == '"') quoted = !quoted;
            ++cut;
        }
        Layer layer;
        if (!ParseLayer(Trim(rest.substr(0, cut)), layer, glyphs, error)) return false;
        sprite.layers.push_back(std::move(layer));
        rest = cut < rest.size() ? rest.substr(cut + 1) : std::string_view();
    }
    if (sprite.layers.empty()) {
        error = "sprite '" + sprite.name + "' has no layers";
        return false;
    }
    sprites_.push_back(std::move(sprite));
    return true;
}

// Starts from a fresh palette, folder and sprite list on each call, so nothing carries over from
// an earlier text. When it returns false, sprites_ still holds what was read before the error, so
// the caller has to check the result before using the list.
bool SpriteRecipe::Parse(std::string_view text, GlyphSource* glyphs, std::string& error) {
    palette_.clear();
    sprites_.clear();
    folder_ = "sprites";
#define VEREDICTO_PALETTE_ENTRY(name) palette_.emplace(#name, GlobalVars::name);
    // Expands to one emplace per listed name, with the name itself as the key: NewsBgColor becomes
    // "NewsBgColor" mapped to GlobalVars::NewsBgColor. A new game colour becomes usable in recipes
    // by being added to the list macro.
    VEREDICTO_PALETTE(VEREDICTO_PALETTE_ENTRY)
#undef VEREDICTO_PALETTE_ENTRY
    std::set<std::string> seen;
    // Raised for blank and comment lines as well, so the number in an error matches the one an
    // editor shows, counting from 1.
    int number = 0;
    while (!text.empty()) {
        ++number;
        const size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // A comment is a '#' at the start of the line, or one standing alone between blanks.
        bool quoted = false;
        // The blank tests keep hex colours intact. In "colour Sky #336699" the # has a blank
        // before it but a digit after it, so it stays; in "card # note" it has both and the rest
        // is cut. This runs before trimming, so an indented "#note" is not at the start of the
        // line and doesn't count as a comment.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '"') quoted = !quoted;
            const bool blankBefore = i > 0 && (line[i - 1] == ' ' || line[i - 1] == '\t');
            const bool blankAfter = i + 1 >= line.size() || line[i + 1] == ' ' || line[i + 1] == '\t';
            if (line[i] == '#' && !quoted && (i == 0 || (blankBefore && blankAfter))) {
                line = line.substr(0, i);
                break;
            }
        }
        line = Trim(line);
        if (line.empty()) continue;
        // The line is trimmed and not empty, so there is at least one word and words[0] exists. As
        // "colour" and "folder" are tested first, no sprite can have either name.
        std::vector<std::string_view> words = Words(line);
        bool ok = true;
        if (words[0] == "colour") {
            Color c;
            // These characters are barred from names because ParseColour reads a leading # as hex
            // and a later + or - as the start of a shade. A name such as "sky-2" could never be
            // looked up.
            if (words.size() != 3 || words[1].find_first_of("#+-") != std::string_view::npos) {
                error = "a colour line is: colour NAME VALUE";
                ok = false;
            } else if (!ParseColour(words[2], c)) {
                error = "bad colour '" + std::string(words[2]) + "'";
                ok = false;
            } else {
                // Assigns rather than inserts, so a recipe can redefine its own colour or one of
                // the game's. Layers above this line keep the old value, as their colours were
                // resolved when they were read.
                palette_[std::string(words[1])] = c;
            }
        } else if (words[0] == "folder") {
            // Refuses an absolute path and two dots in a row anywhere, even inside a name like
            // "a..b", so that the folder stays below the output root.
            if (words.size() != 2 || words[1].find("..") != std::string_view::npos ||
                words[1].front() == '/') {
                error = "a folder line is: folder RELATIVE/PATH";
                ok = false;
            } else {
                folder_ = std::string(words[1]);
            }
        } else {
            ok = ParseSprite(line, number, glyphs, error);
            // The key joins folder and name, so the same name may appear in two folders but not
            // twice in one. The test must follow ParseSprite, which has just put the sprite at the
            // back of the list.
            if (ok && !seen.insert(sprites_.back().folder + "/" + sprites_.back().name).second) {
                error = "sprite '" + sprites_.back().name + "' is listed twice";
                ok = false;
            }
        }
        if (!ok) {
            // The line number is added in this one place, so the functions below Parse report only
            // what went wrong.
            error = "line " + std::to_string(number) + ": " + error;
            return false;
        }
    }
    return true;
}

// Decodes leniently: a byte that can't start a character, or a character cut off by the end of the
// text, is skipped one byte at a time and leaves no replacement mark.
std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. Continuation bytes match none of these and give 0.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > text.size()) {
            ++i;
            continue;
        }
        // The shift leaves just the payload bits of the first byte: 5, 4 or 3 bits for two, three
        // or four bytes. For E2 82 AC that is 2, then 2 * 64 + 2 = 0x82, then 0x82 * 64 + 0x2C =
        // 0x20AC, the euro sign.
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The counterpart of DecodeUtf8. Each branch uses the shortest form that fits, with six bits in
// each byte after the first: 0x1F600 takes the last branch and becomes F0 9F 98 80.
std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace veredicto::sprites
