#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace veredicto {

class Text;

// Shows the table text of LangKey on a fixed label, refreshed whenever the label is enabled and
// after a language change.
class LangStringHandler : public Component {
  public:
    std::string LangKey;
    bool onUI = true;         // an interface text; false: a world-space text
    Text* myTxtUi = nullptr;  // found on the same object at first use when not set
    Text* myTxt = nullptr;

    void OnEnable() override { SetKeyString(); }

    void SetKeyString();
    void ReloadString() { SetKeyString(); }
};

}  // namespace veredicto
