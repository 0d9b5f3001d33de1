#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

// Measures the screen once, in its creation step, and publishes the sizes every layout uses. It
// must be created before anything that lays itself out on creation. A later resize or rotation is
// not followed.
class ScreenManager : public Component {
  public:
    // Design sizes: the world width the layouts were drawn for, and the reference canvas.
    static constexpr float kDesignWorldWidth = 18.5f;
    static constexpr float kCanvasDesignWidth = 1125.0f;
    static constexpr float kCanvasHeight = 2436.0f;
    // Beyond this x past the padding a card is wholly off screen.
    static constexpr float kCardOutBeyondPadding = 21.25f;
    // World canvases are scaled down into the scene; screen-sized ones stay at scale 1.
    static constexpr float kWorldCanvasMaxScale = 0.5f;

    static inline Vector2 ScreenWorldSize;          // (2 x orthographic size x aspect, 2 x orthographic size)
    static inline Vector2 CanvasPixelSize;          // (2436 x aspect, 2436)
    static inline float ExtraPadding = 0.0f;        // world width beyond the design width, per side
    static inline float ExtraPaddingCanvas = 0.0f;  // canvas width beyond 1125, per side
    static inline float CardOutXpos = 0.0f;

    void Awake() override;

    void GetScreenValues();
    void ResizeWorldCanvases();
};

}  // namespace veredicto
