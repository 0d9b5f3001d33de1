#pragma once
// The pointer events a component takes by implementing these interfaces next to Component:
//   class TrophyTrigger : public Component, public IPointerDownHandler, public IPointerUpHandler
// An event goes to the topmost touch target under the pointer, or, when nothing on that object
// takes it, to the nearest object above it that does (so a button's label passes taps to the
// button). Every live component on that object that implements the interface receives it.
// Enter and exit follow touches: enter on the press and as the finger slides onto an element,
// exit as it slides off and on release.
//
// The interfaces are kept in one header: each is one function and they are always used together.

#include "platform/input/PointerEventData.h"

namespace veredicto {

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Press and release on the same object, with no drag begun in between.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace veredicto
