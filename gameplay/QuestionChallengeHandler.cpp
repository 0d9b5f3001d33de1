/*
 * Shows one fill-in card and plays out the choices made on it. BindParts looks up the scene parts,
 * SetAssetsForIntroPos loads a question from the current theme's bank, and UpdateAnswerMask then
 * follows the drag on the row that curQuestion points at. Once a choice is made,
 * PaintSelectedAnswer settles that row and has to run before SetNextQuestion, which moves
 * curQuestion on. Taps go the other way, out to GameLoopManager. Scene parts may be absent, so
 * pointers are checked before use.
 */
#include "gameplay/QuestionChallengeHandler.h"

#include <cmath>
#include <string>

#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/SimpleCardHandler.h"
#include "gameplay/ViewParts.h"
#include "platform/engine/Tween.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kPaintSecs = 0.25f;
constexpr float kRowColourSecs = 0.3f;
constexpr float kMarkerSecs = 0.3f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

void SetColor(Text* text, Color color) {
    if (text != nullptr) text->color = color;
}

void SetText(Text* text, const std::string& value) {
    if (text != nullptr) text->text = value;
}

}  // namespace

void QuestionChallengeHandler::BindParts() {
    FindPart(*this, ChallengeGroup, "./ChallengeGroup");
    FindPart(*this, ChallengeQuestionTxt01, "./ChallengeGroup/ChallengeQuestionTxt01");
    FindPart(*this, ChallengeQuestionTxt02, "./ChallengeGroup/ChallengeQuestionTxt02");
    FindPart(*this, ChallengeQuestionTxt03, "./ChallengeGroup/ChallengeQuestionTxt03");
    FindPart(*this, ChallengeQuestionTxt04, "./ChallengeGroup/ChallengeQuestionTxt04");
    FindPart(*this, ChallengeBG, "./ChallengeGroup/ChallengeBG");
    FindPart(*this, ChallengeCornerTL, "./ChallengeGroup/ChallengeCornerTL");
    FindPart(*this, ChallengeCornerTR, "./ChallengeGroup/ChallengeCornerTR");
    FindPart(*this, ChallengeCornerBL, "./ChallengeGroup/ChallengeCornerBL");
    FindPart(*this, ChallengeCornerBR, "./ChallengeGroup/ChallengeCornerBR");
    FindPart(*this, SelectedMarker, "./ChallengeGroup/SelectedMarker");
    // Row parts carry a two-digit number in their names: r = 1 gives
    // ./ChallengeGroup/Ans01/AnsCanvas01/AnsMask01, with Ans01MaskedATxt below that mask.
    for (int r = 0; r < 3; ++r) {
        const std::string n = "0" + std::to_string(r);
        const std::string row = "./ChallengeGroup/Ans" + n;
        const std::string canvas = row + "/AnsCanvas" + n;
        const std::string mask = canvas + "/AnsMask" + n;
        Row& x = Rows[r];
        FindPart(*this, x.Ans, row);
        FindPart(*this, x.AnsCanvas, canvas);
        FindPart(*this, x.AnsMask, mask);
        FindPart(*this, x.MiddleBar, canvas + "/Ans" + n + "MiddleBar");
        FindPart(*this, x.ATxt, canvas + "/Ans" + n + "ATxt");
        FindPart(*this, x.BTxt, canvas + "/Ans" + n + "BTxt");
        FindPart(*this, x.MaskedATxt, mask + "/Ans" + n + "MaskedATxt");
        FindPart(*this, x.MaskedAOnTopTxt, mask + "/Ans" + n + "MaskedAOnTopTxt");
        FindPart(*this, x.MaskedBTxt, mask + "/Ans" + n + "MaskedBTxt");
    }
    if (ParentCard == nullptr) ParentCard = GetComponent<SimpleCardHandler>();
    DefaultArt(ChallengeBG, kCardBgSprite);
    for (SpriteRenderer* corner :
         {ChallengeCornerTL, ChallengeCornerTR, ChallengeCornerBL, ChallengeCornerBR})
        DefaultArt(corner, kCornerSprite);
    for (Row& row : Rows) DefaultArt(row.Ans, kRowSprite);
    if (const SpriteRefs* art = SpriteRefs::Instance) DefaultArt(SelectedMarker, art->WhiteSquareOutlined);
    // Comes last because it reads the option texts bound above.
    WireOptionTaps();
}

void QuestionChallengeHandler::WireOptionTaps() {
    // BindParts may run more than once; a second subscription would report one tap as two choices.
    if (tapsWired_) return;
    tapsWired_ = true;
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t side = 0; side < 2; ++side) {
            Text* option = side == 0 ? Rows[r].ATxt : Rows[r].BTxt;
            Button* button = option != nullptr ? option->GetComponent<Button>() : nullptr;
            if (button == nullptr) continue;
            // Numbers the options 0 to 5 down the rows: the right option of row 1 is 2 * 1 + 1 =
            // 3. OnChallengeBtnPressed takes this apart again with / 2 and % 2.
            const int32_t btn = 2 * r + side;
            button->onClick.Subscribe([this, btn] { OnChallengeBtnPressed(btn); });
        }
    }
}

// Forgets the part pointers a copy brought along, so that BindParts looks them up again from the
// copy itself. ParentCard has to be null as well, since BindParts only searches for it then.
void QuestionChallengeHandler::RemapReferences(const CloneMap& /*map*/) {
    ChallengeGroup = nullptr;
    ChallengeQuestionTxt01 = ChallengeQuestionTxt02 = ChallengeQuestionTxt03 = ChallengeQuestionTxt04 =
        nullptr;
    ChallengeBG = ChallengeCornerTL = ChallengeCornerTR = ChallengeCornerBL = ChallengeCornerBR = nullptr;
    SelectedMarker = nullptr;
    Rows = {};
    ParentCard = nullptr;
    tapsWired_ = false;  // a copied button keeps no listeners
}

// Returns null outside 0 to 2. curQuestion reaches 3 once SetNextQuestion has run after the last
// blank, and callers rely on the null to do nothing then.
QuestionChallengeHandler::Row* QuestionChallengeHandler::RowAt(int32_t r) {
    return r >= 0 && r < 3 ? &Rows[r] : nullptr;
}

void QuestionChallengeHandler::SetX(Text* text, float x) {
    if (text != nullptr) text->transform().SetAnchoredPosition(Vector2{x, kOptionY});
}

// Stacks the parts from back to front: background and question texts, corners, marker, row
// backgrounds, and on top the row canvases that hold the options. With layer 10 the background
// gets 13 and the row canvases 17.
void QuestionChallengeHandler::SetOnBaseLayer(int layer) {
    baseLayer_ = layer;
    SimpleCardHandler::SetSpriteOrder(ChallengeBG, layer + 3);
    for (Text* t :
         {ChallengeQuestionTxt01, ChallengeQuestionTxt02, ChallengeQuestionTxt03, ChallengeQuestionTxt04})
        SimpleCardHandler::SetTextOrder(t, layer + 3);
    for (SpriteRenderer* c : {ChallengeCornerTL, ChallengeCornerTR, ChallengeCornerBL, ChallengeCornerBR})
        SimpleCardHandler::SetSpriteOrder(c, layer + 4);
    SimpleCardHandler::SetSpriteOrder(SelectedMarker, layer + 5);
    for (Row& row : Rows) {
        SimpleCardHandler::SetSpriteOrder(row.Ans, layer + 6);
        if (row.AnsCanvas != nullptr)
            if (Canvas* canvas = row.AnsCanvas->GetComponent<Canvas>()) canvas->sortingOrder = layer + 7;
    }
}

// Fills the card with a question and puts back whatever an earlier one changed. If the hub, the
// theme's bank or the index is missing, it returns before touching anything, so the card keeps its
// former content.
void QuestionChallengeHandler::SetAssetsForIntroPos(int32_t ChallengeRefIndex) {
    const HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    const auto bank = hub->QuestionChallenges.find(hub->curThemeSelected);
    if (bank == hub->QuestionChallenges.end() || !bank->second.contains(ChallengeRefIndex)) {
        Log::Error("No hay pregunta especial " + std::to_string(ChallengeRefIndex) + " en el banco del tema");
        return;
    }
    curChallengeRef = bank->second.at(ChallengeRefIndex);
    curQuestion = 0;
    // The last answer of an earlier question leaves this true, which would freeze the mask on the
    // new one.
    blockMaskUpdate = false;
    if (ParentCard != nullptr) {
        SetText(ParentCard->QuestionTxt, "");
        SetText(ParentCard->TopLvlTxt, "");
    }
    SetText(ChallengeQuestionTxt01, curChallengeRef.Txt00);
    SetText(ChallengeQuestionTxt02, curChallengeRef.Txt01);
    SetText(ChallengeQuestionTxt03, curChallengeRef.Txt02);
    SetText(ChallengeQuestionTxt04, curChallengeRef.Txt03);
    for (int32_t r = 0; r < 3; ++r) {
        Row& row = Rows[r];
        const std::string a = curChallengeRef.GetAnswerIndexForRound(r, 0);
        const std::string b = curChallengeRef.GetAnswerIndexForRound(r, 1);
        // The masked copies get the same text and position as the plain option, so both stay
        // aligned as the mask widens over them.
        for (Text* t : {row.ATxt, row.MaskedATxt, row.MaskedAOnTopTxt}) {
            SetText(t, a);
            SetX(t, -kOptionX);
        }
        for (Text* t : {row.BTxt, row.MaskedBTxt}) {
            SetText(t, b);
            SetX(t, kOptionX);
        }
        // PaintSelectedAnswer shrinks the mask to zero width and hides the divider, so both are
        // restored here.
        if (row.AnsMask != nullptr) row.AnsMask->transform().SetSizeDelta(Vector2{kMaskMinW, kMaskH});
        if (row.MiddleBar != nullptr) row.MiddleBar->gameObject().SetActive(true);
        // Rows still waiting share the background colour of finished ones; only the row in play
        // stands out.
        if (row.Ans != nullptr) row.Ans->color = r == 0 ? kRowInPlayColor : kRowDoneColor;
        const Color masked = r == 0 ? Color::White() : kRowWaitingMaskedTxtColor;
        for (Text* t : {row.MaskedATxt, row.MaskedAOnTopTxt, row.MaskedBTxt}) SetColor(t, masked);
        // Row 0 needs no tint because it starts in play. SetNextQuestion turns the other rows'
        // masks and dividers white when their turn comes.
        if (r > 0) {
            if (row.AnsMask != nullptr) row.AnsMask->color = kRowWaitingMaskColor;
            if (row.MiddleBar != nullptr) row.MiddleBar->color = kRowWaitingMaskColor;
        }
    }
    // The final answer fades the marker to zero alpha, so it must be made opaque again.
    if (SelectedMarker != nullptr) SelectedMarker->color = Color::White();
}

void QuestionChallengeHandler::AnimAssetsIn() {
    SetMarkerForAns();
}

// Raises the four question texts together. The step is added to the first text's current order, so
// repeated calls add up: 13 becomes 15, then 17. SetOnBaseLayer assigns the orders afresh.
void QuestionChallengeHandler::SetQuestionOverCover() {
    if (ChallengeQuestionTxt01 == nullptr) return;
    Canvas* first = ChallengeQuestionTxt01->GetComponent<Canvas>();
    if (first == nullptr) return;
    first->sortingOrder += 2;
    for (Text* t : {ChallengeQuestionTxt02, ChallengeQuestionTxt03, ChallengeQuestionTxt04})
        SimpleCardHandler::SetTextOrder(t, first->sortingOrder);
}

// Maps a drag from -1 (left option) to 1 (right option) onto the row in play. At -0.5 the mask is
// 14 + 701 * 0.5 = 364.5 wide and the left option has moved from -175 to -87.5, while the right
// one stays at 175.
void QuestionChallengeHandler::UpdateAnswerMask(float normVal) {
    if (blockMaskUpdate) return;
    Row* row = RowAt(curQuestion);
    if (row == nullptr) return;
    const float n = std::clamp(normVal, -1.0f, 1.0f);
    const float mag = std::fabs(n);
    if (row->AnsMask != nullptr)
        row->AnsMask->transform().SetSizeDelta(Vector2{Lerp(kMaskMinW, kMaskMaxW, mag), kMaskDragH});
    // The option being dragged towards turns black inside the mask and the other white. A drag of
    // exactly 0 counts as right, but with a magnitude of 0 nothing moves.
    if (n >= 0.0f) {
        SetColor(row->MaskedATxt, Color::White());
        SetColor(row->MaskedAOnTopTxt, Color::Clear());
        SetColor(row->MaskedBTxt, Color::Black());
    } else {
        SetColor(row->MaskedATxt, Color::Black());
        if (row->MaskedAOnTopTxt != nullptr && row->MaskedATxt != nullptr)
            row->MaskedAOnTopTxt->color = row->MaskedATxt->color;
        SetColor(row->MaskedBTxt, Color::White());
    }
    // Only one of the two is ever above zero, so the option on the other side goes back to its
    // resting place when the drag changes direction.
    const float a = n < 0.0f ? mag : 0.0f;
    const float b = n >= 0.0f ? mag : 0.0f;
    const float leftX = Lerp(-kOptionX, 0.0f, a);
    const float rightX = Lerp(kOptionX, 0.0f, b);
    SetX(row->ATxt, leftX);
    SetX(row->MaskedATxt, leftX);
    SetX(row->MaskedAOnTopTxt, leftX);
    SetX(row->BTxt, rightX);
    SetX(row->MaskedBTxt, rightX);
}

// Settles the row in play on the chosen option: the mask closes in 0.25 s, then the background
// changes colour in 0.3 s. OnAnimLock is held for that time, about 0.55 s, except on the last row.
void QuestionChallengeHandler::PaintSelectedAnswer(int32_t indx) {
    // Leaves before the lock is taken, since with all blanks filled nothing would release it.
    if (curQuestion > 2) return;
    GlobalVars::OnAnimLock = true;
    Row* row = RowAt(curQuestion);
    if (row == nullptr) return;
    const bool last = curQuestion == 2;
    if (last) {
        // From the last choice on the lock belongs to the answer step.
        blockMaskUpdate = true;
        GlobalVars::OnAnimLock = false;
    }
    if (row->AnsMask != nullptr) {
        Tween::Size(row->AnsMask->gameObject(), Vector2{0.0f, kMaskH}, kPaintSecs)
            .SetEase(Ease::InOutQuart)
            .SetOnComplete([this, row, last] {
                if (row->MiddleBar != nullptr) row->MiddleBar->gameObject().SetActive(false);
                if (row->Ans != nullptr) {
                    auto colour = Tween::Custom<Color>(
                        &row->Ans->gameObject(), [s = row->Ans] { return s->color; },
                        [s = row->Ans](const Color& c) { s->color = c; }, kRowDoneColor, kRowColourSecs);
                    if (!last) colour.SetOnComplete([] { GlobalVars::OnAnimLock = false; });
                } else if (!last) {
                    // With no background to recolour there is no second tween to wait for, so the
                    // lock is released here.
                    GlobalVars::OnAnimLock = false;
                }
                if (last && SelectedMarker != nullptr)
                    Tween::Tint(*SelectedMarker, kMarkerDoneColor, kRowColourSecs);
            });
    } else if (!last) {
        GlobalVars::OnAnimLock = false;
    }
    // Zero or below means the left option and above zero the right, which fits the 0 and 1 that
    // OnChallengeBtnPressed sends.
    Text* chosen = indx <= 0 ? row->ATxt : row->BTxt;
    Text* other = indx <= 0 ? row->BTxt : row->ATxt;
    if (chosen != nullptr)
        Tween::MoveAnchoredX(chosen->gameObject(), 0.0f, kPaintSecs).SetEase(Ease::InOutQuart);
    // The rejected option disappears at once, while the chosen one slides to the middle from
    // wherever the drag left it.
    SetText(other, "");
}

// Brings the next row into play. After the last blank curQuestion becomes 3, no row matches, and
// drags and taps have no further effect.
void QuestionChallengeHandler::SetNextQuestion() {
    ++curQuestion;
    Row* row = RowAt(curQuestion);
    if (row == nullptr) return;
    if (row->Ans != nullptr) row->Ans->color = kRowInPlayColor;
    if (row->AnsMask != nullptr) row->AnsMask->color = Color::White();
    if (row->MiddleBar != nullptr) row->MiddleBar->color = Color::White();
    SetMarkerForAns();
}

void QuestionChallengeHandler::SetMarkerForAns() {
    Row* row = RowAt(curQuestion);
    if (row == nullptr || row->Ans == nullptr || SelectedMarker == nullptr) return;
    Transform& marker = SelectedMarker->transform();
    const Vector3 target = row->Ans->transform().localPosition();
    // A marker tween still running would go on pulling towards its old row.
    Tween::Cancel(markerTweenID_);
    // On the first row the marker jumps straight into place. For later rows it waits 0.3 s, longer
    // than the 0.25 s the mask of the answered row takes to close, and then glides.
    if (curQuestion == 0) {
        marker.SetLocalPosition(Vector3{marker.localPosition().x, target.y, marker.localPosition().z});
        return;
    }
    markerTweenID_ = Tween::MoveLocalY(SelectedMarker->gameObject(), target.y, kMarkerSecs)
                         .SetDelay(kMarkerSecs)
                         .SetEase(Ease::InOutQuart)
                         .id();
}

void QuestionChallengeHandler::ClearChallengeTxt() {
    for (Text* t :
         {ChallengeQuestionTxt01, ChallengeQuestionTxt02, ChallengeQuestionTxt03, ChallengeQuestionTxt04})
        SetText(t, "");
}

void QuestionChallengeHandler::OnChallengeBtnPressed(int32_t btn) {
    // The test for negatives is needed because integer division rounds towards zero: -1 / 2 is 0
    // and would pass for the first row.
    if (btn < 0 || btn / 2 != curQuestion) return;  // an option of a blank not in play
    if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->OnChallengeCardSelected(btn % 2);
}

// Takes a side (0 or 1) instead of a button number, so there is no row to check.
void QuestionChallengeHandler::OnChallengeCardSelected(int32_t cardNum) {
    if (GameLoopManager::Instance != nullptr) GameLoopManager::Instance->OnChallengeCardSelected(cardNum);
}

}  // namespace veredicto
