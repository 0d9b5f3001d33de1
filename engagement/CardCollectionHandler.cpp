/*
 * Builds a grid of card cells by copying the scene's template cell, then hides the whole view. A
 * cell's number gives its column by remainder and its row by division, and both position functions
 * rest on that.
 */
#include "engagement/CardCollectionHandler.h"

#include "core/ScreenManager.h"
#include "engagement/CollectionCardHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/scene/SceneBinding.h"

namespace veredicto {

void CardCollectionHandler::Awake() {
    ClaimInstance(Instance, this);
    SceneObject* grid = SceneBinding::Resolve(gameObject(), "./Grid");
    SceneObject* cell = SceneBinding::Resolve(gameObject(), "./Grid/CellTemplate");
    // The emptiness test keeps a second call from adding another set of cells.
    if (grid != nullptr && cell != nullptr && CollectionCards.empty()) {
        for (int32_t n = 0; n < kCells; ++n) {
            SceneObject* copy = scene().Instantiate(*cell, grid);
            copy->SetActive(true);
            copy->transform().SetAnchoredPosition(GetColPos(n));
            auto* handler = copy->GetComponent<CollectionCardHandler>();
            if (handler == nullptr) continue;
            handler->SetCard(n, true);
            CollectionCards.push_back(handler);
        }
    }
    if (SceneObject* back = SceneBinding::Resolve(gameObject(), "./BackBtnGroup")) {
        const Vector2 p = back->transform().anchoredPosition();
        back->transform().SetAnchoredPosition(Vector2{p.x - (1.0f + 3.0f * ScreenManager::ExtraPaddingCanvas), p.y});
    }
    gameObject().SetActive(false);
}

Vector2 CardCollectionHandler::GetColPos(int32_t n) {
    // Cell 8 is column 2, row 1: x = -1000 + 2 * 400 = -200 and y = 1102 - 648 = 454.
    return Vector2{ColCardsRoot.x + ColCardsDelta.x * static_cast<float>(n % cardsPerRow),
                   ColCardsRoot.y - ColCardsDelta.y * static_cast<float>(n / cardsPerRow)};
}

Vector2 CardCollectionHandler::GetColZoomPos(int32_t n) {
    // Both signs are reversed against GetColPos: cell 8 gives x = 1799 - 1440 = 359.
    return Vector2{ColCardsRootZoom.x - ColCardsDeltaZoom.x * static_cast<float>(n % cardsPerRow),
                   ColCardsRootZoom.y + ColCardsDeltaZoom.y * static_cast<float>(n / cardsPerRow)};
}

}  // namespace veredicto
