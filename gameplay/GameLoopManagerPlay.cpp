// The game loop between the play button and each answer: the 3-2-1 count-down and the start of
// play, the game bars, the per-card timer with its progress bar, the swipe that moves the card,
// and what one answer does up to the answered card's fly-out.
//
// Sections: binding; the count-down; bars in and out; the card timer; the per-frame step; swipes;
// one answer.

#include <algorithm>
#include <cmath>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/SwipeZoneHandler.h"
#include "gameplay/TimerBarHandler.h"
#include "gameplay/ViewParts.h"
#include "home/AndroidBackBtnManager.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The name ties InvokeRepeating to the later CancelInvoke; both must use this constant or the tick
// could not be stopped.
constexpr const char* kCountdownTick = "CountdownTick";
constexpr const char* kColorChange = "DelayedCountdownColorChange";

// The 3-2-1 counter.
constexpr float kCounterFontSize = 405.0f;
// Place of the digits. GameStartCountdown sets it again each time, because the last step moves the
// same text to kGoPos.
constexpr Vector2 kCounterPos{0.0f, 345.0f};
// The closing word is longer than one digit, so the font drops from 405 to 123 and the text sits
// 27 units higher.
constexpr float kGoFontSize = 123.0f;
constexpr Vector2 kGoPos{0.0f, 372.0f};
constexpr Color kCounterBgColor = Color::FromBytes(255, 201, 0, 255);
// Length of each shrink or growth of a digit. With the delays 0.2 and 0.1 around them, one change
// of digit takes 0.2 + 0.15 + 0.1 + 0.15 = 0.6 s.
constexpr float kCounterStepSecs = 0.15f;

// The game bars' resting and hidden y, anchored in the game canvas.
constexpr float kPauseInY = -312.6f, kPauseOutY = 129.9f;
// Each bar travels the same way between its two heights, here 129.2 + 313.3 = 442.5 units and for
// the others too, so they slide as one block. Change one pair and that bar moves at another speed.
constexpr float kTimerInY = -313.3f, kTimerOutY = 129.2f;
constexpr float kBarsInY = 32.9f, kBarsOutY = 475.4f;
constexpr float kCounterInY = -227.5f, kCounterOutY = 215.0f;
// The bars come to rest 0.77 + 0.5 = 1.27 s after UiTransitionIn, and the card count-down starts
// at that moment.
constexpr float kBarsSlideSecs = 0.5f, kBarsSlideDelay = 0.77f;
// Only the width differs: Timeout mode gets 300 instead of 259.
constexpr Vector2 kTimerBgSize{259.0f, 170.0f}, kTimerBgSizeTimeout{300.0f, 170.0f};

// A card flip: the first half narrows the card to nothing, the second opens it face up.
constexpr Vector3 kFlipMiddle{0.0f, 1.3f, 1.3f};

// The answered card leaves 20 degrees turned, 1.75 up, off the side it was swiped to.
constexpr float kFlyOutY = 1.75f, kFlyOutTurn = 20.0f, kFlyOutSecs = 0.5f;

// The combo badge's look by the length of the run.
struct ComboLook {
    // Shortest run that earns this look.
    int32_t from;
    Color color;
    float scale;
    // Anchored x of the badge; it changes with the scale from entry to entry, while kComboY is
    // shared.
    float x;
};
// Must stay sorted from the longest run down, since the first entry that fits is taken. A run of 7
// fails 11 and takes the entry for 6; with the order reversed every run would stop at the entry
// for 2.
constexpr ComboLook kComboLooks[] = {
    {11, Color::FromBytes(255, 201, 0), 1.0f, 423.0f},
    {6, Color::FromBytes(255, 89, 191), 0.93f, 429.0f},
    {2, Color::FromBytes(99, 112, 255), 0.88f, 433.0f},
};
constexpr float kComboY = 98.7f;

// These modes use the filler bars, one per card. Reta belongs here although it has no pause
// button, so this test cannot stand in for the pausable one in UiTransitionIn.
bool IsTenCardMode(GameMode mode) {
    return mode == GameMode::DiezDeDiez || mode == GameMode::Reta || mode == GameMode::News;
}

void Show(SceneObject* object, bool show) {
    if (object != nullptr) object->SetActive(show);
}

// The counterpart of Show for components, which are switched through the object they sit on.
template <class Part>
void ShowPart(Part* part, bool show) {
    if (part != nullptr) part->gameObject().SetActive(show);
}

// Straight blend per channel, alpha included: from 0.2 to 0.6 at t = 0.5 gives 0.4. It does not
// clamp t, so callers keep t within 0 to 1.
Color Mix(Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

AudioManager* Sound() {
    return AudioManager::Instance;
}

}  // namespace

// ---------------------------------------------------------------- binding

void GameLoopManager::BindPlayParts() {
    // Can be called again: the swipe handler at the end is added only when the swipe area does not
    // have one yet.
    FindPart(*this, AnswerCardGroup, "AnswerCardCanvas/AnswerCardGroup");
    FindPart(*this, AnswerCardBG, "AnswerCardCanvas/AnswerCardGroup/AnswerCardBG");
    FindPart(*this, AnswerCardArrow, "AnswerCardCanvas/AnswerCardGroup/AnswerCardArrow");
    FindPart(*this, AnswerCardTxt, "AnswerCardCanvas/AnswerCardGroup/AnswerCardTxt");
    FindPart(*this, AnswerCardPlusCoinGroup, "AnswerCardCanvas/AnswerCardGroup/AnswerCardPlusCoinGroup");
    FindPart(*this, AnswerCardPlusSpecialGroup, "AnswerCardCanvas/AnswerCardGroup/AnswerCardPlusSpecialGroup");
    FindPart(*this, AnswerCardComboGroup, "AnswerCardCanvas/AnswerCardGroup/AnswerCardComboGroup");
    FindPart(*this, AnswerCardComboTxt, "AnswerCardCanvas/AnswerCardGroup/AnswerCardComboGroup/AnswerCardComboTxt");
    FindPart(*this, AnswerCardComboBG, "AnswerCardCanvas/AnswerCardGroup/AnswerCardComboGroup/AnswerCardComboBG");
    // The swipe area hands its drags to this loop.
    if (SwipeZoneImg != nullptr && SwipeZoneImg->GetComponent<SwipeZoneHandler>() == nullptr)
        swipeZone_ = SwipeZoneImg->gameObject().AddComponent<SwipeZoneHandler>();
}

// ---------------------------------------------------------------- count-down

void GameLoopManager::GameStartCountdown() {
    RazBarHandler* bar = razBarHandler;
    // The count-down is drawn on the mascot bar; a loop without the game screen plays nothing.
    if (bar == nullptr || bar->StartCounterGroup == nullptr || bar->StartCounterTxt == nullptr) return;
    // Must be cleared here, because OnAnswerSelected refuses every answer while the latch is set.
    gameOverLatched = false;
    // Held through the whole count-down and released in OnStartOfPlay, so that neither a drag nor
    // the pause button gets through early.
    GlobalVars::OnAnimLock = true;
    AndroidBackBtnManager::curGameSection = GameSection::OnGame;
    if (Sound() != nullptr) Sound()->FadeOutBGMClip();
    Text& txt = *bar->StartCounterTxt;
    // The last step of an earlier count-down left the text small, moved and black, so size, place,
    // scale and colour are all set back.
    txt.fontSize = kCounterFontSize;
    txt.transform().SetAnchoredPosition(kCounterPos);
    txt.transform().SetLocalScale(Vector3::One());
    txt.text = "3";
    txt.color = Color::White();
    if (bar->StartCounterBG != nullptr) bar->StartCounterBG->color = kCounterBgColor;
    SceneObject& group = *bar->StartCounterGroup;
    // The group grows from nothing; it is scaled to zero before it is activated so that it does
    // not flash at its old size.
    group.transform().SetLocalScale(Vector3::Zero());
    group.SetActive(true);
    if (Sound() != nullptr) Sound()->PlayCountdownSFX(0.1f);
    // The "3" is full after 0.1 + 0.15 = 0.25 s, and the chain of steps starts from there.
    Tween::Scale(group, 1.0f, kCounterStepSecs).SetDelay(0.1f).SetEase(Ease::OutQuart).SetOnComplete([this] {
        CountdownStep(2);
    });
}

// The shown number shrinks away; `number` (2 or 1) grows in its place, or, after 1, the last step.
void GameLoopManager::CountdownStep(int32_t number) {
    // Relies on GameStartCountdown having checked the bar and its text, and tests neither again.
    Text& txt = *razBarHandler->StartCounterTxt;
    Tween::Scale(txt.gameObject(), 0.0f, kCounterStepSecs).SetDelay(0.2f).SetEase(Ease::InQuart).SetOnComplete(
        [this, number, &txt] {
            // Called with 0 after the "1": the digit has shrunk away and the closing word takes
            // over.
            if (number < 1) {
                CountdownLastStep();
                return;
            }
            // The digit is swapped at scale zero, so the change itself is not seen. The "2" is
            // full 0.85 s after the start, the "1" at 1.45 s, and the last step begins at 1.8 s.
            txt.text = std::to_string(number);
            if (Sound() != nullptr) Sound()->PlayCountdownSFX(0.1f);
            Tween::Scale(txt.gameObject(), 1.0f, kCounterStepSecs)
                .SetDelay(0.1f)
                .SetEase(Ease::OutQuart)
                .SetOnComplete([this, number] { CountdownStep(number - 1); });
        });
}

void GameLoopManager::CountdownLastStep() {
    RazBarHandler* bar = razBarHandler;
    // Brings in the bars and turns the first card. It runs once, when the closing word has grown
    // to full size.
    auto reveal = [this] {
        UiTransitionIn();
        FillQuestionInfo(false);
        if (Sound() != nullptr) Sound()->PlayCardTurnSFX(0.85f);
        if (razBarHandler != nullptr) razBarHandler->ExtendRazBar();
        // With no card to turn there is no tween to wait for, so play starts directly; otherwise
        // the lock would stay held.
        if (QuestionCard == nullptr) {
            OnStartOfPlay();
            return;
        }
        // Narrows the card to zero width while it swells to 1.3 in height. The delay of 0.85 s
        // equals that of the card-turn sound above.
        Tween::Scale(QuestionCard->gameObject(), kFlipMiddle, 0.25f)
            .SetDelay(0.85f)
            .SetEase(Ease::InCubic)
            .SetOnComplete([this] {
                // The cover comes off while the card has no width, which hides the swap between
                // back and face.
                QuestionCard->ShowCover(false, false);
                if (Sound() != nullptr) Sound()->SetBGMClip(false);
                // Opens the card to full size. Play starts 0.85 + 0.25 + 0.25 = 1.35 s after
                // reveal, just after the bars have landed at 1.27 s.
                Tween::Scale(QuestionCard->gameObject(), Vector3::One(), 0.25f).SetEase(Ease::OutCubic).SetOnComplete([this] {
                    OnStartOfPlay();
                });
            });
    };
    Text& txt = *bar->StartCounterTxt;
    // The text stands at scale zero here, left so by the step before, so its new size and place do
    // not show as a jump.
    txt.fontSize = kGoFontSize;
    txt.transform().SetAnchoredPosition(kGoPos);
    txt.text = LangDataManager::GetLangTxt("321_Juego");
    // Fires 0.05 s into the word's growth, which begins after a delay of 0.3 s.
    Invoke(kColorChange, 0.35f, [this] { DelayedCountdownColorChange(); });
    if (Sound() != nullptr) Sound()->PlayStartMatchSFX(0.15f);
    SceneObject& group = *bar->StartCounterGroup;
    Tween::Scale(txt.gameObject(), 1.0f, kCounterStepSecs).SetDelay(0.3f).SetEase(Ease::OutQuart).SetOnComplete(
        [&group, reveal] {
            // The counter is gone 0.5 + 0.35 = 0.85 s after the word is full, which is the moment
            // the card begins to turn.
            Tween::Scale(group, 0.0f, 0.35f).SetDelay(0.5f).SetEase(Ease::InCubic).SetOnComplete([&group] {
                group.SetActive(false);
            });
            reveal();
        });
}

// Runs from a timer, so it tests the bar and its parts again instead of relying on the earlier
// check.
void GameLoopManager::DelayedCountdownColorChange() {
    if (razBarHandler == nullptr) return;
    if (razBarHandler->StartCounterBG != nullptr) razBarHandler->StartCounterBG->color = Color::White();
    if (razBarHandler->StartCounterTxt != nullptr) razBarHandler->StartCounterTxt->color = Color::Black();
}

void GameLoopManager::OnStartOfPlay() {
    // Ends the lock taken in GameStartCountdown; with OnGame set, drags and the pause button work
    // from here on.
    GlobalVars::OnAnimLock = false;
    OnGame = true;
    // DiezDeDiez and News are not charged at the start. If such a game is abandoned from the pause
    // menu, the quit path charges it instead.
    if (curGameMode != GameMode::DiezDeDiez && curGameMode != GameMode::News && HomeManager::Instance != nullptr)
        HomeManager::Instance->ChargeEnergyFromGame();
    // Taken from the real-time clock, unlike countStartDelta, which uses the scaled game time.
    gameTime = time().realtimeSinceStartup();
}

// ---------------------------------------------------------------- bars in and out

void GameLoopManager::UiTransitionIn() {
    const bool firstRun = GlobalVars::OnOnboarding;
    const bool tenCards = IsTenCardMode(curGameMode);
    // Narrower than the ten-card modes: Reta shows the filler bars but cannot be paused.
    const bool pausable = curGameMode == GameMode::DiezDeDiez || curGameMode == GameMode::News;
    // The same choice StartCountdown makes. It is made here as well so that the timer already
    // shows its full value while sliding in.
    curCountdown = curGameMode == GameMode::Timeout ? GlobalVars::secsForTimeMode : GlobalVars::secsPerQuestion;
    if (TopTimer != nullptr) TopTimer->text = GlobalVars::SecsToClockFormat(curCountdown);

    Show(PauseBtn, !firstRun && pausable);
    Show(QuestionCounterGroup, true);
    Show(FillerBarParent, tenCards);
    Show(TopQuestionCounterSquare, tenCards);
    Show(TopTimerSquare, tenCards);
    Show(TopPauseBtnSquare, pausable);
    Show(TopTimerGroup, !firstRun);
    Show(TopQuestionCounterTopping, !tenCards);
    if (TopTimerBg != nullptr)
        TopTimerBg->transform().SetSizeDelta(curGameMode == GameMode::Timeout ? kTimerBgSizeTimeout : kTimerBgSize);

    // Returns the builder so that a caller can add a callback. For a missing object it builds one
    // with id -1 and starts no slide.
    auto slide = [](SceneObject* object, float y) {
        if (object == nullptr) return TweenBuilder(Scene::Current().tweens(), -1);
        return Tween::MoveAnchoredY(*object, y, kBarsSlideSecs).SetDelay(kBarsSlideDelay).SetEase(Ease::OutCubic);
    };
    slide(PauseBtn, kPauseInY);
    slide(TopTimerGroup, kTimerInY);
    slide(FillerBarParent, kBarsInY);
    // The timer must start even without the counter group. No slide would end in that case, so
    // StartCountdown is then called directly.
    if (QuestionCounterGroup != nullptr)
        slide(QuestionCounterGroup, kCounterInY).SetOnComplete([this] { StartCountdown(); });
    else
        StartCountdown();
    // The swipe area listens from now on, but the drag handlers still refuse until OnStartOfPlay
    // releases the lock.
    if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = true;
}

// The bars jump to their hidden heights with a length of zero, and each one is switched off in its
// callback. The tweens ignore the time scale because the quit path calls this while time is
// stopped.
void GameLoopManager::UiTransitionOut() {
    auto out = [](SceneObject* object, float y) {
        if (object == nullptr) return;
        Tween::MoveAnchoredY(*object, y, 0.0f).SetEase(Ease::InCubic).SetIgnoreTimeScale().SetOnComplete([object] {
            object->SetActive(false);
        });
    };
    out(PauseBtn, kPauseOutY);
    out(TopTimerGroup, kTimerOutY);
    out(FillerBarParent, kBarsOutY);
    out(QuestionCounterGroup, kCounterOutY);
    if (SwipeZoneImg != nullptr) SwipeZoneImg->raycastTarget = false;
}

// Hands the answered card's look and pose to a second card. That copy flies out while the real
// card goes back to the centre, covered, for the next question.
void GameLoopManager::SetTransitionCardReady() {
    if (QuestionCard == nullptr || TransitionCard == nullptr) return;
    SimpleCardHandler& q = *QuestionCard;
    SimpleCardHandler& t = *TransitionCard;
    if (t.QuestionTxt != nullptr && q.QuestionTxt != nullptr) {
        t.QuestionTxt->text = q.QuestionTxt->text;
        t.QuestionTxt->color = q.QuestionTxt->color;
    }
    if (t.TopLvlTxt != nullptr && q.TopLvlTxt != nullptr) {
        t.TopLvlTxt->text = q.TopLvlTxt->text;
        t.TopLvlTxt->color = q.TopLvlTxt->color;
    }
    if (t.BG != nullptr && q.BG != nullptr) t.BG->color = q.BG->color;
    // The bottom-left corner stands for all corners, as they are coloured together.
    if (q.CornerBL != nullptr) t.SetColorForCorners(q.CornerBL->color);
    // The pose has to be copied before the question card is reset below, or the copy would start
    // from the centre instead of where the drag left it.
    t.transform().SetLocalPosition(q.transform().localPosition());
    t.transform().SetLocalEulerAngles(q.transform().localEulerAngles());
    t.SetCardLayoutForImg(q);
    SetTransitionCardBelow(false);
    q.transform().SetLocalPosition(Vector3::Zero());
    q.transform().SetLocalEulerAngles(Vector3::Zero());
    ShowPart(t.NewsBottomBtn, false);
    t.ShowCover(false, false);
    // The second argument tells whether the next card is the special one. sIndex has not been
    // raised yet at this point: with SpecialCardTurnIndex at 5 it is true while card index 4 is
    // being answered.
    q.ShowCover(true, sIndex == SpecialCardTurnIndex - 1);
}

// ---------------------------------------------------------------- the card timer

void GameLoopManager::StartCountdown() {
    // The onboarding game runs without time pressure, so no tick is started and IsCountingDown is
    // not set.
    if (GlobalVars::OnOnboarding) return;
    curCountdown = curGameMode == GameMode::Timeout ? GlobalVars::secsForTimeMode : GlobalVars::secsPerQuestion;
    if (TopTimer != nullptr) TopTimer->text = GlobalVars::SecsToClockFormat(curCountdown);
    // Drops a tick that is still running; two of them would take two seconds off per second.
    CancelInvoke(kCountdownTick);
    InvokeRepeating(kCountdownTick, 1.0f, 1.0f, [this] { CountdownTick(); });
    IsCountingDown = true;
    // Update measures the filler bar from this mark. With 15 seconds per question, 8 s after it
    // the bar is at 8 / 16, half full.
    countStartDelta = time().time();
    if (TopTimerIcon != nullptr) TopTimerIcon->color = Color::White();
    if (TopTimer != nullptr) TopTimer->color = Color::White();
}

// Clearing IsCountingDown also makes Update stop, so the current bar keeps the fill it had.
void GameLoopManager::StopCountdown() {
    CancelInvoke(kCountdownTick);
    IsCountingDown = false;
}

// Counts one second down and picks one of three stages. From 15, ticks 1 to 9 show 14 to 6
// plainly, ticks 10 to 15 pulse for 5 to 0, and tick 16 reaches -1 and answers for the player.
void GameLoopManager::CountdownTick() {
    --curCountdown;
    if (curCountdown >= 6) {
        if (TopTimer != nullptr) TopTimer->text = GlobalVars::SecsToClockFormat(curCountdown);
        return;
    }
    if (curCountdown >= 0) {
        // The warning pulse: the value and the red background arrive near the top of the swell.
        if (TopTimerGroup == nullptr) return;
        // The pulse writes this copy, so it shows the second it was started for even if
        // curCountdown has moved on.
        const int32_t shown = curCountdown;
        bool swapped = false;
        // One id stands for whichever half of the pulse is running, so this cancels an unfinished
        // pulse before the next begins.
        Tween::Cancel(shakeTweenID_);
        shakeTweenID_ = Tween::Scale(*TopTimerGroup, 1.0f, 0.2f)
                            .SetEase(Ease::OutCubic)
                            .SetOnUpdate([this, shown, swapped](float t) mutable {
                                // The flag lives inside the callback and lets the swap happen
                                // once, at the first update where t reaches 0.833.
                                if (swapped || t < 0.833f) return;
                                swapped = true;
                                if (TopTimerBg != nullptr && SpriteRefs::Instance != nullptr)
                                    TopTimerBg->sprite = SpriteRefs::Instance->TimerBgRed;
                                if (TopTimer != nullptr) TopTimer->text = GlobalVars::SecsToClockFormat(shown);
                            })
                            .SetOnComplete([this] {
                                bool back = false;
                                shakeTweenID_ = Tween::Scale(*TopTimerGroup, 1.0f, 0.2f)
                                                    .SetEase(Ease::InCubic)
                                                    .SetOnUpdate([this, back](float t) mutable {
                                                        // The same one-time switch for the way back: the
                                                        // normal background returns at the first update with
                                                        // t at 0.166 or more.
                                                        if (back || t < 0.166f) return;
                                                        back = true;
                                                        if (TopTimerBg != nullptr && SpriteRefs::Instance != nullptr)
                                                            TopTimerBg->sprite = SpriteRefs::Instance->TimerBgDefault;
                                                    })
                                                    .id();
                            })
                            .id();
        return;
    }
    // Time is up: a wrong answer on the side the statement is not.
    OnAnswerSelected(!curQuestion.isTrue, true);
    // OnAnswerSelected stops the count only after its lock and latch checks. Stopping it here as
    // well ends the tick when the answer was refused.
    StopCountdown();
    // Comes after the answer, which still reads lastSwipeMagnitude for the hand's way back. A
    // finger still down no longer matches fingerID, so the rest of its drag is ignored.
    ClearDragState();
}

// The ten-card modes show the number of the card, counted from one: sIndex 3 gives "4". Arcade and
// Tournament show only the right answers, and the default case shows them next to the answers
// given, such as 7 and 9.
void GameLoopManager::UpdateAnswerCounter() {
    switch (curGameMode) {
        case GameMode::DiezDeDiez:
        case GameMode::Reta:
        case GameMode::News:
            if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = std::to_string(sIndex + 1);
            break;
        case GameMode::Arcade:
        case GameMode::Tournament:
            if (BottomMiddleQuestionTxt != nullptr) BottomMiddleQuestionTxt->text = std::to_string(answeredCorrect);
            break;
        default:
            if (BottomCurQuestionTxt != nullptr) BottomCurQuestionTxt->text = std::to_string(answeredCorrect);
            if (BottomMaxQuestionTxt != nullptr) BottomMaxQuestionTxt->text = std::to_string(sIndex);
            break;
    }
}

// ---------------------------------------------------------------- per frame

void GameLoopManager::Update() {
    if (!IsCountingDown || !IsTenCardMode(curGameMode)) return;
    // The bars are keyed 0 to 9, so the index wraps after ten cards: sIndex 12 uses bar 2. A key
    // without a bar is skipped.
    const auto bar = FillerBars.find(sIndex % 10);
    if (bar == FillerBars.end()) return;
    // Full at the timeout tick, 16 s after the start.
    bar->second->SetFill((time().time() - countStartDelta) / static_cast<float>(GlobalVars::secsPerQuestion + 1));
}

// ---------------------------------------------------------------- swipes

void GameLoopManager::ClearDragState() {
    // Stands for "no pointer". OnCardBeginDrag takes any id from -9 up as a drag in progress, so
    // small negative pointer ids can be tracked too.
    fingerID = -10;
    dragBeginPos = 0.0f;
    curSwipeMagnitude = 0.0f;
    lastSwipeMagnitude = 0.0f;
    lastSwipeDir = 0.0f;
}

void GameLoopManager::OnCardBeginDrag(int32_t pointerId, Vector2 position, Vector2 delta) {
    // The last test turns away a second finger while one is tracked. Drags are accepted in a
    // running game or in the tutorial.
    if (ignoreCardDrag || GlobalVars::OnAnimLock || (!OnGame && !GlobalVars::OnTutorial) || fingerID >= -9) return;
    fingerID = pointerId;
    // Only x is kept, since a swipe is judged by its sideways travel alone.
    dragBeginPos = position.x;
    curSwipeMagnitude = lastSwipeMagnitude = 0.0f;
    lastSwipeDir = delta.x;
    if (Sound() != nullptr) Sound()->PlayCardDragSFX(0.0f);
}

void GameLoopManager::OnCardDrag(int32_t pointerId, Vector2 position, Vector2 delta) {
    // Events from a pointer other than the one that began the drag are dropped.
    if (ignoreCardDrag || GlobalVars::OnAnimLock || (!OnGame && !GlobalVars::OnTutorial) || pointerId != fingerID) return;
    // Falls back to the current screen width as long as ScreenW is not set.
    const float width = static_cast<float>(ScreenW > 0 ? ScreenW : Screen::width());
    // Signed share of the screen width: from x = 400 to x = 700 on a width of 1000 gives 0.3, and
    // to the left it is negative.
    curSwipeMagnitude = (position.x - dragBeginPos) / width;
    OnDragRepaint(curSwipeMagnitude);
    // Plays the drag sound again when the finger turns round. An event without sideways movement
    // sets the direction to zero, so the next one does not count as a turn.
    if ((lastSwipeDir > 0.0f && delta.x < 0.0f) || (lastSwipeDir < 0.0f && delta.x > 0.0f))
        if (Sound() != nullptr) Sound()->PlayCardDragSFX(0.0f);
    lastSwipeDir = delta.x;
}

void GameLoopManager::OnCardEndDrag(int32_t pointerId) {
    if (ignoreCardDrag || GlobalVars::OnAnimLock || (!OnGame && !GlobalVars::OnTutorial) || pointerId != fingerID) return;
    const float ratio = std::fabs(curSwipeMagnitude) / swipeThreshold;
    // Slightly below 1, so that a release just short of the threshold still counts. With a
    // threshold of 0.2, a drag of 0.199 gives 0.995 and answers, while 0.19 gives 0.95 and snaps
    // back.
    if (ratio > 0.99f) {
        const bool toRight = curSwipeMagnitude > 0.0f;
        // The order matters: the tutorial takes the swipe before any card does, and only a swipe
        // that is neither for a special card nor for the news browser becomes an answer.
        if (GlobalVars::OnTutorial) {
            if (HomeManager* hub = HomeManager::Instance) hub->onTutoDragEnded(toRight);
        } else if (OnSpecialCard) {
            OnChallengeCardSelected(toRight ? 1 : 0);
        } else if (OnNewsResults) {
            OnNewsResultNextBtnPressed(toRight);
        } else {
            OnAnswerSelected(toRight, false);
        }
    } else {
        SnapQuestionCardBack();
    }
    // Must follow the branches above, because SnapQuestionCardBack takes its starting value from
    // lastSwipeMagnitude.
    ClearDragState();
}

void GameLoopManager::OnDragRepaint(float mag) {
    // Kept signed and unclamped, in units of the threshold: with a threshold of 0.2, a drag of
    // -0.3 gives -1.5, while the value used for drawing below stops at 1.
    lastSwipeMagnitude = mag / swipeThreshold;
    // A snap-back still running from the last release would pull the card away from the finger.
    for (int32_t id : {snapBkPosID, snapBkRotID, snapBkRazID}) Tween::Cancel(id);
    const float a = std::min(std::fabs(mag) / swipeThreshold, 1.0f);
    const bool right = mag >= 0.0f;
    // In the tutorial only the mascot bar follows the finger; the question card is left alone.
    SimpleCardHandler* card = GlobalVars::OnTutorial ? nullptr : QuestionCard;
    // The news browser uses a swipe to turn pages, so the corners are not tinted towards either
    // answer there.
    if (card != nullptr && !OnNewsResults)
        card->SetColorForCorners(Mix(GlobalVars::QuestionCardCornerDefaultColor,
                                     right ? GlobalVars::QuestionCardCornerCiertoColor
                                           : GlobalVars::QuestionCardCornerNociertoColor,
                                     a));
    if (razBarHandler != nullptr) razBarHandler->UpdateBarAnim(right ? a : -a, GlobalVars::OnTutorial);
    if (card == nullptr) return;
    // Card offset and turn grow in proportion to the drag and stay at their maximum beyond the
    // threshold.
    Vector3 pos = MaxCardDragPos * a;
    Vector3 rot = MaxCardDragRot * a;
    // The maximum values describe a drag to the right. To the left, x and the turn are mirrored
    // while the height stays the same.
    if (!right) {
        pos.x = -pos.x;
        rot = rot * -1.0f;
    }
    card->transform().SetLocalPosition(pos);
    card->transform().SetLocalEulerAngles(rot);
}

void GameLoopManager::SnapQuestionCardBack() {
    for (int32_t id : {snapBkPosID, snapBkRotID, snapBkRazID}) Tween::Cancel(id);
    SimpleCardHandler* card = GlobalVars::OnTutorial ? nullptr : QuestionCard;
    if (Sound() != nullptr) Sound()->PlayCardDragSFX(0.0f);
    // Copied now, since OnCardEndDrag clears the field right after this call.
    const float from = lastSwipeMagnitude;
    // The side is fixed at the start, so the corners fade from one answer's colour even when the
    // value has reached zero.
    const bool right = from >= 0.0f;
    // One running value moves the mascot bar and fades the corners together, while the card itself
    // returns through the two tweens below in the same 0.15 s.
    snapBkRazID = Tween::Value(&gameObject(), from, 0.0f, 0.15f,
                               [this, card, right](float v) {
                                   if (razBarHandler != nullptr) razBarHandler->UpdateBarAnim(v, GlobalVars::OnTutorial);
                                   if (card != nullptr)
                                       card->SetColorForCorners(
                                           Mix(GlobalVars::QuestionCardCornerDefaultColor,
                                               right ? GlobalVars::QuestionCardCornerCiertoColor
                                                     : GlobalVars::QuestionCardCornerNociertoColor,
                                               std::min(std::fabs(v), 1.0f)));
                               })
                      .SetEase(Ease::OutCubic)
                      .id();
    if (card == nullptr) return;
    snapBkPosID = Tween::MoveLocal(card->gameObject(), Vector3::Zero(), 0.15f).SetEase(Ease::OutCubic).id();
    snapBkRotID = Tween::Rotate(card->gameObject(), Vector3::Zero(), 0.15f).SetEase(Ease::OutCubic).id();
}

// ---------------------------------------------------------------- one answer

void GameLoopManager::OnAnswerSelected(bool siCierto, bool timeout) {
    // Takes the lock, so a swipe and the timeout cannot both answer one card. The lock is still
    // held on return, as the fly-out has only begun by then.
    if (GlobalVars::OnAnimLock || gameOverLatched) return;
    GlobalVars::OnAnimLock = true;
    HomeManager* hub = HomeManager::Instance;
    // Copied at the start, because the callback that runs once the answer card has grown needs the
    // value as it was at the swipe.
    const bool special = OnSpecialCard;

    AnswerRecord answer;
    answer.siCierto = siCierto;
    answer.timeout = timeout;
    // On a special card the right side counts as correct. Otherwise the side must match the
    // statement: a swipe to the left on a false one compares false with false and is correct. A
    // timeout is never correct here.
    answer.correct = special ? siCierto : (siCierto == curQuestion.isTrue && !timeout);
    // This switch turns every answer into a right one, a timeout included.
    if (GlobalVars::EzDevMode) answer.correct = true;
    const bool correct = answer.correct;

    if (correct) {
        ++answeredCorrect;
        ++CurCombo;
    } else {
        // A run is entered in MaxCombo only when it breaks; one that is still going is held in
        // CurCombo alone.
        MaxCombo = std::max(MaxCombo, CurCombo);
        CurCombo = 0;
    }
    Answers.push_back(correct);
    // Called after the combo has been counted, because the text for a right answer depends on the
    // new CurCombo.
    RepaintAnswerCard(correct, timeout);
    if (IsCountingDown) StopCountdown();
    // Done while the card is still in its dragged pose. A special card gets no copy, as it flies
    // out itself.
    if (!special) SetTransitionCardReady();
    UpdateAnswerCardUI(correct);

    if (AnswerCardGroup != nullptr) {
        // Scaled to zero before it is activated, so that it grows from nothing.
        AnswerCardGroup->transform().SetLocalScale(Vector3::Zero());
        AnswerCardGroup->SetActive(true);
    }
    if (Sound() != nullptr) {
        if (correct)
            Sound()->PlayAnswerGoodSFX(special, 0.0f);
        else
            Sound()->PlayAnswerBadSFX(special, 0.0f);
    }

    // Analytics.
    if (AnalyticsManager* analytics = AnalyticsManager::Instance) {
        // Without a HomeManager the count is 0, which leads to the general events below.
        const int32_t gameCount = hub != nullptr ? hub->CurUserData.GameCount : 0;
        AnalyticsManager::Params card;
        // Counted from one, and read before sIndex is raised by the callback below.
        card["Numero_De_Carta"] = sIndex + 1;
        // Onboarding and the first counted game report each card by its number. Later games report
        // only right or wrong, without a number.
        if (GlobalVars::OnOnboarding) {
            analytics->SendCustomEvent("Juego_00_Carta_Respondida", card);
        } else if (gameCount == 1) {
            if (special) analytics->SendCustomEvent("Tutorial_Carta_Especial_Respondida");
            analytics->SendCustomEvent("Juego_01_Carta_Respondida", card);
        } else {
            analytics->SendCustomEvent(correct ? "Carta_Respuesta_Correcta" : "Carta_Respuesta_Incorrecta");
        }
    }

    // The answer card grows; when it has, the bar shows the result and sIndex counts the answer
    // (before either fly-out ends, so the sequence reads the raised count).
    auto grown = [this, answer, special] {
        if (IsTenCardMode(curGameMode)) {
            // sIndex still points at the answered card here, so the lookup must come before the
            // increment.
            const auto bar = FillerBars.find(sIndex % 10);
            // A special card writes no result into this bar; its icon is updated in the special
            // branch further down.
            if (bar != FillerBars.end() && !special) bar->second->SetCorrect(answer.correct, answer.timeout);
        }
        ++sIndex;
        if (AnswerCardGroup == nullptr) return;
        SceneObject* group = AnswerCardGroup;
        // The answer card stays 1.3 s for a special card and 0.5 s otherwise before it shrinks.
        Tween::Scale(*group, 0.0f, 0.2f)
            .SetDelay(special ? 1.3f : 0.5f)
            .SetEase(Ease::InCubic)
            .SetIgnoreTimeScale()
            .SetOnComplete([group] { group->SetActive(false); });
    };
    // The growth ends after 0.1 + 0.2 = 0.3 s. The timer in the other branch uses the same 0.3 s,
    // so sIndex rises at the same moment with or without the answer card.
    if (AnswerCardGroup != nullptr)
        Tween::Scale(*AnswerCardGroup, 1.0f, 0.2f).SetDelay(0.1f).SetEase(Ease::OutCubic).SetOnComplete(grown);
    else
        Invoke("AnswerCardGrown", 0.3f, grown);

    // Sign for the way out: to the right gives +CardOutXpos with a turn of -20 degrees, to the
    // left -CardOutXpos with +20.
    const float side = siCierto ? 1.0f : -1.0f;
    if (special) {
        RevertUIForSpecialCard();
        // Looked up by the special card's own turn, not by sIndex % 10.
        const auto bar = FillerBars.find(SpecialCardTurnIndex);
        if (bar != FillerBars.end()) bar->second->UpdateSpecialIcon(correct);
        if (Sound() != nullptr) {
            if (siCierto)
                Sound()->PlayCardRightSFX(0.8f);
            else
                Sound()->PlayCardLeftSFX(0.8f);
        }
        if (QuestionCard == nullptr) {
            // The same 1.3 s the fly-out needs: 0.8 of delay and 0.5 of flight.
            Invoke("SpecialFlyOut", 1.3f, [this] { AfterSpecialCardFlyOut(); });
            return;
        }
        // The question card itself leaves here, because no copy was prepared for a special card.
        SceneObject& card = QuestionCard->gameObject();
        Tween::MoveLocal(card, Vector3{side * ScreenManager::CardOutXpos, kFlyOutY, 0.0f}, kFlyOutSecs)
            .SetDelay(0.8f)
            .SetEase(Ease::InCubic)
            .SetOnComplete([this] { AfterSpecialCardFlyOut(); });
        // Shares delay and length with the move; only the move's callback carries the game on.
        Tween::Rotate(card, Vector3{0.0f, 0.0f, -side * kFlyOutTurn}, kFlyOutSecs).SetDelay(0.8f).SetEase(Ease::InCubic);
        return;
    }

    // After a swipe the bar is given the full side. After a timeout it gets the point the drag had
    // reached, which is 0 if the card was not being dragged.
    if (razBarHandler != nullptr) razBarHandler->AnimRazHandBack(timeout ? lastSwipeMagnitude : side, false);
    // Reached only by ordinary cards, so special cards do not enter the player's answer record
    // here.
    if (hub != nullptr) hub->CurUserData.RegisterAnswer(correct, curGameMode);
    if (TransitionCard == nullptr) {
        // Without a second card a timer of the same length as the flight keeps the sequence going.
        Invoke("FlyOut", kFlyOutSecs, [this, answer] { AfterAnswerRouting(answer); });
        return;
    }
    SceneObject& card = TransitionCard->gameObject();
    // Leaves at once, without the delay of the special card. AfterAnswerRouting hangs on this
    // tween alone, so it runs once.
    Tween::MoveLocal(card, Vector3{side * ScreenManager::CardOutXpos, kFlyOutY, 0.0f}, kFlyOutSecs)
        .SetEase(Ease::OutCubic)
        .SetOnComplete([this, answer] { AfterAnswerRouting(answer); });
    Tween::Rotate(card, Vector3{0.0f, 0.0f, -side * kFlyOutTurn}, kFlyOutSecs).SetEase(Ease::OutCubic);
}

void GameLoopManager::RepaintAnswerCard(bool correct, bool timeout) {
    // A wrong answer comes first, so a special card answered wrongly gets the ordinary wrong
    // colour.
    const Color color = !correct       ? GlobalVars::AnswerCardIncorrectColor
                        : OnSpecialCard ? GlobalVars::AnswerCardSpecialCorrectColor
                                        : GlobalVars::AnswerCardCorrectColor;
    if (AnswerCardBG != nullptr) AnswerCardBG->color = color;
    if (AnswerCardArrow != nullptr) AnswerCardArrow->color = color;
    std::string text;
    // The timeout text is chosen only for a wrong answer; with EzDevMode on, a timeout counts as
    // right and gets a praise text.
    if (!correct)
        text = LangDataManager::GetLangTxt(timeout ? "Respuesta_Tiempo" : "Respuesta_Incorrecto");
    else if (OnSpecialCard)
        text = LangDataManager::GetLangTxt("Respuesta_Especial");
    else
        text = GetCorrectCardTxt();
    if (AnswerCardTxt != nullptr) AnswerCardTxt->text = text;
}

std::string GameLoopManager::GetCorrectCardTxt() const {
    // Only these two modes praise by the length of the run. News gets the plain text although it
    // is a ten-card mode.
    if (curGameMode != GameMode::DiezDeDiez && curGameMode != GameMode::Reta)
        return LangDataManager::GetLangTxt("Respuesta_Correcto");
    // Runs of 2 to 15 have a text each; a run of 1, or of 16 and more, uses text 1.
    const int32_t run = CurCombo >= 2 && CurCombo <= 15 ? CurCombo : 1;
    // Two digits with a leading zero: a run of 7 gives Respuesta_Combo_07, 12 gives
    // Respuesta_Combo_12, and 16 falls back to Respuesta_Combo_01.
    const std::string key = std::string("Respuesta_Combo_") + (run < 10 ? "0" : "") + std::to_string(run);
    return LangDataManager::GetLangTxt(key);
}

void GameLoopManager::UpdateAnswerCardUI(bool correct) {
    const bool firstRun = GlobalVars::OnOnboarding;
    // At most one of the two rewards is shown, and neither after a wrong answer or in onboarding.
    Show(AnswerCardPlusCoinGroup, correct && !OnSpecialCard && !firstRun);
    Show(AnswerCardPlusSpecialGroup, correct && OnSpecialCard && !firstRun);
    const bool comboMode = curGameMode == GameMode::DiezDeDiez || curGameMode == GameMode::Reta;
    // A wrong answer has already set CurCombo to 0, so this also hides the badge of a broken run.
    Show(AnswerCardComboGroup, CurCombo >= 2 && !firstRun && comboMode);
    // Leaves the badge's old text and colour in place, since it is hidden in this case.
    if (!correct || CurCombo < 2) return;
    if (AnswerCardComboTxt != nullptr) AnswerCardComboTxt->text = "x" + std::to_string(CurCombo);
    for (const ComboLook& look : kComboLooks) {
        // The first entry the run reaches decides the look: a run of 12 takes the one from 11 at
        // full scale, a run of 3 the one from 2 at 0.88.
        if (CurCombo < look.from) continue;
        if (AnswerCardComboBG != nullptr) AnswerCardComboBG->color = look.color;
        if (AnswerCardComboGroup != nullptr) {
            AnswerCardComboGroup->transform().SetLocalScale(Vector3{look.scale, look.scale, look.scale});
            AnswerCardComboGroup->transform().SetAnchoredPosition(Vector2{look.x, kComboY});
        }
        // Without this stop the entries for shorter runs would overwrite the look just set.
        break;
    }
}

}  // namespace veredicto
