// The tournament card's dark back panel and close button, shared by the card's panels, the cup
// panel, the leaderboard results' failure message and the guardian sub-menu.
#include "online/TournamentUIHandler.h"

#include "online/AccountPopupPanelHandler.h"
#include "platform/scene/SceneBinding.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

namespace {

constexpr const char* kPopupsPath = "OnlinePopupsCanvas/";

// Keeps a pointer already found or set; a failed lookup leaves the field null, so the search is
// made again on the next call.
template <class T>
void FindOnce(const Component& owner, T*& field, const std::string& name) {
    if (field != nullptr) return;
    if (SceneObject* object = SceneBinding::Resolve(owner.gameObject(), kPopupsPath + name))
        field = SceneBinding::Element<T>(*object);
}

}  // namespace

AccountPopupPanelHandler* TournamentUIHandler::AccountPopup() {
    FindOnce(*this, accountPopupPanelHandler, "AccountPopupPanel");
    return accountPopupPanelHandler;
}

void TournamentUIHandler::SetBackPanel(bool set) {
    FindOnce(*this, BackPanel, "BackPanel");
    FindOnce(*this, BackBtn, "BackBtnHolder/BackBtn");
    // With no panel there is no tween whose completion could clear curPanelShown, so hiding clears
    // it here.
    if (BackPanel == nullptr) {
        if (!set) curPanelShown = nullptr;
        return;
    }
    // Old tweens are stopped before new ones start, so that a fade in and a fade out never pull at
    // the same alpha or position together.
    if (backPanelTweenId >= 0) Tween::Cancel(backPanelTweenId);
    if (backBtnTweenId >= 0) Tween::Cancel(backBtnTweenId);
    backPanelTweenId = backBtnTweenId = -1;
    SceneObject& panel = BackPanel->gameObject();
    if (set) {
        panel.SetActive(true);
        if (BackBtn != nullptr) BackBtn->SetActive(true);
        backPanelTweenId = Tween::Alpha(*BackPanel, kBackPanelAlpha, kBackPanelSecs).id();
        if (BackBtn != nullptr)
            backBtnTweenId = Tween::MoveAnchoredX(*BackBtn, 0.0f, kBackPanelSecs).SetEase(Ease::OutQuart).id();
        return;
    }
    // The objects stay active and curPanelShown keeps its value until the movement out has ended,
    // because switching them off at once would hide the fade.
    auto done = [this] {
        backPanelTweenId = backBtnTweenId = -1;
        BackPanel->gameObject().SetActive(false);
        if (BackBtn != nullptr) BackBtn->SetActive(false);
        curPanelShown = nullptr;
    };
    // The closing step hangs on one tween only, so it runs once: on the panel's fade when there is
    // no button, else on the button's slide, which lasts the same kBackPanelSecs.
    if (BackBtn == nullptr) {
        backPanelTweenId = Tween::Alpha(*BackPanel, 0.0f, kBackPanelSecs).SetOnComplete(done).id();
        return;
    }
    backPanelTweenId = Tween::Alpha(*BackPanel, 0.0f, kBackPanelSecs).id();
    backBtnTweenId = Tween::MoveAnchoredX(*BackBtn, kBackBtnOutX, kBackPanelSecs).SetEase(Ease::InQuart).SetOnComplete(done).id();
}

}  // namespace veredicto
