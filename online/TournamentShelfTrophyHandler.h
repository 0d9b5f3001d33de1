#pragma once
// One cup tile on the trophy room's shelf of past tournament cups: the theme's icon over the
// tier's background, the shelf piece and its label. Made by the room from a template, one per cup.

#include <cstdint>

#include "core/RadivoPorcentaje.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class CopaDeLeaderboard;
class Image;
class SceneObject;
class Text;

class TournamentShelfTrophyHandler : public Component {
  public:
    static constexpr float kPinScale = 1.5f;
    static constexpr Vector2 kPinPos{0.0f, -7.0f};
    static constexpr Vector2 kPinIconPos{0.0f, 27.1f};

    Image* TrophyBG = nullptr;
    Image* TrophyIcon = nullptr;
    SceneObject* ShelfImg = nullptr;
    Text* ShelfTxt = nullptr;

    void Awake() override;

    // Fills and places the tile for the cup at `index` of the shelf (three a row); the cup's tier.
    RadivoPorcentaje SetTrophyOnShelf(const CopaDeLeaderboard& cup, int32_t index);
    // Where tile `index` stands on the shelf.
    static Vector2 ShelfPos(int32_t index);

  private:
    void BindParts();
};

}  // namespace veredicto
