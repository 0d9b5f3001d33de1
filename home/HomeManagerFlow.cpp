// The hub's screen flow, as far as its start-up needs it: the home background, the mascot's idle
// loops, the badges, and the deck selection's entry. The deck cards, the gates and the sub-menu
// transitions are built on these with the home screen.

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "platform/services/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/SpriteRenderer.h"

namespace veredicto {

namespace {

constexpr float kIdlePeriod = 2.3f;
constexpr float kIdleLegSecs = 1.15f;
constexpr float kBadgeSecs = 0.35f;
constexpr Vector2 kRazHome{0.0f, -39.5f};
constexpr Vector2 kHandLHome{-155.1f, 4.7f};
constexpr Vector2 kHandRHome{157.0f, 4.7f};
constexpr float kBookHomeY = 121.3f;

}  // namespace

void HomeManager::RegenerateHomeCards() {
    // The carousel's deck cards are made here from the deck-card template.
}

void HomeManager::AdaptUiToAspect() {
    if (MainMenuBG == nullptr) return;
    const Vector2 world = ScreenManager::ScreenWorldSize;
    MainMenuBG->size = Vector2{world.x * 1.01f, world.y};
}

void HomeManager::OnHomeCardSelected(DeckTheme theme) {
    if (GlobalVars::OnAnimLock) return;
    curThemeSelected = theme;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    // The gates and the zoom into the deck's sub-menu follow here and take the lock.
}

void HomeManager::HideRazTxtBox(float /*delay*/) {
    showingNoEnergyPanel = false;
}

void HomeManager::ShowRazTxtBox(int32_t code) {
    // The box and its texts come with the reaction box; the code is kept for it.
    lastRazReactionCode = code;
    Log::Info("Reaccion de Raz: " + std::to_string(code));
}

void HomeManager::OnPlayBtnPressed(GameMode mode) {
    if (GlobalVars::OnTutorial) {
        Log::Info("On tuto");
        return;
    }
    if (GlobalVars::OnAnimLock) {
        Log::Info("On anim lock");
        return;
    }
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    GameLoopManager* loop = GameLoopManager::Instance;
    if (loop == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    loop->curGameMode = mode;
    WillSkipTutorial = true;
    if (loop->razBarHandler != nullptr) loop->razBarHandler->CheckRazBarIsShown(true);
    if (loop->QuestionCard != nullptr) {
        loop->QuestionCard->gameObject().SetActive(true);
        loop->QuestionCard->ShowCover(true, false);
        loop->QuestionCard->transform().SetLocalPosition(Vector3::Zero());
        loop->QuestionCard->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    // The menu leaves (the sub-menu's slide-out once it exists), then the game starts.
    StopRazAnim();
    ShowObject(HomeCanvasGroup, false);
    if (!loop->StartNewGame()) {
        ShowObject(HomeCanvasGroup, true);
        StartRazAnim();
        if (loop->razBarHandler != nullptr) loop->razBarHandler->CheckRazBarIsShown(false);
        GlobalVars::OnAnimLock = false;
    }
}

void HomeManager::OnBackToMainMenuFromGameOver() {
    ShowObject(HomeCanvasGroup, true);
    StartRazAnim();
}

// --- The mascot's idle loops ---

void HomeManager::SetDefaultRazPos() {
    if (RazAvatar) RazAvatar->transform().SetAnchoredPosition(kRazHome);
    if (RazHandL) RazHandL->transform().SetAnchoredPosition(kHandLHome);
    if (RazHandR) RazHandR->transform().SetAnchoredPosition(kHandRHome);
}

namespace {

// An idle loop's timer name and its first start; each loop then repeats every kIdlePeriod.
struct IdleLoop {
    const char* timer;
    float firstAfter;
};

constexpr IdleLoop kBookRot{"BookRotAnimLoop", 0.0f};
constexpr IdleLoop kBookMove{"BookAnimLoop", 0.125f};
constexpr IdleLoop kRaz{"RazAnimLoop", 0.5f};
constexpr IdleLoop kHandL{"RazHandLAnimLoop", 1.0f};
constexpr IdleLoop kHandR{"RazHandRAnimLoop", 1.3f};

}  // namespace

void HomeManager::StartRazAnim() {
    AnimRazHome = true;
    for (int32_t id : {bookAnimID, bookRotAnimID, RazAnimID, RazHandLAnimID, RazHandRAnimID})
        if (id != -1) Tween::Cancel(id);
    SetDefaultRazPos();

    auto moveY = [this](SceneObject* object, int32_t& id, float out, float back) {
        if (!AnimRazHome || object == nullptr) return;
        id = Tween::MoveAnchoredY(*object, out, kIdleLegSecs)
                 .SetEase(Ease::InOutQuad)
                 .SetOnComplete([object, &id, back] {
                     id = Tween::MoveAnchoredY(*object, back, kIdleLegSecs).SetEase(Ease::InOutQuad).id();
                 })
                 .id();
    };
    InvokeRepeating(kBookRot.timer, kBookRot.firstAfter, kIdlePeriod, [this] {
        if (!AnimRazHome || RazBook == nullptr) return;
        SceneObject* book = RazBook;
        bookRotAnimID = Tween::RotateZ(*book, 0.3f, kIdleLegSecs)
                            .SetEase(Ease::InOutQuad)
                            .SetOnComplete([this, book] {
                                bookRotAnimID =
                                    Tween::RotateZ(*book, -0.3f, kIdleLegSecs).SetEase(Ease::InOutQuad).id();
                            })
                            .id();
    });
    InvokeRepeating(kBookMove.timer, kBookMove.firstAfter, kIdlePeriod,
                    [this, moveY] { moveY(RazBook, bookAnimID, 123.0f, kBookHomeY); });
    InvokeRepeating(kRaz.timer, kRaz.firstAfter, kIdlePeriod,
                    [this, moveY] { moveY(RazAvatar, RazAnimID, -37.0f, kRazHome.y); });
    InvokeRepeating(kHandL.timer, kHandL.firstAfter, kIdlePeriod,
                    [this, moveY] { moveY(RazHandL, RazHandLAnimID, 7.0f, kHandLHome.y); });
    InvokeRepeating(kHandR.timer, kHandR.firstAfter, kIdlePeriod,
                    [this, moveY] { moveY(RazHandR, RazHandRAnimID, 7.0f, kHandRHome.y); });
}

void HomeManager::StopRazAnim() {
    for (const IdleLoop& loop : {kBookRot, kBookMove, kRaz, kHandL, kHandR}) CancelInvoke(loop.timer);
    for (int32_t* id : {&bookAnimID, &bookRotAnimID, &RazAnimID, &RazHandLAnimID, &RazHandRAnimID}) {
        if (*id != -1) Tween::Cancel(*id);
        *id = -1;
    }
    SetDefaultRazPos();
    AnimRazHome = false;
}

// --- Badges ---

void HomeManager::AnimBadge(SceneObject* badge, bool animIn) {
    if (badge == nullptr) return;
    Tween::Scale(*badge, animIn ? 1.0f : 0.0f, kBadgeSecs).SetEase(animIn ? Ease::OutQuart : Ease::InQuart);
}

void HomeManager::AnimCollectionNotif(bool animIn) {
    AnimBadge(RazBookNotif, animIn);
}

void HomeManager::AnimTrophyNotif(bool animIn) {
    AnimBadge(TrophyNotif, animIn);
}

void HomeManager::AnimCalendarNotif(bool animIn) {
    AnimBadge(CalendarNotif, animIn);
}

}  // namespace veredicto
