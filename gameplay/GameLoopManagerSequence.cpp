// The card sequence after an answer has flown out: the drain of the in-game meter, the continue
// offer, the end of the game, and the next card's flip; the fill-in card's turn (entrance, three
// blanks, exit, looping background).
//
// Sections: after an answer; the meter; the next card; the fill-in card.

#include <algorithm>

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/EnergyFillerHandler.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/RazBarHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/OnboardManager.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"

namespace veredicto {

namespace {

// Key under which AnimCardSequence schedules StartGameOverTransition through Invoke.
constexpr const char* kGameOverTimer = "StartGameOverTransition";
constexpr float kGameOverAfterSequence = 0.7f;
// Target scale for the first half of a flip. Width 0 leaves the card edge-on, so its face can be
// swapped unseen, while the 1.3 in height makes it seem to come nearer.
constexpr Vector3 kFlipMiddle{0.0f, 1.3f, 1.3f};
// The drift of the fill-in card's pattern, in world units (the pattern is a world sprite).
constexpr Vector2 kBgDrift{2.4f, 0.8f};

AudioManager* Sound() {
    return AudioManager::Instance;
}

// Points into the hub's own record, so writes through it change the live data. It is null without
// a hub, and callers have to test for that.
UserData* Record() {
    return HomeManager::Instance != nullptr ? &HomeManager::Instance->CurUserData : nullptr;
}

void SetSwipes(Image* zone, bool on) {
    if (zone != nullptr) zone->raycastTarget = on;
}

}  // namespace

// ---------------------------------------------------------------- after an answer

void GameLoopManager::AfterAnswerRouting(AnswerRecord answer) {
    // The same latch is tested again in the later steps, because a forfeit can land between any
    // two delayed callbacks.
    if (gameOverLatched) return;  // the game ended (a forfeit) while the card flew out
    const UserData* record = Record();
    // A missing record counts as zero games played, which rules out a drain below.
    const int32_t gameCount = record != nullptr ? record->GameCount : 0;
    if (!answer.correct && curGameMode == GameMode::News) {
        // The explanation card turns up; its button carries the sequence on.
        if (energyFillerHandler != nullptr) energyFillerHandler->StartEnergyFill(answer.siCierto, false);
        ShowNewsCardExplanation();
        return;
    }
    // A wrong answer costs energy outside Reta and onboarding, once at least one game is on
    // record. In DiezDeDiez the drain stops at sIndex 10, because AnimCardSequence ends that game
    // there anyway; at sIndex 9 a wrong answer still drains.
    const bool drains = !answer.correct && curGameMode != GameMode::Reta && !GlobalVars::OnOnboarding &&
                        gameCount >= 1 && (sIndex < 10 || curGameMode != GameMode::DiezDeDiez);
    if (drains && energyFillerHandler != nullptr) {
        // The meter carries the sequence on when its change has played.
        energyFillerHandler->StartEnergyFill(answer.siCierto, false);
        return;
    }
    // Reached by correct answers, by wrong ones that cost nothing, and when there is no meter
    // handler, so the sequence never waits for a meter that cannot call back.
    AnimCardSequence(answer.siCierto, answer.correct, false);
}

// ---------------------------------------------------------------- the meter

void GameLoopManager::StartEnergyFillOnboard(bool /*siCierto*/, bool /*isCorrect*/) {
    UserData* record = Record();
    // Runs while the record still lacks EnergyFillOnboarded; the flag is read here, not set.
    if (record == nullptr || record->EnergyFillOnboarded) return;
    // Time and swipes both stop while the tutorial box is up. Neither is restored in this method.
    scene().time().SetTimeScale(0.0f);
    SetSwipes(SwipeZoneImg, false);
    if (razBarHandler != nullptr) razBarHandler->ShowTutoBoxStep(204, false, false);
}

void GameLoopManager::OnGameEnergyDepleted() {
    if (gameOverLatched) return;
    // These two modes offer no continue: the third argument ends the game at once, without the
    // panel.
    if (curGameMode == GameMode::Tournament || curGameMode == GameMode::Arcade) {
        AnimCardSequence(false, false, true);
        return;
    }
    if (sIndex > 9) AnimCardSequence(false, false, false);
    // The freeze lasts until OnEnergyDepletedPanelHidden sets the scale back to 1 and turns swipes
    // on again.
    scene().time().SetTimeScale(0.0f);
    SetSwipes(SwipeZoneImg, false);
    if (Sound() != nullptr) Sound()->FadeOutBGMClip();
    // Without the bar nobody could answer the panel, so a refusal is reported directly. That also
    // undoes the freeze just made.
    if (razBarHandler != nullptr)
        razBarHandler->ShowEnergyDepletedPanel();
    else
        OnEnergyDepletedPanelHidden(false, false);
}

void GameLoopManager::OnEnergyDepletedPanelHidden(bool willContinue, bool paid) {
    ++NumeroDeContinues;
    if (willContinue) {
        // The free continue costs nothing: it is reported as free, not as one paid with coins.
        if (razBarHandler != nullptr && razBarHandler->lastContinueWasFree)
            ++NumeroContinuesGratis;
        else if (paid)
            ++NumeroContinuesCoins;
        else
            ++NumeroContinuesAds;
    }
    // Time must run again before AnimCardSequence, not after it: that call may freeze the game
    // itself for the first fill-in card, and a later reset to 1 would cancel that freeze.
    scene().time().SetTimeScale(1.0f);
    SetSwipes(SwipeZoneImg, true);
    // The choice is passed twice: as the side of the swipe sound, and inverted as energyDepleted,
    // so a refusal takes the game-over branch.
    AnimCardSequence(willContinue, false, !willContinue);
    if (willContinue) {
        if (energyFillerHandler != nullptr) energyFillerHandler->InitFiller();
        if (Sound() != nullptr) Sound()->SetBGMClip(false);
    } else {
        AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    }
}

// ---------------------------------------------------------------- the next card

void GameLoopManager::AnimCardSequence(bool siCierto, bool /*isCorrect*/, bool energyDepleted) {
    if (gameOverLatched) return;
    if (Sound() != nullptr) {
        if (siCierto)
            Sound()->PlayCardRightSFX(0.0f);
        else
            Sound()->PlayCardLeftSFX(0.0f);
    }
    const bool firstRun = GlobalVars::OnOnboarding;
    // In DiezDeDiez the game ends at sIndex 10, or at 5 during onboarding. Reta and News end at 10
    // outside onboarding. In other modes this test is true only through energyDepleted.
    const bool over = energyDepleted || (curGameMode == GameMode::DiezDeDiez && sIndex > (firstRun ? 4 : 9)) ||
                      (!firstRun && sIndex >= 10 && (curGameMode == GameMode::Reta || curGameMode == GameMode::News));
    if (over) {
        // The result is gathered now and the transition follows 0.7 s later. OnGame drops at once,
        // and the return means no further card is dealt.
        SetGameOverData();
        Invoke(kGameOverTimer, kGameOverAfterSequence, [this] { StartGameOverTransition(); });
        OnGame = false;
        return;
    }

    // The next question is filled in before the corner icons read curQuestion and before
    // OnSpecialCard picks the kind of flip.
    FillQuestionInfo(false);
    SetTransitionCardBelow(true);
    if (TransitionCard != nullptr) {
        TransitionCard->transform().SetLocalPosition(Vector3::Zero());
        TransitionCard->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    if (firstRun || (HomeManager::Instance != nullptr && HomeManager::Instance->curThemeSelected == DeckTheme::DailyDeck))
        for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
            if (card != nullptr) card->SetIconForCorners(static_cast<int32_t>(curQuestion.Theme));

    UserData* record = Record();
    if (firstRun) {
        if (sIndex < 2 && OnboardManager::Instance != nullptr) ++OnboardManager::Instance->OnboardStep;
    } else if (OnSpecialCard && record != nullptr && !record->ChallengeOnboarded) {
        scene().time().SetTimeScale(0.0f);
        SetSwipes(SwipeZoneImg, false);
        if (OnboardManager::Instance != nullptr) OnboardManager::Instance->StartChallengeOnboarding();
    }

    if (Sound() != nullptr) Sound()->PlayCardTurnSFX(0.0f);
    // Copied so that both flip callbacks act on the same kind of card, even if OnSpecialCard
    // changes meanwhile.
    const bool special = OnSpecialCard;
    // A plain card is released when the flip ends, with its timer. A fill-in card gets no timer
    // and stays locked longer: its reveal starts at the flip's middle, 0.35 s in, and needs 0.1 +
    // 0.55 s, so the lock opens about 1.0 s after the start, though the flip is over at 0.60 s.
    FlipQuestionCard(
        [this, special] {
            if (!special || QuestionCard == nullptr) return;
            if (QuestionChallengeHandler* challenge = QuestionCard->questionChallengeHandler) {
                if (challenge->ChallengeGroup != nullptr) challenge->ChallengeGroup->SetActive(true);
                challenge->SetQuestionOverCover();
                challenge->AnimAssetsIn();
            }
            SetUIForSpecialCard();
        },
        [this, special] {
            if (!special) GlobalVars::OnAnimLock = false;
            OnCardReady(!special);
        });
}

// Shrinks the card to edge-on in 0.35 s, drops the cover, runs atMiddle, then opens it in 0.25 s
// and runs atEnd. With no card both callbacks run immediately, in the same order, so the locks
// they release do not stay shut.
void GameLoopManager::FlipQuestionCard(std::function<void()> atMiddle, std::function<void()> atEnd) {
    if (QuestionCard == nullptr) {
        atMiddle();
        atEnd();
        return;
    }
    SceneObject& card = QuestionCard->gameObject();
    // The completion callback keeps a reference to the card's object, which therefore has to
    // outlive the flip.
    Tween::Scale(card, kFlipMiddle, 0.35f)
        .SetEase(Ease::InCubic)
        .SetOnComplete([this, &card, atMiddle = std::move(atMiddle), atEnd = std::move(atEnd)] {
            if (QuestionCard != nullptr) QuestionCard->ShowCover(false, false);
            atMiddle();
            Tween::Scale(card, Vector3::One(), 0.25f).SetEase(Ease::OutCubic).SetOnComplete(atEnd);
        });
}

void GameLoopManager::OnCardReady(bool startTimer) {
    if (gameOverLatched) return;  // a forfeit came during the flip: no timer after the end
    // During a tutorial freeze the scale is 0 and swipes stay off. The comparison with 0.9 avoids
    // testing a float for exact equality with 1.
    if (scene().time().timeScale() > 0.9f) SetSwipes(SwipeZoneImg, true);
    UpdateAnswerCounter();
    if (startTimer) StartCountdown();
}

// ---------------------------------------------------------------- the fill-in card

void GameLoopManager::SetUIForSpecialCard() {
    HomeManager* hub = HomeManager::Instance;
    const QuestionChallenge* card = nullptr;
    // The card is looked up by theme, then by SpecialCardSelected. If either is absent the pointer
    // stays null and the option texts are left as they were, while the rest of the entrance still
    // plays.
    if (hub != nullptr) {
        const auto bank = hub->QuestionChallenges.find(hub->curThemeSelected);
        if (bank != hub->QuestionChallenges.end()) {
            const auto it = bank->second.find(SpecialCardSelected);
            if (it != bank->second.end()) card = &it->second;
        }
    }
    if (razBarHandler != nullptr && card != nullptr)
        razBarHandler->SetSpecialOptionsTxt(card->GetAnswerIndexForRound(0, 0), card->GetAnswerIndexForRound(0, 1));
    if (TopTimerGroup != nullptr) Tween::Scale(*TopTimerGroup, 0.0f, 0.25f).SetDelay(0.2f).SetEase(Ease::InBack);
    if (GameCanvasForBG != nullptr) GameCanvasForBG->SetActive(true);
    SetSpecialCardBgAnim(true);
    if (razBarHandler != nullptr) razBarHandler->AnimInSpecialCardGroup();

    const float padding = ScreenManager::ExtraPaddingCanvas;
    // Opens the mask from a 250 by 250 square at y -560 to a height of 2500 at y 0. With padding
    // 100 the final width is 1500. The container moves against the mask: at t 0.5 both are at
    // -280, and their offsets add up to -560 throughout.
    auto reveal = [this, padding](float t) {
        if (SpecialCardBGMask != nullptr) {
            SpecialCardBGMask->transform().SetAnchoredPosition(Vector2{0.0f, -560.0f + 560.0f * t});
            SpecialCardBGMask->transform().SetSizeDelta(
                Vector2{250.0f + (2.0f * padding + 1300.0f - 250.0f) * t, 250.0f + 2250.0f * t});
        }
        if (SpecialCardBGContainer != nullptr)
            SpecialCardBGContainer->transform().SetAnchoredPosition(Vector2{0.0f, -560.0f * t});
    };
    Tween::Value(&gameObject(), 0.0f, 1.0f, 0.55f, reveal)
        .SetDelay(0.1f)
        .SetEase(Ease::InOutCirc)
        .SetOnComplete([this] {
            if (razBarHandler != nullptr && SpriteRefs::Instance != nullptr) {
                if (razBarHandler->RazHandL != nullptr) razBarHandler->RazHandL->sprite = SpriteRefs::Instance->RazQuestionHandL;
                if (razBarHandler->RazHandR != nullptr) razBarHandler->RazHandR->sprite = SpriteRefs::Instance->RazQuestionHandR;
            }
            const UserData* record = Record();
            if (record != nullptr && !record->ChallengeOnboarded && OnboardManager::Instance != nullptr)
                OnboardManager::Instance->GoToNextOnboardStep();
            // OnChallengeCardSelected refuses choices while this lock is held, so the first blank
            // can be answered only once the reveal is complete.
            GlobalVars::OnAnimLock = false;
            if (Sound() != nullptr) Sound()->SetSpecialCardBGM(true);
        });
}

void GameLoopManager::OnChallengeCardSelected(int32_t cardIndex) {
    if (GlobalVars::OnAnimLock || !OnSpecialCard || gameOverLatched) return;
    HomeManager* hub = HomeManager::Instance;
    const QuestionChallenge* card = nullptr;
    if (hub != nullptr) {
        const auto bank = hub->QuestionChallenges.find(hub->curThemeSelected);
        if (bank != hub->QuestionChallenges.end()) {
            const auto it = bank->second.find(SpecialCardSelected);
            if (it != bank->second.end()) card = &it->second;
        }
    }
    // The choice is judged against the current round, hence before the counter moves on. A miss
    // clears the flag and a later hit does not set it back, so one wrong blank fails the whole
    // card.
    if (card != nullptr &&
        card->GetCorrecrtAnswerForRound(curSpecialCardQuestion) != card->GetAnswerIndexForRound(curSpecialCardQuestion, cardIndex))
        IsSpecialCardCorrect = false;
    // With this switch on, the card counts as correct whatever was chosen.
    if (GlobalVars::EzDevMode) IsSpecialCardCorrect = true;

    if (razBarHandler != nullptr) razBarHandler->AnimRazHandBack(cardIndex == 1 ? 1.0f : -1.0f, false);
    SnapQuestionCardBack();
    QuestionChallengeHandler* challenge = QuestionCard != nullptr ? QuestionCard->questionChallengeHandler : nullptr;
    if (challenge != nullptr) challenge->PaintSelectedAnswer(cardIndex);
    ++curSpecialCardQuestion;
    if (Sound() != nullptr) {
        if (cardIndex == 1)
            Sound()->PlaySpecialCardRightSFX(0.0f);
        else
            Sound()->PlaySpecialCardLeftSFX(0.0f);
    }
    // Rounds are 0, 1 and 2. The third choice raises the counter to 3, and the whole card is then
    // handed over as a single answer.
    if (curSpecialCardQuestion > 2) {
        OnAnswerSelected(IsSpecialCardCorrect, false);
        return;
    }
    // The question and both options now move to the round just entered, so they have to follow the
    // increment together.
    if (challenge != nullptr) challenge->SetNextQuestion();
    if (razBarHandler != nullptr && card != nullptr)
        razBarHandler->SetSpecialOptionsTxt(card->GetAnswerIndexForRound(curSpecialCardQuestion, 0),
                                            card->GetAnswerIndexForRound(curSpecialCardQuestion, 1));
}

// Plays the entrance backwards: the mask closes between 0.8 and 1.35 s, and the timer group is
// back at 1.25 s. Both tweens ignore the time scale, so the exit still finishes if the game is
// frozen meanwhile.
void GameLoopManager::RevertUIForSpecialCard() {
    if (TopTimerGroup != nullptr)
        Tween::Scale(*TopTimerGroup, 1.0f, 0.25f)
            .SetDelay(1.0f)
            .SetEase(Ease::OutBack)
            .SetIgnoreTimeScale()
            .SetOnComplete([this] {
                if (razBarHandler != nullptr) razBarHandler->AnimOutSpecialCardGroup();
            });
    const float padding = ScreenManager::ExtraPaddingCanvas;
    Tween::Value(&gameObject(), 1.0f, 0.0f, 0.55f,
                 [this, padding](float t) {
                     if (SpecialCardBGMask != nullptr) {
                         SpecialCardBGMask->transform().SetAnchoredPosition(Vector2{0.0f, -560.0f + 560.0f * t});
                         SpecialCardBGMask->transform().SetSizeDelta(
                             Vector2{250.0f + (2.0f * padding + 1300.0f - 250.0f) * t, 250.0f + 2250.0f * t});
                     }
                     if (SpecialCardBGContainer != nullptr)
                         SpecialCardBGContainer->transform().SetAnchoredPosition(Vector2{0.0f, -560.0f * t});
                 })
        .SetDelay(0.8f)
        .SetEase(Ease::InOutCirc)
        .SetIgnoreTimeScale()
        .SetOnComplete([this] {
            // The pattern, its canvas and the music go only after the mask has closed; earlier,
            // the background would vanish in full view.
            SetSpecialCardBgAnim(false);
            if (GameCanvasForBG != nullptr) GameCanvasForBG->SetActive(false);
            if (Sound() != nullptr) Sound()->SetSpecialCardBGM(false);
            if (razBarHandler != nullptr && SpriteRefs::Instance != nullptr) {
                if (razBarHandler->RazHandL != nullptr) razBarHandler->RazHandL->sprite = SpriteRefs::Instance->RazNoHandSmall;
                if (razBarHandler->RazHandR != nullptr) razBarHandler->RazHandR->sprite = SpriteRefs::Instance->RazYesHandSmall;
            }
        });
}

void GameLoopManager::AfterSpecialCardFlyOut() {
    if (gameOverLatched) return;
    // Cleared before the next question is filled in, and tested again when the flip ends to decide
    // about the timer.
    OnSpecialCard = false;
    if (QuestionCard != nullptr) {
        // The cover goes on before the contents change and comes off at the middle of the flip, so
        // the swap to the next question stays hidden.
        QuestionCard->ShowCover(true, false);
        if (QuestionChallengeHandler* challenge = QuestionCard->questionChallengeHandler) {
            challenge->ClearChallengeTxt();
            if (challenge->ChallengeGroup != nullptr) challenge->ChallengeGroup->SetActive(false);
        }
    }
    FillQuestionInfo(false);
    if (QuestionCard != nullptr) {
        // The fly-out's turn ends in the same frame as its move: it must not tilt the next card.
        Tween::CancelAll(QuestionCard->gameObject());
        QuestionCard->transform().SetLocalPosition(Vector3::Zero());
        QuestionCard->transform().SetLocalEulerAngles(Vector3::Zero());
    }
    for (SimpleCardHandler* card : {QuestionCard, TransitionCard})
        if (card != nullptr) card->SetIconForCorners(static_cast<int32_t>(curQuestion.Theme));
    if (Sound() != nullptr) Sound()->PlayCardTurnSFX(0.0f);
    // Nothing is needed at the middle, since the flip removes the cover itself. If the game ended
    // during the flip, the lock stays held and no timer starts.
    FlipQuestionCard([] {},
                     [this] {
                         if (gameOverLatched) return;
                         GlobalVars::OnAnimLock = false;
                         OnCardReady(curGameMode == GameMode::DiezDeDiez && !OnSpecialCard);
                     });
}

void GameLoopManager::SetSpecialCardBgAnim(bool set) {
    // The pattern behind the fill-in card drifts along its diagonal, one pass every 15 s.
    if (set) {
        // A second start while the drift runs is ignored. Otherwise the shifted position would be
        // read as the rest position, and the pattern would creep away from its place.
        if (SpecialBgAnimId != -1 && Tween::IsTweening(SpecialBgAnimId)) return;
        if (SpecialCardBG == nullptr) return;
        SpecialCardBG->gameObject().SetActive(true);
        const Vector3 rest = SpecialCardBG->transform().localPosition();
        // The offset runs from half the drift on one side to half on the other: x goes from +1.2
        // to -1.2 and y from +0.4 to -0.4, about 0.16 units a second across. Each loop then jumps
        // back by one full drift.
        SpecialBgAnimId = Tween::Value(&gameObject(), 0.0f, 1.0f, 15.0f,
                                       [this, rest](float x) {
                                           x = std::clamp(x, 0.0f, 1.0f);
                                           SpecialCardBG->transform().SetLocalPosition(
                                               rest + Vector3{kBgDrift.x * (0.5f - x), kBgDrift.y * (0.5f - x), 0.0f});
                                       })
                              .SetLoops(-1)
                              .id();
        specialBgRest_ = rest;
        return;
    }
    // Cancel first, then restore: a running tween would overwrite the rest position on its next
    // step. The id -1 means that no drift is running.
    if (SpecialBgAnimId != -1) Tween::Cancel(SpecialBgAnimId);
    SpecialBgAnimId = -1;
    if (SpecialCardBG != nullptr) {
        SpecialCardBG->transform().SetLocalPosition(specialBgRest_);
        SpecialCardBG->gameObject().SetActive(false);
    }
}

}  // namespace veredicto
