#pragma once
// The create popup of the challenge screens: the challenge's name and whether it is a group or
// a one-against-one challenge. Its accept checks the name and asks the challenges manager to
// create it; the screens close it (and share the link) or report the failure.

#include <string>

#include "online/TournamentPanelBase.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Image;
class InputField;
class Text;

class CreateRetaPanelHandler : public TournamentPanelBase {
  public:
    static constexpr int kMinNameLength = 3;   // UTF-16 units, as the phone counts them
    static constexpr int kMaxNameLength = 20;
    static constexpr float kSelectorX = 235.0f;
    static constexpr Color kSwitchIdleColor = Color::FromBytes(118, 120, 119, 255);
    static constexpr Color kSwitchChosenColor = Color::FromBytes(234, 111, 191, 255);

    // --- Scene-set fields, in declared order ---
    InputField* RetaNameInputField = nullptr;
    Text* RetaNameErrorTxt = nullptr;
    Text* AcceptBtnTxt = nullptr;
    Image* AcceptBtn = nullptr;
    static inline bool retaTypeIs1v1 = false;  // the type chosen last; read when the group is created
    Image* RetaTypeBG = nullptr;
    Transform* RetaTypeSelector = nullptr;
    Text* RetaTypeBottomTxt = nullptr;
    Image* RetaType1v1Icon = nullptr;
    Text* RetaType1v1Txt = nullptr;
    Image* RetaTypeGroupalIcon = nullptr;
    Text* RetaTypeGroupalTxt = nullptr;
    static constexpr Color iconFadedColor = Color::FromBytes(255, 255, 255, 127);  // the side not chosen
    bool retaNameHasinput = false;
    bool retaTypeSelected = false;

    void Awake() override;  // wires the field, the two sides and the accept button
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;

    void OnRetaNameInputSelected(const std::string& input);
    void OnRetaNameInputChanged(const std::string& input);
    void OnRetaTypeSelected(bool is1v1);
    void OnAcceptBtnPressed();
    void CheckButtonState();
    void SetRetaNameError(const std::string& error);

    // The language-table key of what is wrong with the name as typed, or empty when it passes
    // the popup's checks.
    std::string NameErrorKey(const std::string& name);

  private:
    void SetFieldArt(const std::string& sprite, Color textColor);
    void SetSide(Image* icon, Text* txt, bool chosen);
    bool wired_ = false;
};

}  // namespace veredicto
