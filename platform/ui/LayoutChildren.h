#pragma once
// What the vertical and the horizontal layout groups share: which children take part, the sizes
// they ask for (their rect, raised to their layout element's minimum, or its preferred size when
// set), nested fitting groups laid out first, the length of a line and a child's placing.

#include "platform/engine/Vector2.h"

namespace veredicto {

class SceneObject;
class Transform;

namespace layout {

// Active, not destroyed, and not set to be ignored by its layout element.
bool TakesPart(const SceneObject& child);
float WidthOf(const SceneObject& child);
float HeightOf(const SceneObject& child);
// Lays out the fitting groups among the children first, so their sizes are known.
void LayoutFittingChildren(SceneObject& group);
// The children taking part end to end, measured by `size`, with the padding and the spacing.
float LineLength(const SceneObject& group, float (*size)(const SceneObject&), float padding, float spacing);
// Gives the child `size` with its top-left corner `offset` right of and below the group's
// top-left corner, from which children hang, so the group's own size and pivot do not move them.
void Place(Transform& child, Vector2 offset, Vector2 size);

}  // namespace layout
}  // namespace veredicto
