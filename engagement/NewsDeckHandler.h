#pragma once
// Between the news button and the news game: dims the screen behind a back panel, shows the
// downloading panel while the deck comes, and routes the outcome to the game or to the popup.

#include <cstdint>

#include "engagement/NewsDeckManager.h"
#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class NewsPopupPanelHandler;
class NewsUpdatePanelHandler;
class TournamentPanelBase;
class Transform;

class NewsDeckHandler : public Component {
  public:
    static constexpr float kBackPanelAlpha = 0.6f;
    static constexpr float kBackSecs = 0.35f;
    static constexpr float kBackBtnOutX = -200.0f;

    Transform* BackBtn = nullptr;
    CanvasGroup* BackPanel = nullptr;
    TournamentPanelBase* curPanelShown = nullptr;
    NewsUpdatePanelHandler* newsUpdatePanelHandler = nullptr;
    NewsPopupPanelHandler* newsPopupPanelHandler = nullptr;
    int32_t BackPanelTweenId = -1;
    int32_t BackBtnTweenId = -1;

    void Awake() override;  // wires the back button
    void Init();

    void OnPlayNewsDeckBtnPressed();
    void ShowNewsPlayedTodayPanel();
    void ShowNewsDownloadingPanel();
    void SetBackPanel(bool set);

    void OnNewsDownloadFinished();
    void OnNewsDownloadError(DeckState state, bool ForceShowGenericError);

    void OnPanelBackBtnPressed();
    void HideCurShownPanel();

  private:
    void ShowPopupFor(DeckState state);
};

}  // namespace veredicto
