// The lesson cards before the first-run game: a right swipe, a left swipe, then either way, and
// the real game starts. A swipe the wrong way springs the card back.

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/ComingSoonPanelHandler.h"
#include "home/OnboardManager.h"
#include "home/SubMenuCardHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"

namespace veredicto {

namespace {

constexpr float kCardSecs = 0.35f;
// A card leaving the screen ends at this local height, turned by kOutTurn degrees. It gets there
// in kCardSecs, the same time a spring-back takes.
constexpr float kOutY = 3.4f;
constexpr float kOutTurn = 20.0f;
constexpr int kTopLayer = 16;
// Cards wait on this layer, and the end of a step raises the next one to kTopLayer. TutoCardModeA
// goes through both: it is placed here when step 3 begins and raised when step 4 begins.
constexpr int kUnderLayer = 10;
// The running spring-back, cancelled when a step starts so that its end cannot free the step's lock.
int springMoveId = -1, springTurnId = -1;

// Prefers the submenu's bar and falls back on the game loop's. The result is null when neither
// exists, so callers test it.
RazBarHandler* LessonBar(const HomeManager& hub) {
    if (hub.subMenuHandler != nullptr && hub.subMenuHandler->razBarHandler != nullptr) return hub.subMenuHandler->razBarHandler;
    return GameLoopManager::Instance != nullptr ? GameLoopManager::Instance->razBarHandler : nullptr;
}

}  // namespace

void HomeManager::HideTutoCards() {
    for (SimpleCardHandler* card : {TutoCard01, TutoCard02, TutoCard03, TutoCardModeA, TutoCardModeB, TutoCardModeC})
        if (card != nullptr) card->gameObject().SetActive(false);
}

// The step counter starts at 2, which waits for the right swipe; 3 waits for the left one, 4 takes
// either, and 5 means the last card is leaving.
void HomeManager::StartTutoCards() {
    GlobalVars::OnTutorial = true;
    curTutoCard = TutoCard01;
    for (SimpleCardHandler* card : {TutoCard01, TutoCard02, TutoCard03})
        if (card != nullptr) card->SetOnBaseLayer(kUnderLayer, true);
    if (curTutoCard != nullptr) {
        curTutoCard->SetOnBaseLayer(kUnderLayer, true);
        curTutoCard->gameObject().SetActive(true);
    }
    tutoStep = 2;
}

void HomeManager::onTutoDragEnded(bool toRight) {
    // Stored before anything else because OnTutoBtnPressed takes the direction from this field and
    // ignores its own argument.
    tutoCardToRight = toRight;
    TutoDrag = true;
    RazBarHandler* bar = LessonBar(*this);
    // A left swipe at step 2 or a right swipe at step 3 is refused. Step 4 matches neither test,
    // so both directions go on.
    const bool wrongWay = (tutoStep == 2 && !toRight) || (tutoStep == 3 && toRight);
    if (wrongWay) {
        if (bar != nullptr) bar->AnimRazHandBack(toRight ? 1.0f : -1.0f, true);
        if (curTutoCard == nullptr) return;
        SceneObject& card = curTutoCard->gameObject();
        const float z = card.transform().localPosition().z;
        // The depth is kept and the card returns to x 0, y 0. Both ids are stored because
        // OnTutoBtnPressed cancels the pair before it moves the same card out.
        springMoveId = Tween::MoveLocal(card, Vector3{0.0f, 0.0f, z}, kCardSecs).SetEase(Ease::OutCubic).SetOnComplete([] {
            GlobalVars::OnAnimLock = false;
        }).id();
        springTurnId = Tween::RotateZ(card, 0.0f, kCardSecs).SetEase(Ease::OutCubic).id();
        return;
    }
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) {
        if (tutoStep == 2) analytics->SendCustomEvent("Desliza_Derecha");
        else if (tutoStep == 3) analytics->SendCustomEvent("Desliza_Izquierda");
        else if (tutoStep == 4) analytics->SendCustomEvent("Desliza_Empezar");
    }
    if (bar != nullptr) bar->AnimRazHandBack(toRight ? 1.0f : -1.0f, false);
    OnTutoBtnPressed(false);
}

void HomeManager::OnTutoBtnPressed(bool /*toRight*/) {
    if (!GlobalVars::OnTutorial || GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    Tween::Cancel(springMoveId);
    Tween::Cancel(springTurnId);
    // Raised before the choices below, so they name the step being entered: a right swipe made at
    // step 2 is 3 here and picks TutoCard02.
    ++tutoStep;
    if (RazBarHandler* bar = LessonBar(*this)) bar->ShowTutoBoxStep(tutoStep, tutoStep > 4, false);

    SimpleCardHandler* next = nullptr;
    OnboardManager* guide = OnboardManager::Instance;
    if (tutoStep == 3) {
        next = TutoCard02;
        if (guide != nullptr) guide->ReverseDraggyHandForTutoCards();
    } else if (tutoStep == 4) {
        next = TutoCardModeA;
        if (guide != nullptr) guide->HideGameOverHandAnim();
    } else if (tutoStep == 5 && BackBtnGroup != nullptr) {
        SceneObject* back = BackBtnGroup;
        Tween::MoveAnchoredX(*back, -180.0f, 0.4f).SetEase(Ease::InCubic).SetOnComplete([back] { back->SetActive(false); });
    }

    const bool right = tutoCardToRight;
    if (AudioManager::Instance) {
        if (right) AudioManager::Instance->PlayCardRightSFX(0.0f);
        else AudioManager::Instance->PlayCardLeftSFX(0.0f);
    }
    SimpleCardHandler* leaving = curTutoCard;
    // Finishes the step once the old card is out. The card is captured as leaving because
    // curTutoCard is pointed at the next one here; after step 4 that is null.
    auto left = [this, leaving, next] {
        GlobalVars::OnAnimLock = false;
        if (leaving != nullptr) leaving->gameObject().SetActive(false);
        curTutoCard = next;
        if (next != nullptr) {
            next->SetOnBaseLayer(kTopLayer, true);
            next->gameObject().SetActive(true);
        }
        GameLoopManager* loop = GameLoopManager::Instance;
        // The card for the step after this one is laid underneath now, so the next swipe uncovers
        // it: TutoCardModeA at step 3, the covered question card at step 4.
        if (tutoStep == 3 && TutoCardModeA != nullptr) {
            TutoCardModeA->SetOnBaseLayer(kUnderLayer, true);
            TutoCardModeA->gameObject().SetActive(true);
        } else if (tutoStep == 4 && loop != nullptr && loop->QuestionCard != nullptr) {
            SceneObject& card = loop->QuestionCard->gameObject();
            card.SetActive(true);
            loop->QuestionCard->ShowCover(true, false);
            card.transform().SetLocalPosition(Vector3{0.0f, 0.0f, card.transform().localPosition().z});
            card.transform().SetLocalEulerAngles(Vector3::Zero());
        } else if (tutoStep == 5 && loop != nullptr) {
            loop->StartNewGame();
        }
        // Back to false for the next step, so an advance without a new drag would leave to the
        // left.
        tutoCardToRight = false;
        TutoDrag = false;
        if (tutoStep > 4) GlobalVars::OnTutorial = false;
    };
    // With no card to animate the step finishes at once; otherwise the lock taken above would stay
    // set.
    if (leaving == nullptr) return left();
    SceneObject& card = leaving->gameObject();
    // Side and turn have opposite signs: a right exit goes to +CardOutXpos turned by -20 degrees,
    // a left exit to -CardOutXpos turned by +20.
    const float x = right ? ScreenManager::CardOutXpos : -ScreenManager::CardOutXpos;
    Tween::MoveLocal(card, Vector3{x, kOutY, card.transform().localPosition().z}, kCardSecs).SetEase(Ease::OutCubic).SetOnComplete(left);
    Tween::RotateZ(card, right ? -kOutTurn : kOutTurn, kCardSecs).SetEase(Ease::OutCubic);
}

// --- The coming-soon notice ---

void HomeManager::OnLockedThemeSelected() {
    if (ComingSoonPanelRef != nullptr) ComingSoonPanelRef->AnimPanelIn();
}

}  // namespace veredicto
