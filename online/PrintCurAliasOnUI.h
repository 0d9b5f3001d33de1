#pragma once
// Writes the player's alias into a text whenever that text is shown.

#include "platform/engine/Component.h"

namespace veredicto {

class Text;

class PrintCurAliasOnUI : public Component {
  public:
    Text* myTextBox = nullptr;  // the text of the same object when the scene leaves it empty

    void OnEnable() override;
};

}  // namespace veredicto
