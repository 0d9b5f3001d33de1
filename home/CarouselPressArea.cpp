/*
 * Forwards touches on one area to the carousel, choosing the play-button calls when card is 0 and
 * the theme-card calls otherwise. It keeps no state of its own beyond that offset and the carousel
 * pointer, and without a carousel it drops the event.
 */
#include "home/CarouselPressArea.h"

#include "home/MenuCarouselHandler.h"

namespace veredicto {

void CarouselPressArea::OnPointerDown(const PointerEventData& /*data*/) {
    if (carousel == nullptr) return;
    if (card == 0)
        carousel->OnPlayBtnDown();
    else
        carousel->OnThemeCardBtnDown(card);
}

void CarouselPressArea::OnPointerUp(const PointerEventData& /*data*/) {
    if (carousel == nullptr) return;
    if (card == 0)
        carousel->OnPlayBtnUp();
    else
        carousel->OnThemeCardBtnUp(card);
}

// Only side cards report the finger leaving; the centred card's press goes on until the pointer is
// released.
void CarouselPressArea::OnPointerExit(const PointerEventData& /*data*/) {
    if (carousel != nullptr && card != 0) carousel->OnThemeCardBtnExit(card);
}

// Only the centred card announces the start of a drag; a side card's drag reaches the carousel
// through the drag and end calls.
void CarouselPressArea::OnBeginDrag(const PointerEventData& data) {
    if (carousel != nullptr && card == 0) carousel->OnPlayBtnBeginDrag(data);
}

void CarouselPressArea::OnDrag(const PointerEventData& data) {
    if (carousel == nullptr) return;
    if (card == 0)
        carousel->OnPlayBtnDrag(data);
    else
        carousel->OnThemeCardBtnDrag(data);
}

void CarouselPressArea::OnEndDrag(const PointerEventData& data) {
    if (carousel == nullptr) return;
    if (card == 0)
        carousel->OnPlayBtnEndDrag(data);
    else
        carousel->OnThemeCardBtnEndDrag(data);
}

}  // namespace veredicto
