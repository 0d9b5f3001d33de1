/*
 * Lets the player page through the answers GameLoopManager recorded, one card at a time. ViewFor
 * turns a position in that list into what a card shows, and FillCardInfo writes it to the main
 * card or to a second, transit card that carries the sliding during paging. AnimInResults opens
 * the panel, the next and previous handlers move curCard, and OnBackBtnPressed closes it. These
 * entry points do nothing while GlobalVars::OnAnimLock is set; each takes the lock before
 * animating, and a later step of its animation frees it, or a direct call where the part to
 * animate is missing.
 */
#include "gameplay/CheckAnswersHandler.h"

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/TimerBarHandler.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/ClaimInstance.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kCardOutY = 1.75f, kCardTurn = 20.0f;
// Local heights of the undercard: at the lower one it is sunk, the state in which paging changes
// its text, and at the upper one its answer is on show.
constexpr float kUnderDownY = 5.0f, kUnderUpY = 8.77f;
constexpr Vector3 kTransRest{0.0f, -3.45f, 0.0f};
constexpr float kTransOutY = -1.55f;
// Anchored x for the next button; the previous button uses the same two values negated.
constexpr float kSideShownX = 2.0f, kSideHiddenX = 165.0f;
constexpr float kBackShownX = -2.0f, kBackHiddenX = -150.0f;
constexpr float kCounterInY = 15.2f, kCounterOutY = 22.0f;
constexpr float kMoveSecs = 0.35f;
constexpr float kCameraSize = 20.0f;  // the panel is laid out for the home camera

// Read afresh on each call rather than kept, so callers must handle null when no game loop exists.
GameLoopManager* Loop() {
    return GameLoopManager::Instance;
}

void SetLocalY(SceneObject* o, float y) {
    if (o == nullptr) return;
    Vector3 p = o->transform().localPosition();
    p.y = y;
    o->transform().SetLocalPosition(p);
}

// Keeps the anchored y as it stands and does nothing for a missing part.
void SetAnchoredX(SceneObject* o, float x) {
    if (o != nullptr) o->transform().SetAnchoredPosition(Vector2{x, o->transform().anchoredPosition().y});
}

}  // namespace

// An object that fails to claim the instance leaves before binding, so its buttons get no
// handlers. The panel and its UI start inactive and are switched on by AnimInResults.
void CheckAnswersHandler::Awake() {
    if (!ClaimInstance(Instance, this)) return;
    BindParts();
    gameObject().SetActive(false);
    if (ReviewUI != nullptr) ReviewUI->SetActive(false);
    // Moves the arrow left by the same padding that AnimUI subtracts from its off-screen position.
    if (IndicatorArrow != nullptr)
        SetAnchoredX(IndicatorArrow, IndicatorArrow->transform().anchoredPosition().x - ScreenManager::ExtraPaddingCanvas);
}

void CheckAnswersHandler::OnDestroy() {
    // Only the holder clears the pointer; destroying an object that failed the claim in Awake must
    // not unset the live one.
    if (Instance == this) Instance = nullptr;
}

// Looks up the parts by path and subscribes the buttons. Later code tests each part for null
// before using it, so a scene lacking one loses that piece of the display while the rest still
// runs. Keep that test when adding a use.
void CheckAnswersHandler::BindParts() {
    FindPart(*this, MainCardGroup, "./MainCardGroup");
    FindPart(*this, TransCardGroup, "./TransCardGroup");
    FindPart(*this, UndercardGroup, "./UndercardGroup");
    FindPart(*this, BottomCounterGroup, "./BottomCounterGroup");
    FindPart(*this, QuestionTxt, "./MainCardGroup/Texts/QuestionTxt");
    FindPart(*this, ExplanationTxt, "./MainCardGroup/Texts/ExplanationTxt");
    FindPart(*this, BannerAnswerTxt, "./MainCardGroup/Texts/BannerAnswerTxt");
    FindPart(*this, CardBarBG, "./MainCardGroup/CardBarBG");
    FindPart(*this, TransQuestionTxt, "./TransCardGroup/Texts/QuestionTxt");
    FindPart(*this, TransExplanationTxt, "./TransCardGroup/Texts/ExplanationTxt");
    FindPart(*this, TransBannerAnswerTxt, "./TransCardGroup/Texts/BannerAnswerTxt");
    FindPart(*this, TransCardBarBG, "./TransCardGroup/CardBarBG");
    FindPart(*this, UndercardBG, "./UndercardGroup/UndercardBG");
    FindPart(*this, UndercardTopTxt, "./UndercardGroup/Texts/UndercardTopTxt");
    FindPart(*this, UndercardAnswerTxt, "./UndercardGroup/Texts/UndercardAnswerTxt");
    FindPart(*this, LeftCounterTxt, "./BottomCounterGroup/Texts/LeftCounterTxt");
    FindPart(*this, CenterCounterTxt, "./BottomCounterGroup/Texts/CenterCounterTxt");
    FindPart(*this, RightCounterTxt, "./BottomCounterGroup/Texts/RightCounterTxt");
    FindPart(*this, ReviewUI, "CheckAnswersUI");
    FindPart(*this, PrevBtn, "CheckAnswersUI/PrevBtn");
    FindPart(*this, NextBtn, "CheckAnswersUI/NextBtn");
    FindPart(*this, BackBtn, "CheckAnswersUI/BackBtn");
    FindPart(*this, IndicatorArrow, "CheckAnswersUI/IndicatorArrow");
    FindPart(*this, OpenBtn, "CheckAnswersOpen/OpenBtn");
    auto bind = [](SceneObject* o, std::function<void()> fn) {
        if (o == nullptr) return;
        // An object without a Button component is passed over and simply gets no handler.
        if (auto* button = o->GetComponent<Button>()) button->onClick.Subscribe(std::move(fn));
    };
    bind(PrevBtn, [this] { OnPrevBtnPressed(); });
    bind(NextBtn, [this] { OnNextBtnPressed(); });
    bind(BackBtn, [this] { OnBackBtnPressed(); });
    bind(OpenBtn, [this] { AnimInResults(); });
}

// ---------------------------------------------------------------- what a card shows

int32_t CheckAnswersHandler::AnsweredCount() const {
    // Zero without a game loop, which makes AnimInResults return before opening and
    // OnNextBtnPressed refuse to move.
    const GameLoopManager* loop = Loop();
    return loop != nullptr ? static_cast<int32_t>(loop->Answers.size()) : 0;
}

bool CheckAnswersHandler::IsClassicGame() const {
    const GameLoopManager* loop = Loop();
    return loop != nullptr && loop->curGameMode == GameMode::DiezDeDiez;
}

// Builds the view from the game loop and the home manager's question data without touching the
// scene. A missing manager or a position outside Answers, negative included, returns the default
// view.
CheckAnswersHandler::CardView CheckAnswersHandler::ViewFor(int32_t position) {
    CardView view;
    const GameLoopManager* loop = Loop();
    const HomeManager* hub = HomeManager::Instance;
    if (loop == nullptr || hub == nullptr || position < 0 || position >= static_cast<int32_t>(loop->Answers.size()))
        return view;
    // Answers records whether the player was right, not whether they chose true or false;
    // FillCardInfo works the choice out from this and isTrue.
    view.answeredRight = loop->Answers[position];
    if (position == loop->SpecialCardTurnIndex) {
        // The fill-in card was played here, not the statement its slot of the list holds: it is
        // shown completed with its right options.
        const auto bank = hub->QuestionChallenges.find(loop->CurBankTheme());
        // If the theme's bank or the selected card is not found, the statement stays empty but the
        // view is still marked true below.
        if (bank != hub->QuestionChallenges.end()) {
            const auto it = bank->second.find(loop->SpecialCardSelected);
            if (it != bank->second.end()) {
                const QuestionChallenge& c = it->second;
                // The pieces and the right options joined as the card joins them, one space apart.
                for (const std::string& piece : {c.Txt00, c.GetCorrecrtAnswerForRound(0), c.Txt01,
                                                 c.GetCorrecrtAnswerForRound(1), c.Txt02,
                                                 c.GetCorrecrtAnswerForRound(2), c.Txt03}) {
                    // Skipping empty pieces avoids doubled spaces: "A", "b", "" and "c" join as "A
                    // b c".
                    if (piece.empty()) continue;
                    if (!view.statement.empty()) view.statement += ' ';
                    view.statement += piece;
                }
            }
        }
        view.isTrue = true;
        // Returning here means the fill-in card is never marked as timed out, whatever its bar
        // says.
        return view;
    }
    if (const Question* q = loop->QuestionAt(position)) {
        view.statement = q->QuestionTxt;
        view.isTrue = q->isTrue;
    }
    if (loop->curGameMode == GameMode::DiezDeDiez) {
        // Bars are keyed 0 to 9 while positions run on, so position 13 looks up bar 3. A bar
        // counts as timed out here only if the answer was wrong too.
        const auto bar = loop->FillerBars.find(position % 10);
        view.timedOut = !view.answeredRight && bar != loop->FillerBars.end() && bar->second->timedOut;
    }
    return view;
}

// Writes curCard to the main or the transit card, and always to the undercard, which has no second
// copy; the paging handlers therefore call this while it is sunk. The player's choice is derived
// by comparison: a wrong answer to a false statement gives false == false, so the undercard shows
// the true banner.
void CheckAnswersHandler::FillCardInfo(bool copyToTrans) {
    const CardView view = ViewFor(curCard);
    // Without a question at this position, curQuestion keeps its earlier value. At the fill-in
    // card it takes the list's own question, not the completed text on show.
    if (const GameLoopManager* loop = Loop())
        if (const Question* q = loop->QuestionAt(curCard)) curQuestion = *q;
    Text* question = copyToTrans ? TransQuestionTxt : QuestionTxt;
    Text* banner = copyToTrans ? TransBannerAnswerTxt : BannerAnswerTxt;
    Image* bar = copyToTrans ? TransCardBarBG : CardBarBG;
    if (question != nullptr) question->text = view.statement;
    if (banner != nullptr) {
        banner->text = view.isTrue ? kTrueBanner : kFalseBanner;
        banner->color = view.isTrue ? GlobalVars::QuestionCardTrueColor : GlobalVars::QuestionCardFalseColor;
    }
    if (bar != nullptr) bar->color = view.isTrue ? GlobalVars::CheckResultsBargBgTrue : GlobalVars::CheckResultsBargBgFalse;

    if (view.timedOut) {
        if (UndercardTopTxt != nullptr) UndercardTopTxt->text = "";
        if (UndercardAnswerTxt != nullptr) {
            UndercardAnswerTxt->text = kTimeOutTxt;
            // The font size is set in both branches because the same text object serves timeouts
            // and normal answers; otherwise the size would carry over to the next card.
            UndercardAnswerTxt->fontSize = kTimeOutFontSize;
        }
        if (UndercardBG != nullptr) UndercardBG->color = GlobalVars::AnswerCardIncorrectColor;
        return;
    }
    // A right answer is the statement's truth; a wrong one its opposite.
    const bool answeredTrue = view.answeredRight == view.isTrue;
    if (UndercardTopTxt != nullptr) UndercardTopTxt->text = kAnsweredTop;
    if (UndercardAnswerTxt != nullptr) {
        UndercardAnswerTxt->text = answeredTrue ? kTrueBanner : kFalseBanner;
        UndercardAnswerTxt->fontSize = kAnswerFontSize;
    }
    if (UndercardBG != nullptr)
        UndercardBG->color = answeredTrue ? GlobalVars::QuestionCardTrueColor : GlobalVars::QuestionCardFalseColor;
}

// Copies texts and colours between the two cards as they are displayed, without consulting
// curCard. That lets OnNextBtnPressed save the old card after curCard has already moved on.
void CheckAnswersHandler::CopyCard(bool copyToTrans) {
    auto copy = [](Text* from, Text* to) {
        if (from == nullptr || to == nullptr) return;
        to->text = from->text;
        to->color = from->color;
    };
    Text* q[2] = {QuestionTxt, TransQuestionTxt};
    Text* e[2] = {ExplanationTxt, TransExplanationTxt};
    Text* b[2] = {BannerAnswerTxt, TransBannerAnswerTxt};
    Image* bars[2] = {CardBarBG, TransCardBarBG};
    // Index 0 is the main card and 1 the transit card in the arrays above.
    const int from = copyToTrans ? 0 : 1, to = copyToTrans ? 1 : 0;
    copy(q[from], q[to]);
    copy(e[from], e[to]);
    copy(b[from], b[to]);
    if (bars[from] != nullptr && bars[to] != nullptr) bars[to]->color = bars[from]->color;
}

// ---------------------------------------------------------------- opening and closing

void CheckAnswersHandler::OfferReview(bool offer) {
    if (OpenBtn != nullptr) OpenBtn->SetActive(offer);
}

// Opens the review on the last answer in Arcade and on the first in other modes: with 7 Arcade
// answers curCard is 6 and the left counter reads 7. The total is written even when the lock or an
// empty list then stops the opening.
void CheckAnswersHandler::AnimInResults() {
    const int32_t answered = AnsweredCount();
    if (RightCounterTxt != nullptr) RightCounterTxt->text = std::to_string(answered);
    if (GlobalVars::OnAnimLock || answered == 0) return;
    GlobalVars::OnAnimLock = true;
    const GameLoopManager* loop = Loop();
    curCard = loop != nullptr && loop->curGameMode == GameMode::Arcade ? answered - 1 : 0;
    FillCardInfo(false);
    if (LeftCounterTxt != nullptr) LeftCounterTxt->text = std::to_string(curCard + 1);
    // The panel stands where the camera looks, at the size it was laid out for.
    if (Camera* cam = Camera::Main(scene())) {
        const Vector3 c = cam->transform().position();
        transform().SetPosition(Vector3{c.x, c.y, 0.0f});
        // Scales the panel with the view: an orthographic size of 10 gives 10 / 20 = 0.5, so it
        // fills the same share of the screen as at size 20.
        const float s = cam->orthographicSize / kCameraSize;
        transform().SetLocalScale(Vector3{s, s, 1.0f});
    }
    if (MainCardGroup != nullptr) {
        // The card starts off to the left and tilted, the pose it also leaves in; the tweens below
        // bring it to zero position and rotation.
        MainCardGroup->transform().SetLocalPosition(Vector3{-ScreenManager::CardOutXpos, kCardOutY, 0.0f});
        MainCardGroup->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, kCardTurn});
    }
    if (UndercardGroup != nullptr) UndercardGroup->transform().SetLocalPosition(Vector3{0.0f, kUnderDownY, 0.0f});
    if (TransCardGroup != nullptr) TransCardGroup->SetActive(false);
    gameObject().SetActive(true);
    if (ReviewUI != nullptr) ReviewUI->SetActive(true);
    // With no card to slide in, AnimUI is called directly, since it is what eventually frees the
    // lock.
    if (MainCardGroup == nullptr) {
        AnimUI(true);
        return;
    }
    Tween::Rotate(*MainCardGroup, Vector3::Zero(), 0.55f).SetDelay(0.3f).SetEase(Ease::OutCubic);
    Tween::MoveLocal(*MainCardGroup, Vector3::Zero(), 0.55f).SetDelay(0.3f).SetEase(Ease::OutCubic).SetOnComplete([this] {
        AnimUI(true);
        if (UndercardGroup != nullptr) Tween::MoveLocalY(*UndercardGroup, kUnderUpY, kMoveSecs).SetEase(Ease::OutCubic);
    });
}

// Slides the buttons, arrow and bottom counter in or out together. The counter's tween frees the
// animation lock when it ends, so a caller must already hold the lock.
void CheckAnswersHandler::AnimUI(bool animIn) {
    if (!animIn && PrevBtn != nullptr)
        Tween::MoveAnchoredX(*PrevBtn, -kSideHiddenX, kMoveSecs).SetEase(Ease::InOutCubic);
    CheckSideBtnsAnim(true);
    if (!animIn && NextBtn != nullptr) {
        // CheckSideBtnsAnim may just have started a tween on this button; cancelling it lets the
        // slide out win.
        Tween::Cancel(nextBtnAnimID);
        nextBtnAnimID = Tween::MoveAnchoredX(*NextBtn, kSideHiddenX, kMoveSecs).SetEase(Ease::InOutCubic).id();
    }
    if (BackBtn != nullptr)
        Tween::MoveAnchoredX(*BackBtn, animIn ? kBackShownX : kBackHiddenX, kMoveSecs)
            .SetDelay(animIn ? 0.1f : 0.0f)
            .SetEase(Ease::InOutCubic);
    if (IsClassicGame() && IndicatorArrow != nullptr)
        Tween::MoveAnchoredX(*IndicatorArrow, animIn ? GetIndicatorPos() : -646.0f - ScreenManager::ExtraPaddingCanvas,
                             kMoveSecs)
            .SetEase(Ease::InOutCubic);
    // Without the counter no completion would come, so the lock is freed at once.
    if (BottomCounterGroup == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    Tween::MoveLocalY(*BottomCounterGroup, animIn ? kCounterInY : kCounterOutY, kMoveSecs)
        .SetEase(Ease::InOutCubic)
        .SetOnComplete([] { GlobalVars::OnAnimLock = false; });
}

// Slides one side button and stores the tween's id in animID, so a later call can cancel it
// instead of having two tweens drive the same x. A shown button is activated before it moves, and
// a hidden one is deactivated only after it has left.
void CheckAnswersHandler::MoveSideBtn(SceneObject* btn, float x, bool show, int& animID) {
    if (btn == nullptr) return;
    Tween::Cancel(animID);
    if (show) btn->SetActive(true);
    animID = Tween::MoveAnchoredX(*btn, x, kMoveSecs)
                 .SetEase(Ease::InOutCubic)
                 .SetOnComplete([btn, show] {
                     if (!show) btn->SetActive(false);
                 })
                 .id();
}

void CheckAnswersHandler::CheckSideBtnsAnim(bool /*fromNext*/) {
    // Each button moves only when its state differs from where it stands, so paging between
    // middle cards leaves both where they are.
    const int32_t answered = AnsweredCount();
    const bool hasPrev = curCard >= 1;
    // With 10 answers, card 8 still has a next one (8 <= 8) and card 9 does not.
    const bool hasNext = curCard <= answered - 2;
    // Being active is not enough to count as shown: closing slides the buttons out without
    // deactivating them. The position test, with one unit of tolerance around the hidden x, makes
    // the next opening slide them in again.
    const bool prevShown = PrevBtn != nullptr && PrevBtn->activeSelf() && PrevBtn->transform().anchoredPosition().x > -kSideHiddenX + 1.0f;
    const bool nextShown = NextBtn != nullptr && NextBtn->activeSelf() && NextBtn->transform().anchoredPosition().x < kSideHiddenX - 1.0f;
    // A button still in motion is sent again to its right place even if its state seems to match,
    // as its position halfway says little about where it is heading.
    if (hasPrev != prevShown || Tween::IsTweening(prevBtnAnimID))
        MoveSideBtn(PrevBtn, hasPrev ? -kSideShownX : -kSideHiddenX, hasPrev, prevBtnAnimID);
    if (hasNext != nextShown || Tween::IsTweening(nextBtnAnimID))
        MoveSideBtn(NextBtn, hasNext ? kSideShownX : kSideHiddenX, hasNext, nextBtnAnimID);
}

void CheckAnswersHandler::MoveIndicator(float delay, float secs) {
    if (IsClassicGame() && IndicatorArrow != nullptr)
        Tween::MoveAnchoredX(*IndicatorArrow, GetIndicatorPos(), secs).SetDelay(delay).SetEase(Ease::InOutCubic);
}

// ---------------------------------------------------------------- paging

void CheckAnswersHandler::OnNextBtnPressed() {
    if (GlobalVars::OnAnimLock || curCard >= AnsweredCount() - 1) return;
    GlobalVars::OnAnimLock = true;
    auto sunk = [this] {
        ++curCard;
        // The copy must come before FillCardInfo, which overwrites the main card's texts; the
        // other way round, the card sliding away would show the new statement.
        CopyCard(true);
        FillCardInfo(false);
        if (LeftCounterTxt != nullptr) LeftCounterTxt->text = std::to_string(curCard + 1);
        if (TransCardGroup != nullptr) {
            TransCardGroup->transform().SetLocalPosition(kTransRest);
            TransCardGroup->transform().SetLocalEulerAngles(Vector3::Zero());
            TransCardGroup->SetActive(true);
            SceneObject* trans = TransCardGroup;
            Tween::Rotate(*trans, Vector3{0.0f, 0.0f, kCardTurn}, 0.4f).SetEase(Ease::InCubic);
            Tween::MoveLocal(*trans, Vector3{-ScreenManager::CardOutXpos, kTransOutY, 0.0f}, 0.4f)
                .SetEase(Ease::InCubic)
                .SetOnComplete([trans] { trans->SetActive(false); });
        }
        CheckSideBtnsAnim(true);
        MoveIndicator(0.2f, 0.25f);
        if (UndercardGroup == nullptr) {
            GlobalVars::OnAnimLock = false;
            return;
        }
        // The rise ends 0.5 s after the swap and the slide after 0.4 s, so the transit card is
        // already hidden when the lock opens for another page.
        Tween::MoveLocalY(*UndercardGroup, kUnderUpY, 0.3f).SetDelay(0.2f).SetEase(Ease::InOutCubic).SetOnComplete([] {
            GlobalVars::OnAnimLock = false;
        });
    };
    if (UndercardGroup == nullptr) {
        sunk();
        return;
    }
    Tween::MoveLocalY(*UndercardGroup, kUnderDownY, 0.3f).SetEase(Ease::InOutCubic).SetOnComplete(sunk);
}

// The mirror of paging forward: the earlier card is written to the transit card, slides in from
// the left, and only then is copied to the main card.
void CheckAnswersHandler::OnPrevBtnPressed() {
    if (GlobalVars::OnAnimLock || curCard < 1) return;
    GlobalVars::OnAnimLock = true;
    auto sunk = [this] {
        --curCard;
        // The main card keeps the later answer until the slide ends; only the transit card and the
        // sunk undercard change here.
        FillCardInfo(true);
        if (LeftCounterTxt != nullptr) LeftCounterTxt->text = std::to_string(curCard + 1);
        auto arrived = [this] {
            // The main card takes over the content before the transit card is hidden, so the old
            // card does not reappear. Showing the side buttons and moving the arrow also wait for
            // this arrival.
            CopyCard(false);
            if (TransCardGroup != nullptr) TransCardGroup->SetActive(false);
            CheckSideBtnsAnim(false);
            MoveIndicator(0.2f, 0.25f);
            if (UndercardGroup == nullptr) {
                GlobalVars::OnAnimLock = false;
                return;
            }
            Tween::MoveLocalY(*UndercardGroup, kUnderUpY, 0.3f).SetDelay(0.2f).SetEase(Ease::InOutCubic).SetOnComplete(
                [] { GlobalVars::OnAnimLock = false; });
        };
        if (TransCardGroup == nullptr) {
            arrived();
            return;
        }
        // Starts from the pose in which paging forward drops the card, so the motion runs in
        // reverse.
        TransCardGroup->transform().SetLocalPosition(Vector3{-ScreenManager::CardOutXpos, kTransOutY, 0.0f});
        TransCardGroup->transform().SetLocalEulerAngles(Vector3{0.0f, 0.0f, kCardTurn});
        TransCardGroup->SetActive(true);
        Tween::Rotate(*TransCardGroup, Vector3::Zero(), 0.4f).SetEase(Ease::OutCubic);
        Tween::MoveLocal(*TransCardGroup, kTransRest, 0.4f).SetEase(Ease::OutCubic).SetOnComplete(arrived);
    };
    if (UndercardGroup == nullptr) {
        sunk();
        return;
    }
    Tween::MoveLocalY(*UndercardGroup, kUnderDownY, 0.3f).SetEase(Ease::InOutCubic).SetOnComplete(sunk);
}

// Closes the review: the controls slide out while the undercard sinks, and then the main card
// swings out to the left.
void CheckAnswersHandler::OnBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    AnimUI(false);
    auto leave = [this] {
        if (MainCardGroup == nullptr) {
            gameObject().SetActive(false);
            if (ReviewUI != nullptr) ReviewUI->SetActive(false);
            return;
        }
        Tween::Rotate(*MainCardGroup, Vector3{0.0f, 0.0f, kCardTurn}, 0.4f).SetEase(Ease::InCubic);
        Tween::MoveLocal(*MainCardGroup, Vector3{-ScreenManager::CardOutXpos, kCardOutY, 0.0f}, 0.4f)
            .SetEase(Ease::InCubic)
            .SetOnComplete([this] {
                // The objects are switched off only on completion, as doing it sooner would hide
                // the card before it had slid out.
                gameObject().SetActive(false);
                if (ReviewUI != nullptr) ReviewUI->SetActive(false);
            });
    };
    if (UndercardGroup == nullptr) {
        leave();
        return;
    }
    Tween::MoveLocalY(*UndercardGroup, kUnderDownY, kMoveSecs).SetEase(Ease::InCubic).SetOnComplete(leave);
}

}  // namespace veredicto
