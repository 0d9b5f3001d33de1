#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Vector2Int.h"

namespace veredicto {

// A fill-in card: four text pieces around three blanks; blank r offers Options[2r] and
// Options[2r + 1], and AnsNN is the absolute index into Options of blank NN's right option.
class QuestionChallenge {
  public:
    // Answers shorter than this get filler underscores in front, so every blank looks alike.
    static constexpr int32_t minAnswerLen = 8;

    std::string Txt00;
    int32_t Ans00 = 0;
    std::string Txt01;
    int32_t Ans01 = 0;
    std::string Txt02;
    int32_t Ans02 = 0;
    std::string Txt03;
    int32_t ID = 0;
    int32_t Difficulty = 0;
    std::vector<std::string> Options;
    // Ranges in the display text, in UTF-16 units: x the first filler or answer character, y the
    // answer's last character; (0, 0) until the text is built.
    Vector2Int Ans00Indx;
    Vector2Int Ans01Indx;
    Vector2Int Ans02Indx;

    QuestionChallenge() = default;
    // A last piece of "-" means no text after the last blank; the other pieces stay as written.
    QuestionChallenge(std::string s0, std::string s1, std::string s2, std::string s3, int32_t i0, int32_t i1,
                      int32_t i2, int32_t dif, int32_t id);

    // The right option of blank r (0, 1, 2); the empty text for any other r or a bad index.
    std::string GetCorrecrtAnswerForRound(int32_t r) const;
    // Option i (0 or 1) of blank r; the empty text for any other r or a bad index.
    std::string GetAnswerIndexForRound(int32_t r, int32_t i) const;

    // Builds the display text and the three ranges from the pieces and the right options.
    void ConstructQuestionTxt();
    const std::string& GetQuestionTxt() const { return questionTxt; }

  private:
    std::string OptionAt(int32_t index) const;
    void AppendBlank(int32_t answerIndex, Vector2Int& range);

    std::string questionTxt;
};

}  // namespace veredicto
