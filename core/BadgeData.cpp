/*
 * Reads and writes of a tier share one switch from theme to map, whose null result makes a write
 * do nothing and a read return None.
 */
#include "core/BadgeData.h"

namespace veredicto {

namespace {

BadgeData::ModeTiers DefaultTiers() {
    return {{GameMode::DiezDeDiez, BadgeTier::None},
            {GameMode::Timeout, BadgeTier::None},
            {GameMode::Arcade, BadgeTier::None}};
}

}  // namespace

BadgeData::BadgeData()
    : Theme01(DefaultTiers()),
      Theme02(DefaultTiers()),
      Theme03(DefaultTiers()),
      Theme04(DefaultTiers()),
      Theme05(DefaultTiers()) {}

BadgeData::ModeTiers* BadgeData::MapForTheme(DeckTheme theme) {
    // Casting const away is valid because this overload runs on a non-const object, and it keeps
    // the theme mapping in one place.
    return const_cast<ModeTiers*>(static_cast<const BadgeData*>(this)->MapForTheme(theme));
}

const BadgeData::ModeTiers* BadgeData::MapForTheme(DeckTheme theme) const {
    switch (theme) {
        case DeckTheme::CulturaGeneral:
            return &Theme01;
        case DeckTheme::Peliculas:
            return &Theme02;
        case DeckTheme::Series:
            return &Theme03;
        case DeckTheme::Ciencia:
            return &Theme04;
        case DeckTheme::Historia:
            return &Theme05;
        default:
            return nullptr;
    }
}

void BadgeData::SetNewTier(DeckTheme theme, GameMode mode, BadgeTier tier) {
    // Overwrites without comparing, so Bronze set after Gold leaves Bronze; a mode missing from
    // the map is inserted.
    if (ModeTiers* tiers = MapForTheme(theme)) (*tiers)[mode] = tier;
}

BadgeTier BadgeData::GetBadgeTierForTheme(DeckTheme theme, GameMode mode) const {
    const ModeTiers* tiers = MapForTheme(theme);
    if (!tiers) return BadgeTier::None;
    // A loaded record may lack a mode, so the lookup uses find, which reads it as None without
    // adding it.
    auto it = tiers->find(mode);
    return it == tiers->end() ? BadgeTier::None : it->second;
}

}  // namespace veredicto
