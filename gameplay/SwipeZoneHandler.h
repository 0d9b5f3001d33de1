#pragma once
// The swipe area over the game screen: hands its drag events to the game loop, which moves the
// card. The area takes touches only while swipes are on (its image's touch test).

#include "platform/engine/Component.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class SwipeZoneHandler : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
};

}  // namespace veredicto
