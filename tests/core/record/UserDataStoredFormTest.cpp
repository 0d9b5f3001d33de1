// The player record's stored text: exact form, round trips, older texts, nulls and unreadable texts.

#include <gtest/gtest.h>

#include <string>

#include "core/UserData.h"

namespace veredicto {
namespace {

// Pins the JSON text that UserData::ToJson writes and UserData::FromJson accepts. Two records feed
// the tests: the literal text of a default record, and PopulatedRecord, whose values mostly differ
// from the defaults. Tests on damaged or partial input take one of these texts, change a single
// spot, usually through Replace, and read the result, so an outcome can be traced to that spot.
// Round trips compare the rewritten text as well as the objects, because object equality leaves
// some stored values out.
const std::string kFreshBadges =
    R"({"Theme01":{"DiezDeDiez":0,"Timeout":0,"Arcade":0},"Theme02":{"DiezDeDiez":0,"Timeout":0,"Arcade":0},)"
    R"("Theme03":{"DiezDeDiez":0,"Timeout":0,"Arcade":0},"Theme04":{"DiezDeDiez":0,"Timeout":0,"Arcade":0},)"
    R"("Theme05":{"DiezDeDiez":0,"Timeout":0,"Arcade":0}})";

// Compared as a whole, so member order, spacing and each default count: a member added to the
// written record must be added here at the same place. An absent optional is written as null
// (NewsRecords), while one that is present but empty is written as {} (GuardianRecords).
// kFreshBadges has to stay defined above this string, since globals in one source file are
// initialised in order and this one copies it.
const std::string kFreshRecord =
    R"({"UserCollectionCount":0,"UserCollectionToRevealCount":0,"ThemeExp":{},"GuardianRecords":{},)"
    R"("ThemeModesUnlocked":{},"QuestionsCounter":{},"SpecialQuestionsCounter":{},"QuestionsCounterEN":{},)"
    R"("SpecialQuestionsCounterEN":{},"DailyDeckRecords":{},"NewsRecords":null,"Trophies":[],)"
    R"("TrophiesToReveal":[],"GameCount":0,"GamesStarted":0,"Pigcoins":0,"CurEnergy":3,"MaxEnergy":3,)"
    R"("TimesEnergyRefillHasStarted":0,"badgeData":)" +
    kFreshBadges +
    R"(,"Onboarded":false,"ChallengeOnboarded":false,"BookCollectionOnboarded":false,)"
    R"("ModeBOnboarded":false,"ModeCOnboarded":false,"EnergyFillOnboarded":false,"TrophyOnboarded":false,)"
    R"("SeasonalTrophyOnboarded":false,"ExtendedOnboardingFinished":false,"CalendarOnboarded":false,)"
    R"("ShowCalendarNotif":false,"RetasOnboarded":false,"RetasLinkShareOnboarded":false,)"
    R"("RetaResultsOnboarded":false,"ActiveRetasOnboarded":false,"GuardianModeOnboarded":false,)"
    R"("RetasNotifCTAOnboarded":false,"DataVersion":9,"CorrectCount":0,"IncorrectCount":0,)"
    R"("PerfectGamesCount":0,"TimeoutCount":0,"ArcadeCount":0,"JuegosPerfectosCount":0,)"
    R"("JuegosEpicosCount":0,"JuegosMagicosCount":0,"Guardian20Count":0,"Guardian40Count":0,)"
    R"("Guardian60Count":0,"ModeARecord":{"x":0,"y":15},"ModeBRecord":{"x":0,"y":0},)"
    R"("ModeCRecord":{"x":0,"y":0},"YearOfLastDaily":0,"DayOfLastDaily":0,"LastTournamentPlayed":0,)"
    R"("LastTournamentDayPlayed":0,"CurTournamentTickets":0,"RetasGameCount":0})";

// Replaces the first occurrence of `from` in a stored text, failing loudly when it is not there.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    // The test is marked failed and goes on with the unchanged text.
    EXPECT_NE(at, std::string::npos) << "no " << from << " in the fresh text";
    // std::string::replace throws std::out_of_range when given npos, so the replacement is skipped
    // if nothing was found.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Takes year, month, day, the order FindDayRecord is called with, and turns it round for the
// DailyDeckDay constructor, which takes the day first. All three are integers, so a swap would
// compile without a word.
DailyDeckDay Day(int32_t year, int32_t month, int32_t day, BadgeTier tier) {
    DailyDeckDay d(day, month, year);
    d.badgeTier = tier;
    return d;
}

TEST(UserDataStoredForm, FreshRecordWritesTheExactText) {
    EXPECT_EQ(UserData().ToJson(), kFreshRecord);
}

// The two optional histories tell null from {}: the null NewsRecords comes back without a value,
// the empty GuardianRecords comes back as a map with nothing in it.
TEST(UserDataStoredForm, FreshRecordReadsBackEqual) {
    auto read = UserData::FromJson(kFreshRecord);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, UserData());
    EXPECT_EQ(read->ModeARecord, Vector2Int(0, 15));
    EXPECT_FALSE(read->NewsRecords.has_value());
    ASSERT_TRUE(read->GuardianRecords.has_value());
    EXPECT_TRUE(read->GuardianRecords->empty());
}

// Each value set here that appears in PopulatedRecordUsesTheStoredForms must be changed there too.
// Other tests cut exact fragments out of this record's text, such as the tournament tickets 2 and
// the retas count 5, so they depend on these numbers as well.
UserData PopulatedRecord() {
    UserData r;
    r.UserCollectionCount = 20;
    r.UserCollectionToRevealCount = 4;
    r.ThemeExp = {{DeckTheme::CulturaGeneral, 3}, {DeckTheme::Ciencia, 10}};
    // The outer braces are for the optional, the inner ones for a map with the single pair
    // Ciencia, 46.
    r.GuardianRecords = {{{DeckTheme::Ciencia, 46}}};
    r.ThemeModesUnlocked = {{DeckTheme::Historia, true}};
    // Entered out of order on purpose: the text must list 2, 12, 13. Sorting the keys as strings
    // would give 12, 13, 2.
    r.QuestionsCounter[DeckTheme::Ciencia] = {{13, 1}, {2, 3}, {12, 1}};
    r.SpecialQuestionsCounterEN[static_cast<DeckTheme>(77)] = {{0, 2}};  // a theme with no name
    // The record is filed under a number made from its date, 446 here and 1195 for 7 March 2025
    // below. The keys are 749 apart and the dates 747 days, so a key is not a plain count of days.
    UserData::StoreDayRecord(r.DailyDeckRecords, Day(2023, 2, 19, BadgeTier::Gold));
    // NewsRecords starts without a value, so the map must be created before it is dereferenced on
    // the next line.
    r.NewsRecords.emplace();
    UserData::StoreDayRecord(*r.NewsRecords, Day(2025, 3, 7, BadgeTier::None));
    // Trophies are written as numbers in list order, [6,3], not sorted. The 77 in the next list
    // has no name in the enum and must still be written as it is.
    r.Trophies = {TrophyType::CorrectT1, TrophyType::MaxLvlSci};
    r.TrophiesToReveal = {TrophyType::MedalT2, TrophyType::TournamentTrophy, static_cast<TrophyType>(77)};
    r.GameCount = 12;
    r.Pigcoins = 340;
    r.CurEnergy = 1;
    // Series is stored under Theme03 and Silver as 2, which gives "Timeout":2 in that theme's
    // object.
    r.badgeData.SetNewTier(DeckTheme::Series, GameMode::Timeout, BadgeTier::Silver);
    r.Onboarded = true;
    r.RetasNotifCTAOnboarded = true;
    r.CorrectCount = 101;
    r.ModeARecord = {9, 10};
    r.ModeCRecord = {46, 47};
    r.YearOfLastDaily = 2025;
    r.DayOfLastDaily = 200;
    // A theme held as a value is written as its number, 11 here, whereas a theme used as a map key
    // is written by name, as in "Ciencia":46.
    r.LastTournamentPlayed = DeckTheme::Anime;
    r.LastTournamentDayPlayed = 960;
    r.CurTournamentTickets = 2;
    r.RetasGameCount = 5;
    return r;
}

TEST(UserDataStoredForm, PopulatedRecordUsesTheStoredForms) {
    const std::string text = PopulatedRecord().ToJson();
    const char* forms[] = {
        R"("ThemeExp":{"CulturaGeneral":3,"Ciencia":10})",
        R"("GuardianRecords":{"Ciencia":46})",
        R"("ThemeModesUnlocked":{"Historia":true})",
        R"("QuestionsCounter":{"Ciencia":{"2":3,"12":1,"13":1}})",
        R"("SpecialQuestionsCounterEN":{"77":{"0":2}})",
        R"("DailyDeckRecords":{"446":{"Day":19,"Month":2,"Year":2023,"badgeTier":3}})",
        R"("NewsRecords":{"1195":{"Day":7,"Month":3,"Year":2025,"badgeTier":0}})",
        R"("Trophies":[6,3],"TrophiesToReveal":[26,9999,77])",
        R"("Theme03":{"DiezDeDiez":0,"Timeout":2,"Arcade":0})",
        R"("ModeARecord":{"x":9,"y":10})",
        R"("LastTournamentPlayed":11,"LastTournamentDayPlayed":960,"CurTournamentTickets":2,"RetasGameCount":5})",
    };
    // Searches for fragments instead of comparing the whole text, so a failure names the one form
    // that changed.
    for (const char* form : forms) EXPECT_NE(text.find(form), std::string::npos) << form << "\nin " << text;
}

TEST(UserDataStoredForm, PopulatedRecordReadsBackToTheSameValues) {
    const UserData written = PopulatedRecord();
    auto read = UserData::FromJson(written.ToJson());
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);
    // Day records compare by date only; the text also carries their badges.
    EXPECT_EQ(read->ToJson(), written.ToJson());
    EXPECT_EQ(read->DailyDeckRecords.at(446).badgeTier, BadgeTier::Gold);
}

TEST(UserDataStoredForm, OlderTextGainsNewerMembersWithDefaults) {
    UserData stored = PopulatedRecord();
    std::string text = stored.ToJson();
    // The cut starts at the comma before the first removed member, so the text still ends as valid
    // JSON, with 960 followed by the closing brace.
    text = Replace(text, R"(,"CurTournamentTickets":2,"RetasGameCount":5)", "");
    auto read = UserData::FromJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->CurTournamentTickets, 0);
    EXPECT_EQ(read->RetasGameCount, 0);
    // The expected record gets the same two zeros, and the text comparison then shows that no
    // other member was disturbed.
    stored.CurTournamentTickets = 0;
    stored.RetasGameCount = 0;
    EXPECT_EQ(read->ToJson(), stored.ToJson());
}

TEST(UserDataStoredForm, MissingDataVersionTakesTheCurrentOne) {
    auto read = UserData::FromJson(Replace(kFreshRecord, R"("DataVersion":9,)", ""));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DataVersion, 9);
    read = UserData::FromJson(Replace(kFreshRecord, R"("DataVersion":9,)", R"("DataVersion":8,)"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DataVersion, 8);  // kept as stored: the hub decides to replace it
}

TEST(UserDataStoredForm, UnknownMembersAreIgnored) {
    // The unknown member goes in front and holds a nested object and list, so the 7 is only read
    // if the reader gets past all of it.
    auto read = UserData::FromJson(Replace(kFreshRecord, R"({"UserCollectionCount":0,)",
                                           R"({"SomethingNew":{"a":[1,2]},"UserCollectionCount":7,)"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->UserCollectionCount, 7);
}

// The rules assume every map and list but the two histories they create on demand is present, so a
// stored null must load as the empty default rather than as something that fails later.
TEST(UserDataStoredForm, NullMapOrListLoadsAsItsEmptyDefault) {
    // GuardianRecords and NewsRecords are left out because their null loads as absent;
    // NullHistoriesTheRulesCreateLoadAsAbsent covers them.
    const char* members[] = {
        "ThemeExp",           "ThemeModesUnlocked",        "QuestionsCounter", "SpecialQuestionsCounter",
        "QuestionsCounterEN", "SpecialQuestionsCounterEN", "DailyDeckRecords", "Trophies",
        "TrophiesToReveal"};
    const UserData populated = PopulatedRecord();
    for (const char* member : members) {
        std::string text = populated.ToJson();
        // The quotes and colon make the match exact: "Trophies": cannot hit TrophiesToReveal, and
        // "QuestionsCounter": cannot hit SpecialQuestionsCounter or QuestionsCounterEN.
        const std::string key = std::string("\"") + member + "\":";
        const auto at = text.find(key);
        ASSERT_NE(at, std::string::npos) << member;
        // Cut the member's value (an object or array) and put null in its place.
        const auto start = at + key.size();
        const char open = text[start];
        const char close = open == '{' ? '}' : ']';
        // Counts only the bracket kind the value opens with. For {"Ciencia":{"2":3}} the depth
        // runs 1, 2, 1, 0, and the loop stops with end on the last brace, hence the + 1 in the
        // length below. Brackets inside strings are not told apart, which holds as long as no
        // stored key contains one.
        int depth = 0;
        size_t end = start;
        for (; end < text.size(); ++end) {
            if (text[end] == open) depth += 1;
            if (text[end] == close && --depth == 0) break;
        }
        text.replace(start, end - start + 1, "null");

        auto read = UserData::FromJson(text);
        ASSERT_TRUE(read) << member;
        const std::string rewritten = read->ToJson();
        // Looks at the rewritten text rather than the object, so one check serves maps and lists
        // alike.
        EXPECT_NE(rewritten.find(key + (open == '{' ? "{}" : "[]")), std::string::npos)
            << member << " did not load empty: " << rewritten;
    }
}

TEST(UserDataStoredForm, NullHistoriesTheRulesCreateLoadAsAbsent) {
    std::string text = PopulatedRecord().ToJson();
    text = Replace(text, R"("GuardianRecords":{"Ciencia":46})", R"("GuardianRecords":null)");
    text = Replace(text, R"("NewsRecords":{"1195":{"Day":7,"Month":3,"Year":2025,"badgeTier":0}})",
                   R"("NewsRecords":null)");
    auto read = UserData::FromJson(text);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->GuardianRecords.has_value());
    EXPECT_FALSE(read->NewsRecords.has_value());
    // An absent history goes back out as null and not as {}, so the difference survives another
    // save.
    EXPECT_NE(read->ToJson().find(R"("GuardianRecords":null)"), std::string::npos);
}

// Only the null entry 445 is lost; its neighbour 446 must still load and be found by its date.
TEST(UserDataStoredForm, NullDayRecordEntryIsDropped) {
    auto read = UserData::FromJson(
        Replace(kFreshRecord, R"("DailyDeckRecords":{})",
                R"("DailyDeckRecords":{"445":null,"446":{"Day":19,"Month":2,"Year":2023,"badgeTier":3}})"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DailyDeckRecords.size(), 1u);
    EXPECT_NE(UserData::FindDayRecord(read->DailyDeckRecords, 2023, 2, 19), nullptr);
}

// Stored badges are laid over the defaults key by key. Theme01 stores only Timeout and keeps
// DiezDeDiez at None, Theme02 is not stored at all and stays as a new BadgeData has it, and the
// unnamed mode 7 is kept next to the defaults.
TEST(UserDataStoredForm, BadgeDataKeepsDefaultKeysNotStored) {
    auto read = UserData::FromJson(
        Replace(kFreshRecord, kFreshBadges, R"({"Theme01":{"Timeout":2},"Theme04":{"Arcade":3,"7":1}})"));
    ASSERT_TRUE(read);
    const BadgeData& badges = read->badgeData;
    EXPECT_EQ(badges.GetBadgeTierForTheme(DeckTheme::CulturaGeneral, GameMode::DiezDeDiez), BadgeTier::None);
    EXPECT_EQ(badges.GetBadgeTierForTheme(DeckTheme::CulturaGeneral, GameMode::Timeout), BadgeTier::Silver);
    EXPECT_EQ(badges.GetBadgeTierForTheme(DeckTheme::Ciencia, GameMode::Arcade), BadgeTier::Gold);
    EXPECT_EQ(badges.Theme04.size(), 4u);  // the three defaults and the stored mode 7
    EXPECT_EQ(badges.Theme02, BadgeData().Theme02);
}

// Names and numbers may be mixed within one map: "4" is Ciencia and "-3" is Onboarding. A trophy
// number without a name, 12345, is kept rather than refused.
TEST(UserDataStoredForm, KeysAndValuesReadByNameOrNumber) {
    auto read = UserData::FromJson(
        Replace(Replace(kFreshRecord, R"("ThemeExp":{})", R"("ThemeExp":{"4":7,"Historia":2,"-3":1})"),
                R"("Trophies":[])", R"("Trophies":[3,12345])"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ThemeExp.at(DeckTheme::Ciencia), 7);
    EXPECT_EQ(read->ThemeExp.at(DeckTheme::Historia), 2);
    EXPECT_EQ(read->ThemeExp.at(DeckTheme::Onboarding), 1);
    EXPECT_EQ(read->Trophies,
              (std::vector<TrophyType>{TrophyType::MaxLvlSci, static_cast<TrophyType>(12345)}));
}

TEST(UserDataStoredForm, UnreadableTextsAreRefusedAsAWhole) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Apart from the first three, each text is the fresh record with one change, so nothing else
    // can cause the refusal. The two 32-bit cases lie one step outside the range of int32_t, and
    // the key 4294967297 is 2^32 + 1, which would turn into theme 1 if it were cut to 32 bits.
    const Case cases[] = {
        {"not JSON", "{\"UserCollectionCount\":0,"},
        {"empty text", ""},
        {"not an object", "[1,2,3]"},
        {"wrong kind for an integer", Replace(kFreshRecord, R"("GameCount":0)", R"("GameCount":"3")")},
        {"boolean for an integer", Replace(kFreshRecord, R"("Pigcoins":0)", R"("Pigcoins":true)")},
        {"integer for a boolean", Replace(kFreshRecord, R"("Onboarded":false)", R"("Onboarded":1)")},
        {"above 32 bits", Replace(kFreshRecord, R"("Pigcoins":0)", R"("Pigcoins":2147483648)")},
        {"below 32 bits", Replace(kFreshRecord, R"("Pigcoins":0)", R"("Pigcoins":-2147483649)")},
        {"fraction", Replace(kFreshRecord, R"("Pigcoins":0)", R"("Pigcoins":1.5)")},
        {"theme key neither name nor number",
         Replace(kFreshRecord, R"("ThemeExp":{})", R"("ThemeExp":{"Nope":1})")},
        {"theme key out of range",
         Replace(kFreshRecord, R"("ThemeExp":{})", R"("ThemeExp":{"4294967297":1})")},
        {"day key not a number",
         Replace(kFreshRecord, R"("DailyDeckRecords":{})", R"("DailyDeckRecords":{"x":{"Day":1}})")},
        {"list where a map is", Replace(kFreshRecord, R"("ThemeExp":{})", R"("ThemeExp":[])")},
        {"text in a trophy list", Replace(kFreshRecord, R"("Trophies":[])", R"("Trophies":["CorrectT1"])")},
        {"pair of the wrong kind",
         Replace(kFreshRecord, R"("ModeARecord":{"x":0,"y":15})", R"("ModeARecord":[0,15])")},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
        // that this one reported an error.
        std::string error;
        EXPECT_FALSE(UserData::FromJson(c.text, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace veredicto
