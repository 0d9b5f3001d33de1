#pragma once
// One row of the challenge theme picker: the theme's icon and title and its "Retar" button, which
// starts a new challenge on that theme.

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"

namespace veredicto {

class Image;
class Text;

class RetaThemeEntryHandler : public Component {
  public:
    Image* ThemeIcon = nullptr;
    Text* ThemeTxt = nullptr;
    Text* ButtonTxt = nullptr;
    SceneObject* BottomLine = nullptr;
    DeckTheme myTheme = DeckTheme::None;

    void Awake() override;
    // The texts follow a language change made while the row was away.
    void OnEnable() override;
    void SetTheme(DeckTheme theme, int index);
    void OnRetaBtnPressed();

  private:
    // Rows are copies of one template: each finds its own parts and wires its own button.
    void Bind();
    void WriteTexts();
    bool bound_ = false;
};

}  // namespace veredicto
