#pragma once
// The sponsor's registration that also asks for the alias: e-mail, alias and password at once.

#include "online/RegistrationPanelHandler.h"

namespace veredicto {

class RegistrationWithAliasPanelHandler : public RegistrationPanelHandler {
  public:
    InputField* AliasInputField = nullptr;
    Text* AliasErrorTxt = nullptr;

    void Awake() override;
    void SetDefaultUI() override;
    void CheckButtonState() override;

    void OnAliasInputSelected();
    void OnAliasInputChanged();
    void OnRegisterAllBtnPressed();
    void SetAliasError(const std::string& text);
};

}  // namespace veredicto
