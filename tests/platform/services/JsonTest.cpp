/*
 * Checks the conversion between C++ values and JSON text in both directions. Types describe
 * themselves through JsonFields, which passes each member with its name to a callback, and enums
 * may add names through EnumNames. Write follows that order, and Read uses the same description to
 * find and check members. Reading is all or nothing: on failure the target keeps its old content
 * and the error carries a dotted path to the bad value. The last test covers the untyped route,
 * where Parse yields a Value and Get extracts single members.
 */
#include "platform/services/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace veredicto {

// A small record shaped like the stored player record: enum-keyed and integer-keyed maps, nested
// sorted maps, an absent-able map of day records, enum lists and a pair.
enum class Theme : int32_t { None = 0, CulturaGeneral = 1, Ciencia = 4, Quimbal = 2001 };
// Has no EnumNames specialisation. As values, enums are written as plain numbers, named or not, so
// Gold appears as 3.
enum class Tier : int32_t { None = 0, Bronze = 1, Gold = 3 };

// Names are used for map keys. Quimbal is left out on purpose of this list, so its key falls back
// to the decimal text "2001", and both forms are tested.
template <>
struct EnumNames<Theme> {
    static constexpr EnumEntry<Theme> entries[] = {
        {Theme::None, "None"}, {Theme::CulturaGeneral, "CulturaGeneral"}, {Theme::Ciencia, "Ciencia"}};
};

namespace {

struct Pair {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const Pair&) const = default;
    // One description serves both directions: Self can be const when writing and mutable when
    // reading, so the two cannot drift apart.
    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("x", self.x);
        field("y", self.y);
    }
};

struct Day {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    Tier badgeTier = Tier::None;
    // The member called Day hides the type name inside the struct, so the parameter needs the
    // "struct" keyword to mean the type.
    bool operator==(const struct Day&) const = default;
    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("Day", self.Day);
        field("Month", self.Month);
        field("Year", self.Year);
        field("badgeTier", self.badgeTier);
    }
};

struct Record {
    int32_t Count = 0;
    std::map<Theme, int32_t> ThemeExp;
    std::map<Theme, std::map<int32_t, int32_t>> Counter;
    // Absent is different from empty: no value is written as null, an empty map as {}.
    std::optional<std::map<int32_t, Day>> NewsRecords;
    std::vector<Tier> Trophies;
    // Starts with two keys already present, which lets the tests see whether reading merges into a
    // map or replaces it.
    std::map<Theme, Tier> Badges{{Theme::CulturaGeneral, Tier::None}, {Theme::Ciencia, Tier::None}};
    bool Onboarded = false;
    // The non-zero default shows whether a member missing from the text really keeps its initial
    // value.
    Pair ModeARecord{0, 15};
    std::string Name = "fresh";
    int64_t Stamp = 0;
    bool operator==(const Record&) const = default;
    // The order of these calls is the order in the written text, so moving a line changes the
    // output and breaks the comparison with kFreshText.
    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("Count", self.Count);
        field("ThemeExp", self.ThemeExp);
        field("Counter", self.Counter);
        field("NewsRecords", self.NewsRecords);
        field("Trophies", self.Trophies);
        field("Badges", self.Badges);
        field("Onboarded", self.Onboarded);
        field("ModeARecord", self.ModeARecord);
        field("Name", self.Name);
        field("Stamp", self.Stamp);
    }
};

// The adjacent literals are joined into a single line without blanks. The same text is used for
// writing and for reading back.
constexpr const char* kFreshText =
    R"({"Count":0,"ThemeExp":{},"Counter":{},"NewsRecords":null,"Trophies":[],)"
    R"("Badges":{"CulturaGeneral":0,"Ciencia":0},"Onboarded":false,"ModeARecord":{"x":0,"y":15},)"
    R"("Name":"fresh","Stamp":0})";

TEST(Json, FreshRecordIsWrittenCompactInDeclaredOrderWithNullForAbsent) {
    EXPECT_EQ(Json::Write(Record{}), kFreshText);
}

// Object keys follow the numeric value, not the spelling. The inner keys 13, 2, 12 and -5 come out
// as -5, 2, 12, 13, whereas sorting as text would put "12" before "2".
TEST(Json, MapsAreObjectsWithNamesOrDecimalKeysInNumericOrder) {
    Record record;
    record.ThemeExp = {{Theme::Ciencia, 10}, {Theme::CulturaGeneral, 3}, {Theme::Quimbal, 1}};
    record.Counter[Theme::Ciencia] = {{13, 1}, {2, 3}, {12, 0}, {-5, 2}};
    // The optional needs a map inside it before the next line can add an entry.
    record.NewsRecords.emplace();
    (*record.NewsRecords)[446] = {19, 2, 2023, Tier::Gold};
    // 53 is no declared Tier, yet it has to be written as the number it holds and not dropped.
    record.Trophies = {Tier::Gold, static_cast<Tier>(53)};
    const std::string text = Json::Write(record);
    EXPECT_NE(text.find(R"("ThemeExp":{"CulturaGeneral":3,"Ciencia":10,"2001":1})"), std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("Counter":{"Ciencia":{"-5":2,"2":3,"12":0,"13":1}})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("NewsRecords":{"446":{"Day":19,"Month":2,"Year":2023,"badgeTier":3}})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("Trophies":[3,53])"), std::string::npos) << text;
}

// Digits come from the float itself, not from its widened double, so 0.2f gives 0.2 and not
// 0.20000000298. A whole number keeps its ".0" when written, and a plain integer such as 1 is
// accepted when read.
TEST(Json, FloatsAreWrittenAsTheirShortestText) {
    EXPECT_EQ(Json::Write(std::vector<float>{0.2f, 1.0f, -3.75f, 1e-7f}), "[0.2,1.0,-3.75,1e-07]");
    std::vector<float> back;
    ASSERT_TRUE(Json::Read("[0.2,1,-3.75]", back));
    EXPECT_EQ(back, (std::vector<float>{0.2f, 1.0f, -3.75f}));
}

// An unordered map has no stable iteration order, so the writer has to sort the keys for equal
// maps to give equal text.
TEST(Json, UnorderedMapsAreWrittenInKeyOrder) {
    std::unordered_map<int32_t, int32_t> counts;
    for (int32_t key : {40, 3, 1000, 7, 12}) counts[key] = key;
    EXPECT_EQ(Json::Write(counts), R"({"3":3,"7":7,"12":12,"40":40,"1000":1000})");
}

// Covers values that are easy to lose on the way: a negative number, an enum key without a name
// and an enum value that is not declared.
TEST(Json, WrittenRecordReadsBackEqual) {
    Record record;
    record.Count = -7;
    record.ThemeExp = {{Theme::Ciencia, 10}, {Theme::Quimbal, 2}};
    record.Counter[Theme::None] = {{0, 3}};
    record.NewsRecords = std::map<int32_t, Day>{{1, {1, 1, 2024, Tier::Bronze}}};
    record.Trophies = {static_cast<Tier>(9999), Tier::Bronze};
    record.Badges[Theme::Ciencia] = Tier::Gold;
    record.Onboarded = true;
    record.ModeARecord = {7, 10};
    // A two-byte UTF-8 letter, quotes and a newline. The last two must be escaped in the text and
    // restored when read.
    record.Name = "M\xc3\xa1s \"comillas\"\n";
    // Too large for 32 bits, so it also shows that the member is handled as a 64-bit number.
    record.Stamp = 1700000000123;
    Record back;
    Json::Error error;
    ASSERT_TRUE(Json::Read(Json::Write(record), back, &error)) << error.Text();
    EXPECT_EQ(back, record);

    Record fresh;
    ASSERT_TRUE(Json::Read(kFreshText, fresh));
    EXPECT_EQ(fresh, Record{});
}

TEST(Json, ReadingKeepsMissingMembersIgnoresUnknownAndTakesNullAsAbsent) {
    Record record;
    // Filled in beforehand so that the null in the text has something to clear. Without this the
    // later check would pass even if null were ignored.
    record.NewsRecords.emplace();
    Json::Error error;
    ASSERT_TRUE(Json::Read(R"({"Count":4,"Extra":{"deep":[1,2]},"NewsRecords":null,"Name":null,)"
                           R"("ThemeExp":{"4":2,"CulturaGeneral":1}})",
                           record, &error))
        << error.Text();
    EXPECT_EQ(record.Count, 4);
    EXPECT_FALSE(record.NewsRecords.has_value());
    EXPECT_EQ(record.Name, "fresh");  // null on a plain member keeps its default
    EXPECT_EQ(record.ModeARecord, (Pair{0, 15}));
    // A named enum may also be stored by number: key "4" is read as Ciencia, next to the
    // spelled-out CulturaGeneral.
    EXPECT_EQ(record.ThemeExp, (std::map<Theme, int32_t>{{Theme::Ciencia, 2}, {Theme::CulturaGeneral, 1}}));
}

// Maps are merged key by key. Ciencia goes from None to Gold (3), 2001 is added as Quimbal, and
// CulturaGeneral keeps its default because the text does not mention it.
TEST(Json, StoredMapKeysReplaceDefaultKeysAndTheRestStay) {
    Record record;
    ASSERT_TRUE(Json::Read(R"({"Badges":{"Ciencia":3,"2001":1}})", record));
    EXPECT_EQ(record.Badges, (std::map<Theme, Tier>{{Theme::CulturaGeneral, Tier::None},
                                                    {Theme::Ciencia, Tier::Gold},
                                                    {Theme::Quimbal, Tier::Bronze}}));
}

struct BadCase {
    const char* text;
    const char* path;  // expected error path
};

// Text that does not parse, or whose top level is no object, gives an empty path. Otherwise the
// path joins member names, map keys and list positions with dots, so the "x" in "Trophies":[1,"x"]
// is reported as Trophies.1, and an empty key leaves a trailing dot. Values are not converted or
// wrapped: true, "3", 3.5 and 2147483648, one above the 32-bit maximum, are each refused for
// Count.
TEST(Json, UnreadableTextFailsAsAWholeAndLeavesTheTargetUntouched) {
    const BadCase cases[] = {
        {R"({"Count":1,)", ""},
        {"", ""},
        {"not json", ""},
        {R"({"Count":1} trailing)", ""},
        {"[1,2]", ""},
        {R"({"Count":true})", "Count"},
        {R"({"Count":"3"})", "Count"},
        {R"({"Count":3.5})", "Count"},
        {R"({"Count":2147483648})", "Count"},
        {R"({"Count":-2147483649})", "Count"},
        {R"({"Count":18446744073709551615})", "Count"},
        {R"({"Stamp":9223372036854775808})", "Stamp"},
        {R"({"Onboarded":1})", "Onboarded"},
        {R"({"Name":5})", "Name"},
        {R"({"ThemeExp":[]})", "ThemeExp"},
        {R"({"ThemeExp":{"Cienciaa":1}})", "ThemeExp.Cienciaa"},
        {R"({"ThemeExp":{"1.5":1}})", "ThemeExp.1.5"},
        {R"({"ThemeExp":{"":1}})", "ThemeExp."},
        {R"({"ThemeExp":{"99999999999":1}})", "ThemeExp.99999999999"},
        {R"({"Counter":{"Ciencia":{" 2":1}}})", "Counter.Ciencia. 2"},
        {R"({"Counter":{"Ciencia":{"2":null}}})", "Counter.Ciencia.2"},
        {R"({"Trophies":[1,"x"]})", "Trophies.1"},
        {R"({"NewsRecords":{"446":{"Day":19,"badgeTier":4294967296}}})", "NewsRecords.446.badgeTier"},
        {R"({"ModeARecord":[0,15]})", "ModeARecord"},
    };
    for (const auto& c : cases) {
        Record record;
        // Differs from the default 0 and from the numbers in the table, so both a partial write
        // and a reset to defaults would be noticed.
        record.Count = 42;
        Json::Error error;
        EXPECT_FALSE(Json::Read(c.text, record, &error)) << c.text;
        EXPECT_EQ(error.path, c.path) << c.text;
        EXPECT_FALSE(error.message.empty()) << c.text;
        EXPECT_EQ(record.Count, 42) << c.text;
        EXPECT_EQ(record.ModeARecord, (Pair{0, 15})) << c.text;
    }
}

// The counterpart to the overflow rows above: the extreme values themselves must pass, and only
// the next number beyond them is refused.
TEST(Json, IntegerLimitsAreAccepted) {
    Record record;
    ASSERT_TRUE(Json::Read(R"({"Count":-2147483648,"Stamp":-9223372036854775808})", record));
    EXPECT_EQ(record.Count, INT32_MIN);
    EXPECT_EQ(record.Stamp, INT64_MIN);
    ASSERT_TRUE(Json::Read(R"({"Count":2147483647})", record));
    EXPECT_EQ(record.Count, INT32_MAX);
}

TEST(Json, HostileTextIsRefusedOrWrittenWithoutThrowing) {
    Json::Value value;
    Json::Error error;
    // The brackets are balanced, so the text is well formed and only its depth can be the reason
    // for refusal. Without a limit, a recursive walk this deep could exhaust the stack.
    EXPECT_FALSE(Json::Parse(std::string(100000, '[') + std::string(100000, ']'), value, &error));
    EXPECT_NE(error.message.find("nesting"), std::string::npos);

    // Invalid UTF-8 from an outside text is replaced, not thrown on.
    Record record;
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8.
    record.Name = "bad \xff\xfe byte";
    const std::string text = Json::Write(record);
    Record back;
    ASSERT_TRUE(Json::Read(text, back));
    // The replacement loses the original bytes, so such a name does not survive a round trip,
    // although the text stays readable JSON.
    EXPECT_NE(back.Name, record.Name);
}

// Get returns true for a missing or null member and leaves the target alone, so true does not mean
// that a value was stored. Has tells the difference, counting null as not there. A value of the
// wrong type, or asking a non-object for a member, returns false.
TEST(Json, UntypedObjectMembersAreCheckedLikeRecordMembers) {
    Json::Value reply;
    ASSERT_TRUE(Json::Parse(R"({"code":200,"deck":{"cards":[true,false]},"flag":true,"gone":null})", reply));
    int32_t code = 0;
    std::vector<bool> cards;
    // Starts with a recognisable text, so the check below can show that neither the null nor the
    // absent member changed it.
    std::string missing = "kept";
    Json::Error error;
    EXPECT_TRUE(Json::Get(reply, "code", code, &error));
    EXPECT_EQ(code, 200);
    ASSERT_TRUE(reply.contains("deck"));
    // The error argument is optional and left out here.
    EXPECT_TRUE(Json::Get(reply["deck"], "cards", cards));
    EXPECT_EQ(cards, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Json::Get(reply, "gone", missing));
    EXPECT_TRUE(Json::Get(reply, "absent", missing));
    EXPECT_EQ(missing, "kept");
    EXPECT_FALSE(Json::Has(reply, "gone"));
    EXPECT_TRUE(Json::Has(reply, "flag"));
    // A boolean is not accepted as an integer, the same strictness as for Count in a record.
    EXPECT_FALSE(Json::Get(reply, "flag", code, &error));
    EXPECT_EQ(error.path, "flag");
    EXPECT_FALSE(Json::Get(Json::Value(3), "code", code));
}

}  // namespace
}  // namespace veredicto
