/*
 * Checks how a date picks a row of the daily table and how that row's cells become the
 * ten-question daily deck and its fill-in card. The fixture fills two decks with numbered entries
 * and builds tables whose cells encode their row. A test sets the clock, calls FillDailyQuestions
 * and then reads the row back from the card. The date must be set before the call, because the row
 * depends on it.
 */
#include <gtest/gtest.h>

#include "core/HomeManager.h"
#include "core/TimeStepManager.h"
#include "tests/core/CalendarClock.h"

namespace veredicto {
namespace {

class DailyDeck : public ::testing::Test {
  protected:
    void SetUp() override {
        // Statements and fill-in cards 0..419 of two decks, each text naming its place.
        for (DeckTheme theme : {DeckTheme::CulturaGeneral, DeckTheme::Historia}) {
            // The highest key a table here asks for is 400, in the last of 40 rows (39 * 10 + 10),
            // so 420 entries cover them all while key 500 stays unknown.
            for (int32_t k = 0; k < 420; ++k) {
                hub.Questions[theme][k] = Question(std::string(EnumNameOrEmpty(theme)) + std::to_string(k),
                                                   k % 2 == 0, 1, theme, k);
                QuestionChallenge card;
                // The ID equals the key, which lets RowInUse recover the row number from the
                // copied card.
                card.ID = k;
                hub.QuestionChallenges[theme][k] = card;
            }
        }
    }
    void Today(int y, int m, int d) { clock.SetLocal(CivilDate{y, m, d}); }

    test::CalendarClock clock;

    // A row whose ten statements are Cultura_(10 * row + k) and whose cell 6 is Historia_(row).
    static std::string Row(int row) {
        // Cell 0 is the date label, so question cells count from 1 and cell k becomes deck entry k
        // - 1. Row 3 reads dia3, Cultura_31 to Cultura_35, Historia_3, Cultura_37 to Cultura_40.
        std::string line = "dia" + std::to_string(row);
        for (int k = 1; k <= 10; ++k)
            line +=
                k == 6 ? "\tHistoria_" + std::to_string(row) : "\tCultura_" + std::to_string(row * 10 + k);
        return line;
    }
    static std::string Table(int rows, bool finalLineFeed) {
        std::string text = "Fecha\tP1\tP2\tP3\tP4\tP5\tP6\tP7\tP8\tP9\tP10";
        for (int r = 0; r < rows; ++r) text += "\n" + Row(r);
        // The final line feed adds an empty piece when the text is split, which lengthens the
        // period by one.
        if (finalLineFeed) text += "\n";
        return text;
    }
    // The row today's deck came from, read back from its fill-in card.
    int RowInUse() const {
        const auto& cards = hub.QuestionChallenges.at(DeckTheme::DailyDeck);
        // Returns -1 for an empty deck, so that no deck is not mistaken for row 0.
        return cards.empty() ? -1 : cards.at(0).ID;
    }

    HomeManager hub;
};

TEST_F(DailyDeck, DaysMapToRowsWithTheTablesPeriod) {
    struct Case {
        CivilDate today;
        int row;
    } cases[] = {
        {{2025, 9, 1}, 0},    // the first official day
        {{2025, 8, 31}, 0},   // before it
        {{2025, 9, 30}, 29},  // day 29
        {{2025, 10, 1}, 0},   // day 30 lands on the empty piece after the final line feed
        {{2025, 10, 2}, 1},   // day 31
        {{2025, 11, 5}, 5},   // day 65
    };
    // Header, 30 rows and the empty last piece make 32 pieces, and the period is two less, 30. Day
    // 65 therefore gives 65 modulo 30, row 5.
    const std::string table = Table(30, true);
    for (const Case& c : cases) {
        Today(c.today.Year, c.today.Month, c.today.Day);
        hub.FillDailyQuestions(table);
        EXPECT_EQ(RowInUse(), c.row) << c.today.Year << "-" << c.today.Month << "-" << c.today.Day;
    }
}

TEST_F(DailyDeck, WithoutFinalLineFeedThePeriodIsOneShorter) {
    // Now there are 31 pieces and the period is 29. Day 29 still gets its own row, although 29
    // modulo 29 would be 0, so the modulo applies only to days past the table.
    const std::string table = Table(30, false);
    Today(2025, 9, 30);  // day 29: the last row
    hub.FillDailyQuestions(table);
    EXPECT_EQ(RowInUse(), 29);
    Today(2025, 10, 1);  // day 30: 30 modulo 29
    hub.FillDailyQuestions(table);
    EXPECT_EQ(RowInUse(), 1);
}

TEST_F(DailyDeck, CellSixAlsoNamesTheFillInCard) {
    // Day 3 counted from 1 September, hence row 3.
    Today(2025, 9, 4);
    hub.FillDailyQuestions(Table(40, true));
    const QuestionList& daily = hub.Questions.at(DeckTheme::DailyDeck);
    ASSERT_EQ(daily.size(), 10u);
    EXPECT_EQ(daily.at(0).QuestionTxt, "CulturaGeneral31");
    EXPECT_EQ(daily.at(5).QuestionTxt, "Historia3");
    EXPECT_EQ(daily.at(5).Theme, DeckTheme::Historia) << "copies keep their own theme and key";
    EXPECT_EQ(daily.at(5).ID, 3);
    EXPECT_EQ(RowInUse(), 3);
}

TEST_F(DailyDeck, BrokenRowFallsBackToRowZero) {
    std::string table = Table(3, true);
    const std::string good = Row(2);
    // In turn: an unknown deck word, a key that is no number, a key the deck lacks, and a cell
    // without an underscore.
    for (const char* broken : {"\tRecap2022_4", "\tCultura_x", "\tCultura_500", "\tCultura"}) {
        // Keeps the text up to the second tab and resumes at the third, so cell 2 (Cultura_22) is
        // replaced. Cell 1 stays valid, which shows that a row failing midway leaves nothing
        // behind in the deck.
        std::string bad = good.substr(0, good.find('\t', good.find('\t') + 1)) + broken +
                          good.substr(good.find('\t', good.find('\t', good.find('\t') + 1) + 1));
        std::string t = table;
        t.replace(t.find(good), good.size(), bad);
        Today(2025, 9, 3);
        hub.FillDailyQuestions(t);
        EXPECT_EQ(RowInUse(), 0) << broken;
        EXPECT_EQ(hub.Questions.at(DeckTheme::DailyDeck).size(), 10u) << broken;
    }
}

// Keys are read as the banks read their numbers: blanks around them do not matter.
TEST_F(DailyDeck, BlanksAroundACellAreIgnored) {
    for (const char* cell : {"Historia_2 ", " Historia_2", "Historia_ 2 ", "Historia_+2"}) {
        std::string table = Table(3, true);
        // The 11 characters replaced are the tab and "Historia_2", which occurs only in row 2, the
        // row for 3 September.
        table.replace(table.find("\tHistoria_2"), 11, std::string("\t") + cell);
        Today(2025, 9, 3);
        hub.FillDailyQuestions(table);
        EXPECT_EQ(RowInUse(), 2) << '"' << cell << '"';
        EXPECT_EQ(hub.Questions.at(DeckTheme::DailyDeck).at(5).QuestionTxt, "Historia2") << '"' << cell << '"';
    }
}

TEST_F(DailyDeck, CarriageReturnInTheLastCellIsIgnored) {
    std::string table = Table(1, false);
    // The return sticks to the last cell, making it "Cultura_10\r".
    table += "\r";
    Today(2025, 9, 1);
    hub.FillDailyQuestions(table);
    EXPECT_EQ(hub.Questions.at(DeckTheme::DailyDeck).at(9).QuestionTxt, "CulturaGeneral10");
}

TEST_F(DailyDeck, TableWithoutRowsOrWithBrokenFirstRowLeavesNoDeck) {
    Today(2025, 9, 1);
    // The deck entry must exist even when empty, otherwise at() would throw.
    hub.FillDailyQuestions("Fecha\tP1");
    EXPECT_TRUE(hub.Questions.at(DeckTheme::DailyDeck).empty());
    // Row zero is itself the fallback, so when it is broken nothing remains to use, and statements
    // and cards both end up empty.
    hub.FillDailyQuestions("Fecha\nd\tNada_1");
    EXPECT_TRUE(hub.Questions.at(DeckTheme::DailyDeck).empty());
    EXPECT_TRUE(hub.QuestionChallenges.at(DeckTheme::DailyDeck).empty());
}

TEST(DailyStrnToTheme, WordsAreExactAndCaseSensitive) {
    EXPECT_EQ(HomeManager::DailyStrnToTheme("Destinos"), DeckTheme::Destinos);
    // A trailing carriage return is dropped before the word is compared.
    EXPECT_EQ(HomeManager::DailyStrnToTheme("Farnel\r"), DeckTheme::Farnel);
    EXPECT_EQ(HomeManager::DailyStrnToTheme("cultura"), DeckTheme::None);
    EXPECT_EQ(HomeManager::DailyStrnToTheme("Geografia"), DeckTheme::None);
}

}  // namespace
}  // namespace veredicto
