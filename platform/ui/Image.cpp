#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/SpriteSizes.h"

namespace veredicto {

float Image::ClampedFill() const {
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    const auto size = SpriteSizes::NativeSize(sprite);
    if (!size) return;
    Transform& t = transform();
    // The size delta is what is added to the anchors' share of the parent, so stretched anchors
    // give the same rect size as fixed ones.
    t.SetSizeDelta(t.sizeDelta() + (*size - t.rectSize()));
}

}  // namespace veredicto
