#pragma once
// Asks the back-end to send the password-recovery e-mail to the typed address.

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class InputField;
class Text;

class RestorePasswordPanelHandler : public TournamentPanelBase {
  public:
    // --- Scene-set fields, in declared order ---
    InputField* MailInputField = nullptr;
    Text* MailErrorTxt = nullptr;
    Text* AcceptBtnTxt = nullptr;
    Image* AcceptBtn = nullptr;

    void Awake() override;
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
    void SetButtonState(bool ready);

    void OnMailInputSelected();
    void OnMailInputChanged();
    void OnAcceptBtnPressed();
    void SetMailError(const std::string& text);
};

}  // namespace veredicto
