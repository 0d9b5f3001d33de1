/*
 * Fills one tile of the trophy shelf from a cup and puts it in its place in the grid.
 * SetTrophyOnShelf binds the parts, takes the theme and the tier from the cup, writes the label,
 * and then either colours the tile as a cup or turns it into a participation pin. The tier is
 * returned so the caller need not work it out again.
 */
#include "online/TournamentShelfTrophyHandler.h"

#include <optional>
#include <string>

#include "core/GlobalVars.h"
#include "core/LangDataManager.h"
#include "core/SpriteRefs.h"
#include "online/CopaDeLeaderboard.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Color.h"
#include "platform/ui/Text.h"

namespace veredicto {

void TournamentShelfTrophyHandler::Awake() {
    BindParts();
}

// Each part is looked up only while it is null, so SetTrophyOnShelf can call this again at little
// cost and does not depend on Awake having run.
void TournamentShelfTrophyHandler::BindParts() {
    if (TrophyBG == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./TrophyBG")) TrophyBG = o->GetComponent<Image>();
    if (TrophyIcon == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./TrophyIcon")) TrophyIcon = o->GetComponent<Image>();
    if (ShelfImg == nullptr) ShelfImg = SceneBinding::Resolve(gameObject(), "./ShelfImg");
    if (ShelfTxt == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./ShelfTxt")) ShelfTxt = o->GetComponent<Text>();
}

// Column is the remainder and row the quotient of a division by three. Index 4 gives column 1 and
// row 1, so x is 0 and y is -226 - 491 = -717. The index must not be negative, as its remainder
// would fall outside the array.
Vector2 TournamentShelfTrophyHandler::ShelfPos(int32_t index) {
    static constexpr float kColumns[3] = {-262.0f, 0.0f, 262.0f};
    return Vector2{kColumns[index % 3], -226.0f - 491.0f * static_cast<float>(index / 3)};
}

RadivoPorcentaje TournamentShelfTrophyHandler::SetTrophyOnShelf(const CopaDeLeaderboard& cup, int32_t index) {
    BindParts();
    const DeckTheme theme = cup.GetDeckTheme();
    const SpriteRefs* sprites = SpriteRefs::Instance;
    if (TrophyIcon != nullptr && sprites != nullptr) TrophyIcon->sprite = sprites->GetTournamentThemeDeckIcon(theme);

    const std::string title = theme == DeckTheme::SeriesAnimadas ? LangDataManager::GetLangTxt("Copa_Torneo_Animadas")
                                                                 : GlobalVars::GetTournamentThemeTitleTxt(theme);
    // The year's last two digits; a year of fewer than four characters shows none.
    const std::string year = cup.yearGranted.size() >= 4 ? cup.yearGranted.substr(2, 2) : std::string();
    const RadivoPorcentaje tier = GlobalVars::TrophyDisplayNameToRadivoPorcentaje(cup.displayName);
    const char* key = "Vitrina_MedallaParticipacion";
    // Doubles as the mark of a real cup: it stays empty for participation, and that selects the
    // pin branch below.
    std::optional<Color> background;
    Color icon = Color::White();
    switch (tier) {
        case RadivoPorcentaje::Top5:
            key = "Vitrina_CopaPlatino";
            background = Color::White();
            // Top5 has a white background, so its icon takes the tier's colour; the other cups
            // keep a white icon on a coloured background.
            icon = Color::FromBytes(103, 164, 240);
            break;
        case RadivoPorcentaje::Top15:
            key = "Vitrina_CopaOro";
            background = Color::FromBytes(232, 183, 77);
            break;
        case RadivoPorcentaje::Top30:
            key = "Vitrina_CopaPlata";
            background = Color::FromBytes(145, 171, 255);
            break;
        case RadivoPorcentaje::Top50:
            key = "Vitrina_CopaBronce";
            background = Color::FromBytes(255, 138, 110);
            break;
        default:
            break;
    }
    if (ShelfTxt != nullptr)
        ShelfTxt->text = title + " " + year + "\n<b><size=36>" + LangDataManager::GetLangTxt(key);
    // The two branches change different things and neither undoes the other: a tile turned into a
    // pin keeps its scale, its positions and its hidden shelf if it is filled again for a cup.
    if (background) {
        if (TrophyBG != nullptr) TrophyBG->color = *background;
        if (TrophyIcon != nullptr) TrophyIcon->color = icon;
    } else {
        // A participation medal stands as a pin, without the shelf piece.
        if (TrophyBG != nullptr) {
            if (sprites != nullptr) TrophyBG->sprite = sprites->TournamentParticipationPinIcon;
            TrophyBG->transform().SetLocalScale(Vector3{kPinScale, kPinScale, 1.0f});
            TrophyBG->transform().SetAnchoredPosition(kPinPos);
            // Comes after the sprite, since the size is taken from it; kPinScale then enlarges
            // that size.
            TrophyBG->SetNativeSize();
        }
        if (TrophyIcon != nullptr) TrophyIcon->transform().SetAnchoredPosition(kPinIconPos);
        if (ShelfImg != nullptr) ShelfImg->SetActive(false);
    }
    // Moves the tile as a whole; the pin offsets above are relative to it.
    gameObject().transform().SetAnchoredPosition(ShelfPos(index));
    return tier;
}

}  // namespace veredicto
