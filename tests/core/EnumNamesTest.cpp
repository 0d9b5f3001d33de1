/*
 * Checks the tables that link enum members to their names and numbers. One generic check walks
 * each table and converts every entry to text and back; the other tests pin chosen numbers and the
 * treatment of numbers that have no member. Together they protect stored data: a renamed or
 * renumbered member would make old records read as something else.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/AdSpace.h"
#include "core/BadgeTier.h"
#include "core/DeckTheme.h"
#include "core/EstadoReta.h"
#include "core/GameMode.h"
#include "core/GameSection.h"
#include "core/KnowledgeTier.h"
#include "core/Language.h"
#include "core/RadivoPercentile.h"
#include "core/RadivoPorcentaje.h"
#include "core/SurveyCampaign.h"
#include "core/TrophyType.h"

namespace veredicto {
namespace {

// Every name and every value appears once, and each entry reads back through both directions.
template <class E>
void ExpectTableRoundTrips(const char* enumName) {
    // An insert reports false when the element is already there, which is how a duplicate shows
    // up. Names and numbers are tracked apart, since either can repeat alone.
    std::set<std::string_view> names;
    std::set<int32_t> values;
    for (const auto& e : EnumNames<E>::entries) {
        EXPECT_TRUE(names.insert(e.name).second) << enumName << ": duplicate name " << e.name;
        EXPECT_TRUE(values.insert(EnumValue(e.value)).second)
            << enumName << ": duplicate value " << EnumValue(e.value);
        EXPECT_EQ(EnumName(e.value), e.name) << enumName;
        EXPECT_EQ(EnumFromName<E>(e.name), e.value) << enumName << "." << e.name;
        EXPECT_EQ(EnumFromKeyText<E>(EnumKeyText(e.value)), e.value) << enumName << "." << e.name;
    }
}

TEST(EnumNames, EveryTableRoundTrips) {
    // The tables are listed by hand, so a new enum is covered only once it gets a line here.
    ExpectTableRoundTrips<DeckTheme>("DeckTheme");
    ExpectTableRoundTrips<GameMode>("GameMode");
    ExpectTableRoundTrips<Language>("Language");
    ExpectTableRoundTrips<KnowledgeTier>("KnowledgeTier");
    ExpectTableRoundTrips<BadgeTier>("BadgeTier");
    ExpectTableRoundTrips<TrophyType>("TrophyType");
    ExpectTableRoundTrips<RadivoPercentile>("RadivoPercentile");
    ExpectTableRoundTrips<RadivoPorcentaje>("RadivoPorcentaje");
    ExpectTableRoundTrips<GameSection>("GameSection");
    ExpectTableRoundTrips<AdSpace>("AdSpace");
    ExpectTableRoundTrips<EstadoReta>("EstadoReta");
    ExpectTableRoundTrips<SurveyCampaign>("SurveyCampaign");
}

// Stored records and peers rely on these numbers; the irregular ones are the easy ones to get wrong.
TEST(EnumNames, StoredNumbersOfIrregularMembers) {
    EXPECT_EQ(EnumValue(DeckTheme::Onboarding), -3);
    EXPECT_EQ(EnumValue(DeckTheme::SeleccionMexicana), 28);
    EXPECT_EQ(EnumValue(DeckTheme::DailyDeck), 998);
    EXPECT_EQ(EnumValue(DeckTheme::Quimbal), 2001);
    // A theme's max-level trophy is its number plus 25, as in 28 + 25 = 53 for SeleccionMexicana
    // below.
    EXPECT_EQ(EnumValue(TrophyType::MaxLvlCulturaPop), EnumValue(DeckTheme::CulturaPop) + 25);
    EXPECT_EQ(EnumValue(TrophyType::MaxLvlMusic), EnumValue(DeckTheme::Musica) + 25);
    EXPECT_EQ(EnumValue(TrophyType::MaxLvlSeleccionMexicana), 53);
    EXPECT_EQ(EnumValue(TrophyType::GuardianT3), 30);
    EXPECT_EQ(EnumValue(TrophyType::TournamentTrophy), 9999);
    EXPECT_EQ(EnumValue(GameSection::None), -1);
    EXPECT_EQ(EnumValue(GameSection::RetaResultadosGenerales), 30);
    EXPECT_EQ(EnumValue(RadivoPorcentaje::Bellow50), 4);
    EXPECT_EQ(EnumNameOrEmpty(KnowledgeTier::Nivel_10), "Nivel_10");
}

TEST(EnumNames, KeyTextOfValuesWithoutMember) {
    // A number without a member is written as its digits and reads back as the same number, so a
    // record from a build with more themes survives a load and save. EnumFromValue is stricter and
    // accepts members only.
    EXPECT_EQ(EnumKeyText(static_cast<DeckTheme>(77)), "77");
    EXPECT_FALSE(EnumName(static_cast<DeckTheme>(77)).has_value());
    EXPECT_EQ(EnumFromKeyText<DeckTheme>("77"), static_cast<DeckTheme>(77));
    EXPECT_EQ(EnumFromKeyText<DeckTheme>("-3"), DeckTheme::Onboarding);
    EXPECT_FALSE(EnumFromValue<DeckTheme>(77).has_value());
    // The whole text must match, including case, with no spaces or trailing letters. 4294967297 is
    // 2^32 + 1: cut to 32 bits it would pass as 1, so the range must be checked before narrowing.
    for (const char* bad : {"", "culturageneral", "12x", " 12", "4294967297"})
        EXPECT_FALSE(EnumFromKeyText<DeckTheme>(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace veredicto
