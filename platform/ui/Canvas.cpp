/*
 * Finds the canvases above an object and keeps a root screen canvas at the reference size. Both
 * searches climb the parents and pass over disabled canvases: the first hit does the sorting, the
 * last one reached is the root.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Screen.h"

namespace veredicto {

namespace {

Canvas* LiveCanvasOn(const SceneObject& object) {
    Canvas* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

Vector2 Canvas::ScreenCanvasSize() {
    return {kReferenceHeight * Screen::aspect(), kReferenceHeight};
}

float Canvas::ScreenScaleFactor() {
    // A screen 1218 pixels high gives 0.5 pixels per unit.
    return static_cast<float>(Screen::height()) / kReferenceHeight;
}

Canvas* Canvas::SortingCanvasOf(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* canvas = LiveCanvasOn(*o)) return canvas;
    return nullptr;
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent())
        if (Canvas* canvas = LiveCanvasOn(*o)) root = canvas;
    return root;
}

bool Canvas::isRootCanvas() const {
    const SceneObject* parent = gameObject().parent();
    // The search starts at the parent, as from the object itself it would find this canvas.
    return !parent || RootCanvasOf(*parent) == nullptr;
}

void Canvas::FitToScreen() {
    if (renderMode != RenderMode::Screen || !isRootCanvas()) return;
    Transform& t = transform();
    const Vector2 size = ScreenCanvasSize();
    // This runs every frame, so a rect that already fits is left unwritten.
    if (t.isRect() && t.anchorMin() == Vector2::Half() && t.anchorMax() == Vector2::Half() &&
        t.sizeDelta() == size)
        return;
    t.SetAnchors(Vector2::Half(), Vector2::Half());
    t.SetSizeDelta(size);
}

}  // namespace veredicto
