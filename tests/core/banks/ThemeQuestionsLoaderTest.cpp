/*
 * Feeds small tab-separated texts to the bank parsers and checks the decks they build, the rows
 * they skip and the rows they refuse with QuestionBankError. Two helpers run a parser on a fresh
 * bank and return a single deck. There are four row formats: twin statements, first-run rows,
 * Farnel rows and fill-in cards. The last tests replace file access with a reader function and
 * compare the ids of two languages.
 */
#include "core/ThemeQuestionsLoader.h"

#include <gtest/gtest.h>

namespace veredicto {
namespace {

// Sets the columns: id in cell 0, true text in cell 1, false text in cell 4, difficulty in cell 7.
// The cells between are not checked here.
constexpr const char* kHeader = "ID\tVerdadera\t\t\tFalsa\t\t\tDificultad\n";

QuestionList Statements(DeckTheme theme, const std::string& text) {
    QuestionBank bank;
    // The last argument names the source and turns up in error messages.
    ThemeQuestionsLoader::FillQuestionsForTheme(bank, theme, text, "test");
    return bank[theme];
}

QuestionChallengeList Cards(const std::string& text) {
    QuestionChallengeBank bank;
    // The theme is arbitrary; the card tests look only at the cards themselves.
    ThemeQuestionsLoader::FillSpecialQuestionsForTheme(bank, DeckTheme::Historia, text, "test");
    return bank[DeckTheme::Historia];
}

TEST(ThemeQuestionsLoader, HeaderOnlyGivesEmptyList) {
    // Without a line feed there is just the header; with one, an empty last piece follows, which
    // must not count as a row.
    EXPECT_TRUE(Statements(DeckTheme::Ciencia, "ID\tV").empty());
    EXPECT_TRUE(Statements(DeckTheme::Ciencia, kHeader).empty());
}

TEST(ThemeQuestionsLoader, RowMakesTrueStatementAndItsFalseTwin) {
    // Row 40 yields keys 40 and 41. Row 42 has no true text, so its false text is dropped as well.
    // The last row holds the largest id, yet raises no error because its empty statement is
    // skipped before a twin key is needed.
    const auto list = Statements(DeckTheme::Ciencia,
                                 std::string(kHeader) +
                                     "40\tEl agua hierve a 100 °C.\t\t\tEl agua hierve a 90 °C.\t\t\t2\n"
                                     "42\t\t\t\tsin verdadera\t\t\t1\n"
                                     // Empty statements are skipped however short the row.
                                     "44\t\n"
                                     "46\t\t\t\n"
                                     "2147483647\t");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(list.at(40).isTrue);
    EXPECT_EQ(list.at(40).QuestionTxt, "El agua hierve a 100 °C.");
    EXPECT_FALSE(list.at(41).isTrue);
    EXPECT_EQ(list.at(41).QuestionTxt, "El agua hierve a 90 °C.");
    EXPECT_EQ(list.at(41).ID, 41);
    EXPECT_EQ(list.at(41).Theme, DeckTheme::Ciencia);
    EXPECT_EQ(list.at(40).Difficulty, 2);
}

TEST(ThemeQuestionsLoader, DifficultyFallsBackToFive) {
    struct Case {
        const char* row;
        int32_t difficulty;
    } cases[] = {
        {"0\tV\t\t\tF\t\t", 5},       // seven cells
        {"0\tV\t\t\tF\t\t\tX", 5},    // a letter
        {"0\tV\t\t\tF\t\t\t 3 ", 3},  // white space around a number is fine
        {"0\tV\t\t\tF\t\t\t4\r", 4},  // CR line ends
    };
    // Each row has id 0, so it yields two entries whatever its difficulty cell holds; a bad
    // difficulty never costs the statement.
    for (const Case& c : cases) {
        const auto list = Statements(DeckTheme::Arte, std::string(kHeader) + c.row);
        ASSERT_EQ(list.size(), 2u) << c.row;
        EXPECT_EQ(list.at(0).Difficulty, c.difficulty) << c.row;
    }
}

// Our files end with a line feed and may be saved with CR LF; neither makes an empty row.
TEST(ThemeQuestionsLoader, FinalLineFeedAndCarriageReturnsAreTolerated) {
    // The header ends in CR LF too, and the two rows fill keys 0 to 3, with the second false twin
    // at 3.
    const auto list = Statements(DeckTheme::Arte, "ID\r\n0\tV\t\t\tF\t\t\t1\r\n2\tV2\t\t\tF2\t\t\t1\r\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.at(3).QuestionTxt, "F2");
}

TEST(ThemeQuestionsLoader, MalformedStatementFilesAreErrors) {
    // A short row is an error here because it has a statement text; without one it would be
    // skipped. In the last case row 0 already made key 1 for its twin, so an id of 1 collides.
    const char* rows[] = {
        "x\tV\t\t\tF\t\t\t1",                        // id not a number
        "0\tV\t\t\tF\t\t\t1\n\n2\tV\t\t\tF\t\t\t1",  // empty line in the middle
        "0\tV\tF",                                   // fewer than five cells
        "0\tV\t\t\tF\t\t\t1\n1\tV\t\t\tF\t\t\t1",    // key 1 made twice
    };
    for (const char* row : rows)
        EXPECT_THROW(Statements(DeckTheme::Arte, std::string(kHeader) + row), QuestionBankError) << row;
}

// The false twin is keyed id + 1, so the largest id has no room for it.
TEST(ThemeQuestionsLoader, AnIdWithNoRoomForItsTwinIsAnErrorNamingFileAndLine) {
    const std::string text = std::string(kHeader) + "0\tV\t\t\tF\t\t\t1\n2147483647\tV\t\t\tF\t\t\t1";
    // Caught by hand because the message is inspected too; FAIL covers the case where nothing is
    // thrown.
    try {
        Statements(DeckTheme::Arte, text);
        FAIL() << "loaded";
    } catch (const QuestionBankError& e) {
        EXPECT_NE(std::string(e.what()).find("test, line 3"), std::string::npos) << e.what();
    }
}

TEST(ThemeQuestionsLoader, FirstRunRows) {
    // These rows have no id and are keyed 0, 1, 2 by order. The text is in cell 0, the answer in
    // cell 2 and the theme word in cell 5, where a carriage return must not spoil the match.
    const auto list = Statements(DeckTheme::Onboarding,
                                 "h\nLa Tierra es redonda\t\tSi\t\t\tCiencia\n"
                                 "Roma es de Francia\t\tNo\t\t\tHistoria\r\n"
                                 "Minúscula\t\tsi\t\t\tCultura General\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list.at(0).isTrue);
    EXPECT_EQ(list.at(0).Theme, DeckTheme::Ciencia);
    EXPECT_FALSE(list.at(1).isTrue);
    EXPECT_EQ(list.at(1).Theme, DeckTheme::Historia);
    EXPECT_FALSE(list.at(2).isTrue) << "the answer test is case-sensitive";
    EXPECT_EQ(list.at(2).Theme, DeckTheme::CulturaGeneral);
    EXPECT_EQ(list.at(2).Difficulty, 1);
    // Arte is a theme, but not one of the words accepted in first-run rows.
    EXPECT_EQ(ThemeQuestionsLoader::StrnToThemeForOnboarding("Arte"), DeckTheme::None);
    // Only an empty answer is refused; other words than "Si", such as "si" above, simply mean
    // false.
    EXPECT_THROW(Statements(DeckTheme::Onboarding, "h\nSin respuesta\t\t\t\t\tCiencia"), QuestionBankError);
}

TEST(ThemeQuestionsLoader, FarnelRowsAreKeyedByOrder) {
    // The ids 7 and 3 do not become keys, yet they must still be numbers, as the last check shows.
    const auto list = Statements(DeckTheme::Farnel, "h\n7\tPrimera\t\tSi\n3\tSegunda\t\tNo\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at(1).QuestionTxt, "Segunda");
    EXPECT_EQ(list.at(1).Theme, DeckTheme::Farnel);
    EXPECT_THROW(Statements(DeckTheme::Farnel, "h\nx\tP\t\tSi"), QuestionBankError);
}

TEST(ThemeQuestionsLoader, FillInCardsBuildTheirTextAndRanges) {
    const std::string header = "ID\tT0\tO0\tO1\tT1\tO2\tO3\tT2\tO4\tO5\tT3\tA0\tA1\tA2\tD\n";
    // Row 41 has an id and nothing else, so it is skipped without an error even though its answer
    // cells are empty.
    const auto cards = Cards(header +
                             "40\tEl\tMás\tMenos\t-\tlargo\tcorto\trío\tAmazonas\tNilo\t-\t0\t3\t4\t2\n"
                             "41\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n");
    ASSERT_EQ(cards.size(), 1u);
    const QuestionChallenge& c = cards.at(40);
    EXPECT_EQ(c.Txt01, "-") << "only the last piece's dash means empty";
    EXPECT_EQ(c.Txt03, "");
    // Round 1 owns options 2 and 3, so its second option is option 3, "corto". There is no round
    // 3, and asking for it gives an empty string.
    EXPECT_EQ(c.GetAnswerIndexForRound(1, 1), "corto");
    EXPECT_EQ(c.GetAnswerIndexForRound(3, 0), "");
    // The answer cell for round 2 holds 4, the first of that round's two options.
    EXPECT_EQ(c.GetCorrecrtAnswerForRound(2), "Amazonas");
    // "Más" is three UTF-16 units: five underscores, then the answer.
    EXPECT_EQ(c.GetQuestionTxt().substr(0, 14), "El   _____Más");
    // The range is inclusive and counts UTF-16 units, not bytes. "El" and three spaces put the
    // first underscore at 5; five underscores and three letters make eight units, ending at 12.
    EXPECT_EQ(c.Ans00Indx.x, 5);
    EXPECT_EQ(c.Ans00Indx.y, 12);
    // "Amazonas" is eight characters: no filler.
    EXPECT_EQ(c.Ans02Indx.y - c.Ans02Indx.x, 7);
}

TEST(ThemeQuestionsLoader, MalformedFillInRowsAreErrors) {
    const std::string header = "h\n";
    // Unlike in statement rows, a difficulty that is missing or not a number is an error here,
    // with no fallback to 5.
    const char* rows[] = {
        "1\tA\tb\tc\td\te\tf\tg\th\ti\tj\t0\t2\t4",     // 14 cells
        "1\tA\tb\tc\td\te\tf\tg\th\ti\tj\t0\t2\t6\t1",  // option 6 does not exist
        "1\tA\tb\tc\td\te\tf\tg\th\ti\tj\t0\tx\t4\t1",  // answer not a number
        "1\tA\tb\tc\td\te\tf\tg\th\ti\tj\t0\t2\t4\tz",  // difficulty not a number
    };
    for (const char* row : rows) EXPECT_THROW(Cards(header + row), QuestionBankError) << row;
}

TEST(ThemeQuestionsLoader, LoadsEveryThemeOfTheWordTableFromItsPath) {
    // Records the paths in the order requested, so the checks below also pin the order of the word
    // table.
    std::vector<std::string> asked;
    auto reader = [&](const std::string& path) -> std::optional<std::string> {
        asked.push_back(path);
        if (path.find("Onboarding") != std::string::npos) return "h\nS\t\tSi\t\t\tCiencia";
        // Fill-in paths contain "Especiales" and must get the bare header, since a Farnel
        // statement row is far too short to be a card.
        if (path.find("Farnel") != std::string::npos && path.find("Especiales") == std::string::npos)
            return "h\n0\tF\t\tSi";
        return std::string("h");
    };
    const QuestionBank bank = ThemeQuestionsLoader::GetQuestionsForLang(Language::EN, reader);
    // The fill-in banks number one fewer, 29, because Onboarding has no cards.
    EXPECT_EQ(bank.size(), 30u);
    EXPECT_EQ(asked.front(), "PreguntasData/EN/PreguntasDataCultura");
    EXPECT_EQ(asked[16], "PreguntasData/EN/PreguntasDataGeografia");
    // Cleared so that the indexes start again with the fill-in paths.
    asked.clear();
    const QuestionChallengeBank cards =
        ThemeQuestionsLoader::GetChallengeQuestionsForLang(Language::ES, reader);
    EXPECT_EQ(cards.size(), 29u);
    EXPECT_EQ(asked[1], "PreguntasDataEspeciales/ES/PreguntasEspecialesDataCulturaPop");
    EXPECT_EQ(cards.count(DeckTheme::Onboarding), 0u);

    // A file that cannot be read is an error, not an empty deck.
    auto missing = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_THROW(ThemeQuestionsLoader::GetQuestionsForLang(Language::ES, missing), QuestionBankError);
}

TEST(ThemeQuestionsLoader, VerifyListsEvenKeysMissingInTheOtherLanguage) {
    QuestionBank es, en;
    // Key 2 is reported because English lacks it. Key 3 is missing as well, but odd keys are left
    // out, since they belong to the pair of the even key before them.
    es[DeckTheme::Arte] = {{0, {}}, {1, {}}, {2, {}}, {3, {}}};
    en[DeckTheme::Arte] = {{0, {}}, {1, {}}};
    // An empty deck still counts as present, so a theme absent from the other language is reported
    // as a whole even without ids to list.
    es[DeckTheme::Logos] = {};
    const std::string log = ThemeQuestionsLoader::VerifyQuestionIDsPerLang(es, en);
    EXPECT_NE(log.find("ES.Arte.2 tiene data     EN.Arte.2 no tiene data.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("Arte.3"), std::string::npos) << log;
    EXPECT_NE(log.find("-----------ES.Logos tiene data pero EN.Logos no tiene data.\n"), std::string::npos);
}

}  // namespace
}  // namespace veredicto
