/*
 * Checks how a markup string becomes a list of styled text runs. Parse splits the text wherever
 * the style in force changes and records bold, size, color, voffset and lineHeight on the runs;
 * VisibleText gives just the characters a reader would see; Escape prepares arbitrary text so that
 * the other two read it back literally. A measure or color that no tag sets stays nullopt, which
 * keeps it apart from a value of zero. Texts renders a run list for failure messages and, in the
 * last test, for the comparison itself.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using veredicto::Color;
using veredicto::RichText;
using veredicto::TextRun;
using Unit = veredicto::TextRun::Length::Unit;

namespace {

// The brackets make run boundaries visible: two runs print as "[a][b]", one merged run as "[ab]",
// and an empty list as nothing.
std::string Texts(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& run : runs) out += "[" + run.text + "]";
    return out;
}

}  // namespace

TEST(RichText, NestedTagsGiveOneRunPerStyle) {
    // The guardian-mode notice: size and bold around the title, then plain text after a break.
    const auto runs = RichText::Parse("<size=72><b>Modo bloqueado</b></size>\nSube de nivel");
    // The count is asserted, not expected, because the subscripts below would read past the end of
    // a shorter list.
    ASSERT_EQ(runs.size(), 2u) << Texts(runs);
    EXPECT_EQ(runs[0].text, "Modo bloqueado");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].size, 72.0f);
    EXPECT_EQ(runs[1].text, "\nSube de nivel");
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[1].size, std::nullopt);
}

TEST(RichText, ClosingTagRestoresTheOuterValue) {
    // Two colors nest here. The inner one has eight digits, so its last pair 80 is an alpha of
    // 128. The first closing tag brings back red for "c", and the second leaves "d" with no color
    // at all.
    const auto runs = RichText::Parse("<color=#FF0000>a<color=#00FF0080>b</color>c</color>d");
    ASSERT_EQ(runs.size(), 4u) << Texts(runs);
    EXPECT_EQ(runs[0].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(runs[1].color, Color::FromBytes(0, 255, 0, 128));
    EXPECT_EQ(runs[2].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(runs[3].color, std::nullopt);
    EXPECT_EQ(runs[2].text, "c");
}

TEST(RichText, BoldNestsByDepth) {
    // The depth goes 1, 2, 1, 0. The inner closing tag only steps back to 1, so "z" is still bold,
    // and x, y and z share one style and join into a single run.
    const auto runs = RichText::Parse("<b>x<b>y</b>z</b>w");
    ASSERT_EQ(runs.size(), 2u) << Texts(runs);
    EXPECT_EQ(runs[0].text, "xyz");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_FALSE(runs[1].bold);
}

TEST(RichText, UnclosedTagsRunToTheEnd) {
    // The cup shelf leaves "<b><size=36>" open before the tier's name.
    const auto runs = RichText::Parse("Copas 24\n<b><size=36>Oro");
    ASSERT_EQ(runs.size(), 2u) << Texts(runs);
    EXPECT_EQ(runs[1].text, "Oro");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].size, 36.0f);
}

TEST(RichText, ClosingTagWithNothingOpenIsDropped) {
    // The three stray closing tags leave no trace in the text and change no style, so "a" and "b"
    // end up in the same run.
    const auto runs = RichText::Parse("a</b></size></color>b");
    ASSERT_EQ(runs.size(), 1u) << Texts(runs);
    EXPECT_EQ(runs[0].text, "ab");
    EXPECT_FALSE(runs[0].bold);
}

TEST(RichText, MeasuresKeepTheirUnits) {
    struct Case {
        const char* markup;
        std::optional<TextRun::Length> voffset;
        std::optional<TextRun::Length> lineHeight;
        std::optional<float> size;
    };
    // Each markup puts its tags before the text, so one run carries all the values. A bare number
    // is in Units, while the em and % suffixes select the other two.
    const Case cases[] = {
        {"<voffset=1em><line-height=100%>TIEMPO", TextRun::Length{1.0f, Unit::Em},
         TextRun::Length{100.0f, Unit::Percent}, std::nullopt},
        {"<voffset=20><line-height=40><size=88>T", TextRun::Length{20.0f, Unit::Units},
         TextRun::Length{40.0f, Unit::Units}, 88.0f},
        {"<voffset=0.45em>_", TextRun::Length{0.45f, Unit::Em}, std::nullopt, std::nullopt},
        {"<size=6.6>T", std::nullopt, std::nullopt, 6.6f},
    };
    for (const auto& c : cases) {
        const auto runs = RichText::Parse(c.markup);
        ASSERT_EQ(runs.size(), 1u) << c.markup << " gave " << Texts(runs);
        EXPECT_EQ(runs[0].voffset, c.voffset) << c.markup;
        EXPECT_EQ(runs[0].lineHeight, c.lineHeight) << c.markup;
        // Sizes are compared exactly, so "6.6" has to parse to the very float that 6.6f denotes.
        EXPECT_EQ(runs[0].size, c.size) << c.markup;
    }
}

TEST(RichText, WhatIsNotAReadableTagIsText) {
    struct Case {
        const char* markup;
        const char* visible;
    };
    // A tag that is unknown, has an unreadable value or never closes stays visible as written. In
    // "<<b>x" the first angle is followed by another before any '>', so it is text, while the
    // second opens a real tag, leaving "<x".
    const Case cases[] = {
        {"te quiero <3", "te quiero <3"},
        {"a < b > c", "a < b > c"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-4>x", "<size=-4>x"},
        {"<color=red>x", "<color=red>x"},
        {"<color=#12345>x", "<color=#12345>x"},
        {"<b=1>x", "<b=1>x"},
        {"<blink>x</blink>", "<blink>x</blink>"},
        {"<size=40", "<size=40"},
        {"<<b>x", "<x"},
        // Tags the presenter has no use for vanish instead of showing.
        {"<font=\"Epilogue-Regular SDF\"><size=25><cspace=0.05em>Legal", "Legal"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(RichText::VisibleText(c.markup), c.visible) << c.markup;
}

TEST(RichText, TagNamesIgnoreCase) {
    const auto runs = RichText::Parse("<B><SIZE=30>x");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].size, 30.0f);
}

TEST(RichText, NoParseShowsMarkupAsWritten) {
    // Between the noparse tags "</b>" is plain text, so the bold opened before them lasts until
    // the real closing tag, and "<size=99>" sets no size. A noparse left open covers the rest of
    // the string.
    const auto runs = RichText::Parse("<b>Alias: <noparse><size=99>yo</b></noparse></b>!");
    ASSERT_EQ(runs.size(), 2u) << Texts(runs);
    EXPECT_EQ(runs[0].text, "Alias: <size=99>yo</b>");
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].size, std::nullopt);
    EXPECT_EQ(runs[1].text, "!");
    EXPECT_EQ(RichText::VisibleText("<noparse><b>open to the end"), "<b>open to the end");
}

TEST(RichText, EscapedTextReadsBackExactlyInsideAnyMarkup) {
    // The inputs holding "</noparse>" matter most: simply wrapping them in a noparse pair would
    // end the literal section early and let the rest act as markup.
    const char* inputs[] = {
        "plain", "",   "<b>bold?</b>",    "<noparse>x</noparse>", "a</noparse>b", "</noparse></noparse>",
        "<",     "x<", "<color=#FF0000>", "Más <3 </b></size>",
    };
    for (const char* input : inputs) {
        EXPECT_EQ(RichText::VisibleText(RichText::Escape(input)), input) << input;
        // An alias dropped into a bold line keeps the line's style and leaks none of its own.
        const auto runs = RichText::Parse("<b>" + RichText::Escape(input) + "</b> fin");
        const std::string visible = RichText::VisibleText("<b>" + RichText::Escape(input) + "</b> fin");
        EXPECT_EQ(visible, std::string(input) + " fin") << input;
        // The " fin" suffix guarantees some text, and back() on an empty vector is undefined. The
        // last run is where a style leaking out of the input would show.
        ASSERT_FALSE(runs.empty());
        EXPECT_FALSE(runs.back().bold) << input;
        EXPECT_EQ(runs.back().size, std::nullopt) << input;
    }
}

TEST(RichText, ParseReusesTheRunList) {
    std::vector<TextRun> runs;
    // This overload fills the caller's vector. The second call must replace the three earlier
    // runs, not append to them, and must not keep the bold that runs[0] had.
    RichText::Parse("<b>a</b>b<size=3>c", runs);
    ASSERT_EQ(runs.size(), 3u);
    RichText::Parse("only", runs);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "only");
    EXPECT_FALSE(runs[0].bold);
}

// A '<' with no '>' before the next '<' cannot open a tag; a text of many of them must be read in
// one pass (each looking to the end of the text took seconds for a million).
TEST(RichText, ManyUnclosedAnglesAreTextAndReadInOnePass) {
    constexpr size_t kCount = 1'000'000;
    struct Case {
        const char* what;
        std::string markup;
        std::string texts;
    };
    const std::string angles(kCount, '<');
    // Half a million copies of "<b" make the same million characters as the other inputs, but each
    // angle now starts what looks like a tag.
    std::string openings;
    for (size_t i = 0; i < kCount / 2; ++i) openings += "<b";
    const Case cases[] = {
        {"angles only", angles, "[" + angles + "]"},
        {"a '>' at the end", angles + ">", "[" + angles + ">]"},
        {"a tag after them", angles + "<b>x", "[" + angles + "][x]"},
        {"openings never closed", openings, "[" + openings + "]"},
    };
    for (const Case& c : cases) {
        const auto runs = RichText::Parse(c.markup);
        // EXPECT_TRUE on the comparison keeps a failure from printing two strings of a million
        // characters each; c.what names the case instead.
        EXPECT_TRUE(Texts(runs) == c.texts) << c.what;
        EXPECT_FALSE(runs.front().bold) << c.what;
    }
}
