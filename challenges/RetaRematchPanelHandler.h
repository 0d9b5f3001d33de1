#pragma once
// The rematch popup: it asks whether the rematch keeps the challenge's theme, then shows the
// rematch being prepared and how it ended (created, failed, already created). Built on the
// message popup, whose icon, title, text, bottom button and kept action it uses.

#include <functional>

#include "online/AccountPopupPanelHandler.h"

namespace veredicto {

class RetaRematchPanelHandler : public AccountPopupPanelHandler {
  public:
    // Background (anchored y, size) and bottom button (size, y) of each layout; the description
    // moves with them.
    static constexpr float kResizeSecs = 0.25f;
    static constexpr float kBgWidth = 1006.0f;
    static constexpr float kPromptBgY = 227.0f;
    static constexpr float kPromptBgHeight = 1150.0f;
    static constexpr float kPromptBtnWidth = 545.0f;
    static constexpr float kPromptBtnY = -695.0f;
    static constexpr float kPromptTxtY = -589.0f;
    static constexpr float kResultBgY = 47.5f;
    static constexpr float kResultBgHeight = 971.0f;
    static constexpr float kResultBtnWidth = 570.0f;
    static constexpr float kResultBtnY = -733.0f;
    static constexpr float kResultTxtY = -591.0f;

    Transform* PanelBG = nullptr;
    Transform* ChangeThemeBtn = nullptr;
    std::function<void(bool)> changeThemeAction;  // true: change the theme
    int32_t PanelResizeTweenID = -1;

    void Awake() override;  // wires both buttons to the rematch flow

    void SetChangeThemePromptMode(std::function<void(bool)> callback);
    void SetRematchingPanelMode();
    void SetRetaRematchSuccessPanelMode(Action a);
    void SetRetaRematchFailedPanelMode(Action a);
    void SetRetaRematchAlreadyCreatedPanelMode(Action a);
    void OnRematchBottomBtnPressed();
    void OnChangeThemeBtnPressed();

  private:
    void StopResize();
    void Layout(float bgY, float bgHeight, float btnWidth, float btnY, float txtY);
    void Texts(const char* icon, const char* title, const char* desc, const char* button);
    void SetWaiting(bool on);
    void ShowButtons(bool bottom, bool changeTheme);
    void ResultMode(const char* icon, const char* title, const char* desc, const char* button, Action a);
};

}  // namespace veredicto
