// The art catalogue's look-ups.
#include <gtest/gtest.h>

#include <set>

#include "core/SpriteRefs.h"

namespace veredicto {
namespace {

TEST(SpriteRefs, EveryFieldIsNamedOnceAndHoldsItsOwnName) {
    SpriteRefs refs;
    const auto& names = SpriteRefs::FieldNames();
    // The count is pinned, so adding or removing a catalogue field means changing this number too.
    EXPECT_EQ(names.size(), 456u);
    // A set drops duplicates, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    // Each field starts out holding its own name as text. A look-up entry tied to the wrong field
    // would therefore return another name and fail here.
    for (std::string_view name : names) EXPECT_EQ(*refs.Field(name), name);
}

TEST(SpriteRefs, LookUpsAnswerTheirFieldOrNone) {
    SpriteRefs refs;
    struct Case {
        // The strings are owned copies, so a look-up's result stays valid until the loop at the
        // end compares it.
        std::string got, want;
    };
    // Expected names are spelled out because they cannot be built from the enum names: Destinos
    // gives PortalBGGeografia, and DiezDeDiez, Timeout and Arcade appear as ModeA, ModeB and
    // ModeC. An empty string is the answer where a look-up has no picture, as for Farnel.
    const Case cases[] = {
        {refs.GetThemeDeckIcon(DeckTheme::Galvorn), "GalvornIcon"},
        {refs.GetThemeDeckIcon(DeckTheme::CulturaGeneral), "GeneralIcon"},
        {refs.GetThemeDeckIcon(DeckTheme::Musica), "MusicIcon"},
        {refs.GetThemeDeckIcon(DeckTheme::DailyDeck), "DailyDeckOnIcon"},
        {refs.GetThemeDeckIcon(DeckTheme::Farnel), ""},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::Galvorn), ""},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::Mundial), ""},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::Recap2022), ""},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::PremiosLauvrel), ""},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::Musica), "TournamentThemeIconMusica"},
        {refs.GetTournamentThemeDeckIcon(DeckTheme::Destinos), "TournamentThemeIconDestinos"},
        {refs.GetPortalBgForTheme(DeckTheme::Destinos), "PortalBGGeografia"},
        {refs.GetStaticBgForTheme(DeckTheme::TorneoGuardian), "StaticBGTournament"},
        {refs.GetTiledBgForTheme(DeckTheme::Anime), ""},
        {refs.GetCornerTriangleForTheme(DeckTheme::News), "CornerTriangleNews"},
        {refs.GetRetaCornerTriangle(false), "CornerTriangleRetasGroup"},
        {refs.GetTrophyIcon(TrophyType::PerfectGameT2), ""},
        {refs.GetTrophyIcon(TrophyType::GamesFinishedT2), "TrophyPerfectGameT2"},
        {refs.GetTrophyIcon(TrophyType::MaxLvlDestinos), "TrophyMaxGeografia"},
        {refs.GetTrophyIcon(TrophyType::MaxLvlSci), "TrophyMaxSci"},
        {refs.GetTrophyIcon(TrophyType::MaxLvlSeleccionMexicana), "TrophyMaxSeleccionMexicana"},
        {refs.GetTrophyIcon(TrophyType::TournamentTrophy), ""},
        {refs.GetMuralCollectionSprite(1, true), ""},
        {refs.GetMuralCollectionSprite(6, false), "MuralCollection06Bottom"},
        {refs.GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje::NoParticipation),
         "GuardianRecordBgPinkTall"},
        {refs.GetTallGuardianRecordBgForRadivoPercentile(RadivoPercentile::Radivo1Percent),
         "GuardianRecordBgYellowTall"},
        {refs.GetTournamentTrophyPanelCrest(RadivoPorcentaje::Top5), "TournamentTrophyPanelPlatinumCrest"},
        {refs.GetTournamentTrophyPanelBG(RadivoPorcentaje::Bellow50), "TournamentTrophyPanelParticipationBG"},
        {refs.GetBadgeSprite(GameMode::DiezDeDiez, BadgeTier::None), "ModeASlot"},
        {refs.GetBadgeSpriteBig(GameMode::Arcade, BadgeTier::Gold), "ModeCGoldBig"},
        {refs.GetBadgeSpriteHuge(GameMode::DiezDeDiez, BadgeTier::Gold), ""},
        {refs.GetBadgeSpriteHuge(GameMode::Timeout, BadgeTier::Silver), "ModeBSilverHuge"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(SpriteRefs, EveryTopicDeckHasItsPerThemeFields) {
    SpriteRefs refs;
    // The loop walks the enum's numeric values, so topic decks must stay contiguous from 1 to 28.
    // A deck added after 28 is not covered until the bound is raised.
    for (int32_t t = 1; t <= 28; ++t) {
        const auto theme = static_cast<DeckTheme>(t);
        SCOPED_TRACE(t);
        // Only presence is checked here; exact names are sampled in the table above. Tiled
        // backgrounds are left out, as that look-up may answer with an empty string, which the
        // table expects for Anime.
        EXPECT_FALSE(refs.GetThemeDeckIcon(theme).empty());
        EXPECT_FALSE(refs.GetPortalBgForTheme(theme).empty());
        EXPECT_FALSE(refs.GetStaticBgForTheme(theme).empty());
        EXPECT_FALSE(refs.GetCornerTriangleForTheme(theme).empty());
    }
}

}  // namespace
}  // namespace veredicto
