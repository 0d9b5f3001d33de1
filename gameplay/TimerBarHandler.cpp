/*
 * Drives one progress mark: a bar with a filler, and an icon that slides up from behind it.
 * ClearFiller returns the mark to its rest look, SetFill moves the filler while a card is timed,
 * and SetCorrect paints the outcome; a special mark goes through SetAsSpecial and
 * UpdateSpecialIcon instead. The icon's slides share iconTweenID_, and a new slide cancels the one
 * before it, so two of them do not pull at the icon together. Parts the scene lacks are null and
 * are skipped.
 */
#include "gameplay/TimerBarHandler.h"

#include "core/GlobalVars.h"
#include "core/SpriteRefs.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

std::string Art(std::string SpriteRefs::*field, const char* fallback) {
    // Falls back to the plain name while there is no catalogue. SetCorrect recognises a special
    // mark by comparing the sprite with this result, so the icon has to be set and tested through
    // the same call.
    return SpriteRefs::Instance != nullptr ? SpriteRefs::Instance->*field : std::string(fallback);
}

}  // namespace

void TimerBarHandler::BindParts() {
    if (myRect == nullptr) myRect = &transform();
    FindPart(*this, BgImg, "./BgImg");
    FindPart(*this, BgFillerImg, "./BgImg/BgFillerImg");
    FindPart(*this, CheckmarkImg, "./CheckmarkImg");
    // Taken on the first bind only: SetAsSpecial clears the filler's colour and native sizing
    // changes the icon, and a later bind must not record those as the rest values.
    if (!bound_ && BgFillerImg != nullptr) fillerColor_ = BgFillerImg->color;
    if (!bound_ && CheckmarkImg != nullptr) iconRestSize_ = CheckmarkImg->transform().sizeDelta();
    bound_ = true;
}

void TimerBarHandler::RemapReferences(const CloneMap& map) {
    myRect = nullptr;
    map.Remap(BgImg);
    map.Remap(BgFillerImg);
    map.Remap(CheckmarkImg);
}

void TimerBarHandler::SetIcon(const std::string& sprite, bool nativeSize) {
    if (CheckmarkImg == nullptr) return;
    CheckmarkImg->sprite = sprite;
    if (nativeSize) CheckmarkImg->SetNativeSize();
}

void TimerBarHandler::RaiseIcon() {
    if (CheckmarkImg == nullptr) return;
    Tween::Cancel(iconTweenID_);
    iconTweenID_ = Tween::MoveAnchoredY(CheckmarkImg->gameObject(), kIconRaisedY, kIconSecs)
                       .SetEase(Ease::OutCubic)
                       .id();
}

void TimerBarHandler::ClearFiller(bool animCheckmark) {
    BindParts();
    if (BgImg != nullptr) BgImg->color = Color::White();
    // A mark that was the fill-in card's last game fills visibly again.
    if (BgFillerImg != nullptr) BgFillerImg->color = fillerColor_;
    SetFill(0.0f);
    timedOut = false;
    SetIcon(Art(&SpriteRefs::TimerBarCorrect, "TimerBarCorrect"), false);
    if (CheckmarkImg == nullptr) return;
    // The running slide is stopped before the position is set, or it would go on moving the icon.
    Tween::Cancel(iconTweenID_);
    CheckmarkImg->transform().SetAnchoredPosition(Vector2{0.0f, 0.0f});
    CheckmarkImg->transform().SetSizeDelta(iconRestSize_);
    iconTweenID_ = Tween::MoveAnchoredY(CheckmarkImg->gameObject(), 0.0f, animCheckmark ? kIconSecs : 0.03f)
                       .SetEase(Ease::InCubic)
                       .id();
}

void TimerBarHandler::SetFill(float amount) {
    if (BgFillerImg != nullptr) BgFillerImg->fillAmount = amount;
}

void TimerBarHandler::SetCorrect(bool correct, bool timeout) {
    // A mark that shows the special icon ignores ordinary results, timedOut included; its result
    // comes through UpdateSpecialIcon.
    if (CheckmarkImg != nullptr &&
        CheckmarkImg->sprite == Art(&SpriteRefs::TimerBarSpecial, "TimerBarSpecial"))
        return;
    timedOut = timeout;
    if (BgImg != nullptr)
        BgImg->color = correct ? GlobalVars::AnswerCardCorrectColor : GlobalVars::AnswerCardIncorrectColor;
    SetFill(0.0f);
    if (correct)
        SetIcon(Art(&SpriteRefs::TimerBarCorrect, "TimerBarCorrect"), true);
    else if (timeout)
        SetIcon(Art(&SpriteRefs::TimerBarTimeout, "TimerBarTimeout"), true);
    else
        SetIcon(Art(&SpriteRefs::TimerBarIncorrect, "TimerBarIncorrect"), true);
    RaiseIcon();
}

void TimerBarHandler::SetAsSpecial() {
    BindParts();
    if (BgImg != nullptr) BgImg->color = Color::Clear();
    if (BgFillerImg != nullptr) BgFillerImg->color = Color::Clear();
    SetIcon(Art(&SpriteRefs::TimerBarSpecial, "TimerBarSpecial"), true);
    RaiseIcon();
}

// Works in two legs: the icon slides down in 0.35 s, changes its picture at the bottom, then rises
// in another 0.35 s, so the result stands fully raised about 0.7 s after the call.
void TimerBarHandler::UpdateSpecialIcon(bool correct) {
    if (CheckmarkImg == nullptr) return;
    Tween::Cancel(iconTweenID_);
    iconTweenID_ =
        Tween::MoveAnchoredY(CheckmarkImg->gameObject(), 0.0f, kIconSecs)
            .SetEase(Ease::InCubic)
            .SetOnComplete([this, correct] {
                SetIcon(correct ? Art(&SpriteRefs::TimerBarSpecialCorrect, "TimerBarSpecialCorrect")
                                : Art(&SpriteRefs::TimerBarSpecialIncorrect, "TimerBarSpecialIncorrect"),
                        true);
                RaiseIcon();
            })
            .id();
}

}  // namespace veredicto
