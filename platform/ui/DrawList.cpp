/*
 * Walks the scene depth first, makes an item of each live drawable component, then sorts the items
 * for drawing. Graphics take their layer and order from the canvas that sorts them, sprites and
 * particles from their own fields. One walk index runs on through all the roots, so on a tie what
 * comes later in the hierarchy is drawn on top.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/SortingLayers.h"
#include "platform/ui/SpriteRenderer.h"

namespace veredicto {

namespace {

void Visit(const SceneObject& object, size_t& index, std::vector<DrawItem>& items) {
    // Returning here drops the whole subtree, not just this object.
    if (!object.activeInHierarchy() || object.isDestroyed()) return;
    for (size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.component(i);
        if (!c->isActiveAndEnabled()) continue;
        if (dynamic_cast<Graphic*>(c)) {
            // An element outside any canvas has nowhere to be drawn.
            if (const Canvas* canvas = Canvas::SortingCanvasOf(object))
                items.push_back(DrawItem{DrawItem::Kind::Graphic, c,
                                         SortingLayers::IndexOf(canvas->sortingLayerName),
                                         canvas->sortingOrder, index++});
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(c)) {
            items.push_back(DrawItem{DrawItem::Kind::Sprite, c,
                                     SortingLayers::IndexOf(sprite->sortingLayerName), sprite->sortingOrder,
                                     index++});
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c); particles && particles->isPlaying()) {
            // A particle system that is not playing gets no item and uses up no index.
            items.push_back(DrawItem{DrawItem::Kind::Particles, c,
                                     SortingLayers::IndexOf(particles->sortingLayerName),
                                     particles->sortingOrder, index++});
        }
    }
    // Children are visited after the object's own components, so they get higher indices and cover
    // their parent when layer and order are equal.
    for (size_t i = 0; i < object.childCount(); ++i) Visit(*object.child(i), index, items);
}

}  // namespace

void DrawList::Collect(const Scene& scene, std::vector<DrawItem>& items) {
    items.clear();
    size_t index = 0;
    for (size_t i = 0; i < scene.rootCount(); ++i) Visit(*scene.root(i), index, items);
    // Every item has its own walk index, so the keys are unique and a plain sort keeps the
    // hierarchy and component order; a stable sort would allocate its buffer every frame.
    std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // The layer outweighs the order: an item in layer 1 with order 0 is drawn over one in
        // layer 0 with order 50.
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.hierarchyIndex < b.hierarchyIndex;
    });
}

}  // namespace veredicto
