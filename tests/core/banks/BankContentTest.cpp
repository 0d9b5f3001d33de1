// The packed banks as the game ships them: every theme loads in both languages and is big enough
// for the modes that draw from it.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <set>

#include "core/EnumNames.h"
#include "core/HomeManager.h"
#include "core/ThemeQuestionsLoader.h"
#include "platform/services/FolderResources.h"
#include "platform/services/Services.h"

namespace veredicto {
namespace {

// A classic game takes ten pairs and a played statement rests for three games; the endless mode's
// top medal needs more than 60 statements.
constexpr size_t kMinPairs = 40;
// Five difficulties times 8 pairs is 40, so a bank that just meets this limit everywhere also just
// meets kMinPairs.
constexpr int kMinPairsPerDifficulty = 8;
// Compared with the whole card list of one theme in one language, not counted per difficulty.
constexpr size_t kMinFillInCards = 8;

// Loads the statement and fill-in banks of both languages afresh before each test, so a test may
// change its copies freely.
class BankContent : public ::testing::Test {
  protected:
    void SetUp() override {
        for (Language lang : {Language::ES, Language::EN}) {
            // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely
            // on both languages being loaded.
            ASSERT_NO_THROW(statements_[lang] = ThemeQuestionsLoader::GetQuestionsForLang(lang));
            ASSERT_NO_THROW(cards_[lang] = ThemeQuestionsLoader::GetChallengeQuestionsForLang(lang));
        }
    }

    // Onboarding and Farnel rows hold one statement with a yes or no answer and are keyed by their
    // order, so the checks on even and odd twins do not apply to them.
    static bool IsTopicTheme(DeckTheme t) { return t != DeckTheme::Onboarding && t != DeckTheme::Farnel; }

    // Must be declared before scope_, which takes its address; members are destroyed in reverse
    // order, so the scope ends while the resources still exist.
    FolderResources resources_{FolderResources::FindRoot(Environment::Process())};
    ServiceScope<Resources> scope_{&resources_};
    std::map<Language, QuestionBank> statements_;
    std::map<Language, QuestionChallengeBank> cards_;
};

TEST_F(BankContent, EveryTopicBankHasEnoughGaplessTwinPairs) {
    for (Language lang : {Language::ES, Language::EN}) {
        for (const auto& file : ThemeQuestionsLoader::WordTable()) {
            if (!IsTopicTheme(file.theme)) continue;
            // A theme missing from the bank makes at() throw, which fails the test.
            const QuestionList& list = statements_[lang].at(file.theme);
            const std::string where = std::string(EnumNameOrEmpty(lang)) + " " + file.word;
            // Each pair takes two entries, so 80 statements count as 40 pairs.
            EXPECT_GE(list.size() / 2, kMinPairs) << where;
            std::map<int32_t, int> perDifficulty;
            // Counts along with the loop, which relies on the list running in ascending key order.
            // The check is fatal because after one gap every later key would differ too.
            int32_t expected = 0;
            for (const auto& [key, q] : list) {
                ASSERT_EQ(key, expected) << where << ": ids must run 0, 1, 2, ... without gaps";
                ++expected;
                if (key % 2 != 0) continue;
                // If the last key is even its twin is missing, and at() throws instead of letting
                // the pair pass unchecked.
                const Question& twin = list.at(key + 1);
                EXPECT_TRUE(q.isTrue) << where << " " << key;
                EXPECT_FALSE(twin.isTrue) << where << " " << key + 1;
                EXPECT_NE(q.QuestionTxt, twin.QuestionTxt) << where << " " << key;
                EXPECT_FALSE(twin.QuestionTxt.empty()) << where << " " << key + 1;
                EXPECT_GE(q.Difficulty, 1) << where << " " << key;
                EXPECT_LE(q.Difficulty, 5) << where << " " << key;
                // Counted once per pair, from the true statement, because odd keys were skipped
                // above.
                ++perDifficulty[q.Difficulty];
            }
            // The index operator adds a zero for a difficulty that never occurred, so a missing
            // level fails the limit like a thin one.
            for (int d = 1; d <= 5; ++d)
                EXPECT_GE(perDifficulty[d], kMinPairsPerDifficulty) << where << " difficulty " << d;
        }
    }
}

// Question pictures lie under QuestionImages/<theme>/<theme>_<key>.png; a true statement (even
// key) and its false twin share one. A picture whose key is odd or missing from its deck would
// never show, so every file must name an existing even key, in both languages.
TEST_F(BankContent, EveryQuestionPictureBelongsToAnEvenKeyOfItsDeck) {
    namespace fs = std::filesystem;
    const fs::path root = resources_.StreamingAssets() / "QuestionImages";
    ASSERT_TRUE(fs::is_directory(root)) << root << ": the build makes the pictures";
    std::map<DeckTheme, size_t> pictures;
    for (const auto& folder : fs::directory_iterator(root)) {
        const std::string deck = folder.path().filename().string();
        // Folder names must be the enum's own names, which can differ from the words used in the
        // bank files.
        const auto theme = EnumFromName<DeckTheme>(deck);
        ASSERT_TRUE(theme && IsTopicTheme(*theme)) << deck << " is no deck";
        for (const auto& file : fs::directory_iterator(folder.path())) {
            const std::string name = file.path().filename().string();
            const std::string prefix = deck + "_";
            // When a number is too large for int32_t, from_chars still consumes its digits but
            // stores nothing. The key then stays -1 and fails the even-key check below.
            int32_t key = -1;
            const char* first = name.data() + prefix.size();
            const char* last = name.data() + name.size() - 4;
            // The length test comes first because the comparisons after it need a name longer than
            // prefix and extension together. For Banderas_12.png the prefix has 9 characters and
            // the name 15, more than 13, which leaves "12" as the key. Parsing must stop exactly
            // at the extension, so Banderas_12b.png is refused.
            const bool named = name.size() > prefix.size() + 4 &&
                               name.compare(0, prefix.size(), prefix) == 0 &&
                               name.compare(name.size() - 4, 4, ".png") == 0 &&
                               std::from_chars(first, last, key).ptr == last;
            ASSERT_TRUE(named) << deck << "/" << name;
            EXPECT_EQ(key % 2, 0) << deck << "/" << name << ": odd keys use their even twin's picture";
            for (Language lang : {Language::ES, Language::EN})
                EXPECT_TRUE(statements_[lang].at(*theme).count(key)) << deck << "/" << name;
            // One picture serves two statements, which is why the flag check below doubles the
            // count: 50 pictures would need exactly 100 statements.
            ++pictures[*theme];
        }
    }
    // Every flag statement asks about its picture; the animal and food decks picture at least 20.
    EXPECT_EQ(pictures[DeckTheme::Banderas] * 2, statements_[Language::ES].at(DeckTheme::Banderas).size());
    // A deck without a picture folder counts as 0 here and fails.
    EXPECT_GE(pictures[DeckTheme::Pondra], 20u);
    EXPECT_GE(pictures[DeckTheme::Galvorn], 20u);
}

TEST_F(BankContent, BothLanguagesHoldTheSameIds) {
    // The result is a log of ids lacking a counterpart, so an empty string means that none were
    // found.
    EXPECT_EQ(
        ThemeQuestionsLoader::VerifyQuestionIDsPerLang(statements_[Language::ES], statements_[Language::EN]),
        "");
    for (const auto& file : ThemeQuestionsLoader::WordTable()) {
        // Onboarding has no fill-in bank, so at() would throw for it.
        if (file.theme == DeckTheme::Onboarding) continue;
        // Only the ids are compared, since the card texts differ by language; with sets a failure
        // prints both sides.
        std::set<int32_t> es, en;
        for (const auto& [key, c] : cards_[Language::ES].at(file.theme)) es.insert(key);
        for (const auto& [key, c] : cards_[Language::EN].at(file.theme)) en.insert(key);
        EXPECT_EQ(es, en) << "fill-in ids of " << file.word;
    }
}

TEST_F(BankContent, EveryTopicThemeHasFillInCardsWithOneRightOptionPerBlank) {
    for (Language lang : {Language::ES, Language::EN}) {
        for (const auto& file : ThemeQuestionsLoader::WordTable()) {
            if (!IsTopicTheme(file.theme)) continue;
            const QuestionChallengeList& list = cards_[lang].at(file.theme);
            const std::string where = std::string(EnumNameOrEmpty(lang)) + " " + file.word;
            EXPECT_GE(list.size(), kMinFillInCards) << where;
            for (const auto& [key, c] : list) {
                // Options are numbered across the whole card: blank 0 owns 0 and 1, blank 1 owns 2
                // and 3, blank 2 owns 4 and 5. An answer of 3 for blank 2 would therefore point at
                // another blank's option.
                const int32_t answers[] = {c.Ans00, c.Ans01, c.Ans02};
                for (int r = 0; r < 3; ++r) {
                    EXPECT_TRUE(answers[r] == 2 * r || answers[r] == 2 * r + 1)
                        << where << " card " << key << " blank " << r << " points outside its options";
                    // With two equal options the player could not tell the right one from the
                    // wrong one.
                    EXPECT_NE(c.GetAnswerIndexForRound(r, 0), c.GetAnswerIndexForRound(r, 1))
                        << where << " card " << key << " blank " << r;
                }
            }
        }
    }
}

TEST_F(BankContent, FirstRunAndFarnelBanksLoad) {
    for (Language lang : {Language::ES, Language::EN}) {
        const QuestionList& onboarding = statements_[lang].at(DeckTheme::Onboarding);
        EXPECT_FALSE(onboarding.empty());
        // The loader gives a first-run statement the theme None when it does not know the theme
        // word, without raising an error, so such a typo has to be caught here.
        for (const auto& [key, q] : onboarding)
            EXPECT_NE(q.Theme, DeckTheme::None) << "first-run statement " << key << " names no known theme";
        EXPECT_FALSE(statements_[lang].at(DeckTheme::Farnel).empty());
    }
}

TEST_F(BankContent, EveryDailyRowResolvesInBothLanguages) {
    auto table = resources_.LoadText(HomeManager::kDailyDeckPath);
    ASSERT_TRUE(table);
    // These are views into the table's text, so the table must stay alive and unchanged while they
    // are used.
    std::vector<std::string_view> entries;
    // Splits at line feeds and keeps the empty piece after a final one: "h\na\n" gives "h", "a"
    // and "". On the last piece end is npos, which substr takes as the rest of the text.
    for (size_t start = 0;;) {
        const size_t end = table->find('\n', start);
        entries.emplace_back(
            std::string_view(*table).substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    size_t rows = 0;
    // Starts at 1 to pass over the header; empty pieces are not rows.
    for (size_t i = 1; i < entries.size(); ++i) rows += entries[i].empty() ? 0 : 1;
    EXPECT_GE(rows, 120u);
    for (Language lang : {Language::ES, Language::EN}) {
        // A fresh manager per language keeps one language's decks from answering for the other's.
        HomeManager hub;
        hub.Questions = statements_[lang];
        hub.QuestionChallenges = cards_[lang];
        for (int32_t day = 0; day < static_cast<int32_t>(rows); ++day) {
            // Sets one day directly instead of going through FillDailyQuestions, whose fallback to
            // row zero would hide a broken row.
            EXPECT_NO_THROW(hub.SetDailyQuestionsForDay(entries, day))
                << EnumNameOrEmpty(lang) << " row " << day;
            EXPECT_EQ(hub.Questions[DeckTheme::DailyDeck].size(), 10u);
        }
    }
}

}  // namespace
}  // namespace veredicto
