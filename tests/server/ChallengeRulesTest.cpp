// The rules of a challenge without the service: the window, the winner and what a client write
// may carry.

#include "server/ApiError.h"
#include "server/Challenges.h"
#include "server/ServiceConfig.h"

#include "platform/services/Settings.h"

#include <gtest/gtest.h>

namespace veredicto::server {
namespace {

using Json = Challenges::Json;

TEST(ChallengeRules, WindowBoundsAreInclusive) {
    Groups::Group g;
    g.periodStart = 1000;
    // 43200 seconds after the start is the last open second. Expiry is a separate, later limit,
    // whose last valid second is 432000.
    EXPECT_TRUE(Challenges::IsOpen(g, 1000 + 43200));
    EXPECT_FALSE(Challenges::IsOpen(g, 1000 + 43201));
    EXPECT_FALSE(Challenges::IsExpired(g, 1000 + 432000));
    EXPECT_TRUE(Challenges::IsExpired(g, 1000 + 432001));
    // The owner's close overrides the clock: 1010 is only ten seconds into the window.
    g.closedBy = Groups::kClosedByOwner;
    EXPECT_FALSE(Challenges::IsOpen(g, 1010));
}

TEST(ChallengeRules, WinnerByScoreThenDurationThenOrder) {
    using S = Groups::Score;
    struct Case {
        std::vector<S> scores;
        const char* winner;
    };
    // A higher score wins even with a longer game (9 in 90000 beats 8 in 50000). Equal scores go
    // to the shorter game, full ties to the earlier row, and a lone score of zero still wins.
    const Case cases[] = {
        {{}, nullptr},
        {{{"a", "Ana", 8, 50000}, {"b", "Beto", 9, 90000}}, "Beto"},
        {{{"a", "Ana", 8, 50000}, {"b", "Beto", 8, 45000}}, "Beto"},
        {{{"a", "Ana", 8, 45000}, {"b", "Beto", 8, 45000}}, "Ana"},
        {{{"a", "Ana", 0, 5}}, "Ana"},
    };
    for (const auto& c : cases) {
        // The result may be empty, so it is tested before its name is read.
        const auto w = Challenges::Winner(c.scores);
        if (!c.winner)
            EXPECT_FALSE(w);
        else
            EXPECT_EQ(w ? w->name : "", c.winner);
    }
}

TEST(ChallengeRules, ConfigurationWritesKeepOnlyTheClientsFields) {
    // Keys match in either case, and question numbers may be integers or digit strings. The
    // service's own fields, such as OwnerName, do not make the write fail.
    const auto w = Challenges::ReadConfiguration(Json{{"decktheme", 4},
                                                      {"PREGUNTAS", {"1", 2, "30"}},
                                                      {"Is1v1", true},
                                                      {"Status", "ParticipacionCerrada"},
                                                      {"OwnerName", "Mallory"},
                                                      {"PartidasTotales", 999},
                                                      {"VictoriasCalculadas", true}});
    EXPECT_EQ(w.deckTheme, 4);
    EXPECT_EQ(w.questions, "[1,2,30]");
    EXPECT_EQ(w.is1v1, true);
    EXPECT_EQ(w.status, "ParticipacionCerrada");

    // Each row breaks one rule: a wrong type, a theme of 1001, an empty list, a negative, exponent
    // or fractional question, 21 questions, or an unknown status.
    const Json refused[] = {
        Json::array(),
        {{"DeckTheme", "4"}},
        {{"DeckTheme", 1001}},
        {{"DeckTheme", true}},
        {{"Preguntas", Json::array()}},
        {{"Preguntas", {-1}}},
        {{"Preguntas", {"1e3"}}},
        {{"Preguntas", {1.5}}},
        {{"Preguntas", Json(std::vector<int>(21, 1))}},
        {{"Is1v1", 1}},
        {{"Status", "cerrada"}},
    };
    for (const auto& r : refused) EXPECT_THROW(Challenges::ReadConfiguration(r), ApiError) << r.dump();
}

TEST(ChallengeRules, NamesIdsAndNesting) {
    // The suffix from the dash on is dropped and the spaces are trimmed. An empty result means the
    // name is refused, as for two letters or control characters.
    EXPECT_EQ(Challenges::ChallengeName(" Copa Amigos -100-7"), "Copa Amigos");
    EXPECT_EQ(Challenges::ChallengeName("Más"), "Más");
    EXPECT_EQ(Challenges::ChallengeName("ab"), "");
    EXPECT_EQ(Challenges::ChallengeName("a\tb\x01"), "");
    EXPECT_TRUE(Challenges::IsId("0123456789ABCDEF"));
    // The path example has the full sixteen characters, so it is its characters and not its length
    // that fail.
    for (const char* bad : {"0123456789abcdef", "0123456789ABCDE", "../0123456789ABC", ""})
        EXPECT_FALSE(Challenges::IsId(bad)) << bad;
    // Brackets inside a string do not count: the object and the two arrays in "b" make exactly
    // three levels.
    EXPECT_TRUE(Challenges::NestingWithin(R"({"a": "[[[[[[", "b": [[1]]})", 3));
    EXPECT_FALSE(Challenges::NestingWithin("[[[[", 3));
    // The escaped quote does not end the string, so the brackets after it are still text and the
    // depth stays at one.
    EXPECT_TRUE(Challenges::NestingWithin(R"(["\"[[[[[["])", 1));
}

// The embedded service and the game read the house account from the same settings keys.
TEST(ChallengeRules, GameSettingsNameTheHouseAccountAndTheDevelopers) {
    ServiceConfig config;
    EXPECT_EQ(config.houseEntityId, ServiceConfig::kDefaultHouseEntityId);
    EXPECT_TRUE(config.developerAccounts.empty());
    Settings settings;
    settings.Set("house_title_player_id", "00000000000000AA");
    settings.Set("house_master_player_id", "00000000000000BB");
    // The list is split at commas and trimmed, and the empty entry after the last comma is
    // dropped.
    settings.Set("backend_developer_accounts", " 1111111111111111, 2222222222222222 ,");
    config.ApplySettings(settings);
    EXPECT_EQ(config.houseEntityId, "00000000000000AA");
    EXPECT_EQ(config.houseMasterId, "00000000000000BB");
    EXPECT_EQ(config.developerAccounts, (std::vector<std::string>{"1111111111111111", "2222222222222222"}));
}

}  // namespace
}  // namespace veredicto::server
