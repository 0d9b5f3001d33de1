#pragma once
// What the challenges manager asks of the challenge screens and of the general results screen.
// The scene's `RetasUIHandler` answers them; tests use a recording fake.

#include <functional>
#include <memory>
#include <string>

#include "challenges/RetaOperation.h"
#include "core/DeckTheme.h"

namespace veredicto {

class Reta;

class RetasScreens {
  public:
    virtual ~RetasScreens() = default;

    virtual void Init() = 0;
    // A load or refresh of all challenges ended.
    virtual void OnAllRetasUpdated() = 0;
    virtual void OnUpdateRetaDataBeforePlayFailed() = 0;
    virtual void OnRetaDataUpdatedBeforePlay(RetaOperation operation, const std::string& id) = 0;
    virtual void TransitionToRetaInstructionCard(bool fromTopBanner) = 0;
    // Closes the create popup (or first shows the sharing lesson), then runs followUp.
    virtual void HideCreateRetaPanelBeforeSharingReta(std::function<void()> followUp) = 0;
    virtual void OnCreateRetaFailed(const std::string& error) = 0;
    virtual void OnCloseRetaFailed() = 0;
    virtual void OnRetaClosedSuccesfully() = 0;
    virtual void OnRetaRematchSuccess() = 0;
    virtual void OnRetaRematchFailed(const std::string& error) = 0;
    virtual void SetTopRetaBannerPopup(bool canJoin, const std::string& bannerTxt, bool loadingReta,
                                       bool isError) = 0;
    virtual void VerifyTopBannerAnimOut() = 0;
    // The theme picked on the theme picker for a new challenge.
    virtual DeckTheme CurSelectedTheme() const = 0;
    // The new challenge was started from a deck's sub-menu.
    virtual bool LastRetaFromClassicSubmenu() const = 0;
    // The type chosen on the create popup: one against one.
    virtual bool NewRetaIs1v1() const = 0;
    // The general results screen's participant count.
    virtual void OnRetaParticipantesCountObtained(int participantes) = 0;
    // The results screens' rematch buttons: the general results screen's (for its challenge)
    // and the one-against-one panel's (for the current challenge). The screens that open the
    // rematch popup answer them; without them the press is only logged.
    virtual void OnRematchBtnPressedForReta(const std::shared_ptr<Reta>& reta);
    virtual void OnRematchBtnPressedFromResults();
};

}  // namespace veredicto
