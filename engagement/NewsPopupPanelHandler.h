#pragma once

#include <functional>

#include "online/TournamentPanelBase.h"

namespace veredicto {

class Image;
class Text;

// The news popup with one button: the download failed (retry) or today's news is not out yet
// (close).
class NewsPopupPanelHandler : public TournamentPanelBase {
  public:
    Image* TopIcon = nullptr;
    Text* Title = nullptr;
    Text* Desc = nullptr;
    Text* BtnTxt = nullptr;
    std::function<void()> chainedAction;  // after the popup has slid out; cleared when disabled

    void Awake() override;  // wires the bottom button
    void SetDefaultUI() override;
    void OnDisable() override;

    void SetPopupForDownloadFailed();
    void SetPopupForNewsNotYetAvailable();
    void OnBottomBtnPressed();

  private:
    void Fill(const char* icon, const char* title, const char* desc, const char* button);
};

}  // namespace veredicto
