/*
 * Passes drags on the swipe area to the game loop, which does all the card handling; with no loop
 * running they are ignored.
 */
#include "gameplay/SwipeZoneHandler.h"

#include "gameplay/GameLoopManager.h"

namespace veredicto {

void SwipeZoneHandler::OnBeginDrag(const PointerEventData& data) {
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->OnCardBeginDrag(data.pointerId, data.position, data.delta);
}

void SwipeZoneHandler::OnDrag(const PointerEventData& data) {
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->OnCardDrag(data.pointerId, data.position, data.delta);
}

// Only the pointer id is passed on, without a final position or movement.
void SwipeZoneHandler::OnEndDrag(const PointerEventData& data) {
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->OnCardEndDrag(data.pointerId);
}

}  // namespace veredicto
