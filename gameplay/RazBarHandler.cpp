/*
 * Runs the mascot bar's poses and slides, its swipe meter, the fill-in card's option labels and
 * the in-game share button. A swipe value enters UpdateBarAnim, which splits it into a left and a
 * right amount and sets the hands, face and masks from them; AnimRazHandBack feeds the same method
 * to bring everything back to zero. AnimIn first puts the bar in its compact pose, and
 * ExtendRazBar later opens it from there. BindParts has to run before the slides, which use myRect
 * unchecked. The ids of the two slides are kept so that one can be cancelled before the other
 * starts.
 */
#include "gameplay/RazBarHandler.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "core/Utf16.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/QuestionChallengeHandler.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kPoseSecs = 0.35f;
// Lies between the shown height of -965 and the hidden one of -1450, so a bar within 35 units
// below its shown place still counts as up.
constexpr float kShownThresholdY = -1000.0f;
constexpr int32_t kLabelLineLetters = 5;

// Does not clamp t; the callers here pass amounts already held between 0 and 1.
Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

void RazBarHandler::BindParts() {
    // A rect or canvas that is already set is kept.
    if (myRect == nullptr) myRect = &transform();
    FindPart(*this, myBgRect, "./BarBg");
    if (myCanvas == nullptr) myCanvas = Canvas::SortingCanvasOf(gameObject());
    FindPart(*this, RazHead, "./RazHead");
    FindPart(*this, RazFace, "./RazHead/RazFace");
    FindPart(*this, RazHandL, "./RazHandL");
    FindPart(*this, RazHandR, "./RazHandR");
    FindPart(*this, BarMaskBottomL, "./BarBg/BarMaskBottomL");
    FindPart(*this, BarMaskBottomR, "./BarBg/BarMaskBottomR");
    FindPart(*this, BarMaskTopL, "./BarMaskTopL");
    FindPart(*this, BarMaskTopR, "./BarMaskTopR");
    FindPart(*this, ShareBtnTrigger, "./ShareBtnTrigger");
    FindPart(*this, SpecialCardGroup, "./SpecialCardGroup");
    FindPart(*this, SpecialCardTxtBox, "./SpecialCardGroup/SpecialCardTxtBox");
    FindPart(*this, SpecialCardAnswerBottomL, "./SpecialCardGroup/SpecialCardAnswerBottomL");
    FindPart(*this, SpecialCardAnswerBottomR, "./SpecialCardGroup/SpecialCardAnswerBottomR");
    FindPart(*this, SpecialCardAnswerTopL, "./SpecialCardGroup/SpecialCardAnswerTopL");
    FindPart(*this, SpecialCardAnswerTopR, "./SpecialCardGroup/SpecialCardAnswerTopR");
    FindPart(*this, SpecialCardAnswerBottomLTxt, "./SpecialCardGroup/SpecialCardAnswerBottomL/Txt");
    FindPart(*this, SpecialCardAnswerBottomRTxt, "./SpecialCardGroup/SpecialCardAnswerBottomR/Txt");
    FindPart(*this, SpecialCardAnswerTopLTxt, "./SpecialCardGroup/SpecialCardAnswerTopL/Txt");
    FindPart(*this, SpecialCardAnswerTopRTxt, "./SpecialCardGroup/SpecialCardAnswerTopR/Txt");
    FindPart(*this, TutoBoxGroup, "./TutoBoxGroup");
    FindPart(*this, StartCounterGroup, "./StartCounterGroup");
    FindPart(*this, StartCounterBG, "./StartCounterGroup/StartCounterBG");
    FindPart(*this, StartCounterTxt, "./StartCounterGroup/StartCounterTxt");
    BindMessageParts();
    if (const SpriteRefs* art = SpriteRefs::Instance) {
        DefaultArt(RazHead, art->RazHeadSmall);
        DefaultArt(RazFace, art->RazFaceDefault);
        DefaultArt(RazHandL, art->RazNoHandSmall);
        DefaultArt(RazHandR, art->RazYesHandSmall);
    }
}

void RazBarHandler::SetX(Transform* rect, float x) {
    if (rect == nullptr) return;
    rect->SetAnchoredPosition(Vector2{x, rect->anchoredPosition().y});
}

// ---------------------------------------------------------------- poses and slides

void RazBarHandler::SetCompactRazBar() {
    // Sets the starting pose of ExtendRazBar at once, without tweens: hands at scale zero,
    // background closed, masks off and the top ones back at 230 units either side.
    for (Image* hand : {RazHandL, RazHandR})
        if (hand != nullptr) hand->transform().SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    // Only the width is collapsed. ExtendRazBar tweens the x scale alone, so y must stay at 1
    // here.
    if (myBgRect != nullptr) myBgRect->SetLocalScale(Vector3{0.0f, 1.0f, 1.0f});
    for (Transform* mask : {BarMaskBottomL, BarMaskBottomR, BarMaskTopL, BarMaskTopR})
        if (mask != nullptr) mask->gameObject().SetActive(false);
    if (BarMaskTopL != nullptr) BarMaskTopL->SetAnchoredPosition(Vector2{-kTopMaskRestX, 0.0f});
    if (BarMaskTopR != nullptr) BarMaskTopR->SetAnchoredPosition(Vector2{kTopMaskRestX, 0.0f});
    if (TutoBoxGroup != nullptr) {
        // A compacted bar has its box closed: no earlier message stays to catch touches.
        Tween::Cancel(boxTweenID_);
        TutoBoxGroup->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
        TutoBoxGroup->gameObject().SetActive(false);
    }
    if (ShareBtnTrigger != nullptr) ShareBtnTrigger->gameObject().SetActive(false);
}

void RazBarHandler::AnimIn() {
    SetCompactRazBar();
    // The bar is placed at its hidden height before it is activated, so it does not appear for a
    // moment wherever it was last left.
    myRect->SetAnchoredPosition(Vector2{0.0f, kHiddenY});
    gameObject().SetActive(true);
    Tween::Cancel(animInTweenID);
    animInTweenID = Tween::MoveAnchoredY(gameObject(), kShownY, kSlideSecs)
                        .SetDelay(GlobalVars::OnOnboarding ? 0.25f : 0.35f)
                        .SetEase(Ease::OutQuart)
                        .id();
}

void RazBarHandler::AnimOut(float withDelay) {
    Tween::Cancel(animOutTweenID);
    animOutTweenID = Tween::MoveAnchoredY(gameObject(), kHiddenY, kSlideSecs)
                         .SetDelay(withDelay)
                         .SetEase(Ease::InQuad)
                         .SetOnComplete([this] { gameObject().SetActive(false); })
                         .id();
    // An open box shrinks with the same delay and duration as the slide, so both end together, and
    // it is then switched off by its own callback.
    if (TutoBoxGroup != nullptr && TutoBoxGroup->gameObject().activeSelf()) {
        SceneObject* box = &TutoBoxGroup->gameObject();
        Tween::Scale(*box, 0.0f, kSlideSecs).SetDelay(withDelay).SetEase(Ease::InQuart).SetOnComplete([box] {
            box->SetActive(false);
        });
    }
}

void RazBarHandler::QuickHide() {
    myRect->SetAnchoredPosition(Vector2{0.0f, kHiddenY});
    gameObject().SetActive(false);
}

void RazBarHandler::CheckRazBarIsShown(bool show) {
    const bool active = gameObject().activeSelf();
    const float y = myRect->anchoredPosition().y;
    if (show) {
        // An active bar that is still low but already sliding in is left alone; restarting it
        // would compact it and drop it back to the hidden height.
        if (!active || (y < kShownThresholdY && !Tween::IsTweening(animInTweenID))) {
            // The slide out has to go first, as its completion callback would deactivate the bar
            // that AnimIn is raising.
            Tween::Cancel(animOutTweenID);
            AnimIn();
        }
    } else if (active || (y > kShownThresholdY && !Tween::IsTweening(animOutTweenID))) {
        Tween::Cancel(animInTweenID);
        AnimOut(0.0f);
    }
}

void RazBarHandler::ExtendRazBar() {
    if (RazHandL != nullptr) Tween::Scale(RazHandL->gameObject(), 1.0f, kPoseSecs).SetEase(Ease::OutQuart);
    // The rest of the opening hangs on the right hand's completion callback, so without that hand
    // only the left one grows.
    if (RazHandR == nullptr) return;
    // The hands grow first, for 0.35 s. Then the masks come on, the top ones slide from 230 to 490
    // units out, the background widens, and the swipe zone begins to take touches.
    Tween::Scale(RazHandR->gameObject(), 1.0f, kPoseSecs).SetEase(Ease::OutQuart).SetOnComplete([this] {
        for (Transform* mask : {BarMaskBottomL, BarMaskBottomR, BarMaskTopL, BarMaskTopR})
            if (mask != nullptr) mask->gameObject().SetActive(true);
        if (BarMaskTopL != nullptr)
            Tween::MoveAnchoredX(BarMaskTopL->gameObject(), -kTopMaskOpenX, kPoseSecs)
                .SetDelay(0.1f)
                .SetEase(Ease::OutQuart);
        if (BarMaskTopR != nullptr)
            Tween::MoveAnchoredX(BarMaskTopR->gameObject(), kTopMaskOpenX, kPoseSecs)
                .SetDelay(0.1f)
                .SetEase(Ease::OutQuart);
        if (myBgRect != nullptr)
            Tween::ScaleX(myBgRect->gameObject(), 1.0f, kPoseSecs).SetDelay(0.07f).SetEase(Ease::OutQuart);
        if (GameLoopManager* loop = GameLoopManager::Instance)
            if (loop->SwipeZoneImg != nullptr) loop->SwipeZoneImg->raycastTarget = true;
    });
}

// ---------------------------------------------------------------- the swipe meter

void RazBarHandler::UpdateBarAnim(float normVal, bool withTutoBox) {
    // Splits the signed swipe into one amount per side, at most one of them above zero. For -0.4,
    // r is 0 while l and a are 0.4: the left hand goes to x -294.8, the right hand stays at 174,
    // and the left bottom mask becomes 190.8 wide.
    const float r = std::clamp(normVal, 0.0f, 1.0f);
    const float l = std::clamp(-normVal, 0.0f, 1.0f);
    const float a = std::clamp(std::fabs(normVal), 0.0f, 1.0f);

    if (RazHandR != nullptr) RazHandR->transform().SetAnchoredPosition(Lerp(MinHandPos, MaxHandPos, r));
    // The hand poses are given for the right side, so the left hand negates x and keeps y.
    if (RazHandL != nullptr)
        RazHandL->transform().SetAnchoredPosition(
            Vector2{-(MinHandPos.x + (MaxHandPos.x - MinHandPos.x) * l), MinHandPos.y});
    // The box shrinks as the swipe grows: an amount of 0.4 leaves it at scale 0.6.
    if (withTutoBox && TutoBoxGroup != nullptr)
        TutoBoxGroup->SetLocalScale(Vector3{1.0f - a, 1.0f - a, 1.0f - a});

    if (RazFace != nullptr && SpriteRefs::Instance != nullptr) {
        const SpriteRefs& art = *SpriteRefs::Instance;
        // The face changes only at a full swipe. Since a is clamped, values beyond 1 or -1 count
        // as full too, and the sign then picks the face.
        if (a < 1.0f)
            RazFace->sprite = art.RazFaceDefault;
        else
            RazFace->sprite = normVal >= 1.0f ? art.RazFaceCierto : art.RazFaceNoCierto;
    }

    GameLoopManager* loop = GameLoopManager::Instance;
    const bool special = loop != nullptr && loop->OnSpecialCard;
    // On the fill-in card the four option masks take the place of the bar's own; the widths below
    // are the same in both cases.
    Transform* bottomR = special ? SpecialCardAnswerBottomR : BarMaskBottomR;
    Transform* topR = special ? SpecialCardAnswerTopR : BarMaskTopR;
    Transform* bottomL = special ? SpecialCardAnswerBottomL : BarMaskBottomL;
    Transform* topL = special ? SpecialCardAnswerTopL : BarMaskTopL;
    if (bottomR != nullptr) bottomR->SetSizeDelta(Lerp(MinMaskWidth, MaxMaskWidth, r));
    // The ends are swapped on purpose: the top mask narrows from 315 to 30 while the bottom one
    // widens from 70 to 372.
    if (topR != nullptr) topR->SetSizeDelta(Lerp(SpecialCardTopMaxMaskWidth, SpecialCardTopMinMaskWidth, r));
    if (bottomL != nullptr) bottomL->SetSizeDelta(Lerp(MinMaskWidth, MaxMaskWidth, l));
    if (topL != nullptr) topL->SetSizeDelta(Lerp(SpecialCardTopMaxMaskWidth, SpecialCardTopMinMaskWidth, l));

    // Has to follow the new widths, because a change of width can shift a mask's centre and carry
    // its label along.
    if (special) PinSpecialLabels();
    // loop needs no null check here, since special is true only when it exists. The card's own
    // answer mask is left untouched while the animation lock is held.
    if (special && !GlobalVars::OnAnimLock && loop->QuestionCard != nullptr &&
        loop->QuestionCard->questionChallengeHandler != nullptr)
        loop->QuestionCard->questionChallengeHandler->UpdateAnswerMask(normVal);
}

void RazBarHandler::PinSpecialLabels() {
    // Finds the mask's centre from its position, pivot and width, then offsets the label so that
    // it stays at x. With a pivot of 1, position 490 and width 315 the centre is 332.5 and the
    // label sits at -0.5; at width 30 the centre is 475 and the label moves to -143, which is
    // still 332 on the bar.
    auto pin = [](Transform* mask, Text* label, float x) {
        if (mask == nullptr || label == nullptr) return;
        const float centre = mask->anchoredPosition().x + (0.5f - mask->pivot().x) * mask->sizeDelta().x;
        label->transform().SetAnchoredPosition(Vector2{x - centre, 0.0f});
    };
    pin(SpecialCardAnswerBottomL, SpecialCardAnswerBottomLTxt, -kOptionLabelX);
    pin(SpecialCardAnswerTopL, SpecialCardAnswerTopLTxt, -kOptionLabelX);
    pin(SpecialCardAnswerBottomR, SpecialCardAnswerBottomRTxt, kOptionLabelX);
    pin(SpecialCardAnswerTopR, SpecialCardAnswerTopRTxt, kOptionLabelX);
}

void RazBarHandler::AnimRazHandBack(float from, bool fromTuto) {
    // Each step goes through UpdateBarAnim, so face, masks and labels follow the hands back. With
    // fromTuto set the message box grows back as well: from 0.6 it goes from scale 0.4 to 1.
    Tween::Value(&gameObject(), from, 0.0f, kPoseSecs, [this, fromTuto](float x) {
        UpdateBarAnim(x, fromTuto);
    }).SetEase(Ease::OutCubic);
}

// ---------------------------------------------------------------- the fill-in card's options

void RazBarHandler::AnimInSpecialCardGroup() {
    if (SpecialCardGroup == nullptr) return;
    if (SpecialCardTxtBox != nullptr) SpecialCardTxtBox->SetLocalScale(Vector3{0.0f, 0.0f, 0.0f});
    SpecialCardGroup->SetActive(true);
    const HomeManager* hub = HomeManager::Instance;
    // The text box pops up only for a player whose ChallengeOnboarded flag is set; otherwise it
    // stays at the zero scale given above. It waits 0.5 s, grows for 0.35 s, holds for 1.35 s and
    // shrinks for 0.35 s.
    if (hub != nullptr && hub->CurUserData.ChallengeOnboarded && SpecialCardTxtBox != nullptr) {
        SceneObject& box = SpecialCardTxtBox->gameObject();
        // The capture refers to the scene object itself, not to the local name, so the callback
        // may run after this method has returned.
        Tween::Scale(box, 1.0f, kPoseSecs).SetDelay(0.5f).SetEase(Ease::OutQuart).SetOnComplete([&box] {
            Tween::Scale(box, 0.0f, kPoseSecs).SetDelay(1.35f).SetEase(Ease::InQuart);
        });
    }
    // Places the labels for the masks' current positions; the tweens below then pin them again on
    // each update, because the moving masks would otherwise drag them along.
    PinSpecialLabels();
    if (SpecialCardAnswerTopL != nullptr)
        Tween::MoveAnchoredX(SpecialCardAnswerTopL->gameObject(), -kTopMaskOpenX, kPoseSecs)
            .SetEase(Ease::OutQuart)
            .SetOnUpdate([this](float) { PinSpecialLabels(); });
    if (SpecialCardAnswerTopR != nullptr)
        Tween::MoveAnchoredX(SpecialCardAnswerTopR->gameObject(), kTopMaskOpenX, kPoseSecs)
            .SetEase(Ease::OutQuart)
            .SetOnUpdate([this](float) { PinSpecialLabels(); });
}

void RazBarHandler::AnimOutSpecialCardGroup() {
    if (SpecialCardAnswerTopL != nullptr)
        Tween::MoveAnchoredX(SpecialCardAnswerTopL->gameObject(), -kTopMaskRestX, kPoseSecs)
            .SetEase(Ease::InQuart);
    // The group is normally switched off when the right top mask has slid back. Without that mask
    // no callback would come, so it is switched off at once.
    if (SpecialCardAnswerTopR == nullptr) {
        if (SpecialCardGroup != nullptr) SpecialCardGroup->SetActive(false);
        return;
    }
    Tween::MoveAnchoredX(SpecialCardAnswerTopR->gameObject(), kTopMaskRestX, kPoseSecs)
        .SetEase(Ease::InQuart)
        .SetOnComplete([this] {
            if (SpecialCardGroup != nullptr) SpecialCardGroup->SetActive(false);
        });
}

std::string RazBarHandler::WrapOptionLabel(const std::string& option) {
    std::string out;
    int32_t lineLetters = 0;
    size_t start = 0;
    // The bound includes size() so that an empty option or a trailing space ends in one last empty
    // word, which is skipped, as are those between double spaces. After the last word start
    // becomes size() + 1 and the loop stops.
    while (start <= option.size()) {
        size_t end = option.find(' ', start);
        if (end == std::string::npos) end = option.size();
        const std::string_view word(option.data() + start, end - start);
        if (!word.empty()) {
            const int32_t letters = Utf16::Length(word);
            if (out.empty()) {
                out.append(word);
                // Counts letters without the joining spaces. "no es verdad" gives 2, then 4, so
                // "no es" shares a line; 4 + 6 exceeds five and "verdad" starts a new one. A
                // longer word is never split and takes a line of its own.
                lineLetters = letters;
            } else if (lineLetters + letters <= kLabelLineLetters) {
                out += ' ';
                out.append(word);
                lineLetters += letters;
            } else {
                out += '\n';
                out.append(word);
                lineLetters = letters;
            }
        }
        start = end + 1;
    }
    return out;
}

void RazBarHandler::SetSpecialOptionsTxt(const std::string& o1, const std::string& o2) {
    // The first option belongs to the left side and the second to the right. The top and bottom
    // labels of a side get the same wrapped text, so the line breaks match where one mask gives
    // way to the other.
    sb = WrapOptionLabel(o1);
    for (Text* t : {SpecialCardAnswerTopLTxt, SpecialCardAnswerBottomLTxt})
        if (t != nullptr) t->text = sb;
    sb = WrapOptionLabel(o2);
    for (Text* t : {SpecialCardAnswerTopRTxt, SpecialCardAnswerBottomRTxt})
        if (t != nullptr) t->text = sb;
}

// ---------------------------------------------------------------- in-game share

void RazBarHandler::OnShareMomentBtnPressed() {
    const GameLoopManager* loop = GameLoopManager::Instance;
    // Sharing starts only from a running game that is not paused and has no animation holding the
    // lock.
    if (GlobalVars::OnAnimLock || loop == nullptr || !loop->OnGame || loop->OnPause) return;
    ShareableMomentManager* share = ShareableMomentManager::Instance;
    if (share == nullptr) return;  // nothing to share with: the bar stays
    // The bar is hidden before the share starts and stays so until OnShareMomentEnded is called,
    // so each way out of a share has to reach that method.
    gameObject().SetActive(false);
    share->StartShareGameMoment();
}

void RazBarHandler::OnShareMomentEnded() {
    gameObject().SetActive(true);
}

}  // namespace veredicto
