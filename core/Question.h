#pragma once

#include <cstdint>
#include <string>

#include "core/DeckTheme.h"

namespace veredicto {

// One true-or-false statement. In a topic bank the true statement has an even key n and its false
// twin n + 1.
struct Question {
    std::string QuestionTxt;
    bool isTrue = false;
    int32_t Difficulty = 0;
    DeckTheme Theme = DeckTheme::None;
    int32_t ID = 0;
    std::string Explanation;  // news statements only
    std::string Source;       // news statements only

    Question() = default;
    Question(std::string questionTxt, bool isTrue_, int32_t difficulty, DeckTheme theme, int32_t id,
             std::string explanation = {}, std::string source = {})
        : QuestionTxt(std::move(questionTxt)),
          isTrue(isTrue_),
          Difficulty(difficulty),
          Theme(theme),
          ID(id),
          Explanation(std::move(explanation)),
          Source(std::move(source)) {}

    // The same statement of a bank: key and theme, whatever the texts say.
    bool Equals(const Question& other) const { return ID == other.ID && Theme == other.Theme; }
    friend bool operator==(const Question& a, const Question& b) { return a.Equals(b); }

    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("QuestionTxt", self.QuestionTxt);
        field("isTrue", self.isTrue);
        field("Difficulty", self.Difficulty);
        field("Theme", self.Theme);
        field("ID", self.ID);
        field("Explanation", self.Explanation);
        field("Source", self.Source);
    }
};

}  // namespace veredicto
