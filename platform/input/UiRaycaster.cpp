#include "platform/input/UiRaycaster.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

namespace {

bool InsideMasks(const SceneObject& object, Vector2 screen) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (mask && mask->enabled() && !UiSpace::ContainsScreenPoint(*o, screen)) return false;
    }
    return true;
}

void Visit(SceneObject& object, Vector2 screen, size_t& index, std::vector<RaycastHit>& hits) {
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    const size_t here = index++;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(object.component(i));
        if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
        const Canvas* canvas = Canvas::SortingCanvasOf(object);
        if (!canvas) continue;
        if (!UiSpace::ContainsScreenPoint(object, screen)) continue;
        if (!InsideMasks(object, screen) || !CanvasGroup::BlocksRaycastsAt(object)) continue;
        hits.push_back(RaycastHit{graphic, &object, SortingLayers::IndexOf(canvas->sortingLayerName),
                                  canvas->sortingOrder, here});
        break;  // one hit per object is enough to know it is under the pointer
    }
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), screen, index, hits);
}

}  // namespace

void UiRaycaster::RaycastAll(const Scene& scene, Vector2 screen, std::vector<RaycastHit>& hits) {
    hits.clear();
    size_t index = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i) Visit(*scene.root(i), screen, index, hits);
    // One hit per object, so the hierarchy index is unique and a plain sort is enough (a stable
    // sort would allocate its buffer on every pointer event).
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.hierarchyIndex > b.hierarchyIndex;
    });
}

}  // namespace veredicto
