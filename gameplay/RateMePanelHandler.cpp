/*
 * Slides the rating prompt in and out and stores the player's answer. Showing and dismissing each
 * take GlobalVars::OnAnimLock after their guards and hold it until the group's slide completes, so
 * neither can start while the other runs. The completion callbacks also set the section kept for
 * the Android back button. Both answers go through one helper to the game loop and the key-value
 * store, and then lead to the dismissal. The home screen's mascot fades out while the prompt is up
 * and returns as it leaves.
 */
#include "gameplay/RateMePanelHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/ViewParts.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Tween.h"
#include "platform/services/KeyValueStore.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace veredicto {

namespace {

constexpr float kShownY = 0.0f, kHiddenY = -2100.0f;
constexpr float kBackShownX = 0.0f, kBackHiddenX = -200.0f;
// The period is twice the hand time: 1.3 s up and 1.3 s down fill the 2.6 s, so each repeat finds
// the hands back at their low point.
constexpr float kHandsPeriod = 2.6f, kHandSecs = 1.3f;

// Looked up afresh on each call; without a home manager the callers just skip the mascot's fade.
CanvasGroup* Mascot() {
    HomeManager* hub = HomeManager::Instance;
    return hub != nullptr ? hub->RazAvatarCanvasGroup : nullptr;
}

}  // namespace

void RateMePanelHandler::Awake() {
    ClaimInstance(Instance, this);
    FindPart(*this, BackPanel, "./BackPanel");
    FindPart(*this, RateMePanelGroup, "./RateMePanelGroup");
    FindPart(*this, HandL, "./RateMePanelGroup/HandL");
    FindPart(*this, HandR, "./RateMePanelGroup/HandR");
    FindPart(*this, BackBtn, "./BackBtn");
    // A path that yields no button leaves the local pointer null, and that action is simply not
    // wired.
    auto bind = [this](std::string_view path, std::function<void()> fn) {
        Button* button = nullptr;
        FindPart(*this, button, path);
        if (button != nullptr) button->onClick.Subscribe(std::move(fn));
    };
    bind("./RateMePanelGroup/RateBtn", [this] { OnRateMeBtnPressed(); });
    bind("./RateMePanelGroup/NeverBtn", [this] { DontShowAgain(); });
    bind("./BackBtn", [this] { DismissRateMePanel(); });
}

void RateMePanelHandler::OnDestroy() {
    // The check keeps a second instance from clearing a pointer that belongs to another one.
    if (Instance == this) Instance = nullptr;
}

std::string RateMePanelHandler::StoreLink() {
    return std::string("market://details?id=") + Settings::Main().Get(kStoreIdSetting, kDefaultStoreId);
}

void RateMePanelHandler::ShowRateMePanel() {
    // The group is checked before the lock is taken, because the lock is released by the group's
    // own slide; with no group it would stay held.
    if (GlobalVars::OnAnimLock || RateMePanelGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    gameObject().SetActive(true);
    RateMePanelGroup->SetActive(true);
    if (CanvasGroup* mascot = Mascot()) Tween::Alpha(*mascot, 0.0f, 0.2f);
    if (BackPanel != nullptr) {
        BackPanel->gameObject().SetActive(true);
        Tween::Alpha(*BackPanel, 0.6f, 0.4f).SetDelay(0.1f);
    }
    if (BackBtn != nullptr) Tween::MoveAnchoredX(*BackBtn, kBackShownX, 0.4f).SetDelay(0.1f).SetEase(Ease::OutQuart);
    // Delay and slide make 0.5 s, during which the three button handlers return early because the
    // lock is held.
    Tween::MoveAnchoredY(*RateMePanelGroup, kShownY, 0.4f).SetDelay(0.1f).SetEase(Ease::OutQuart).SetOnComplete([] {
        AndroidBackBtnManager::curGameSection = GameSection::OnRateMePanel;
        GlobalVars::OnAnimLock = false;
    });
    // Runs at once and then every period, until the end of the dismissal cancels it by this same
    // name.
    InvokeRepeating("AnimHands", 0.0f, kHandsPeriod, [this] { AnimHands(); });
}

void RateMePanelHandler::AnimHands() {
    for (auto [hand, top] : {std::pair{HandL, 379.0f}, std::pair{HandR, 382.0f}}) {
        if (hand == nullptr) continue;
        // A plain copy, since a structured binding cannot be captured by a lambda before C++20.
        SceneObject* h = hand;
        Tween::MoveAnchoredY(*h, top, kHandSecs).SetEase(Ease::InOutQuad).SetOnComplete([h] {
            Tween::MoveAnchoredY(*h, 372.0f, kHandSecs).SetEase(Ease::InOutQuad);
        });
    }
}

void RateMePanelHandler::Remember(int32_t value) {
    // Either target may be absent; the other still gets the value.
    if (GameLoopManager* loop = GameLoopManager::Instance) loop->LastGameRatePrompt = value;
    if (KeyValueStore* store = Services::TryGet<KeyValueStore>()) store->SetInt(kRatePromptKey, value);
}

void RateMePanelHandler::OnRateMeBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OpenURL(StoreLink());
    Remember(kRated);
    Invoke("DismissRateMePanel", 0.2f, [this] { DismissRateMePanel(); });
}

void RateMePanelHandler::DontShowAgain() {
    if (GlobalVars::OnAnimLock) return;
    Remember(kNeverAgain);
    DismissRateMePanel();
}

void RateMePanelHandler::DismissRateMePanel() {
    if (GlobalVars::OnAnimLock || RateMePanelGroup == nullptr) return;
    GlobalVars::OnAnimLock = true;
    if (CanvasGroup* mascot = Mascot()) Tween::Alpha(*mascot, 1.0f, 0.3f).SetDelay(0.1f);
    if (BackPanel != nullptr) Tween::Alpha(*BackPanel, 0.0f, 0.4f).SetDelay(0.1f);
    if (BackBtn != nullptr) Tween::MoveAnchoredX(*BackBtn, kBackHiddenX, 0.4f).SetDelay(0.1f).SetEase(Ease::InQuart);
    // The objects go inactive only here, after the slide, so the prompt stays visible on its way
    // out. The guard above ensures that the group exists.
    Tween::MoveAnchoredY(*RateMePanelGroup, kHiddenY, 0.4f).SetDelay(0.1f).SetEase(Ease::InQuart).SetOnComplete([this] {
        CancelInvoke("AnimHands");
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
        GlobalVars::OnAnimLock = false;
        RateMePanelGroup->SetActive(false);
        if (BackPanel != nullptr) BackPanel->gameObject().SetActive(false);
    });
}

}  // namespace veredicto
