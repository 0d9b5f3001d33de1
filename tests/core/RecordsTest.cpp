#include <gtest/gtest.h>

#include "core/DailyDeckDay.h"
#include "core/Question.h"
#include "core/QuestionChallenge.h"
#include "core/Utf16.h"
#include "platform/services/Json.h"

namespace veredicto {
namespace {

TEST(DailyDeckDay, KeysMatchTheStoredHistories) {
    struct Case {
        int day, month, year, key;
    };
    const Case cases[] = {
        {19, 2, 2023, 446},   {28, 2, 2023, 455},   {24, 12, 2024, 1126},
        {1, 1, 2025, 1127},   {25, 12, 2025, 1492}, {1, 1, 2026, 1492},  // the December/January collision
        {31, 12, 2025, 1498}, {7, 1, 2026, 1498},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DailyDeckDay(c.day, c.month, c.year).GetHashCode(), c.key)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(DailyDeckDay, EqualityIsTheCalendarDayNotTheKey) {
    DailyDeckDay gold(19, 2, 2023);
    gold.badgeTier = BadgeTier::Gold;
    EXPECT_TRUE(gold.Equals(DailyDeckDay(19, 2, 2023)));
    EXPECT_TRUE(gold.Equals(19, 2, 2023));
    // Same key, other day: a December record must never answer for January.
    EXPECT_FALSE(DailyDeckDay(25, 12, 2025).Equals(DailyDeckDay(1, 1, 2026)));
    EXPECT_FALSE(gold.Equals(19, 2, 2024));
    EXPECT_TRUE(gold.Equals(CivilDate(2023, 2, 19)));
    EXPECT_EQ(DailyDeckDay(CivilDate(2023, 2, 19)).GetHashCode(), 446);
    EXPECT_EQ(DailyDeckDay().badgeTier, BadgeTier::None);
}

TEST(DailyDeckDay, NewsStyleText) {
    EXPECT_EQ(DailyDeckDay(7, 3, 2025).GetNewsStyleStr(), "2025_03_07");
    EXPECT_EQ(DailyDeckDay(9, 10, 2023).GetNewsStyleStr(), "2023_10_09");
    EXPECT_EQ(DailyDeckDay(25, 12, 2025).GetNewsStyleStr(), "2025_12_25");
}

// The day record's stored form is part of the player record and the news cache.
TEST(DailyDeckDay, StoredForm) {
    DailyDeckDay gold(19, 2, 2023);
    gold.badgeTier = BadgeTier::Gold;
    EXPECT_EQ(Json::Write(gold), R"({"Day":19,"Month":2,"Year":2023,"badgeTier":3})");
    DailyDeckDay back;
    ASSERT_TRUE(Json::Read(R"({"Day":1,"Month":1,"Year":2026,"badgeTier":2})", back));
    EXPECT_TRUE(back.Equals(1, 1, 2026));
    EXPECT_EQ(back.badgeTier, BadgeTier::Silver);
}

TEST(Question, EqualByKeyAndThemeOnly) {
    const Question a("El sol es una estrella", true, 2, DeckTheme::Ciencia, 40);
    const Question b("Otro texto", false, 5, DeckTheme::Ciencia, 40, "nota", "fuente");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Question("El sol es una estrella", true, 2, DeckTheme::Historia, 40));
    EXPECT_FALSE(a == Question("El sol es una estrella", true, 2, DeckTheme::Ciencia, 41));
}

QuestionChallenge Card(const std::vector<std::string>& options, int a0, int a1, int a2,
                       std::string last = "fin") {
    QuestionChallenge q("A", "B", "C", std::move(last), a0, a1, a2, 3, 12);
    q.Options = options;
    q.ConstructQuestionTxt();
    return q;
}

TEST(QuestionChallenge, DisplayTextPadsShortAnswersAndMarksTheirRanges) {
    const auto q = Card({"rojo", "verde", "ciudades", "pueblos", "x", "y"}, 0, 2, 5);
    // "A" gap, "____rojo" gap, "B" gap, "ciudades" gap, "C" gap, "_______y" gap, "fin"
    EXPECT_EQ(q.GetQuestionTxt(), "A   ____rojo   B   ciudades   C   _______y   fin");
    EXPECT_EQ(q.Ans00Indx, Vector2Int(4, 11));  // the range spans the filler and the answer
    EXPECT_EQ(q.Ans01Indx, Vector2Int(19, 26));
    EXPECT_EQ(q.Ans02Indx, Vector2Int(34, 41));
}

TEST(QuestionChallenge, RangesCountUtf16UnitsNotBytes) {
    // "Más" is 3 units (4 bytes) and an emoji outside the basic plane is 2 units (4 bytes).
    QuestionChallenge q("Él", "y", "o", "-", 1, 2, 4, 1, 0);
    q.Options = {"no", "Más", "corazón", "x", "\xF0\x9F\x98\x80", "z"};
    q.ConstructQuestionTxt();
    EXPECT_EQ(q.Ans00Indx, Vector2Int(5, 12));   // "Él" + gap = 5 units; 5 fillers + 3
    EXPECT_EQ(q.Ans01Indx, Vector2Int(20, 27));  // corazón is 7 units: one filler
    EXPECT_EQ(q.Ans02Indx, Vector2Int(35, 42));  // emoji: 6 fillers + 2 units
    EXPECT_EQ(q.Txt03, "");
    const std::string text = q.GetQuestionTxt();
    EXPECT_EQ(text.substr(Utf16::ByteOffsetOfUnit(text, q.Ans01Indx.y)), "n   o   ______\xF0\x9F\x98\x80   ");
}

TEST(QuestionChallenge, OnlyTheLastPieceTurnsADashIntoNothing) {
    const QuestionChallenge q("-", "-", "-", "-", 0, 2, 4, 1, 0);
    EXPECT_EQ(q.Txt00, "-");
    EXPECT_EQ(q.Txt01, "-");
    EXPECT_EQ(q.Txt02, "-");
    EXPECT_EQ(q.Txt03, "");
    EXPECT_EQ(q.Ans00Indx, Vector2Int(0, 0));
    EXPECT_TRUE(q.Options.empty());
}

TEST(QuestionChallenge, AnswersByRound) {
    const auto q = Card({"o0", "o1", "o2", "o3", "o4", "o5"}, 1, 2, 5);
    EXPECT_EQ(q.GetCorrecrtAnswerForRound(0), "o1");
    EXPECT_EQ(q.GetCorrecrtAnswerForRound(1), "o2");
    EXPECT_EQ(q.GetCorrecrtAnswerForRound(2), "o5");
    EXPECT_EQ(q.GetCorrecrtAnswerForRound(3), "");
    EXPECT_EQ(q.GetCorrecrtAnswerForRound(-1), "");
    EXPECT_EQ(q.GetAnswerIndexForRound(1, 1), "o3");
    EXPECT_EQ(q.GetAnswerIndexForRound(2, 0), "o4");
    EXPECT_EQ(q.GetAnswerIndexForRound(3, 0), "");
    // A card read with a broken right-option index must not read past its options.
    EXPECT_EQ(Card({"a", "b"}, 0, 7, 0).GetCorrecrtAnswerForRound(1), "");
}

TEST(Utf16, LengthsAndOffsets) {
    EXPECT_EQ(Utf16::Length(""), 0);
    EXPECT_EQ(Utf16::Length("Más"), 3);
    EXPECT_EQ(Utf16::Length("\xF0\x9F\x98\x80"), 2);
    EXPECT_EQ(Utf16::Length("a\xFF"
                            "b"),
              3);                         // a stray byte is one unit
    EXPECT_EQ(Utf16::Length("\xC3"), 1);  // a cut sequence is one unit
    EXPECT_EQ(Utf16::ByteOffsetOfUnit("Más", 2), 3u);
    EXPECT_EQ(Utf16::ByteOffsetOfUnit("Más", 9), 4u);
    EXPECT_EQ(Utf16::ByteOffsetOfUnit("\xF0\x9F\x98\x80!", 1), 0u);  // inside the pair
    EXPECT_EQ(Utf16::ByteOffsetOfUnit("\xF0\x9F\x98\x80!", 2), 4u);
}

}  // namespace
}  // namespace veredicto
