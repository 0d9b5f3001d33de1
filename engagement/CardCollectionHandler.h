#pragma once
// The older card collection view kept beside the book: a grid of 30 cells. No screen opens it, so
// only its creation runs, which builds the grid and hides the view; its hand-over popup, envelope
// and flip are not built.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class CollectionCardHandler;
class SceneObject;

class CardCollectionHandler : public Component {
  public:
    static inline CardCollectionHandler* Instance = nullptr;

    static constexpr int32_t kCells = 30;
    static constexpr int32_t cardsPerRow = 6;
    static constexpr Vector2 ColCardsRoot{-1000.0f, 1102.0f};
    static constexpr Vector2 ColCardsDelta{400.0f, 648.0f};
    static constexpr Vector2 ColCardsRootZoom{1799.0f, -1983.0f};
    static constexpr Vector2 ColCardsDeltaZoom{720.0f, 1166.4f};

    std::vector<CollectionCardHandler*> CollectionCards;  // by number, 0 to 29
    int32_t StarRotID = -1, BgRotID = -1, TappyHandId = -1;

    void Awake() override;

    // A cell's place on the grid, and on the zoomed grid.
    static Vector2 GetColPos(int32_t n);
    static Vector2 GetColZoomPos(int32_t n);
};

}  // namespace veredicto
