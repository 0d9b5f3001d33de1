// The art catalogue's look-ups, and the pictures the game's code and scene name by file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/SpriteRefs.h"
#include "platform/services/FolderResources.h"

namespace veredicto {
namespace {

TEST(SpriteRefs, EveryFieldIsNamedOnceAndHoldsItsOwnName) {
    SpriteRefs refs;
    const auto& names = SpriteRefs::FieldNames();
    EXPECT_EQ(names.size(), 456u);
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
    for (std::string_view name : names) EXPECT_EQ(*refs.Field(name), name);
}

TEST(SpriteRefs, LookUpsAnswerTheirFieldOrNone) {
    SpriteRefs refs;
    struct Case {
        std::string got, want;
    };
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
    for (int32_t t = 1; t <= 28; ++t) {
        const auto theme = static_cast<DeckTheme>(t);
        SCOPED_TRACE(t);
        EXPECT_FALSE(refs.GetThemeDeckIcon(theme).empty());
        EXPECT_FALSE(refs.GetPortalBgForTheme(theme).empty());
        EXPECT_FALSE(refs.GetStaticBgForTheme(theme).empty());
        EXPECT_FALSE(refs.GetCornerTriangleForTheme(theme).empty());
    }
}

void CollectSprites(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        if (node.contains("sprite") && node["sprite"].is_string() &&
            !node["sprite"].get<std::string>().empty())
            names.insert(node["sprite"].get<std::string>());
        for (const auto& [key, child] : node.items()) CollectSprites(child, names);
    } else if (node.is_array()) {
        for (const auto& child : node) CollectSprites(child, names);
    }
}

// The pictures the hub copies into the data folder, and every picture the game's scene files
// name, are real files (catalogue fields without one are drawn as placeholders).
TEST(PackedPictures, EveryPictureNamedByFileExists) {
    const std::filesystem::path root = std::filesystem::path(VEREDICTO_SOURCE_DIR) / "resources";
    std::set<std::string> names = {"CollectionMural_00", "CollectionMural_01",    "CollectionMural_02",
                                   "CollectionMural_03", "CollectionMural_04",    "CollectionMural_05",
                                   "RetaLinkImgShare",   "RematchLinkImgShareES", "RematchLinkImgShareEN"};
    for (const auto& entry : std::filesystem::directory_iterator(root / "scene")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        CollectSprites(nlohmann::json::parse(in), names);
    }
    EXPECT_GT(names.size(), 9u) << "the scene names pictures of its own";
    FolderResources resources(root);
    for (const std::string& name : names) {
        std::string error;
        auto picture = resources.LoadPicture("sprites/" + name, &error);
        EXPECT_TRUE(picture && !picture->Empty()) << name << ": " << error;
    }
}

}  // namespace
}  // namespace veredicto
