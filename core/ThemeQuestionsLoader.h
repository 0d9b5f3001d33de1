#pragma once
// Reads the statement and fill-in banks from the packed tab-separated texts.
//
// Contents:
//   banks       the map types the hub keeps (theme -> entries sorted by key)
//   loading     GetQuestionsForLang / GetChallengeQuestionsForLang, one file per theme
//   parsing     the per-file readers, public so tests can feed them texts

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/DeckTheme.h"
#include "core/Language.h"
#include "core/Question.h"
#include "core/QuestionChallenge.h"

namespace veredicto {

// Per theme, the entries sorted by their bank key.
using QuestionList = std::map<int32_t, Question>;
using QuestionChallengeList = std::map<int32_t, QuestionChallenge>;
using QuestionBank = std::map<DeckTheme, QuestionList>;
using QuestionChallengeBank = std::map<DeckTheme, QuestionChallengeList>;

// A bank file that does not fit its layout. The packed files are ours, so this means a broken build
// of the resources; the message names the file and the line.
class QuestionBankError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ThemeQuestionsLoader {
  public:
    // Reads a packed text by its resource path (without extension); nullopt when it is missing.
    using TextReader = std::function<std::optional<std::string>(const std::string& path)>;

    struct ThemeFile {
        DeckTheme theme;
        const char* word;
    };
    // Every bank in loading order; the fill-in loader skips Onboarding.
    static const std::vector<ThemeFile>& WordTable();

    // The statement banks of a language: one list per theme of the word table. Throws
    // QuestionBankError on a missing or malformed file.
    static QuestionBank GetQuestionsForLang(Language lang);
    static QuestionBank GetQuestionsForLang(Language lang, const TextReader& read);
    // The fill-in banks of a language, one list per theme but Onboarding.
    static QuestionChallengeBank GetChallengeQuestionsForLang(Language lang);
    static QuestionChallengeBank GetChallengeQuestionsForLang(Language lang, const TextReader& read);
    // Reads through the app's packed resources, then releases what the load no longer holds.
    static TextReader PackedTextReader();

    static std::string StatementPath(Language lang, const char* word);
    static std::string ChallengePath(Language lang, const char* word);

    // One file's text into the theme's list (replacing it). `source` only names the file in errors.
    static void FillQuestionsForTheme(QuestionBank& bank, DeckTheme theme, std::string_view text,
                                      std::string_view source = {});
    static void FillSpecialQuestionsForTheme(QuestionChallengeBank& bank, DeckTheme theme,
                                             std::string_view text, std::string_view source = {});

    static DeckTheme StrnToThemeForOnboarding(std::string_view name);

    // Developer check: the even keys one language has and the other lacks, as log text.
    static std::string VerifyQuestionIDsPerLang();
    static std::string VerifyQuestionIDsPerLang(const QuestionBank& es, const QuestionBank& en);

    // The data lines of a bank text: the header skipped, a CR before each LF dropped, and a final
    // line feed not taken for an empty row.
    static std::vector<std::string_view> DataLines(std::string_view text);
};

}  // namespace veredicto
