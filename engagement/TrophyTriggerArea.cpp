/*
 * Passes touches on to the home menu handler and keeps no state of its own beyond the trophy's
 * number. Press, release and exit send that number; the three drag events send the pointer data
 * instead, so the handler is not told which trophy a drag began on.
 */
#include "engagement/TrophyTriggerArea.h"

#include "core/HomeManager.h"
#include "home/HomeMenuHandler.h"

namespace veredicto {

namespace {

// Looked up afresh for each event, so no pointer is held between touches; when it is null the
// event is dropped.
HomeMenuHandler* Room() { return HomeManager::Instance ? HomeManager::Instance->homeMenuHandlerRef : nullptr; }

}  // namespace

void TrophyTriggerArea::OnPointerDown(const PointerEventData&) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerDown(trophy);
}

void TrophyTriggerArea::OnPointerUp(const PointerEventData&) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerUp(trophy);
}

void TrophyTriggerArea::OnPointerExit(const PointerEventData&) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerExit(trophy);
}

void TrophyTriggerArea::OnBeginDrag(const PointerEventData& data) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerDragBegin(data);
}

void TrophyTriggerArea::OnDrag(const PointerEventData& data) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerDrag(data);
}

void TrophyTriggerArea::OnEndDrag(const PointerEventData& data) {
    if (HomeMenuHandler* room = Room()) room->OnTrophyTriggerDragEnd(data);
}

}  // namespace veredicto
