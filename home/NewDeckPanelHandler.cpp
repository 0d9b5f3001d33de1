/*
 * Slides a modal announcement over the home screen and takes it away again, fading the mascot out
 * meanwhile and moving two hands on the panel. Showing and dismissing both take
 * GlobalVars::OnAnimLock first and free it in the callback that ends the slide, so a call made
 * during a transition is dropped. The same callback sets the section used by the back key. After a
 * dismissal that callback can lead on to the collection book or to the announced deck's card in
 * the carousel; the update variant opens the store page instead.
 */
#include "home/NewDeckPanelHandler.h"

#include <string>

#include "core/EnumNames.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/TimeStepManager.h"
#include "home/AndroidBackBtnManager.h"
#include "home/MenuCarouselHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

namespace {

constexpr float kInDelay = 0.1f;
constexpr float kMoveSecs = 0.4f;
constexpr float kAvatarOutSecs = 0.2f;
constexpr float kAvatarBackSecs = 0.3f;
constexpr float kDimAlpha = 0.6f;
// Two legs of 1.3 s fill kHandsPeriod (2.6 s) exactly. Change them together, or a repeat will cut
// the second leg short or leave the hands idle.
constexpr float kHandLegSecs = 1.3f;
constexpr float kHandInX = 344.0f, kHandOutX = 364.0f;

void Fade(CanvasGroup* group, float to, float secs, float delay) {
    if (group != nullptr) Tween::Alpha(*group, to, secs).SetDelay(delay);
}

}  // namespace

void NewDeckPanelHandler::Awake() {
    auto bind = [](SceneObject* object, std::function<void()> fn) {
        if (object == nullptr) return;
        if (auto* button = object->GetComponentInChildren<Button>(true)) button->onClick.Subscribe(std::move(fn));
    };
    bind(MainBtn, [this] { OnGoToNewDeckBtnPressed(); });
    bind(BackBtn, [this] { DismissNewDeckPanel(false); });
    // Waits off screen until shown.
    if (NewDeckPanelGroup != nullptr) NewDeckPanelGroup->transform().SetAnchoredPosition(Vector2{0.0f, kOutY});
    if (BackBtn != nullptr) BackBtn->transform().SetAnchoredPosition(Vector2{kBackBtnOutX, BackBtn->transform().anchoredPosition().y});
    if (BackPanel != nullptr) BackPanel->alpha = 0.0f;
}

void NewDeckPanelHandler::OnDestroy() {
    // The pointer is static and outlives the panel, so it must not keep pointing here. The
    // comparison leaves a panel that came in later registered.
    if (inFront_ == this) inFront_ = nullptr;
}

DeckTheme NewDeckPanelHandler::GetLastDeckAdded() {
    // The seasonal deck counts only while its season is on. With the compiled-in values the result
    // is SeleccionMexicana in season and Anime outside it, decided anew on each call.
    if (lastIsTemporal && TimeStepManager::IsSeasonalDeckEnabled(LastTemporalDeckAddedIsEnabled))
        return LastTemporalDeckAdded;
    return LastDeckAdded;
}

void NewDeckPanelHandler::ShowNewDeckPanel() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    gameObject().SetActive(true);
    if (NewDeckPanelGroup != nullptr) NewDeckPanelGroup->SetActive(true);
    inFront_ = this;
    // The dimmer is up while the panel is: it keeps taps off the home screen behind.
    if (BackPanel != nullptr) BackPanel->gameObject().SetActive(true);
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->RazAvatarCanvasGroup != nullptr) Tween::Alpha(*hub->RazAvatarCanvasGroup, 0.0f, kAvatarOutSecs);
    Fade(BackPanel, kDimAlpha, kMoveSecs, kInDelay);
    if (BackBtn != nullptr) Tween::MoveAnchoredX(*BackBtn, 0.0f, kMoveSecs).SetDelay(kInDelay).SetEase(Ease::OutQuart);
    // Runs 0.5 s after the call: 0.1 s of delay plus 0.4 s of slide. Without a panel group a
    // delayed call of the same length stands in for the slide, so the lock is freed either way.
    auto arrived = [] {
        AndroidBackBtnManager::curGameSection = GameSection::OnNewDeckPanel;
        GlobalVars::OnAnimLock = false;
    };
    if (NewDeckPanelGroup != nullptr)
        Tween::MoveAnchoredY(*NewDeckPanelGroup, RestY(), kMoveSecs).SetDelay(kInDelay).SetEase(Ease::OutQuart).SetOnComplete(arrived);
    else
        Tween::DelayedCall(&gameObject(), kInDelay + kMoveSecs, arrived);
    AnimHands();
    InvokeRepeating("AnimHands", kHandsPeriod, kHandsPeriod, [this] { AnimHands(); });
}

void NewDeckPanelHandler::AnimHands() {
    const float y1 = IsTemporalDeckPanel ? -1021.0f : -802.0f;
    const float y2 = IsTemporalDeckPanel ? -1036.0f : -817.0f;
    // The reference leads to the member, not to a local copy, so the second leg's id replaces the
    // first's and a later Cancel hits whichever leg is running.
    auto leg = [](SceneObject* hand, int& id, float x1, float y1, float x2, float y2) {
        if (hand == nullptr) return;
        Tween::Cancel(id);
        id = Tween::MoveAnchored(*hand, Vector2{x1, y1}, kHandLegSecs)
                 .SetEase(Ease::InOutQuad)
                 .SetOnComplete([hand, &id, x2, y2] {
                     id = Tween::MoveAnchored(*hand, Vector2{x2, y2}, kHandLegSecs).SetEase(Ease::InOutQuad).id();
                 })
                 .id();
    };
    leg(HandL, handsTweenL_, -kHandInX, y1, -kHandOutX, y2);
    leg(HandR, handsTweenR_, kHandInX, y1, kHandOutX, y2);
}

void NewDeckPanelHandler::DismissNewDeckPanel(bool goToDeck) {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->RazAvatarCanvasGroup != nullptr)
        Tween::Alpha(*hub->RazAvatarCanvasGroup, 1.0f, kAvatarBackSecs).SetDelay(kInDelay);
    Fade(BackPanel, 0.0f, kMoveSecs, kInDelay);
    if (BackBtn != nullptr) Tween::MoveAnchoredX(*BackBtn, kBackBtnOutX, kMoveSecs).SetDelay(kInDelay).SetEase(Ease::InQuart);
    auto left = [this, goToDeck] {
        // The hands keep moving during the slide and stop once it has ended. The lock is free and
        // the section is MainMenu again before the book or the deck is opened below.
        CancelInvoke("AnimHands");
        Tween::Cancel(handsTweenL_);
        Tween::Cancel(handsTweenR_);
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        GlobalVars::OnAnimLock = false;
        if (inFront_ == this) inFront_ = nullptr;
        if (NewDeckPanelGroup != nullptr) NewDeckPanelGroup->SetActive(false);
        if (BackPanel != nullptr) BackPanel->gameObject().SetActive(false);
        if (!goToDeck) return;
        if (IsCollectionPanel) {
            if (HomeManager::Instance != nullptr) HomeManager::Instance->OnBookCollectionPressed();
        } else {
            if (HomeManager::Instance != nullptr && HomeManager::Instance->menuCarouselRef != nullptr)
                HomeManager::Instance->menuCarouselRef->MoveToCardTheme(GetLastDeckAdded());
        }
    };
    if (NewDeckPanelGroup != nullptr)
        Tween::MoveAnchoredY(*NewDeckPanelGroup, kOutY, kMoveSecs).SetDelay(kInDelay).SetEase(Ease::InQuart).SetOnComplete(left);
    else
        Tween::DelayedCall(&gameObject(), kInDelay + kMoveSecs, left);
}

void NewDeckPanelHandler::OnGoToNewDeckBtnPressed() {
    if (!IsUpdateAppPanel) return DismissNewDeckPanel(true);
    // DismissNewDeckPanel ignores calls under the lock, so the press is refused before the store
    // opens. Otherwise the store could open while the panel stayed up.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OpenURL("market://details?id=" + Settings::Main().Get("store_id", kDefaultStoreId));
    DismissNewDeckPanel(false);
}

}  // namespace veredicto
