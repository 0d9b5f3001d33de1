#include "online/TournamentShelfTrophyHandler.h"

#include "core/GlobalVars.h"
#include "core/SpriteRefs.h"
#include "online/CopaDeLeaderboard.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void TournamentShelfTrophyHandler::Awake() {
    BindParts();
}

void TournamentShelfTrophyHandler::BindParts() {
    if (TrophyBG == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./TrophyBG")) TrophyBG = o->GetComponent<Image>();
    if (TrophyIcon == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./TrophyIcon")) TrophyIcon = o->GetComponent<Image>();
    if (ShelfImg == nullptr) ShelfImg = SceneBinding::Resolve(gameObject(), "./ShelfImg");
    if (ShelfTxt == nullptr)
        if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./ShelfTxt")) ShelfTxt = o->GetComponent<Text>();
}

Vector2 TournamentShelfTrophyHandler::ShelfPos(int32_t index) {
    static constexpr float kColumns[3] = {-262.0f, 0.0f, 262.0f};
    return Vector2{kColumns[index % 3], -226.0f - 491.0f * static_cast<float>(index / 3)};
}

RadivoPorcentaje TournamentShelfTrophyHandler::SetTrophyOnShelf(const CopaDeLeaderboard& cup, int32_t index) {
    BindParts();
    // The tier's tints and label come with the tournament card; the tile shows the theme and its place.
    if (TrophyIcon != nullptr && SpriteRefs::Instance != nullptr)
        TrophyIcon->sprite = SpriteRefs::Instance->GetTournamentThemeDeckIcon(cup.GetDeckTheme());
    gameObject().transform().SetAnchoredPosition(ShelfPos(index));
    return GlobalVars::TrophyDisplayNameToRadivoPorcentaje(cup.displayName);
}

}  // namespace veredicto
