#pragma once
// Least form of the guardian percentile bar: theme None hides it, any other shows it.

#include <cstdint>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"

namespace veredicto {

class RadivoBarHandler : public Component {
  public:
    void SetRadivoForTheme(DeckTheme theme, int32_t /*customVal*/) {
        gameObject().SetActive(theme != DeckTheme::None);
    }
};

}  // namespace veredicto
