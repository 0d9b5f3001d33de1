#pragma once
// Sets or changes the alias shown on leaderboards. One class for the tournament card's set and
// change panels (`EditAlias`) and the challenge screen's (`isRetaPanel`); it reaches the card
// only for its login link, so it stands wherever a screen places it.

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class InputField;
class SceneObject;
class Text;
class Transform;

class AliasPanelHandler : public TournamentPanelBase {
  public:
    static constexpr float kLoginLineEs = 416.0f, kLoginLineEn = 270.0f;

    // --- Scene-set fields, in declared order ---
    bool EditAlias = false;
    InputField* AliasInputField = nullptr;
    Text* AliasErrorTxt = nullptr;
    Text* AcceptBtnTxt = nullptr;
    Image* AcceptBtn = nullptr;
    Transform* LoginBtnLine = nullptr;  // underline of the login link (optional)
    SceneObject* LoginLink = nullptr;   // the link whose press the scene gives to OnLoginBtnPressed

    void Awake() override;
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
    void SetButtonState(bool ready);

    void OnAliasInputSelected();
    void OnAliasInputChanged();
    void OnAcceptBtnPressed();
    void OnLoginBtnPressed();
    void SetAliasError(const std::string& text);
};

}  // namespace veredicto
