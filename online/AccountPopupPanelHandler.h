#pragma once
// The one message popup of the online screens: an icon, a title, a text and one bottom button,
// filled by one of sixteen modes; its button slides it away and then runs the mode's action.

#include <functional>
#include <string_view>

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class Text;

class AccountPopupPanelHandler : public TournamentPanelBase {
  public:
    using Action = std::function<void()>;
    static constexpr float kBottomBtnHeight = 149.0f;

    Image* TopIcon = nullptr;
    Image* BottomBtn = nullptr;
    Text* TopTitle = nullptr;
    Text* PanelDesc = nullptr;
    Text* BtnTxt = nullptr;
    Action chainedAction;  // runs after the popup slid away through its button

    void Awake() override;  // wires the bottom button
    void SetDefaultUI() override;
    void SetWaitingForResponseAnim(bool set) override;
    // Forgets the chained action; the indicator's loop is left to SetBottomBtn and the modes.
    void OnDisable() override;

    void SetBottomBtn(bool set, float width);
    void OnBottomBtnPressed();

    // --- The sixteen modes ---
    void SetReristrationSuccessfull(Action a);
    void SetLoginSuccessfull(Action a);
    void SetPasswordResetSuccessfull(Action a);
    void SetClosingRetaMode();
    void SetClosingRetaSuccess(Action a);
    void SetUpdatingActiveRetaMode();
    void SetActiveRetaAlreadyClosedMode(Action a);
    void SetGenericErrorMode(Action a);
    void SetResultsLeaderboardFailedToLoad(Action a);
    void SetTournamentIsClosedMode(Action a);
    void SetCloseRetaFailedMode(Action a);
    void SetUpdateActiveRetaFailedMode(Action a);
    void ShowChangeAliasWarningPopoup(Action a);
    void SetChangeAliasSuccess(Action a);
    void ShowChangeAliasErrorPopup(Action a);
    void ShowEditAliasOnCooldown(Action a);

  private:
    // nullptr icon or key: left as it was; "" key: the text is emptied.
    void Fill(const char* icon, const char* title, const char* desc, const char* button, bool withAlias = false);
};

}  // namespace veredicto
