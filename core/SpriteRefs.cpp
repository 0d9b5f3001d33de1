/*
 * Resolves a sprite by building a field name from words and searching a table generated from the
 * field list. Members makes the pairs of name and member pointer once, MemberIndex sorts them for
 * searching, and Named reads the matching field of this object. The public look-ups handle
 * irregular names in a switch and leave regular ones to Named, so a built name without a field
 * ends as an empty string instead of an error. GetStaticBgForTheme also depends on state outside
 * this class, the current tournament.
 */
#include "core/SpriteRefs.h"

#include "online/TournamentManager.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/EnumNames.h"
#include "platform/engine/ClaimInstance.h"

namespace veredicto {

namespace {

using Member = std::string SpriteRefs::*;

// A member pointer carries no object, so one table serves whichever SpriteRefs asks. The names are
// string literals made by the macro, so the views stay valid for the whole run.
const std::vector<std::pair<std::string_view, Member>>& Members() {
    static const std::vector<std::pair<std::string_view, Member>> members = {
#define VEREDICTO_SPRITE_MEMBER(name) {#name, &SpriteRefs::name},
        VEREDICTO_SPRITE_FIELDS(VEREDICTO_SPRITE_MEMBER)
#undef VEREDICTO_SPRITE_MEMBER
    };
    return members;
}

// Copies the pairs into a sorted map once, at first use. The map keeps views, so its keys must
// outlive it, which the literals do; a caller's name is only compared, so a temporary string will
// do.
const std::map<std::string_view, Member, std::less<>>& MemberIndex() {
    static const std::map<std::string_view, Member, std::less<>> index(Members().begin(), Members().end());
    return index;
}

// The topic decks by number, both ends included. A new topic numbered 29 would get no image from
// the default branches until the upper limit moves.
bool IsTopicDeck(DeckTheme theme) {
    const auto v = static_cast<int32_t>(theme);
    return v >= 1 && v <= 28;
}

// Bellow50, NotEnoughInfo and NoParticipation share the last word, so the word is never empty and
// a panel name can be built for each band.
std::string_view BandWord(RadivoPorcentaje p) {
    switch (p) {
        case RadivoPorcentaje::Top5:
            return "Platinum";
        case RadivoPorcentaje::Top15:
            return "Gold";
        case RadivoPorcentaje::Top30:
            return "Silver";
        case RadivoPorcentaje::Top50:
            return "Bronze";
        default:
            return "Participation";
    }
}

std::string_view ModeLetter(GameMode mode) {
    switch (mode) {
        case GameMode::DiezDeDiez:
            return "A";
        case GameMode::Timeout:
            return "B";
        case GameMode::Arcade:
            return "C";
        default:
            return {};
    }
}

// withSlot tells whether tier None has a picture of its own. The list has ModeASlot and
// ModeASlotBig, for example, but no Huge slot, so the Huge look-up passes false and gets an empty
// word.
std::string_view TierWord(BadgeTier tier, bool withSlot) {
    switch (tier) {
        case BadgeTier::None:
            return withSlot ? "Slot" : "";
        case BadgeTier::Bronze:
            return "Bronze";
        case BadgeTier::Silver:
            return "Silver";
        case BadgeTier::Gold:
            return "Gold";
        default:
            return {};
    }
}

}  // namespace

// The lambda runs once, at the first call; later calls return a reference to the same vector.
const std::vector<std::string_view>& SpriteRefs::FieldNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const auto& [name, member] : Members()) out.push_back(name);
        return out;
    }();
    return names;
}

// The pointer leads into this object, not to a copy, so it is valid only while the component
// lives.
std::string* SpriteRefs::Field(std::string_view name) {
    auto it = MemberIndex().find(name);
    return it == MemberIndex().end() ? nullptr : &(this->*(it->second));
}

// Copies the field's present value, which differs from the name when the scene has set another
// sprite.
std::string SpriteRefs::Named(std::string_view name) const {
    auto it = MemberIndex().find(name);
    return it == MemberIndex().end() ? std::string() : this->*(it->second);
}

void SpriteRefs::Awake() {
    ClaimInstance(Instance, this);
}

// The two named cases translate an enum name to the spelling used in the fields. The rest use the
// enum name unchanged, so a topic's enum name and its field names must match letter for letter.
std::string_view SpriteRefs::ThemeWord(DeckTheme theme) {
    switch (theme) {
        case DeckTheme::Musica:
            return "Music";
        case DeckTheme::Destinos:
            return "Geografia";
        default:
            return IsTopicDeck(theme) ? EnumNameOrEmpty(theme) : std::string_view();
    }
}

// --- Look-ups ---

std::string SpriteRefs::GetThemeDeckIcon(DeckTheme theme) const {
    // CulturaGeneral needs its own case because its field is GeneralIcon; the list has no
    // CulturaGeneralIcon for a built name to find.
    switch (theme) {
        case DeckTheme::CulturaGeneral:
            return GeneralIcon;
        case DeckTheme::DailyDeck:
            return DailyDeckOnIcon;
        case DeckTheme::TorneoGuardian:
            return TournamentIcon;
        case DeckTheme::Retas:
            return RetasIcon;
        case DeckTheme::News:
            return NewsIcon;
        default:
            return IsTopicDeck(theme) ? Named(std::string(ThemeWord(theme)) + "Icon") : std::string();
    }
}

std::string SpriteRefs::GetTournamentThemeDeckIcon(DeckTheme theme) const {
    // These two bypass ThemeWord, which would give Music and Geografia, while the tournament
    // fields are spelled Musica and Destinos.
    switch (theme) {
        case DeckTheme::Musica:
            return TournamentThemeIconMusica;
        case DeckTheme::Destinos:
            return TournamentThemeIconDestinos;
        default:
            // Mundial, Recap2022, PremiosLauvrel and Galvorn have no field, so they yield none.
            return IsTopicDeck(theme) ? Named("TournamentThemeIcon" + std::string(ThemeWord(theme)))
                                      : std::string();
    }
}

std::string SpriteRefs::GetPortalBgForTheme(DeckTheme theme) const {
    switch (theme) {
        case DeckTheme::DailyDeck:
            return DailyDeckCarouselBg;
        case DeckTheme::TorneoGuardian:
            return PortalBGTournament;
        case DeckTheme::Retas:
            return PortalBGRetas;
        case DeckTheme::News:
            return PortalBGNews;
        default:
            return IsTopicDeck(theme) ? Named("PortalBG" + std::string(ThemeWord(theme))) : std::string();
    }
}

std::string SpriteRefs::GetStaticBgForTheme(DeckTheme theme) const {
    switch (theme) {
        case DeckTheme::DailyDeck:
            return DailyDeckSubmenuBg;
        // The sponsor's tournament has its own background.
        case DeckTheme::TorneoGuardian:
            // The null test comes first because && stops there; without a TournamentManager the
            // plain tournament background is returned.
            return TournamentManager::Instance != nullptr &&
                           TournamentManager::Instance->CurTournament == DeckTheme::MundialBrontal
                       ? StaticBGMundialBrontal
                       : StaticBGTournament;
        case DeckTheme::Retas:
            return StaticBGRetas;
        case DeckTheme::News:
            return StaticBGNews;
        default:
            return IsTopicDeck(theme) ? Named("StaticBG" + std::string(ThemeWord(theme))) : std::string();
    }
}

std::string SpriteRefs::GetTiledBgForTheme(DeckTheme theme) const {
    switch (theme) {
        case DeckTheme::CulturaGeneral:
            return TiledBGCulturaGeneral;
        case DeckTheme::Peliculas:
            return TiledBGPeliculas;
        case DeckTheme::Series:
            return TiledBGSeries;
        case DeckTheme::Ciencia:
            return TiledBGCiencia;
        case DeckTheme::Historia:
            return TiledBGHistoria;
        default:
            return {};
    }
}

std::string SpriteRefs::GetCornerTriangleForTheme(DeckTheme theme) const {
    switch (theme) {
        case DeckTheme::DailyDeck:
            return DailyDeckCorner;
        case DeckTheme::TorneoGuardian:
            return CornerTriangleTournament;
        case DeckTheme::Retas:
            return CornerTriangleRetas;
        case DeckTheme::News:
            return CornerTriangleNews;
        default:
            return IsTopicDeck(theme) ? Named("CornerTriangle" + std::string(ThemeWord(theme)))
                                      : std::string();
    }
}

std::string SpriteRefs::GetRetaCornerTriangle(bool is1v1) const {
    return is1v1 ? CornerTriangleRetas : CornerTriangleRetasGroup;
}

std::string SpriteRefs::GetTrophyIcon(TrophyType type) const {
    const auto v = static_cast<int32_t>(type);
    // Both ranges hold the trophies whose picture name is built: 5 + 23 values, as many as the 28
    // TrophyMax fields. Each needs an enum name made of MaxLvl and a word, because remove_prefix
    // cuts six characters without checking that they are there.
    if ((v >= 1 && v <= 5) || (v >= 31 && v <= 53)) {
        std::string_view word = EnumNameOrEmpty(type);
        word.remove_prefix(std::string_view("MaxLvl").size());
        // The cut would leave Destinos, but the field is TrophyMaxGeografia.
        if (type == TrophyType::MaxLvlDestinos) word = "Geografia";
        return Named("TrophyMax" + std::string(word));
    }
    // Written out because enum and field words differ: SpecialCards maps to Collection and
    // GamesFinished to PerfectGame, and the Medal and Guardian fields have no Trophy in front.
    switch (type) {
        case TrophyType::CorrectT1:
            return TrophyCorrectT1;
        case TrophyType::CorrectT2:
            return TrophyCorrectT2;
        case TrophyType::CorrectT3:
            return TrophyCorrectT3;
        case TrophyType::IncorrectT1:
            return TrophyIncorrectT1;
        case TrophyType::IncorrectT2:
            return TrophyIncorrectT2;
        case TrophyType::IncorrectT3:
            return TrophyIncorrectT3;
        case TrophyType::SpecialCardsT1:
            return TrophyCollectionT1;
        case TrophyType::SpecialCardsT2:
            return TrophyCollectionT2;
        case TrophyType::SpecialCardsT3:
            return TrophyCollectionT3;
        case TrophyType::TimeoutT1:
            return TrophyTimeoutT1;
        case TrophyType::TimeoutT2:
            return TrophyTimeoutT2;
        case TrophyType::ArcadeT1:
            return TrophyArcadeT1;
        case TrophyType::ArcadeT2:
            return TrophyArcadeT2;
        case TrophyType::GamesFinishedT1:
            return TrophyPerfectGameT1;
        case TrophyType::GamesFinishedT2:
            return TrophyPerfectGameT2;
        case TrophyType::GamesFinishedT3:
            return TrophyPerfectGameT3;
        case TrophyType::MedalT1:
            return MedalT1;
        case TrophyType::MedalT2:
            return MedalT2;
        case TrophyType::MedalT3:
            return MedalT3;
        case TrophyType::GuardianT1:
            return GuardianT1;
        case TrophyType::GuardianT2:
            return GuardianT2;
        case TrophyType::GuardianT3:
            return GuardianT3;
        default:
            return {};
    }
}

std::string SpriteRefs::GetMuralCollectionSprite(int colNum, bool topPart) const {
    // The limits follow the murals in the list, 02 to 06. The fixed 0 in the built name suits one
    // digit only: a 10 would turn into 010.
    if (colNum < 2 || colNum > 6) return {};
    return Named("MuralCollection0" + std::to_string(colNum) + (topPart ? "Top" : "Bottom"));
}

std::string SpriteRefs::GetTallGuardianRecordBgForRadivoPercentile(RadivoPercentile p) const {
    switch (p) {
        case RadivoPercentile::Radivo5Percent:
        case RadivoPercentile::Radivo1Percent:
            return GuardianRecordBgYellowTall;
        case RadivoPercentile::Radivo30Percent:
            return GuardianRecordBgRedTall;
        case RadivoPercentile::Radivo15Percent:
            return GuardianRecordBgBlueTall;
        default:
            return GuardianRecordBgPinkTall;
    }
}

std::string SpriteRefs::GetGuardianRecordBgForRadivoPercentile(RadivoPercentile p) const {
    switch (p) {
        case RadivoPercentile::Radivo5Percent:
        case RadivoPercentile::Radivo1Percent:
            return GuardianRecordBgYellow;
        case RadivoPercentile::Radivo30Percent:
            return GuardianRecordBgRed;
        case RadivoPercentile::Radivo15Percent:
            return GuardianRecordBgBlue;
        default:
            return GuardianRecordBgPink;
    }
}

std::string SpriteRefs::GetTallGuardianRecordBgForPorcentajeRadivo(RadivoPorcentaje p) const {
    switch (p) {
        case RadivoPorcentaje::Top5:
            return GuardianRecordBgPlatinumTall;
        case RadivoPorcentaje::Top15:
            return GuardianRecordBgYellowTall;
        case RadivoPorcentaje::Top30:
            return GuardianRecordBgBlueTall;
        case RadivoPorcentaje::Top50:
            return GuardianRecordBgRedTall;
        default:
            return GuardianRecordBgPinkTall;
    }
}

std::string SpriteRefs::GetTournamentTrophyPanelCrest(RadivoPorcentaje p) const {
    return Named("TournamentTrophyPanel" + std::string(BandWord(p)) + "Crest");
}

std::string SpriteRefs::GetTournamentTrophyPanelBG(RadivoPorcentaje p) const {
    return Named("TournamentTrophyPanel" + std::string(BandWord(p)) + "BG");
}

std::string SpriteRefs::GetBadgeSprite(GameMode mode, BadgeTier tier) const {
    const std::string_view letter = ModeLetter(mode), word = TierWord(tier, true);
    if (letter.empty() || word.empty()) return {};
    return Named("Mode" + std::string(letter) + std::string(word));
}

std::string SpriteRefs::GetBadgeSpriteBig(GameMode mode, BadgeTier tier) const {
    const std::string_view letter = ModeLetter(mode), word = TierWord(tier, true);
    if (letter.empty() || word.empty()) return {};
    return Named("Mode" + std::string(letter) + std::string(word) + "Big");
}

std::string SpriteRefs::GetBadgeSpriteHuge(GameMode mode, BadgeTier tier) const {
    const std::string_view letter = ModeLetter(mode), word = TierWord(tier, false);
    // The list has no Huge picture for mode A, and the word is empty for tier None, so both stop
    // here. Arcade with Gold goes on to ModeCGoldHuge.
    if (letter.empty() || letter == "A" || word.empty()) return {};
    return Named("Mode" + std::string(letter) + std::string(word) + "Huge");
}

}  // namespace veredicto
