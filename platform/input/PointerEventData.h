#pragma once
// One pointer's event as handlers receive it. Positions are screen pixels (origin bottom left,
// y up); `delta` is the move since the previous event of this pointer.

#include "platform/engine/Vector2.h"

namespace veredicto {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    bool dragging = false;
    // The object hit under the pointer now, the one that took the press and the one that takes
    // the drag; nullptr when none.
    SceneObject* pointerCurrentRaycast = nullptr;
    SceneObject* pointerPress = nullptr;
    SceneObject* pointerDrag = nullptr;
};

}  // namespace veredicto
