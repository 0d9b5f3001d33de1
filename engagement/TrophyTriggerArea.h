#pragma once
// The touch area of one trophy in the trophy room: a tap opens the trophy's card, a drag that
// starts on it scrolls the room. It hands its pointer events to the side pages' handler with the
// trophy's value.

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class TrophyTriggerArea : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler,
                          public IBeginDragHandler,
                          public IDragHandler,
                          public IEndDragHandler {
  public:
    int32_t trophy = 0;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

}  // namespace veredicto
