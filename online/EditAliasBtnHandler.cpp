/*
 * Moves a tab between three x positions: hidden at 200, closed at 0 and open at -200. CheckAnimIn
 * brings it in, touches toggle it through SetGroupOpen, and AnimOut or HideNow takes it away. One
 * tween id serves all the slides, so each new movement cancels the one before. While onTween is
 * set, touches on the tab are ignored; isOpen changes only when a slide ends or the tab is hidden
 * at once.
 */
#include "online/EditAliasBtnHandler.h"

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "online/PlayFabSingleton.h"
#include "online/TournamentManager.h"
#include "online/TournamentUIHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSpace.h"

namespace veredicto {

bool EditAliasBtnHandler::HasAlias() {
    // With tournaments off there is no holder, and so no alias to change.
    const PlayFabSingleton* holder = PlayFabSingleton::instance;
    return holder != nullptr && holder->HasAlias();
}

void EditAliasBtnHandler::Awake() {
    if (GroupBtnRect) {
        // CheckAnimIn and HideNow overwrite the whole anchored position, so they need this
        // recorded y to keep the tab at its height.
        defaultYpos = GroupBtnRect->anchoredPosition().y;
        if (auto* tab = GroupBtnRect->gameObject().GetComponent<Button>())
            tab->onClick.Subscribe([this] { OnOpenGroupBtnPressed(); });
    }
    if (EditAliasBtn)
        if (auto* edit = EditAliasBtn->GetComponent<Button>()) edit->onClick.Subscribe([this] { OnEditAliasBtnPressed(); });
}

// Leaves onTween alone: the callers set it right afterwards, to true for a new slide and to false
// in HideNow.
void EditAliasBtnHandler::CancelTween() {
    if (openAnimId != -1 && Tween::IsTweening(openAnimId)) Tween::Cancel(openAnimId);
    openAnimId = -1;
}

void EditAliasBtnHandler::CheckAnimIn(float delay) {
    if (!HasAlias() || GroupBtnRect == nullptr) return;
    CancelTween();
    GroupBtnRect->gameObject().SetActive(true);
    // The edit button belongs to the open state only, and the tab comes in closed.
    if (EditAliasBtn) EditAliasBtn->SetActive(false);
    GroupBtnRect->SetAnchoredPosition(Vector2{kHiddenX, defaultYpos});
    // Set before the delay has run out, so touches are ignored during the wait as well as during
    // the slide.
    onTween = true;
    openAnimId = Tween::MoveAnchoredX(GroupBtnRect->gameObject(), kClosedX, kSlideInSecs)
                     .SetDelay(delay)
                     .SetEase(Ease::OutQuart)
                     .SetOnComplete([this] {
                         openAnimId = -1;
                         onTween = false;
                         isOpen = false;
                     })
                     .id();
}

void EditAliasBtnHandler::AnimOut() {
    if (GroupBtnRect == nullptr || !GroupBtnRect->gameObject().activeSelf()) return;
    CancelTween();
    // A pending auto-close would call SetGroupOpen(false), which cancels this slide and moves the
    // tab back to the visible closed position.
    CancelInvoke(kAutoClose);
    onTween = true;
    openAnimId = Tween::MoveAnchoredX(GroupBtnRect->gameObject(), kHiddenX, kSlideInSecs)
                     .SetEase(Ease::InQuart)
                     .SetOnComplete([this] {
                         openAnimId = -1;
                         onTween = false;
                         isOpen = false;
                         GroupBtnRect->gameObject().SetActive(false);
                     })
                     .id();
}

void EditAliasBtnHandler::HideNow() {
    CancelTween();
    CancelInvoke(kAutoClose);
    // No slide runs here whose completion could reset the flags, so they are reset directly.
    onTween = false;
    isOpen = false;
    if (GroupBtnRect != nullptr) {
        GroupBtnRect->SetAnchoredPosition(Vector2{kHiddenX, defaultYpos});
        GroupBtnRect->gameObject().SetActive(false);
    }
}

void EditAliasBtnHandler::OnOpenGroupBtnPressed() {
    if (onTween || GlobalVars::OnAnimLock) return;
    // Drops the pending auto-close, so that a tab closed by hand is not closed a second time.
    CancelInvoke();
    if (AudioManager::Instance) {
        if (isOpen)
            AudioManager::Instance->PlayBackBtnSFX(0.0f);
        else
            AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    }
    SetGroupOpen(!isOpen);
}

void EditAliasBtnHandler::SetGroupOpen(bool open) {
    if (GroupBtnRect == nullptr) return;
    CancelTween();
    // The edit button is switched on before the opening slide and off only after the closing one,
    // so it stays visible while the tab moves.
    if (open && EditAliasBtn) EditAliasBtn->SetActive(true);
    // The auto-close also comes through here, perhaps while the tab's screen is inactive; the
    // slide then makes no sound.
    if (AudioManager::Instance && GroupBtnRect->gameObject().activeInHierarchy() &&
        UiSpace::ScreenCenter(GroupBtnRect->gameObject()))
        AudioManager::Instance->PlayCardDragShortSFX(0.0f);
    onTween = true;
    openAnimId = Tween::MoveAnchoredX(GroupBtnRect->gameObject(), open ? kOpenX : kClosedX, kToggleSecs)
                     .SetEase(Ease::InOutQuart)
                     .SetOnComplete([this, open] {
                         openAnimId = -1;
                         onTween = false;
                         // The 3 seconds start when the 0.3-second slide ends, so an untouched tab
                         // starts closing about 3.3 seconds after the touch.
                         isOpen = open;
                         if (open)
                             Invoke(kAutoClose, kAutoCloseSecs, [this] { AutoClose(); });
                         else if (EditAliasBtn)
                             EditAliasBtn->SetActive(false);
                     })
                     .id();
}

// Goes straight to SetGroupOpen, so it plays no button sound and does not wait for the global
// animation lock.
void EditAliasBtnHandler::AutoClose() { SetGroupOpen(false); }

// Leaves the tab open; the auto-close already scheduled still closes it.
void EditAliasBtnHandler::OnEditAliasBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    TournamentUIHandler* card = TournamentManager::Instance ? TournamentManager::Instance->tournamentUIHandler : nullptr;
    if (card) card->ShowEditAliasWarningPanel();
}

}  // namespace veredicto
