#pragma once
// The challenge screens. This least form holds the instruction card of the current challenge
// (accept plays it, reject leaves it) and the top banner of the joining flow; the challenge menu,
// lists, popups and results come later on the same calls, which log until then.

#include <functional>
#include <string>

#include "challenges/RetasScreens.h"
#include "platform/engine/Component.h"

namespace veredicto {

class TournamentPanelBase;
class Text;

class RetasUIHandler : public Component, public RetasScreens {
  public:
    // The banner's places (anchored y): in, at the top of the screen, and out, above it.
    static constexpr float kBannerInY = -150.0f;
    static constexpr float kBannerOutY = 260.0f;
    static constexpr float kBannerSlideSecs = 0.35f;
    static constexpr float kLoadingBannerDelay = 0.3f;
    static constexpr float kNoticeBannerSecs = 5.5f;

    TournamentPanelBase* curPanelShown = nullptr;  // the challenge panel on screen, none when none
    // The challenge was started from a deck's sub-menu.
    bool LastRetaIsFromClassicSubmenu = false;
    DeckTheme curSelectedTheme = DeckTheme::CulturaGeneral;
    bool newRetaIs1v1 = false;  // the create popup's choice, until the popup exists
    // What the later screens were last told (their least form only notes it), and the banner's
    // last text.
    std::string lastNotice;
    std::string lastBannerTxt;

    // The card (found below this object by name).
    SceneObject* RulesCardGroup = nullptr;
    Text* RulesTopTitleTxt = nullptr;
    Text* RulesRetaNameTxt = nullptr;
    Text* RulesRetaAceptarBtnTxt = nullptr;
    Text* TimerCountdownTxt = nullptr;
    SceneObject* RulesRetaTopIcon = nullptr;
    int64_t curRetaTimerVal = 0;
    // The banner.
    SceneObject* RetasTopBannerGroup = nullptr;
    Text* RetasTopBannerTxt = nullptr;
    SceneObject* retasTopBannerPlayBtn = nullptr;
    SceneObject* retasTopBannerIgnoreBtn = nullptr;
    SceneObject* retasTopBannerEntendidoBtn = nullptr;
    SceneObject* RetasTopBannerErrorIcon = nullptr;
    bool keepRetaBannerOnCam = false;
    bool onBannerTransitionOut = false;
    int retaBannerAnimID = -1;

    void Awake() override;

    // --- RetasScreens ---
    void Init() override;
    void OnAllRetasUpdated() override;
    void OnUpdateRetaDataBeforePlayFailed() override;
    void OnRetaDataUpdatedBeforePlay(RetaOperation operation, const std::string& id) override;
    void TransitionToRetaInstructionCard(bool fromTopBanner) override;
    void HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) override;
    void OnCreateRetaFailed(const std::string& error) override;
    void OnCloseRetaFailed() override;
    void OnRetaClosedSuccesfully() override;
    void OnRetaRematchSuccess() override;
    void OnRetaRematchFailed(const std::string& error) override;
    void SetTopRetaBannerPopup(bool canJoin, const std::string& bannerTxt, bool loadingReta, bool isError) override;
    void VerifyTopBannerAnimOut() override;
    DeckTheme CurSelectedTheme() const override { return curSelectedTheme; }
    bool LastRetaFromClassicSubmenu() const override { return LastRetaIsFromClassicSubmenu; }
    bool NewRetaIs1v1() const override { return newRetaIs1v1; }
    void OnRetaParticipantesCountObtained(int participantes) override;

    // --- The card ---
    void OnRetaInstructionsAccepted();
    void OnRetaInstructionsRejected();
    void StartCurRetaTimerCountdown(int64_t timer);
    void TickDownCurRetaTimer();
    void AnimOutInstructionCard(std::function<void()> a);

    // --- The banner ---
    void SetRetaUIReady(bool canJoin, const std::string& bannerTxt, bool isError);
    void AnimRetaBanner(bool animIn, float delay, std::function<void()> a);
    void OnTopRetaBannerBtnPressed(bool willPlay);
    bool BannerShown() const;

  private:
    void Wire(const char* path, std::function<void()> onClick);
    bool bannerMoving_ = false;
    bool bound_ = false;
};

}  // namespace veredicto
