/*
 * Derives world, canvas and padding sizes from the main camera, keeps them in static members, then
 * gives the scaled-down canvases the measured size.
 */
#include "core/ScreenManager.h"

#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/services/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

namespace veredicto {

namespace {

std::string ToText(Vector2 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ")";
}

}  // namespace

// The sizes come first because ResizeWorldCanvases reads CanvasPixelSize.
void ScreenManager::Awake() {
    GetScreenValues();
    ResizeWorldCanvases();
}

void ScreenManager::GetScreenValues() {
    const Camera* cam = Camera::Main(scene());
    // Without a camera, the design camera on this screen.
    const float size = cam != nullptr ? cam->orthographicSize : 20.0f;
    const float aspect = cam != nullptr ? cam->aspect() : Screen::aspect();
    ScreenWorldSize.y = 2.0f * size;
    ScreenWorldSize.x = ScreenWorldSize.y * aspect;
    // At size 20 and aspect 0.5 the world is 20 by 40, so the padding is (20 - 18.5) / 2 = 0.75
    // and CardOutXpos 22. At aspect 0.4 the width is 16 and the padding negative, -1.25.
    ExtraPadding = (aspect * ScreenWorldSize.y - kDesignWorldWidth) / 2.0f;
    CardOutXpos = ExtraPadding + kCardOutBeyondPadding;
    CanvasPixelSize = Vector2(kCanvasHeight * aspect, kCanvasHeight);
    ExtraPaddingCanvas = (aspect * kCanvasHeight - kCanvasDesignWidth) / 2.0f;
    Log::Info("World size is: " + ToText(ScreenWorldSize) + ", Canvas size is: " + ToText(CanvasPixelSize) +
              ", extra padding is: " + std::to_string(ExtraPadding) +
              ", extra padding canvas is : " + std::to_string(ExtraPaddingCanvas));
}

void ScreenManager::ResizeWorldCanvases() {
    std::vector<Canvas*> canvases;
    Scene& s = scene();
    for (size_t i = 0; i < s.rootCount(); ++i) s.root(i)->GetComponentsInChildren(canvases, true);
    for (Canvas* canvas : canvases) {
        Transform& t = canvas->transform();
        // A canvas at scale 1 is over the limit and keeps its size; only the x scale is compared.
        if (t.isRect() && t.localScale().x <= kWorldCanvasMaxScale) t.SetSizeDelta(CanvasPixelSize);
    }
}

}  // namespace veredicto
