/*
 * Turns tab-separated bank texts into maps of questions, one list per theme. The loaders walk
 * WordTable, build a path from the language and the file word, fetch the text through a TextReader
 * and hand it to a Fill method, which cuts it with DataLines and TextCells::Split. A missing file
 * or a malformed row throws QuestionBankError and ends the whole load, so a caller gets a complete
 * bank or none. The overloads without a reader use the packed resources, and
 * VerifyQuestionIDsPerLang compares the finished banks of two languages.
 */
#include "core/ThemeQuestionsLoader.h"

#include <limits>
#include <sstream>

#include "core/TextCells.h"
#include "platform/services/Log.h"
#include "platform/services/Resources.h"
#include "platform/services/Services.h"

namespace veredicto {

namespace {

std::string Where(std::string_view source, size_t line) {
    std::string where(source.empty() ? std::string_view("bank") : source);
    where += ", line ";
    where += std::to_string(line);
    return where;
}

// Strict reading of a cell: where ParseInt gives nothing, the load stops with the cell quoted in
// the message.
int32_t RequireInt(std::string_view cell, std::string_view what, std::string_view source, size_t line) {
    if (auto v = TextCells::ParseInt(cell)) return *v;
    throw QuestionBankError(Where(source, line) + ": " + std::string(what) + " is not an integer: \"" +
                            std::string(cell) + "\"");
}

template <class List, class Entry>
void AddUnique(List& list, int32_t key, Entry entry, std::string_view source, size_t line) {
    // emplace leaves an existing entry untouched and reports false, so a repeated key becomes an
    // error instead of a row silently lost.
    if (!list.emplace(key, std::move(entry)).second)
        throw QuestionBankError(Where(source, line) + ": duplicate key " + std::to_string(key));
}

std::string LangFolder(Language lang) {
    switch (lang) {
        case Language::ES:
            return "ES/";
        case Language::EN:
            return "EN/";
        default:
            return "";  // no folder: every file is missing and the load fails
    }
}

}  // namespace

// The word is the end of the file name and need not match the theme's own name: CulturaGeneral
// reads "Cultura" and Destinos reads "Geografia". A theme added here needs a statement file in
// both languages, and a fill-in file too unless it is exempted like Onboarding, or loading throws.
const std::vector<ThemeQuestionsLoader::ThemeFile>& ThemeQuestionsLoader::WordTable() {
    static const std::vector<ThemeFile> table = {
        {DeckTheme::CulturaGeneral, "Cultura"},
        {DeckTheme::CulturaPop, "CulturaPop"},
        {DeckTheme::Peliculas, "Peliculas"},
        {DeckTheme::Series, "Series"},
        {DeckTheme::Ciencia, "Ciencia"},
        {DeckTheme::Historia, "Historia"},
        {DeckTheme::Mundial, "Mundial"},
        {DeckTheme::Onboarding, "Onboarding"},
        {DeckTheme::Farnel, "Farnel"},
        {DeckTheme::Musica, "Musica"},
        {DeckTheme::Recap2022, "Recap2022"},
        {DeckTheme::Videojuegos, "Videojuegos"},
        {DeckTheme::Anime, "Anime"},
        {DeckTheme::PremiosLauvrel, "PremiosLauvrel"},
        {DeckTheme::Banderas, "Banderas"},
        {DeckTheme::Galvorn, "Galvorn"},
        {DeckTheme::Destinos, "Geografia"},
        {DeckTheme::Logos, "Logos"},
        {DeckTheme::SeriesAnimadas, "SeriesAnimadas"},
        {DeckTheme::Arte, "Arte"},
        {DeckTheme::Pondra, "Pondra"},
        {DeckTheme::Famosos, "Famosos"},
        {DeckTheme::Terror, "Terror"},
        {DeckTheme::Libros, "Libros"},
        {DeckTheme::Recap2023, "Recap2023"},
        {DeckTheme::JuegosOlimpicos, "JuegosOlimpicos"},
        {DeckTheme::CDMX, "CDMX"},
        {DeckTheme::Recap2024, "Recap2024"},
        {DeckTheme::MundialBrontal, "MundialBrontal"},
        {DeckTheme::SeleccionMexicana, "SeleccionMexicana"},
    };
    return table;
}

// Spanish with the word "Cultura" gives "PreguntasData/ES/PreguntasDataCultura".
std::string ThemeQuestionsLoader::StatementPath(Language lang, const char* word) {
    return "PreguntasData/" + LangFolder(lang) + "PreguntasData" + word;
}

// The folder and the file prefix order their words differently: English with "Logos" gives
// "PreguntasDataEspeciales/EN/PreguntasEspecialesDataLogos".
std::string ThemeQuestionsLoader::ChallengePath(Language lang, const char* word) {
    return "PreguntasDataEspeciales/" + LangFolder(lang) + "PreguntasEspecialesData" + word;
}

// The returned lines are views into the text, so the text must stay alive while they are used.
// "h\na\r\n\nb\n" gives "a", "" and "b": an empty row in the middle is kept, and the Fill methods
// reject it.
std::vector<std::string_view> ThemeQuestionsLoader::DataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!header) lines.push_back(line);
        header = false;
        // After an unterminated last line this lands one past the size, and after a final line
        // feed exactly on it; both end the loop.
        start = end + 1;
    }
    return lines;
}

// Compares whole names, case and spaces included, and these are not the words of WordTable: here
// it is "Cultura General", not "Cultura". An unknown name gives None without an error.
DeckTheme ThemeQuestionsLoader::StrnToThemeForOnboarding(std::string_view name) {
    const std::string clean = TextCells::WithoutCarriageReturns(name);
    if (clean == "Ciencia") return DeckTheme::Ciencia;
    if (clean == "Series") return DeckTheme::Series;
    if (clean == "Cultura General") return DeckTheme::CulturaGeneral;
    if (clean == "Peliculas") return DeckTheme::Peliculas;
    if (clean == "Historia") return DeckTheme::Historia;
    return DeckTheme::None;
}

void ThemeQuestionsLoader::FillQuestionsForTheme(QuestionBank& bank, DeckTheme theme, std::string_view text,
                                                 std::string_view source) {
    // Indexing creates the list even when the file has no data rows, so a loaded theme is present
    // in the bank, if empty. If a row throws, the rows before it stay in the list.
    QuestionList& list = bank[theme];
    list.clear();
    int32_t counter = 0;
    size_t lineNo = 1;
    for (std::string_view line : DataLines(text)) {
        ++lineNo;
        if (line.empty()) throw QuestionBankError(Where(source, lineNo) + ": empty line");
        const auto cells = TextCells::Split(line, '\t');
        // Has to run before the cells are indexed, since cells[n] is not bounds checked.
        auto need = [&](size_t count, const char* what) {
            if (cells.size() < count)
                throw QuestionBankError(Where(source, lineNo) + ": " + what + " needs " +
                                        std::to_string(count) + " cells, found " +
                                        std::to_string(cells.size()));
        };
        if (theme == DeckTheme::Onboarding) {
            need(6, "first-run row");
            // front() on an empty view is undefined, so an empty answer is refused before its
            // first letter is read.
            if (cells[2].empty()) throw QuestionBankError(Where(source, lineNo) + ": empty answer");
            // A capital S at the start of the answer means true and anything else false. The row
            // carries no key of its own, so the counter numbers the rows from 0, and the question
            // takes its theme from the sixth cell rather than from the bank's theme.
            Question q(std::string(cells[0]), cells[2].front() == 'S', 1, StrnToThemeForOnboarding(cells[5]),
                       counter);
            AddUnique(list, counter, std::move(q), source, lineNo);
            ++counter;
        } else if (theme == DeckTheme::Farnel) {
            need(4, "row");
            // The number is checked but not used as the key; as with Onboarding, the counter
            // supplies that.
            RequireInt(cells[0], "the first cell", source, lineNo);
            if (cells[3].empty()) throw QuestionBankError(Where(source, lineNo) + ": empty answer");
            Question q(std::string(cells[1]), cells[3].front() == 'S', 1, DeckTheme::Farnel, counter);
            AddUnique(list, counter, std::move(q), source, lineNo);
            ++counter;
        } else {
            // Read before the skip below, so even a row with an empty statement must start with an
            // integer.
            const int32_t id = RequireInt(cells[0], "the id", source, lineNo);
            // A row with an empty statement is skipped whatever else it holds or lacks.
            if (cells.size() >= 2 && cells[1].empty()) continue;
            need(5, "statement row");
            // The false statement takes id + 1, which would overflow a signed 32-bit integer here.
            if (id == std::numeric_limits<int32_t>::max())
                throw QuestionBankError(Where(source, lineNo) + ": id " + std::to_string(id) +
                                        " leaves no key for its false statement");
            // Only the difficulty is forgiving: a missing or unreadable one is the hardest.
            const int32_t difficulty = cells.size() >= 8 ? TextCells::ParseInt(cells[7]).value_or(5) : 5;
            // One row makes two questions: id 10 stores the true statement under 10 and the false
            // one under 11. Ids in a file must therefore lie at least two apart; a row with id 11
            // after this one fails as a duplicate.
            AddUnique(list, id, Question(std::string(cells[1]), true, difficulty, theme, id), source, lineNo);
            AddUnique(list, id + 1, Question(std::string(cells[4]), false, difficulty, theme, id + 1), source,
                      lineNo);
        }
    }
}

// Reads fill-in rows into one card each, stored under the row's id alone, so consecutive ids are
// fine here, unlike in the statement banks.
void ThemeQuestionsLoader::FillSpecialQuestionsForTheme(QuestionChallengeBank& bank, DeckTheme theme,
                                                        std::string_view text, std::string_view source) {
    QuestionChallengeList& list = bank[theme];
    list.clear();
    size_t lineNo = 1;
    for (std::string_view line : DataLines(text)) {
        ++lineNo;
        if (line.empty()) throw QuestionBankError(Where(source, lineNo) + ": empty line");
        const auto cells = TextCells::Split(line, '\t');
        // Comes before the width and id checks, so a row with an empty second cell is skipped even
        // if it is short or its id is unreadable.
        if (cells.size() >= 2 && cells[1].empty()) continue;
        // The highest cell read below is 14, so 15 cells cover every index used.
        if (cells.size() < 15)
            throw QuestionBankError(Where(source, lineNo) + ": fill-in row needs 15 cells, found " +
                                    std::to_string(cells.size()));
        const int32_t id = RequireInt(cells[0], "the id", source, lineNo);
        int32_t answers[3];
        for (int r = 0; r < 3; ++r) {
            answers[r] = RequireInt(cells[11 + r], "a right option", source, lineNo);
            // The bounds match the six options put on the card below.
            if (answers[r] < 0 || answers[r] > 5)
                throw QuestionBankError(Where(source, lineNo) + ": right option " +
                                        std::to_string(answers[r]) + " is outside 0 to 5");
        }
        const int32_t difficulty = RequireInt(cells[14], "the difficulty", source, lineNo);
        // The four text pieces sit in cells 1, 4, 7 and 10, with a pair of options after each of
        // the first three.
        QuestionChallenge card{std::string(cells[1]),
                               std::string(cells[4]),
                               std::string(cells[7]),
                               std::string(cells[10]),
                               answers[0],
                               answers[1],
                               answers[2],
                               difficulty,
                               id};
        // Keeps file order, so option 0 comes from cell 2 and option 5 from cell 9.
        for (int c : {2, 3, 5, 6, 8, 9}) card.Options.emplace_back(cells[c]);
        // Runs once the options are filled and while the card is still a local; the next call
        // moves it away.
        card.ConstructQuestionTxt();
        AddUnique(list, id, std::move(card), source, lineNo);
    }
}

QuestionBank ThemeQuestionsLoader::GetQuestionsForLang(Language lang, const TextReader& read) {
    QuestionBank bank;
    for (const ThemeFile& file : WordTable()) {
        const std::string path = StatementPath(lang, file.word);
        // The text is held here until the file is parsed, because the parser works on views into
        // it.
        auto text = read(path);
        if (!text) throw QuestionBankError("missing question bank " + path);
        FillQuestionsForTheme(bank, file.theme, *text, path);
    }
    return bank;
}

QuestionChallengeBank ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language lang,
                                                                         const TextReader& read) {
    QuestionChallengeBank bank;
    for (const ThemeFile& file : WordTable()) {
        // Onboarding has no fill-in file to read, so its key is absent from the resulting bank.
        if (file.theme == DeckTheme::Onboarding) continue;
        const std::string path = ChallengePath(lang, file.word);
        auto text = read(path);
        if (!text) throw QuestionBankError("missing fill-in bank " + path);
        FillSpecialQuestionsForTheme(bank, file.theme, *text, path);
    }
    return bank;
}

ThemeQuestionsLoader::TextReader ThemeQuestionsLoader::PackedTextReader() {
    // The resource service is looked up at each read, not when the reader is made. A failed load
    // comes back as nullopt, which the loaders turn into an error naming the path.
    return [](const std::string& path) -> std::optional<std::string> {
        std::string error;
        auto text = Services::Get<Resources>().LoadText(path, &error);
        if (!text) return std::nullopt;
        return *text;
    };
}

QuestionBank ThemeQuestionsLoader::GetQuestionsForLang(Language lang) {
    QuestionBank bank = GetQuestionsForLang(lang, PackedTextReader());
    // The texts can be let go at this point because the questions were built from string copies of
    // their cells.
    Services::Get<Resources>().ReleaseUnused();
    return bank;
}

QuestionChallengeBank ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language lang) {
    QuestionChallengeBank bank = GetChallengeQuestionsForLang(lang, PackedTextReader());
    Services::Get<Resources>().ReleaseUnused();
    return bank;
}

std::string ThemeQuestionsLoader::VerifyQuestionIDsPerLang() {
    // Loads both languages in full, so a broken file in either one throws before anything is
    // compared.
    const std::string report =
        VerifyQuestionIDsPerLang(GetQuestionsForLang(Language::ES), GetQuestionsForLang(Language::EN));
    Log::Info(report);
    return report;
}

std::string ThemeQuestionsLoader::VerifyQuestionIDsPerLang(const QuestionBank& es, const QuestionBank& en) {
    std::ostringstream out;
    // Lists what bank a has and bank b lacks. A theme absent from b gives a single line, and its
    // keys are then not listed one by one.
    auto direction = [&](const QuestionBank& a, const char* la, const QuestionBank& b, const char* lb) {
        for (const auto& [theme, list] : a) {
            const std::string name(EnumNameOrEmpty(theme));
            auto other = b.find(theme);
            if (other == b.end()) {
                out << "-----------" << la << "." << name << " tiene data pero " << lb << "." << name
                    << " no tiene data.\n";
                continue;
            }
            for (const auto& [key, q] : list) {
                // A statement row with an even id puts its false half on the next odd key, so
                // testing even keys reports a missing row once: with row 10 absent, 10 is listed
                // and 11 is not.
                if (key % 2 != 0 || other->second.count(key)) continue;
                out << la << "." << name << "." << key << " tiene data     " << lb << "." << name << "."
                    << key << " no tiene data.\n";
            }
        }
    };
    // One pass sees just the keys the second bank lacks, so the banks are swapped for another.
    // Banks that agree on themes and even keys give an empty string.
    direction(es, "ES", en, "EN");
    direction(en, "EN", es, "ES");
    return out.str();
}

}  // namespace veredicto
