#include "online/PrintCurAliasOnUI.h"

#include "online/PlayFabSingleton.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Text.h"

namespace veredicto {

void PrintCurAliasOnUI::OnEnable() {
    if (myTextBox == nullptr) myTextBox = GetComponent<Text>();
    if (myTextBox == nullptr) return;
    // The alias is the player's own text, shown as typed: tags in it never restyle the label.
    myTextBox->richText = false;
    // With tournaments off there is no sign-in holder: the label stays empty.
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    myTextBox->text = holder && holder->userDisplayName ? *holder->userDisplayName : std::string();
}

}  // namespace veredicto
