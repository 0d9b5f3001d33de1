/*
 * Turns a fill-in card's pieces and options into one display text and answers look-ups by blank.
 * The constructor leaves Options empty, so a caller fills it before ConstructQuestionTxt, which
 * appends from left to right while AppendBlank records each range against the text built so far.
 */
#include "core/QuestionChallenge.h"

#include <utility>

#include "core/Utf16.h"

namespace veredicto {

namespace {
constexpr const char* kGap = "   ";
}

QuestionChallenge::QuestionChallenge(std::string s0, std::string s1, std::string s2, std::string s3,
                                     int32_t i0, int32_t i1, int32_t i2, int32_t dif, int32_t id)
    : Txt00(std::move(s0)),
      Ans00(i0),
      Txt01(std::move(s1)),
      Ans01(i1),
      Txt02(std::move(s2)),
      Ans02(i2),
      Txt03(s3 == "-" ? std::string() : std::move(s3)),
      ID(id),
      Difficulty(dif) {}

// One bounds check serves the look-ups and the builder, so a bad index reads as an empty answer.
std::string QuestionChallenge::OptionAt(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= Options.size()) return {};
    return Options[static_cast<size_t>(index)];
}

std::string QuestionChallenge::GetCorrecrtAnswerForRound(int32_t r) const {
    switch (r) {
        case 0:
            return OptionAt(Ans00);
        case 1:
            return OptionAt(Ans01);
        case 2:
            return OptionAt(Ans02);
        default:
            return {};
    }
}

std::string QuestionChallenge::GetAnswerIndexForRound(int32_t r, int32_t i) const {
    if (r < 0 || r > 2) return {};
    return OptionAt(2 * r + i);
}

void QuestionChallenge::AppendBlank(int32_t answerIndex, Vector2Int& range) {
    const std::string answer = OptionAt(answerIndex);
    const int32_t answerLen = Utf16::Length(answer);
    range.x = Utf16::Length(questionTxt);
    // An underscore is one byte and one UTF-16 unit, so the count fits both. After 10 units of
    // text, "Sol" gets 5 underscores and the range (10, 17).
    if (answerLen < minAnswerLen) questionTxt.append(static_cast<size_t>(minAnswerLen - answerLen), '_');
    range.y = Utf16::Length(questionTxt) + answerLen - 1;
    questionTxt += answer;
    questionTxt += kGap;
}

void QuestionChallenge::ConstructQuestionTxt() {
    // Without this a second call would append to the old text.
    questionTxt.clear();
    questionTxt += Txt00;
    questionTxt += kGap;
    AppendBlank(Ans00, Ans00Indx);
    questionTxt += Txt01;
    questionTxt += kGap;
    AppendBlank(Ans01, Ans01Indx);
    questionTxt += Txt02;
    questionTxt += kGap;
    AppendBlank(Ans02, Ans02Indx);
    questionTxt += Txt03;
}

}  // namespace veredicto
