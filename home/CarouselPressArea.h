#pragma once
// A touch area over the carousel that hands its pointer events to the carousel: the centred
// card's area (offset 0) opens the deck or starts a drag; a side card's area (its offset from
// the centre: +1 the card left of the centre, -1 the one to its right) brings that card to the
// centre or starts a drag. The areas stay put while the cards move under them.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class MenuCarouselHandler;

class CarouselPressArea : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  public:
    MenuCarouselHandler* carousel = nullptr;
    int32_t card = 0;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

}  // namespace veredicto
