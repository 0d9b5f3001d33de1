#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeckTheme.h"
#include "core/Question.h"
#include "core/ThemeQuestionsLoader.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The home hub. The shared core reads only the selected theme so far; start-up, saving, energy,
// coins and the screen flow are built on this class.
class HomeManager : public Component {
  public:
    static inline HomeManager* Instance = nullptr;

    DeckTheme curThemeSelected = DeckTheme::None;

    void Awake() override;

    // The banks of the current language, per theme, sorted by key. DailyDeck holds today's daily
    // statements under keys 0 to 9 and its fill-in card under key 0.
    QuestionBank Questions;
    QuestionChallengeBank QuestionChallenges;

    // --- Today's daily deck, from the packed day table ---
    static constexpr const char* kDailyDeckPath = "PreguntasData/ES/PreguntasDataDailyDeck";
    void FillDailyQuestions(std::string_view blob);
    // Throws DailyDeckError when the day's row does not resolve.
    void SetDailyQuestionsForDay(const std::vector<std::string_view>& entries, int32_t day);
    Question GetDailyQuestionFromTxt(std::string_view txt) const;
    QuestionChallenge GetDailyChallengeQuestionFromTxt(std::string_view txt) const;
    static DeckTheme DailyStrnToTheme(std::string_view s);
    // Today's daily or news deck has been recorded (the player record sets them).
    bool PlayedDailyToday = false;
    bool PlayedNewsToday = false;
};

}  // namespace veredicto
