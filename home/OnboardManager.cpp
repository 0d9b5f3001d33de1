// The scripted lessons. Sections: binding and start, the step table (first-run guide, fill-in
// card lesson, collection lesson), the text boxes, the pointing hand, the mascot's float.
// Every step clears the input lock when its last animation ends unless it says otherwise.

#include "home/OnboardManager.h"

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GameMode.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/MenuCarouselHandler.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/scene/SceneBinding.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kBoxSecs = 0.35f;
// One float cycle is two legs of kFloatLegSecs, 2 x 1.15 = 2.3 s, so each repeat starts as the
// previous one comes to rest.
constexpr float kFloatPeriod = 2.3f;
constexpr float kFloatLegSecs = 1.15f;
constexpr const char* kFloatTimer = "RazAnimLoop";
constexpr const char* kPressTimer = "HandDownLoop";
constexpr Color kIntroFade = Color::FromBytes(35, 31, 32);
// The guide's canvas draws over the home screen, and under the lesson cards while they run.
constexpr int kCanvasOrderDefault = 60;
constexpr int kCanvasOrderGameBg = 5;
// Where HideGameOverHandAnim parks the hand once it has shrunk away.
constexpr Vector2 kHandOff{-261.0f, -1465.0f};

// Fills a field only when it is still null, so a part assigned beforehand wins over the path. A
// path that does not resolve leaves the field null, which is why the steps below check their parts
// before using them.
template <class T>
void BindIf(const Component& owner, T*& field, std::string_view path) {
    if (field != nullptr) return;
    if (SceneObject* object = SceneBinding::Resolve(owner.gameObject(), path)) field = SceneBinding::Element<T>(*object);
}

void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

void ShowGroup(CanvasGroup* group, bool show) {
    if (group != nullptr) group->gameObject().SetActive(show);
}

// Gives null while there is no game loop. Callers ask again inside their delayed callbacks instead
// of holding on to an earlier result.
RazBarHandler* Bar() {
    return GameLoopManager::Instance != nullptr ? GameLoopManager::Instance->razBarHandler : nullptr;
}

}  // namespace

// --- Binding and start ---

void OnboardManager::BindParts() {
    const std::string root = "OnboardCanvas/OnboardGroup/";
    BindIf(*this, OnboardCanvas, "OnboardCanvas");
    BindIf(*this, OnboardGroup, "OnboardCanvas/OnboardGroup");
    BindIf(*this, MainMenuOnboardGroup, root + "MainMenuOnboardGroup");
    BindIf(*this, MainMenuOnboardBG, root + "MainMenuOnboardGroup/MainMenuOnboardBG");
    BindIf(*this, RazAvatar, root + "MainMenuOnboardGroup/RazAvatarHolder/RazAvatar");
    BindIf(*this, MainMenuTxtBoxGroup, root + "MainMenuOnboardGroup/MainMenuTxtBoxGroup");
    BindIf(*this, MainMenuTxtBoxBG, root + "MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxBG");
    BindIf(*this, MainMenuTxtBoxGroupTxt, root + "MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxGroupTxt");
    BindIf(*this, MainMenuTxtBoxBtn, root + "MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxBtn");
    BindIf(*this, MainMenuTxtBoxGroupBtnTxt,
           root + "MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxBtn/MainMenuTxtBoxGroupBtnTxt");
    BindIf(*this, SubMenuOnboardGroup, root + "SubMenuOnboardGroup");
    BindIf(*this, SubMenuBackBg, root + "SubMenuOnboardGroup/SubMenuBackBg");
    BindIf(*this, SubMenuImg01, root + "SubMenuOnboardGroup/SubMenuImg01");
    BindIf(*this, SubMenuImg02, root + "SubMenuOnboardGroup/SubMenuImg02");
    BindIf(*this, SubMenuTxtBoxGroup, root + "SubMenuOnboardGroup/SubMenuTxtBoxGroup");
    BindIf(*this, SubMenuTxtBoxTxt, root + "SubMenuOnboardGroup/SubMenuTxtBoxGroup/SubMenuTxtBoxTxt");
    BindIf(*this, SubMenuTxtBoxBtnTxt, root + "SubMenuOnboardGroup/SubMenuTxtBoxGroup/SubMenuTxtBoxBtn/SubMenuTxtBoxBtnTxt");
    BindIf(*this, FakeBottomRaz, root + "SubMenuOnboardGroup/FakeBottomRaz");
    BindIf(*this, GameOverOnboardGroup, root + "GameOverOnboardGroup");
    BindIf(*this, GameOverTxtBoxGroup, root + "GameOverOnboardGroup/GameOverTxtBoxGroup");
    BindIf(*this, GameOverTxtBoxTxt, root + "GameOverOnboardGroup/GameOverTxtBoxGroup/GameOverTxtBoxTxt");
    BindIf(*this, GameOverTxtBoxBtnTxt, root + "GameOverOnboardGroup/GameOverTxtBoxGroup/GameOverTxtBoxBtn/GameOverTxtBoxBtnTxt");
    BindIf(*this, ChallengeOnboardGroup, root + "ChallengeOnboardGroup");
    BindIf(*this, ChallengeLetsGoTxtBoxGroup, root + "ChallengeOnboardGroup/ChallengeLetsGoTxtBoxGroup");
    BindIf(*this, ChallengeTxtBoxGroup, root + "ChallengeOnboardGroup/ChallengeTxtBoxGroup");
    BindIf(*this, ChallengeTxtBoxTxt, root + "ChallengeOnboardGroup/ChallengeTxtBoxGroup/ChallengeTxtBoxTxt");
    BindIf(*this, ChallengeTxtBoxBtnTxt, root + "ChallengeOnboardGroup/ChallengeTxtBoxGroup/ChallengeTxtBoxBtn/ChallengeTxtBoxBtnTxt");
    // The same object is bound twice: once for the group whose alpha is tweened, once for the
    // image whose colour the steps change.
    BindIf(*this, MainMenuOnboardFade, root + "MainMenuOnboardFade");
    BindIf(*this, MainMenuOnboardFadeImg, root + "MainMenuOnboardFade");
    BindIf(*this, GameOverRazHand, root + "GameOverRazHand");
    BindIf(*this, ParticleRenderer, "MainMenuBgParticles");

    // Every guide box's button advances the script.
    for (const char* box : {"MainMenuOnboardGroup/MainMenuTxtBoxGroup/MainMenuTxtBoxBtn",
                            "SubMenuOnboardGroup/SubMenuTxtBoxGroup/SubMenuTxtBoxBtn",
                            "GameOverOnboardGroup/GameOverTxtBoxGroup/GameOverTxtBoxBtn",
                            "ChallengeOnboardGroup/ChallengeTxtBoxGroup/ChallengeTxtBoxBtn"}) {
        SceneObject* object = SceneBinding::Resolve(gameObject(), root + box);
        if (object == nullptr) continue;
        if (auto* button = object->GetComponent<Button>()) button->onClick.Subscribe([this] { OnMainMenuOnboardingTxtBoxBtnPressed(); });
    }
}

void OnboardManager::Awake() {
    // When the claim fails, this object binds no parts and subscribes to no buttons, so a press
    // cannot advance two scripts.
    if (!ClaimInstance(Instance, this)) return;
    BindParts();
}

void OnboardManager::StartOnboarding() {
    GlobalVars::OnOnboarding = true;
    OnboardStep = 0;
    // Held until step 0's box has grown in: 0.75 s of delay plus 0.45 s of growth, so taps on the
    // box count from 1.2 s on.
    GlobalVars::OnAnimLock = true;
    // The guide's first game is the tutorial game: the counters start from it.
    if (HomeManager::Instance) {
        HomeManager::Instance->CurUserData.GameCount = 0;
        HomeManager::Instance->CurUserData.GamesStarted = 0;
    }
    Show(OnboardGroup, true);
    Show(MainMenuOnboardGroup, true);
    Show(MainMenuOnboardBG, true);
    Show(RazAvatar, true);
    Show(SubMenuOnboardGroup, false);
    Show(GameOverOnboardGroup, false);
    Show(ChallengeOnboardGroup, false);
    MoveDrawingLayer("Default");
    StartRazFloat();
    if (MainMenuOnboardFade != nullptr) {
        Show(&MainMenuOnboardFade->gameObject(), true);
        if (MainMenuOnboardFadeImg != nullptr) MainMenuOnboardFadeImg->color = kIntroFade;
        // The screen starts fully covered and clears between 0.45 s and 0.8 s, so the first box
        // starts to grow just as the cover finishes fading.
        MainMenuOnboardFade->alpha = 1.0f;
        Tween::Alpha(*MainMenuOnboardFade, 0.0f, 0.35f).SetDelay(0.45f).SetEase(Ease::InQuart);
    }
    SetOnboardStep();
}

// Enters the script at step 50, the fill-in card lesson. Its boxes and banner animate with the
// time scale ignored, so they run even while game time stands still; step 51 sets the scale back
// to 1.
void OnboardManager::StartChallengeOnboarding() {
    OnboardStep = 50;
    Show(OnboardGroup, true);
    Show(ChallengeOnboardGroup, true);
    SetOnboardStep();
}

// Enters the script at step 77, which only frees the lock and waits. OnBookSelectedForOnboarding
// moves it on to 78.
void OnboardManager::StartBookCollectionOnboarding() {
    OnboardStep = 77;
    Show(OnboardGroup, true);
    Show(GameOverOnboardGroup, true);
    Show(GameOverTxtBoxGroup, true);
    SetOnboardStep();
}

// Adds one to the current step and runs it. Steps that set OnboardStep themselves therefore store
// the number just before the one wanted next: StepGameOverBox stores 9 so that its button leads to
// 10.
void OnboardManager::GoToNextOnboardStep() {
    ++OnboardStep;
    SetOnboardStep();
}

void OnboardManager::OnMainMenuOnboardingTxtBoxBtnPressed() {
    // The press takes the lock itself, so a quick second tap cannot skip a step. The step it leads
    // to is then responsible for freeing the lock, directly or through the end of an animation.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);
    GoToNextOnboardStep();
}

void OnboardManager::CatchMenuCarouselDragTrigger() {
    // Reacts to the first carousel drag at step 10 only. The flag stays set, so further drags do
    // not restart the hand.
    if (OnboardStep != 10 || triggerd) return;
    triggerd = true;
    OnboardStep = 11;
    SetOnboardStep();
}

void OnboardManager::OnBookSelectedForOnboarding() {
    if (OnboardStep != 77) return;
    OnboardStep = 78;
    SetOnboardStep();
}

// --- The step table ---

void OnboardManager::SetOnboardStep() {
    // Runs the work of the current OnboardStep once; nothing here advances by itself except where
    // a step assigns a new number. The numbers are shared with callers that move the script on, so
    // renumbering a case means checking the assignments and comparisons in the other methods too.
    HomeManager* hub = HomeManager::Instance;
    switch (OnboardStep) {
        case 0:
            SetBox(MainMenuTxtBoxGroupTxt, MainMenuTxtBoxGroupBtnTxt, "Onboarding_01", "Quien_eres");
            if (MainMenuTxtBoxBG != nullptr) MainMenuTxtBoxBG->transform().SetSizeDelta(Vector2{987.0f, 718.0f});
            if (MainMenuTxtBoxBtn != nullptr) {
                MainMenuTxtBoxBtn->transform().SetAnchoredPosition(Vector2{0.0f, -600.0f});
                MainMenuTxtBoxBtn->transform().SetSizeDelta(Vector2{456.0f, 149.0f});
            }
            TxtBoxSound(1.0f);
            BoxIn(MainMenuTxtBoxGroup, 0.75f, 0.45f);
            return;
        case 1:
            Event("Alo_Humano");
            // The text is swapped in the callback, while the box is scaled to zero, so the player
            // does not see the words change. BoxIn then frees the lock.
            BoxOut(MainMenuTxtBoxGroup, [this] {
                SetBox(MainMenuTxtBoxGroupTxt, MainMenuTxtBoxGroupBtnTxt, "Onboarding_02", "Creo_que_si");
                TxtBoxSound(0.0f);
                BoxIn(MainMenuTxtBoxGroup, 0.0f);
            });
            return;
        case 2:
            Event("Soy_Raz");
            // Nothing follows the box here, because StepToSubMenuLesson carries on by its own
            // timing: the box is gone after 0.35 s and the cover starts to close at 0.55 s.
            BoxOut(MainMenuTxtBoxGroup, nullptr);
            return StepToSubMenuLesson();
        case 4:
            return StepLessonCards();
        case 8:
            return StepGameOverBox();
        case 10:
            return StepChooseDeck();
        case 11:
            // The lock is freed at once, so the player need not wait for the hand to arrive.
            // Storing 12 means that the next advance runs step 13, which hides the hand.
            HandTo(-98.0f, -1130.0f, 0.3f, 0.0f, true);
            ReleaseLock();
            OnboardStep = 12;
            return;
        case 13:
            HideGameOverHandAnim();
            return;
        case 14:
            return StepSubMenuBox();
        case 15:
            return StepGuideEnd();
        case 50:
            // Card drags stay off from here until the box of step 53 has closed.
            if (GameLoopManager::Instance) GameLoopManager::Instance->ignoreCardDrag = true;
            TxtBoxSound(1.0f);
            if (ChallengeLetsGoTxtBoxGroup != nullptr) {
                SceneObject* banner = ChallengeLetsGoTxtBoxGroup;
                banner->SetActive(true);
                banner->transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
                // The banner waits 1 s, grows for 0.35 s, stays 0.5 s and shrinks for 0.35 s; the
                // question box then needs 0.1 s plus 0.35 s. The lock is thus freed about 2.65 s
                // after the step starts.
                Tween::Scale(*banner, 1.0f, kBoxSecs).SetDelay(1.0f).SetEase(Ease::OutQuart).SetIgnoreTimeScale().SetOnComplete([this, banner] {
                    TxtBoxSound(0.5f);
                    Tween::Scale(*banner, 0.0f, kBoxSecs).SetDelay(0.5f).SetEase(Ease::InQuart).SetIgnoreTimeScale().SetOnComplete([this] {
                        SetBox(ChallengeTxtBoxTxt, ChallengeTxtBoxBtnTxt, "Onboarding_Especial_01", "Como");
                        TxtBoxSound(0.1f);
                        BoxIn(ChallengeTxtBoxGroup, 0.1f, kBoxSecs, true);
                    });
                });
            } else {
                SetBox(ChallengeTxtBoxTxt, ChallengeTxtBoxBtnTxt, "Onboarding_Especial_01", "Como");
                // Without the banner the lesson goes straight to its first box, keeping the 1 s
                // wait.
                BoxIn(ChallengeTxtBoxGroup, 1.0f, kBoxSecs, true);
            }
            return;
        case 51:
            Event("Carta_Especial_Onboarding_01");
            BoxOut(ChallengeTxtBoxGroup, [this] {
                ReleaseLock();
                // Game time runs again only after the box has closed. The closing tween must
                // ignore the time scale, or with a scale of zero this callback would not come.
                scene().time().SetTimeScale(1.0f);
            }, true);
            return;
        case 52:
            SetBox(ChallengeTxtBoxTxt, ChallengeTxtBoxBtnTxt, "Onboarding_Especial_02", "Entendido");
            TxtBoxSound(0.1f);
            BoxIn(ChallengeTxtBoxGroup, 0.1f, kBoxSecs, true);
            return;
        case 53:
            Event("Carta_Especial_Onboarding_02");
            BoxOut(ChallengeTxtBoxGroup, [this, hub] {
                // The lesson counts as seen only once its last box has closed, so leaving earlier
                // does not mark it. The swipe zone and the card drags are given back in the same
                // callback.
                if (hub != nullptr) hub->CurUserData.ChallengeOnboarded = true;
                if (GameLoopManager* loop = GameLoopManager::Instance) {
                    if (loop->SwipeZoneImg != nullptr) loop->SwipeZoneImg->raycastTarget = true;
                    loop->ignoreCardDrag = false;
                }
                Show(ChallengeOnboardGroup, false);
                Show(OnboardGroup, false);
                ReleaseLock();
            }, true);
            return;
        case 77:
            ReleaseLock();
            return;
        case 78:
            HideGameOverHandAnim();
            // The carousel takes drags again once the book is open.
            Tween::DelayedCall(&gameObject(), 0.4f, [] { MenuCarouselHandler::BlockInput = false; });
            return;
        case 79:
            if (hub != nullptr) hub->CurUserData.BookCollectionOnboarded = true;
            // The bar shows the next text. Without a bar the lock is freed here, so that the
            // screen does not stay blocked.
            if (RazBarHandler* bar = Bar()) bar->ShowCollectionOnboardTxt(false, 1);
            else ReleaseLock();
            return;
        case 80:
            Show(GameOverOnboardGroup, false);
            Show(GameOverTxtBoxGroup, false);
            Show(OnboardGroup, false);
            // The lesson is over: the book reveals the cards that waited behind it.
            if (hub != nullptr && hub->HomeCollectionGroup != nullptr)
                if (CollectionCardHandlerV2* book = hub->HomeCollectionGroup->GetComponent<CollectionCardHandlerV2>())
                    book->OnBookCollectionOnboarded();
            return;
        // The lock is left as it was. A step that ends up here after a button press would keep
        // input blocked unless another part frees it.
        default:
            // 3, 5, 6, 7, 9, 12 are passed silently, 56 and the rest have nothing to do.
            return;
    }
}

// Changes the scene under a full white cover. The cover closes from 0.55 s to 1.0 s, behindFade
// swaps the home screen for the lesson, and the cover opens again over 0.45 s after a 0.25 s wait.
// The lock stays held throughout, until the message box or the fallback frees it.
void OnboardManager::StepToSubMenuLesson() {
    if (MainMenuOnboardFadeImg != nullptr) MainMenuOnboardFadeImg->color = Color::White();
    // Must run while the cover is opaque, since it switches whole groups on and off at once. With
    // no cover bound it runs immediately and the change is simply visible.
    auto behindFade = [this] {
        HomeManager* hub = HomeManager::Instance;
        StopRazFloat();
        Show(RazAvatar, false);
        // Lowers the guide's canvas from order 60 to 5, so that the lesson cards draw over it.
        // StepGameOverBox raises it again.
        MoveDrawingLayer("GameBG");
        if (hub != nullptr) {
            hub->curThemeSelected = DeckTheme::Series;
            if (hub->TiledBG != nullptr) {
                if (auto* tiles = hub->TiledBG->GetComponent<Image>()) {
                    tiles->color = Color::FromBytes(0, 0, 0);
                    if (SpriteRefs::Instance) tiles->sprite = SpriteRefs::Instance->GetTiledBgForTheme(DeckTheme::Series);
                }
                hub->TiledBG->SetActive(true);
            }
            Show(hub->HomeCanvasGroup, false);
            Show(hub->ThemeCardsHolder, false);
        }
        // Both pictures start at scale zero so that they can grow in. Only the second is grown
        // here; z stays at 1.
        for (SceneObject* picture : {SubMenuImg01, SubMenuImg02})
            if (picture != nullptr) picture->transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
        Show(MainMenuOnboardBG, false);
        Show(SubMenuOnboardGroup, true);
        ShowGroup(SubMenuBackBg, false);
        ShowGroup(FakeBottomRaz, false);
        Show(SubMenuTxtBoxGroup, false);
        if (MainMenuOnboardFade != nullptr) Tween::Alpha(*MainMenuOnboardFade, 0.0f, 0.45f).SetDelay(0.25f).SetEase(Ease::OutQuart);
        RazBarHandler* bar = Bar();
        if (bar != nullptr) bar->AnimIn();
        TxtBoxSound(0.25f);
        // Stores 3, so the advance from message box 100 runs step 4, the lesson cards. If the
        // picture is missing this is called directly and the script still goes on.
        auto grown = [this] {
            OnboardStep = 3;
            // Message box 100 frees the lock once shown; its button moves the script on.
            if (RazBarHandler* box = Bar()) box->ShowTutoBoxStep(100, false, false);
            else ReleaseLock();
        };
        if (SubMenuImg02 == nullptr) return grown();
        Show(SubMenuImg02, true);
        Tween::Scale(*SubMenuImg02, 1.0f, 0.3f).SetDelay(0.25f).SetEase(Ease::OutQuart).SetOnComplete(grown);
    };
    if (MainMenuOnboardFade == nullptr) return behindFade();
    Tween::Alpha(*MainMenuOnboardFade, 1.0f, 0.45f).SetDelay(0.55f).SetEase(Ease::InQuart).SetOnComplete(behindFade);
}

// Starts the practice game and brings its first card in from the left. The guide's picture shrinks
// away, the drag hand starts after 1.6 s, and the cards accept swipes once the entrance is over.
void OnboardManager::StepLessonCards() {
    if (SubMenuImg02 != nullptr) Tween::Scale(*SubMenuImg02, 0.0f, 0.3f).SetDelay(0.15f).SetEase(Ease::InQuart);
    PutDraggyHandForTutoCards(1.6f);
    GlobalVars::OnAnimLock = false;
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    hub->OnPlayBtnPressed(GameMode::DiezDeDiez);
    if (hub->GenericGameBgStacks != nullptr) hub->GenericGameBgStacks->SetActive(true);
    // Read after the game has been asked to start. With no card there is nothing to bring in, so
    // the entrance and the move to step 5 are both skipped and only the lock is freed.
    SimpleCardHandler* top = hub->curTutoCard;
    if (top == nullptr) return ReleaseLock();
    // The card and the stack behind it start in one pose, off to the left, 3.4 up and tilted by 20
    // degrees, and move to the centre together. Each keeps its own z, so their depth order does
    // not change.
    const Vector3 outPose{-ScreenManager::CardOutXpos, 3.4f, 0.0f};
    for (SceneObject* object : {&top->gameObject(), hub->GenericGameBgStacks}) {
        if (object == nullptr) continue;
        object->transform().SetLocalPosition(Vector3{outPose.x, outPose.y, object->transform().localPosition().z});
        object->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, 20.0f});
        Tween::MoveLocal(*object, Vector3{0.0f, 0.0f, object->transform().localPosition().z}, 0.45f).SetDelay(0.35f).SetEase(Ease::OutCubic);
        Tween::RotateZ(*object, 0.0f, 0.45f).SetDelay(0.35f).SetEase(Ease::OutCubic);
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayCardRightSFX(0.35f);
    // 0.8 s is the end of the entrance, 0.35 s of delay plus 0.45 s of movement. The cards are
    // looked up again here because they may have changed meanwhile; hub is captured and must still
    // exist.
    Tween::DelayedCall(&gameObject(), 0.8f, [this, hub] {
        if (hub->curTutoCard != nullptr) hub->curTutoCard->SetOnBaseLayer(16, false);
        if (hub->TutoCard02 != nullptr) {
            hub->TutoCard02->SetOnBaseLayer(10, true);
            hub->TutoCard02->gameObject().SetActive(true);
        }
        RazBarHandler* bar = Bar();
        if (bar != nullptr) {
            bar->ShowTutoBoxStep(102, false, false);
            bar->ExtendRazBar();
        }
        if (GameLoopManager* loop = GameLoopManager::Instance)
            if (loop->SwipeZoneImg != nullptr) loop->SwipeZoneImg->raycastTarget = true;
        // Steps 6 and 7 pass silently, so the next number with work of its own is 8, the box after
        // the game.
        OnboardStep = 5;
        // The lesson's box is read while swiping: the cards take swipes from here.
        ReleaseLock();
    });
}

// Returns from the practice game to the guide's own boxes. The canvas goes back above the home
// screen, the earlier groups are hidden, and the back key is treated as on the main menu.
void OnboardManager::StepGameOverBox() {
    MoveDrawingLayer("Default");
    Show(OnboardGroup, true);
    Show(GameOverOnboardGroup, true);
    Show(GameOverTxtBoxGroup, true);
    Show(MainMenuOnboardGroup, false);
    Show(SubMenuOnboardGroup, false);
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    SetBox(GameOverTxtBoxTxt, GameOverTxtBoxBtnTxt, "Onboarding_07", "Entendido");
    OnboardStep = 9;
    if (AudioManager::Instance) AudioManager::Instance->SetBGMClip(true);
    TxtBoxSound(0.74f);
    BoxIn(GameOverTxtBoxGroup, 0.75f);
}

// Closes the box and lets the hand sweep across the carousel as a hint to drag. The step stays at
// 10, which CatchMenuCarouselDragTrigger needs to notice the first drag.
void OnboardManager::StepChooseDeck() {
    Event("Elige_Un_Deck");
    BoxOut(GameOverTxtBoxGroup, [this] {
        if (GameOverRazHand != nullptr) {
            SceneObject* hand = GameOverRazHand;
            hand->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
            Tween::Cancel(razHandAnimId);
            razHandAnimId = Tween::MoveAnchored(*hand, Vector2{-416.0f, -955.0f}, 0.3f)
                                .SetEase(Ease::OutQuart)
                                .SetOnComplete([this, hand] {
                                    // The sweep goes back and forth between x -416 and 403 without
                                    // an end of its own. Its id replaces that of the approach, so
                                    // HandTo or HideGameOverHandAnim can cancel it.
                                    razHandAnimId = Tween::MoveAnchoredX(*hand, 403.0f, 0.5f)
                                                        .SetEase(Ease::InOutQuart)
                                                        .SetPingPong()
                                                        .id();
                                })
                                .id();
        }
        // Freed as soon as the box is gone, while the hand is still coming in, so the player may
        // drag at once.
        ReleaseLock();
    });
}

// Shows the box over the deck's own screen, with a separate text for the daily deck. The backdrop
// fades in to 0.6 along with the box, while FakeBottomRaz appears almost at once at 0.5 s.
void OnboardManager::StepSubMenuBox() {
    const HomeManager* hub = HomeManager::Instance;
    const bool daily = hub != nullptr && hub->curThemeSelected == DeckTheme::DailyDeck;
    Show(OnboardGroup, true);
    Show(SubMenuOnboardGroup, true);
    Show(SubMenuTxtBoxGroup, true);
    Show(SubMenuImg01, false);
    Show(SubMenuImg02, false);
    const char* text = daily ? "Onboarding_RetoDia" : "Onboarding_09";
    SetBox(SubMenuTxtBoxTxt, SubMenuTxtBoxBtnTxt, text, "Puedo_hacerlo");
    if (GameOverTxtBoxTxt != nullptr) GameOverTxtBoxTxt->text = LangDataManager::GetLangTxt(text);
    TxtBoxSound(0.37f);
    if (SubMenuBackBg != nullptr) {
        ShowGroup(SubMenuBackBg, true);
        SubMenuBackBg->alpha = 0.0f;
        Tween::Alpha(*SubMenuBackBg, 0.6f, 0.35f).SetDelay(0.35f);
    }
    if (FakeBottomRaz != nullptr) {
        ShowGroup(FakeBottomRaz, true);
        FakeBottomRaz->alpha = 0.0f;
        Tween::Alpha(*FakeBottomRaz, 1.0f, 0.01f).SetDelay(0.5f);
    }
    BoxIn(SubMenuTxtBoxGroup, 0.35f);
}

// Ends the first-run guide. The flags change only after the box has closed, so a player who leaves
// before that is not marked as onboarded.
void OnboardManager::StepGuideEnd() {
    Event("Eres_Nivel_1");
    if (FakeBottomRaz != nullptr) Tween::Alpha(*FakeBottomRaz, 0.0f, 0.35f);
    if (SubMenuBackBg != nullptr) Tween::Alpha(*SubMenuBackBg, 0.0f, 0.35f);
    BoxOut(SubMenuTxtBoxGroup, [this] {
        HomeManager* hub = HomeManager::Instance;
        if (hub != nullptr) hub->CurUserData.Onboarded = true;
        // From here on CheckTappyhandIsOut may hide the hand and the guide's group; while the flag
        // is set it does nothing.
        GlobalVars::OnOnboarding = false;
        ShowGroup(FakeBottomRaz, false);
        ReleaseLock();
        Show(SubMenuOnboardGroup, false);
        Show(SubMenuTxtBoxGroup, false);
        const bool daily = hub != nullptr && hub->curThemeSelected == DeckTheme::DailyDeck;
        // The hand stays behind, tapping, after the guide is over. Its target is lower for the
        // daily deck: y -322 instead of -164.
        HandTo(-114.0f, daily ? -322.0f : -164.0f, 0.4f, 0.0f, true);
    });
}

// --- The text boxes ---

void OnboardManager::SetBox(Text* text, Text* caption, const char* textKey, const char* captionKey) {
    if (text != nullptr) text->text = LangDataManager::GetLangTxt(textKey);
    if (caption != nullptr) caption->text = LangDataManager::GetLangTxt(captionKey);
}

// Grows a box from nothing and frees the input lock at the end, so callers need not do it. A
// missing box frees the lock at once, which keeps the script from stalling. With realTime the
// growth ignores the time scale.
void OnboardManager::BoxIn(SceneObject* box, float delay, float secs, bool realTime) {
    if (box == nullptr) return ReleaseLock();
    box->SetActive(true);
    box->transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    Tween::Scale(*box, 1.0f, secs).SetDelay(delay).SetEase(Ease::OutQuart).SetIgnoreTimeScale(realTime).SetOnComplete([this] { ReleaseLock(); });
}

// Shrinks a box and then runs the follow-up, which also runs at once when the box is missing.
// Unlike BoxIn it does not free the lock; the follow-up has to. The box stays active at scale
// zero, ready for BoxIn.
void OnboardManager::BoxOut(SceneObject* box, std::function<void()> then, bool realTime) {
    if (box == nullptr) {
        if (then) then();
        return;
    }
    TweenBuilder tween = Tween::Scale(*box, 0.0f, kBoxSecs).SetEase(Ease::InQuart).SetIgnoreTimeScale(realTime);
    if (then) tween.SetOnComplete(std::move(then));
}

// Reports the step and also plays the box sound without delay, so steps that call this need no
// extra sound for the closing box.
void OnboardManager::Event(const char* name) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent(name);
    TxtBoxSound(0.0f);
}

void OnboardManager::TxtBoxSound(float delay) {
    if (AudioManager::Instance) AudioManager::Instance->PlayTxtBoxInSFX(delay);
}

// Frees the one lock shared with the other screens, whoever took it. Call it only when the step's
// own animation is over or input during it is wanted.
void OnboardManager::ReleaseLock() {
    GlobalVars::OnAnimLock = false;
}

void OnboardManager::MoveDrawingLayer(const std::string& layer) {
    // Only the exact name GameBG selects the low order; any other string counts as the default.
    // Without a canvas the particles are left alone too.
    if (OnboardCanvas == nullptr) return;
    if (auto* canvas = OnboardCanvas->GetComponent<Canvas>())
        canvas->sortingOrder = layer == "GameBG" ? kCanvasOrderGameBg : kCanvasOrderDefault;
    if (ParticleRenderer != nullptr) ParticleRenderer->sortingLayerName = layer == "GameBG" ? "GameBG" : "Default";
}

// --- The pointing hand ---

void OnboardManager::HandDragCycle(float delay) {
    // One pass of the drag hint: the hand grows for 0.3 s, slides for 0.5 s, shrinks for 0.3 s,
    // and the last callback starts the next pass. After the first delay a pass takes 1.1 s. Each
    // leg stores its id in razHandAnimId, so one Cancel stops the whole chain whichever leg is
    // running.
    SceneObject* hand = GameOverRazHand;
    if (hand == nullptr) return;
    const bool mirrored = tutoHandReverse;
    const float fromX = mirrored ? 403.0f : -416.0f;
    const float toX = mirrored ? -416.0f : 403.0f;
    hand->transform().SetAnchoredPosition(Vector2{fromX, 64.0f});
    hand->transform().SetLocalScale(Vector3{0.0f, 0.0f, 1.0f});
    // The mirrored hand gets x scale -1, which flips the picture to suit the sweep from 403 to
    // -416.
    razHandAnimId = Tween::Scale(*hand, Vector3{mirrored ? -1.0f : 1.0f, 1.0f, 1.0f}, 0.3f)
                        .SetDelay(delay)
                        .SetEase(Ease::OutQuart)
                        .SetOnComplete([this, hand, toX] {
                            razHandAnimId = Tween::MoveAnchoredX(*hand, toX, 0.5f).SetEase(Ease::InOutQuart).SetOnComplete([this, hand] {
                                razHandAnimId = Tween::Scale(*hand, 0.0f, 0.3f).SetEase(Ease::InQuart).SetOnComplete([this] {
                                    HandDragCycle(0.0f);
                                }).id();
                            }).id();
                        })
                        .id();
}

void OnboardManager::PutDraggyHandForTutoCards(float firstDelay) {
    tutoHandReverse = false;
    // The old chain has to stop first, or two loops would move the same hand and only the newer id
    // could be cancelled.
    Tween::Cancel(razHandAnimId);
    HandDragCycle(firstDelay);
}

void OnboardManager::ReverseDraggyHandForTutoCards() {
    Tween::Cancel(razHandAnimId);
    SceneObject* hand = GameOverRazHand;
    if (hand == nullptr) return;
    // The direction changes only once the hand has shrunk to nothing, so the turn to 22 degrees
    // and the jump to the other side are not seen. HideGameOverHandAnim later puts the angle back
    // to -22.
    razHandAnimId = Tween::Scale(*hand, 0.0f, 0.3f).SetEase(Ease::InQuart).SetOnComplete([this, hand] {
        hand->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, 22.0f});
        tutoHandReverse = true;
        HandDragCycle(0.25f);
    }).id();
}

void OnboardManager::HandPressLoop() {
    SceneObject* hand = GameOverRazHand;
    if (hand == nullptr) return;
    // Stops an earlier loop first, so that repeated calls do not add up to several taps a second.
    // Each tap takes 0.3 s of the 1 s period.
    CancelInvoke(kPressTimer);
    InvokeRepeating(kPressTimer, 1.0f, 1.0f, [hand] {
        Tween::Scale(*hand, 0.9f, 0.15f).SetEase(Ease::InOutQuart).SetOnComplete([hand] {
            Tween::Scale(*hand, 1.0f, 0.15f).SetEase(Ease::InOutQuart);
        });
    });
}

// Sends the hand to a point and, if asked, lets it tap there. It shows the guide's group itself,
// so it also works after the guide has ended, and restores full scale in case a drag pass was
// stopped while the hand was small.
void OnboardManager::HandTo(float x, float y, float secs, float delay, bool thenPress) {
    SceneObject* hand = GameOverRazHand;
    if (hand == nullptr) return;
    Show(OnboardGroup, true);
    Tween::Cancel(razHandAnimId);
    hand->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
    razHandAnimId = Tween::MoveAnchored(*hand, Vector2{x, y}, secs)
                        .SetDelay(delay)
                        .SetEase(Ease::OutQuart)
                        .SetOnComplete([this, thenPress] {
                            if (thenPress) HandPressLoop();
                        })
                        .id();
}

// Stops both the movement and the tapping before shrinking the hand, since a further tap would
// scale it up again. Afterwards the hand is reset to full size, -22 degrees and its parking place,
// ready for the next use.
void OnboardManager::HideGameOverHandAnim() {
    Tween::Cancel(razHandAnimId);
    razHandAnimId = -1;
    CancelInvoke(kPressTimer);
    SceneObject* hand = GameOverRazHand;
    if (hand == nullptr) return;
    Tween::Scale(*hand, 0.0f, 0.35f).SetEase(Ease::InQuart).SetOnComplete([hand] {
        hand->transform().SetLocalScale(Vector3{1.0f, 1.0f, 1.0f});
        hand->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, -22.0f});
        hand->transform().SetAnchoredPosition(kHandOff);
    });
}

void OnboardManager::CheckTappyhandIsOut() {
    if (OnboardGroup == nullptr || !OnboardGroup->activeSelf() || GlobalVars::OnOnboarding) return;
    HideGameOverHandAnim();
    SceneObject* group = OnboardGroup;
    // 0.36 s is just longer than the 0.35 s shrink, so the hand has been parked before its group
    // is switched off.
    Tween::DelayedCall(&gameObject(), 0.36f, [group] { group->SetActive(false); });
}

void OnboardManager::StartHandAnimForRetaPortal() {
    // Remembers that the hand is out for this portal, so that CheckHidehandForRetaPortal hides it
    // only then and leaves a hand used by another lesson alone.
    onRetaPortalAnim = true;
    HandTo(318.0f, -460.0f, 0.45f, 0.5f, true);
}

void OnboardManager::CheckHidehandForRetaPortal() {
    if (!onRetaPortalAnim) return;
    onRetaPortalAnim = false;
    HideGameOverHandAnim();
}

// --- The mascot's float ---

void OnboardManager::StartRazFloat() {
    if (RazAvatar == nullptr) return;
    SceneObject* raz = RazAvatar;
    // The mascot drifts to y 37 and then to 41 in each period, starting after 0.5 s. RazAnimID
    // follows the running leg, so StopRazFloat can end it.
    InvokeRepeating(kFloatTimer, 0.5f, kFloatPeriod, [this, raz] {
        RazAnimID = Tween::MoveAnchoredY(*raz, 37.0f, kFloatLegSecs).SetEase(Ease::InOutQuad).SetOnComplete([this, raz] {
            RazAnimID = Tween::MoveAnchoredY(*raz, 41.0f, kFloatLegSecs).SetEase(Ease::InOutQuad).id();
        }).id();
    });
}

void OnboardManager::StopRazFloat() {
    // The timer goes first and the running leg after it; cancelling the leg alone would let the
    // next period start the float again.
    CancelInvoke(kFloatTimer);
    if (RazAnimID != -1) Tween::Cancel(RazAnimID);
    RazAnimID = -1;
}

}  // namespace veredicto
