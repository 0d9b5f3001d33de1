// Today's daily deck: the day table names, per day, ten statements and one fill-in card of the
// ordinary banks; the hub copies them under DailyDeck.
#include <optional>
#include <stdexcept>

#include "core/HomeManager.h"
#include "core/TextCells.h"
#include "core/TimeStepManager.h"
#include "platform/services/Log.h"

namespace veredicto {

namespace {

class DailyDeckError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CellRef {
    DeckTheme theme;
    int32_t key;
};

// "Historia_40" -> (Historia, 40). Blanks around the cell, and around the key as around every
// number of the banks, are not part of it.
CellRef ParseCell(std::string_view txt) {
    const std::string whole = TextCells::WithoutCarriageReturns(txt);
    const std::string_view clean = TextCells::Trimmed(whole);
    const size_t underscore = clean.find('_');
    if (underscore == std::string::npos)
        throw DailyDeckError("daily cell without a key: \"" + std::string(clean) + "\"");
    const DeckTheme theme = HomeManager::DailyStrnToTheme(clean.substr(0, underscore));
    if (theme == DeckTheme::None)
        throw DailyDeckError("daily cell names no known deck: \"" + std::string(clean) + "\"");
    const std::optional<int32_t> key = TextCells::ParseInt(clean.substr(underscore + 1));
    if (!key) throw DailyDeckError("daily cell key is not a number: \"" + std::string(clean) + "\"");
    return {theme, *key};
}

}  // namespace

DeckTheme HomeManager::DailyStrnToTheme(std::string_view s) {
    static constexpr std::pair<std::string_view, DeckTheme> kWords[] = {
        {"Cultura", DeckTheme::CulturaGeneral},
        {"Peliculas", DeckTheme::Peliculas},
        {"Series", DeckTheme::Series},
        {"Ciencia", DeckTheme::Ciencia},
        {"Historia", DeckTheme::Historia},
        {"CulturaPop", DeckTheme::CulturaPop},
        {"Mundial", DeckTheme::Mundial},
        {"Musica", DeckTheme::Musica},
        {"Videojuegos", DeckTheme::Videojuegos},
        {"Anime", DeckTheme::Anime},
        {"Banderas", DeckTheme::Banderas},
        {"Destinos", DeckTheme::Destinos},
        {"Logos", DeckTheme::Logos},
        {"SeriesAnimadas", DeckTheme::SeriesAnimadas},
        {"Arte", DeckTheme::Arte},
        {"Famosos", DeckTheme::Famosos},
        {"Terror", DeckTheme::Terror},
        {"Libros", DeckTheme::Libros},
        {"CDMX", DeckTheme::CDMX},
        {"Farnel", DeckTheme::Farnel},
    };
    const std::string clean = TextCells::WithoutCarriageReturns(s);
    for (const auto& [word, theme] : kWords)
        if (clean == word) return theme;
    return DeckTheme::None;
}

Question HomeManager::GetDailyQuestionFromTxt(std::string_view txt) const {
    const CellRef ref = ParseCell(txt);
    auto list = Questions.find(ref.theme);
    if (list == Questions.end() || !list->second.count(ref.key))
        throw DailyDeckError("daily statement missing from its bank: \"" +
                             TextCells::WithoutCarriageReturns(txt) + "\"");
    return list->second.at(ref.key);
}

QuestionChallenge HomeManager::GetDailyChallengeQuestionFromTxt(std::string_view txt) const {
    const CellRef ref = ParseCell(txt);
    auto list = QuestionChallenges.find(ref.theme);
    if (list == QuestionChallenges.end() || !list->second.count(ref.key))
        throw DailyDeckError("daily fill-in card missing from its bank: \"" +
                             TextCells::WithoutCarriageReturns(txt) + "\"");
    return list->second.at(ref.key);
}

void HomeManager::SetDailyQuestionsForDay(const std::vector<std::string_view>& entries, int32_t day) {
    // The table's rows repeat; R counts the pieces after the header less one, so a final line
    // feed makes one day of each period fall back to row 0, as the table has always been read.
    const int32_t rows = static_cast<int32_t>(entries.size()) - 2;
    if (rows != 0 && day > rows) day %= rows;
    // Fresh maps first, so a failed attempt leaves nothing half-filled.
    Questions[DeckTheme::DailyDeck] = {};
    QuestionChallenges[DeckTheme::DailyDeck] = {};
    const size_t piece = static_cast<size_t>(day) + 1;
    if (day < 0 || piece >= entries.size())
        throw DailyDeckError("no daily row for day " + std::to_string(day));
    const std::vector<std::string_view> cells = TextCells::Split(entries[piece], '\t');
    if (cells.size() < 11) throw DailyDeckError("daily row " + std::to_string(day) + " has too few cells");
    QuestionList daily;
    QuestionChallengeList card;
    for (int32_t k = 0; k < 10; ++k) {
        daily[k] = GetDailyQuestionFromTxt(cells[k + 1]);
        if (k == 5) card[0] = GetDailyChallengeQuestionFromTxt(cells[6]);
    }
    Questions[DeckTheme::DailyDeck] = std::move(daily);
    QuestionChallenges[DeckTheme::DailyDeck] = std::move(card);
}

void HomeManager::FillDailyQuestions(std::string_view blob) {
    const std::vector<std::string_view> entries = TextCells::Split(blob, '\n');
    int32_t day = TimeStepManager::DaysSinceFirstDaily();
    Log::Info("Days since first official daily day: " + std::to_string(day));
    if (day < 0) day = 0;
    try {
        SetDailyQuestionsForDay(entries, day);
    } catch (const std::exception& e) {
        Log::Error(std::string("Daily deck for today failed, using the first row: ") + e.what());
        try {
            SetDailyQuestionsForDay(entries, 0);
        } catch (const std::exception& e0) {
            // A broken first row leaves no daily deck rather than stopping the start-up.
            Log::Error(std::string("Daily deck first row failed: ") + e0.what());
        }
    }
}

}  // namespace veredicto
