#pragma once
// Medal tiers of the five first themes, per mode. Carried in the player record's stored text; the
// game never raises a tier after construction, but the text keeps whatever a record holds.

#include <map>

#include "core/BadgeTier.h"
#include "core/DeckTheme.h"
#include "core/GameMode.h"

namespace veredicto {

class BadgeData {
  public:
    using ModeTiers = std::map<GameMode, BadgeTier>;

    // Each map holds DiezDeDiez, Timeout and Arcade at None.
    BadgeData();

    // Only the five first themes have a map; other themes store nothing and read None.
    void SetNewTier(DeckTheme theme, GameMode mode, BadgeTier tier);
    BadgeTier GetBadgeTierForTheme(DeckTheme theme, GameMode mode) const;

    bool operator==(const BadgeData&) const = default;

    // Members in stored order: CulturaGeneral, Peliculas, Series, Ciencia, Historia.
    ModeTiers Theme01;
    ModeTiers Theme02;
    ModeTiers Theme03;
    ModeTiers Theme04;
    ModeTiers Theme05;

    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("Theme01", self.Theme01);
        field("Theme02", self.Theme02);
        field("Theme03", self.Theme03);
        field("Theme04", self.Theme04);
        field("Theme05", self.Theme05);
    }

  private:
    ModeTiers* MapForTheme(DeckTheme theme);
    const ModeTiers* MapForTheme(DeckTheme theme) const;
};

}  // namespace veredicto
