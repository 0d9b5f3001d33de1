/*
 * Input is turned into changes of NormVal: OnDrag adds to it directly, while releases, taps on
 * side cards and MoveToCardTheme go through DampToVal, whose tween writes it. A change is followed
 * by AlignToNormVal, which sizes the cards and sets them side by side; CalcAndSelectCard then
 * picks the largest card, so it has to come after a layout. RegenerateCarousel must run before the
 * rest and again after the hub rebuilds its cards, because it sets CardsRef, the slot values and
 * the selection. NormVal itself may leave 0..normLen; StripCoordOf does the wrapping.
 */
#include "home/MenuCarouselHandler.h"
#include "home/OnboardManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/AudioManager.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "gameplay/GameLoopManager.h"
#include "home/HomeMenuHandler.h"
#include "home/ThemeCardHandler.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

constexpr float kSnapSecs = 0.2f;
constexpr float kLongSnapSecs = 0.4f;
constexpr float kMoveToThemeSecs = 0.3f;
constexpr float kPortalTurnDegrees = 30.0f;
constexpr float kPortalTurnSecs = 0.2f;
constexpr float kSoundStep = 0.2f;
// Slightly more than kSoundStep, so standing exactly one slot away from lastSound makes no tick;
// the strip has to pass the slot first.
constexpr float kSoundThreshold = 0.205f;
constexpr float kReversalSoundMin = 8.0f;  // pixels of change that make a reversal audible
constexpr float kStillRelease = 0.01f;     // pixels: a release slower than this only settles

// Decks with the usual card look: the special decks keep their face as it is.
bool IsOrdinaryDeck(DeckTheme theme) {
    return theme != DeckTheme::NuevosDecks && theme != DeckTheme::DailyDeck && theme != DeckTheme::TorneoGuardian &&
           theme != DeckTheme::Retas && theme != DeckTheme::News;
}

// The centre of the 0.2-wide band that holds `v`: slot positions are the odd tenths.
float NearestSlot(float v) {
    // Using floor keeps the bands right below zero too: 0.33 gives floor(1.65) = 1 and slot 0.3,
    // while -0.05 gives floor(-0.25) = -1 and slot -0.1.
    return (2.0f * std::floor(5.0f * v) + 1.0f) / 10.0f;
}

// Slot values come out of float sums and fmod, so they are compared with a slack that is tiny
// beside the 0.2 between slots.
bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

void MenuCarouselHandler::Start() {
    RegenerateCarousel();
}

// --- Building ---

void MenuCarouselHandler::RegenerateCarousel() {
    HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    // The cards may just have been rebuilt: let go of the old ones before anything reads them,
    // and of a snap or a turn that was moving them.
    curSelectedCard = nullptr;
    prevSelectedCard = nullptr;
    if (DampTweenId >= 0) Tween::Cancel(DampTweenId);
    DampTweenId = -1;
    curPointer = kNoPointer;
    curCardPressed = kNoCardPressed;
    PlayBtnDragging = false;
    themeCardBtnDragging = false;
    keyDrag_ = false;

    CardsRef = &hub->ThemeCards;
    // Has to come before GetNormValForTheme, which reads the slot values stored on the cards here.
    CalcNormLen();
    if (CardCount() == 0) return;
    // Opens on the daily deck until it has been played today, and from then on at the last card of
    // the list.
    const DeckTheme start = hub->PlayedDailyToday ? CardsRef->back()->myTheme : DeckTheme::DailyDeck;
    NormVal = GetNormValForTheme(start);
    // Twice, because moving the strip under the selected card changes the neighbours' sizes.
    for (int pass = 0; pass < 2; ++pass) {
        AlignToNormVal();
        CalcAndSelectCard();
        // The selected card should stand at x 0, the middle of the holder, so its leftover offset
        // is taken off the strip's left end. An offset of 60.9 canvas units moves MinTransPos.x by
        // one world unit.
        if (curSelectedCard != nullptr)
            MinTransPos.x -= curSelectedCard->transform().localPosition().x / kCanvasUnitsPerWorldUnit;
    }
    AlignToNormVal();
    CalcAndSelectCard();
}

// The request is dropped, not queued, when a snap is already running, because DampToVal refuses a
// second one.
void MenuCarouselHandler::MoveToCardTheme(DeckTheme theme) {
    DampToVal(NearestSlotFor(theme), kMoveToThemeSecs);
}

// If two cards share a theme, the first in list order answers.
float MenuCarouselHandler::GetNormValForTheme(DeckTheme theme) const {
    if (CardsRef == nullptr) return 0.0f;
    for (const ThemeCardHandler* card : *CardsRef)
        if (card != nullptr && card->myTheme == theme) return card->myCarouselNormVal;
    return 0.0f;
}

float MenuCarouselHandler::NearestSlotFor(DeckTheme theme) const {
    // The layout wraps every position, so slot + k x normLen shows the same card; the nearest
    // copy keeps a long strip from spinning through every deck on its way.
    const float slot = GetNormValForTheme(theme);
    if (normLen <= 0.0f) return slot;
    // With normLen 2.8, NormVal 2.7 and slot 0.1, 2.6 / 2.8 rounds to 1 turn, so the target is
    // 2.9: a move of 0.2 forward instead of 2.6 back.
    const float turns = std::round((NormVal - slot) / normLen);
    return slot + turns * normLen;
}

// --- Repaints ---

void MenuCarouselHandler::RepaintTournamentCard() {
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->homeMenuHandlerRef != nullptr) hub->homeMenuHandlerRef->UpdateTournamentMiniPortal();
    if (CardsRef == nullptr) return;
    // Two themes match here, so the loop runs through the whole list instead of stopping at the
    // first hit as RepaintRetaCard does.
    for (ThemeCardHandler* card : *CardsRef)
        if (card != nullptr && (card->myTheme == DeckTheme::TorneoGuardian || card->myTheme == DeckTheme::News))
            card->SetCardData();
}

void MenuCarouselHandler::RepaintRetaCard() {
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr && hub->homeMenuHandlerRef != nullptr) hub->homeMenuHandlerRef->UpdateRetaMiniPortal();
    if (CardsRef == nullptr) return;
    for (ThemeCardHandler* card : *CardsRef)
        if (card != nullptr && card->myTheme == DeckTheme::Retas) {
            card->SetCardData();
            break;
        }
}

void MenuCarouselHandler::OnAnimNewTierForGameOver(float delay) {
    if (curSelectedCard != nullptr) curSelectedCard->AnimNewTierTxt(delay);
}

// --- The selected card's area ---

void MenuCarouselHandler::OnPlayBtnDown() {
    // The flag outlives the drag on purpose of OnPlayBtnUp, so a new press has to clear it;
    // otherwise the next tap would still count as a drag.
    PlayBtnDragging = false;
}

void MenuCarouselHandler::OnPlayBtnUp() {
    // A release that ends a drag must not open the deck under the finger.
    if (BlockInput || PlayBtnDragging || curSelectedCard == nullptr) return;
    if (curSelectedCard->myTheme == DeckTheme::NuevosDecks) return;
    if (HomeManager::Instance != nullptr) HomeManager::Instance->OnHomeCardSelected(curSelectedCard->myTheme);
}

void MenuCarouselHandler::OnPlayBtnBeginDrag(const PointerEventData& /*data*/) {}

void MenuCarouselHandler::OnPlayBtnDrag(const PointerEventData& data) {
    if (BlockInput) return;
    if (PlayBtnDragging) {
        OnDrag(data);
        return;
    }
    // Up to the threshold the press can still become a tap. The event that crosses it only begins
    // the strip's drag; movement is applied from the next event on.
    if (std::fabs(data.position.x - data.pressPosition.x) > PlayBtnMaxDragDelta) {
        PlayBtnDragging = true;
        OnBeginDrag(data);
    }
}

void MenuCarouselHandler::OnPlayBtnEndDrag(const PointerEventData& data) {
    // A press that stayed under the threshold never claimed curPointer, so OnEndDrag ignores it by
    // its pointer id.
    if (!BlockInput) OnEndDrag(data);
}

// --- The side cards' areas ---

void MenuCarouselHandler::OnThemeCardBtnDown(int32_t card) {
    // Values from -2 up mean a side card is already held, so a second finger cannot replace the
    // first press.
    if (curCardPressed >= kNoCardPressed + 1) return;
    curCardPressed = card;
    themeCardBtnDragging = false;
}

void MenuCarouselHandler::OnThemeCardBtnUp(int32_t card) {
    if (card != curCardPressed || BlockInput) return;
    curCardPressed = kNoCardPressed;
    // Raising NormVal moves cards to the right, so a positive offset means a card left of the
    // centre: for card 1 NormVal grows by 0.2 and the card at strip coordinate 0.5 lands on 0.7.
    if (!themeCardBtnDragging) DampToVal(NormVal + kCardStep * static_cast<float>(card), kSnapSecs);
}

void MenuCarouselHandler::OnThemeCardBtnExit(int32_t card) {
    if (card == curCardPressed) curCardPressed = kNoCardPressed;
}

void MenuCarouselHandler::OnThemeCardBtnDrag(const PointerEventData& data) {
    if (BlockInput) return;
    if (themeCardBtnDragging) {
        OnDrag(data);
        return;
    }
    if (std::fabs(data.position.x - data.pressPosition.x) > PlayBtnMaxDragDelta) {
        themeCardBtnDragging = true;
        OnBeginDrag(data);
    }
}

void MenuCarouselHandler::OnThemeCardBtnEndDrag(const PointerEventData& data) {
    if (!BlockInput) OnEndDrag(data);
}

// --- The strip ---

bool MenuCarouselHandler::KeyStepped() const {
    return Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::RightArrow);
}

void MenuCarouselHandler::OnBeginDrag(const PointerEventData& data) {
    // The first pointer owns the strip until its release; further fingers are ignored.
    if (BlockInput || curPointer > kNoPointer) return;
    curPointer = data.pointerId;
    // A running snap would keep writing NormVal against the finger. Clearing the id also lets the
    // release start its own snap.
    if (DampTweenId >= 0) Tween::Cancel(DampTweenId);
    DampTweenId = -1;
    keyDrag_ = KeyStepped();
    dragStartSlot_ = NearestSlot(NormVal);
    FlipSelectedCard(false);
    lastDragDir = data.delta.x;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayCardDragSFX(0.0f);
}

void MenuCarouselHandler::OnDrag(const PointerEventData& data) {
    if (BlockInput || data.pointerId != curPointer) return;
    const float dx = data.delta.x;
    DragToRight = dx > 0.0f;
    // With TrigX 1125 and DragDamp 0.75, 300 pixels of movement give 300 / 1125 * 0.75 = 0.2,
    // exactly one card.
    NormVal += dx / TrigX * DragDamp;
    AlignToNormVal();
    // Zero movement counts as leftward. A change from 5 to -4 differs by 9 and is heard; one from
    // 3 to -3 differs by 6 and stays silent.
    const bool reversed = (lastDragDir > 0.0f && dx <= 0.0f) || (lastDragDir <= 0.0f && dx > 0.0f);
    if (reversed && std::fabs(lastDragDir - dx) > kReversalSoundMin && AudioManager::Instance != nullptr)
        AudioManager::Instance->PlayCardDragSFX(0.0f);
    lastDragDir = dx;
    if (KeyStepped()) keyDrag_ = true;
    // The first-run guide's drag hint gives way to its press hint.
    if (OnboardManager::Instance != nullptr) OnboardManager::Instance->CatchMenuCarouselDragTrigger();
}

void MenuCarouselHandler::OnEndDrag(const PointerEventData& data) {
    if (BlockInput) {
        curPointer = kNoPointer;
        return;
    }
    if (data.pointerId != curPointer) return;
    const float dx = data.delta.x;
    float target = NearestSlot(NormVal);
    float time = kSnapSecs;
    if (std::fabs(dx) >= kStillRelease) {
        // The last movement decides how many extra cards a flick carries: 120 pixels give 1, 150
        // give 2, and 250 also give 2 because halves go to the even number. Three or more take the
        // longer snap.
        const float k = std::nearbyint(std::fabs(dx) / DampOvershootMag);  // halves to even
        target += (dx < 0.0f ? -kCardStep : kCardStep) * k;
        if (k > 2.0f) time = kLongSnapSecs;
    }
    curPointer = kNoPointer;

    // An arrow key moves exactly one card. The window maps it to a long drag, whose snap would
    // often land further: then the neighbour is brought to the centre instead.
    const bool inGame = GameLoopManager::Instance != nullptr && GameLoopManager::Instance->OnGame;
    // The direction comes from where the strip stands relative to its starting slot, not from the
    // last delta. If the normal snap already lands one card away, it is left to do the job.
    if (keyDrag_ && !inGame && CardCount() > 0) {
        keyDrag_ = false;
        const float step = NormVal >= dragStartSlot_ ? kCardStep : -kCardStep;
        const float oneCard = dragStartSlot_ + step;
        if (!Near(target, oneCard)) {
            // Cards store slots between 0 and normLen, so the neighbour's value is wrapped before
            // the comparison: with normLen 2.8, a start at 2.7 plus 0.2 gives 2.9, which becomes
            // 0.1.
            float wrapped = std::fmod(oneCard, normLen);
            if (wrapped < 0.0f) wrapped += normLen;
            for (const ThemeCardHandler* card : *CardsRef)
                if (card != nullptr && Near(card->myCarouselNormVal, wrapped)) {
                    MoveToCardTheme(card->myTheme);
                    return;
                }
        }
    }
    keyDrag_ = false;
    DampToVal(target, time);
}

float MenuCarouselHandler::StripCoordOf(size_t index) const {
    // With normLen 2.8, card 12 at NormVal 2.7 has 2.4 + 2.7 = 5.1 and wraps to 2.3; a sum of -0.3
    // becomes 2.5.
    float c = kCardStep * static_cast<float>(index) + NormVal;
    if (normLen <= 0.0f) return c;
    if (c > normLen)
        c = std::fmod(c, normLen);
    else if (c < 0.0f)
        c = normLen + std::fmod(c, normLen);
    return c;
}

bool MenuCarouselHandler::IsSnapping() const {
    return DampTweenId >= 0 && Tween::IsTweening(DampTweenId);
}

// --- Layout, selection, snapping and scroll ticks ---

void MenuCarouselHandler::CalcNormLen() {
    const size_t n = CardCount();
    normLen = kCardStep * static_cast<float>(n);
    MaxTransPos.x = kMaxTransPerCard * static_cast<float>(n) - std::fabs(MinTransPos.x);
    for (size_t i = 0; i < n; ++i) {
        // The list is entered at card 4 because that card is centred by the highest slot. With 14
        // cards it gets 2.7, and 0.8 + 2.7 = 3.5 wraps to 0.7, which is kCentre. Each following
        // card needs 0.2 less.
        ThemeCardHandler* card = (*CardsRef)[(i + 4) % n];
        if (card == nullptr) continue;
        const float slot = normLen - kCardStep * static_cast<float>(i) - 0.1f;
        // Rounding to whole tenths removes the float residue of the subtraction.
        card->myCarouselNormVal = std::nearbyint(slot * 10.0f) / 10.0f;
    }
}

// The card's own scale is part of the product, so the result is valid only after AlignToNormVal
// has set that scale; an enlarged centre card takes up more room.
float MenuCarouselHandler::HalfWidthOf(const ThemeCardHandler& card) const {
    const Image* ref = card.RefBG;
    if (ref == nullptr) return 0.0f;
    // The reference picture's drawn width in the holder: its rect through every scale up to the card.
    float width = ref->transform().rectSize().x;
    for (const SceneObject* o = &ref->gameObject(); o != nullptr; o = o->parent()) {
        width *= o->transform().localScale().x;
        if (o == &card.gameObject()) break;
    }
    return std::fabs(width) * 0.5f / kCanvasUnitsPerWorldUnit;
}

void MenuCarouselHandler::AlignToNormVal() {
    const size_t n = CardCount();
    if (n == 0) return;
    const Vector3 span = MaxTransPos - MinTransPos;
    size_t leftmost = 0;
    float leftmostX = std::numeric_limits<float>::infinity();
    for (size_t a = 0; a < n; ++a) {
        ThemeCardHandler* card = (*CardsRef)[a];
        if (card == nullptr) continue;
        const float c = StripCoordOf(a);
        const float d = (c - kCentre) * (c - kCentre);
        float scale = 0.61f;
        // Scale is 1 at the centre and falls to about 0.624 just inside 0.2 away, where the
        // flatter curve takes over at about 0.625. That one reaches about 0.611 at 0.4 away, close
        // to the constant 0.61, so cards do not visibly jump in size.
        if (c > 0.5f && c < 0.9f)
            scale = 1.0f - 9.4f * d;
        else if (c > 0.3f && c < 1.1f)
            scale = 0.63f - 0.12f * d;
        Transform& t = card->transform();
        t.SetLocalScale(Vector3{scale, scale, scale});
        const float share = std::clamp(normLen > 0.0f ? c / normLen : 0.0f, 0.0f, 1.0f);
        const Vector3 base = MinTransPos + span * share;
        t.SetLocalPosition(base * kCanvasUnitsPerWorldUnit);
        if (base.x < leftmostX) {
            leftmostX = base.x;
            leftmost = a;
        }
    }
    // From the leftmost card on, in list order with wrap-around, side by side.
    const ThemeCardHandler* prev = (*CardsRef)[leftmost];
    float prevX = leftmostX;
    for (size_t step = 1; step < n && prev != nullptr; ++step) {
        ThemeCardHandler* card = (*CardsRef)[(leftmost + step) % n];
        if (card == nullptr) continue;
        // The even spacing from the first loop only fixes the leftmost card and the order; the
        // final x depends on the real widths, which is why all scales are set before this loop.
        const float x = prevX + HalfWidthOf(*prev) + CardSep + HalfWidthOf(*card);
        Transform& t = card->transform();
        const float y = t.localPosition().y;
        t.SetLocalPosition(Vector3{x * kCanvasUnitsPerWorldUnit, y, 0.0f});
        prev = card;
        prevX = x;
    }
    CheckForSoundThreshold();
}

void MenuCarouselHandler::CalcAndSelectCard() {
    if (CardCount() == 0) return;
    prevSelectedCard = curSelectedCard;
    ThemeCardHandler* best = nullptr;
    float bestScale = -std::numeric_limits<float>::infinity();
    for (ThemeCardHandler* card : *CardsRef) {
        if (card == nullptr) continue;
        const float s = card->transform().localScale().x;
        // The strict comparison gives a tie to the card that comes first in the list.
        if (s > bestScale) {
            bestScale = s;
            best = card;
        }
    }
    curSelectedCard = best;
    ShowSelectedCard();
}

void MenuCarouselHandler::ShowSelectedCard() {
    if (curSelectedCard == nullptr) return;
    const DeckTheme theme = curSelectedCard->myTheme;
    AudioManager* audio = AudioManager::Instance;
    // The strip came back to the same deck, so the ring already has the right picture and must not
    // turn.
    if (prevSelectedCard != nullptr && prevSelectedCard->myTheme == theme) {
        if (audio != nullptr) audio->PlayThemeCardScrollSFX(0.0f);
        FlipSelectedCard(true);
        return;
    }
    // The card that leaves the centre stops inviting to enter.
    if (prevSelectedCard != nullptr && prevSelectedCard->TopEntrarTxt != nullptr)
        prevSelectedCard->TopEntrarTxt->gameObject().SetActive(false);
    if (theme != DeckTheme::NuevosDecks && PortalCarouselRotObj != nullptr && SpriteRefs::Instance != nullptr) {
        const std::string background = SpriteRefs::Instance->GetPortalBgForTheme(theme);
        // Dragging right brings the new card in from the left, so the left picture gets the new
        // background. Taps and theme moves do not set DragToRight and use the direction of the
        // last drag.
        Image* incoming = DragToRight ? PortalCarLeftImg : PortalCarRightImg;
        if (incoming != nullptr) incoming->sprite = background;
        // A turn that is still under way would leave the ring at an odd angle, so it is stopped
        // and the new one starts from 0.
        if (PortalRotId >= 0 && Tween::IsTweening(PortalRotId)) Tween::Cancel(PortalRotId);
        PortalCarouselRotObj->transform().SetLocalEulerAngles(Vector3::Zero());
        PortalRotId = Tween::RotateZ(*PortalCarouselRotObj, DragToRight ? -kPortalTurnDegrees : kPortalTurnDegrees,
                                     kPortalTurnSecs)
                          .SetEase(Ease::InOutQuad)
                          .SetOnComplete([this, background] {
                              // The centre picture takes the new background in the same step that
                              // returns the ring to 0, which hides the reset and leaves the ring
                              // ready for the next turn.
                              if (PortalCarCenterImg != nullptr) PortalCarCenterImg->sprite = background;
                              PortalCarouselRotObj->transform().SetLocalEulerAngles(Vector3::Zero());
                          })
                          .id();
    }
    if (audio != nullptr) audio->PlayThemeCardScrollSFX(0.0f);
    FlipSelectedCard(true);
}

void MenuCarouselHandler::FlipSelectedCard(bool toBottom) {
    if (curSelectedCard == nullptr || !IsOrdinaryDeck(curSelectedCard->myTheme)) return;
    // The enter label shows on the resting centre card only; the deck's icon always stays.
    if (curSelectedCard->TopEntrarTxt != nullptr) curSelectedCard->TopEntrarTxt->gameObject().SetActive(toBottom);
    if (!toBottom && curSelectedCard->TopIconSprite != nullptr)
        curSelectedCard->TopIconSprite->gameObject().SetActive(true);
}

void MenuCarouselHandler::DampToVal(float val, float time) {
    // One snap at a time: a call during a snap changes nothing. OnBeginDrag is the way to
    // interrupt one.
    if (IsSnapping()) return;
    DampStartval = NormVal;
    DampTweenId = Tween::Value(&gameObject(), NormVal, val, time,
                               [this](float v) {
                                   NormVal = v;
                                   AlignToNormVal();
                               })
                      .SetEase(Ease::OutQuad)
                      .SetOnComplete([this] {
                          // The id is released before the selection is made, so IsSnapping is
                          // already false while the new card is being shown.
                          DampTweenId = -1;
                          CalcAndSelectCard();
                      })
                      .id();
}

void MenuCarouselHandler::CheckForSoundThreshold() {
    if (std::fabs(lastSound - NormVal) <= kSoundThreshold) return;
    // Moves one step per layout, so after a large jump it catches up over several calls. From 0.1,
    // NormVal 0.31 ticks and sets 0.3; going back ticks only below 0.095, so trembling around a
    // slot stays quiet.
    lastSound += NormVal > lastSound ? kSoundStep : -kSoundStep;
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayThemeCardScrollSFX(0.0f);
}

}  // namespace veredicto
