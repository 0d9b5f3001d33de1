#pragma once
// The root of a tree of interface elements. A screen canvas covers the screen: its rect is the
// reference canvas, 2436 units high with the width following the screen's aspect, kept in step
// with the screen. A world canvas is an ordinary object of the scene, placed and scaled into the
// world and seen through the main camera. The canvas nearest above an element gives its sorting
// (layer, then order); elements of one canvas draw and take touches in hierarchy order.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class Canvas : public Component {
  public:
    enum class RenderMode { Screen, World };

    static constexpr float kReferenceHeight = 2436.0f;

    RenderMode renderMode = RenderMode::Screen;
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // The reference canvas for the current screen: (2436 x aspect, 2436).
    static Vector2 ScreenCanvasSize();
    // Screen pixels per canvas unit of a screen canvas.
    static float ScreenScaleFactor();

    // The canvas that sorts `object` (the nearest above or on it), and the outermost one, which
    // decides the space; nullptr when the object is under no live canvas.
    static Canvas* SortingCanvasOf(const SceneObject& object);
    static Canvas* RootCanvasOf(const SceneObject& object);

    bool isRootCanvas() const;
    // A root screen canvas takes the screen's canvas size; others keep theirs. Run on creation,
    // every frame and by whoever needs the layout before the next frame.
    void FitToScreen();

    void Awake() override { FitToScreen(); }
    void Update() override { FitToScreen(); }
};

}  // namespace veredicto
