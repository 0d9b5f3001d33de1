#pragma once
// The home screen's endless strip of deck cards. One number, NormVal, says where the strip
// stands; every card's size and place follow from it. Dragging moves NormVal, a release snaps it
// to a card's slot (flicks carry it further), a tap on a side card brings that card to the
// centre, and a tap on the centred card opens its deck. Behind the strip a ring of three
// pictures turns to the selected deck's background.
//
// Positions are in world units as the home camera (size 20) sees them; the cards stand in a
// screen canvas, so they are written through kCanvasUnitsPerWorldUnit. The cards' holder stands
// at the middle of the screen, so a card's x in the holder is its x on the screen.
//
// Sections: fields; building; the repaints the hub and the portals ask for; pointer operations;
// layout, selection, snapping and scroll ticks.

#include <cstdint>
#include <vector>

#include "core/DeckTheme.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/input/PointerHandlers.h"

namespace veredicto {

class Image;
class ThemeCardHandler;

class MenuCarouselHandler : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
  public:
    // The home camera's size 20 shows 40 world units over the canvas's 2436.
    static constexpr float kCanvasUnitsPerWorldUnit = 2436.0f / 40.0f;
    static constexpr float kCardStep = 0.2f;    // strip units between neighbouring slots
    static constexpr float kCentre = 0.7f;      // strip coordinate of the centre point
    static constexpr float kMaxTransPerCard = 4.16428f;  // world units of strip per card
    static constexpr int kNoPointer = -10;
    static constexpr int kNoCardPressed = -3;

    ThemeCardHandler* curSelectedCard = nullptr;
    ThemeCardHandler* prevSelectedCard = nullptr;
    // While set every input operation is ignored; the first-run guide clears it.
    static inline bool BlockInput = false;
    // The hub's card list itself (HomeManager::ThemeCards), so a rebuild is seen at once.
    std::vector<ThemeCardHandler*>* CardsRef = nullptr;
    Vector3 MinTransPos{-15.3f, 0.019f, 0.0f};  // recalibrated at build
    Vector3 MaxTransPos{38.836f, 0.019f, 0.0f};  // recomputed at build
    float NormVal = 0.0f;
    float CardSep = 0.17f;
    float normLen = 2.8f;
    SceneObject* PortalCarouselRotObj = nullptr;
    Image* PortalCarCenterImg = nullptr;
    Image* PortalCarRightImg = nullptr;
    Image* PortalCarLeftImg = nullptr;
    float PlayBtnMaxDragDelta = 15.0f;  // screen pixels before a press on a card becomes a drag
    bool PlayBtnDragging = false;
    int32_t curCardPressed = kNoCardPressed;
    bool themeCardBtnDragging = false;
    float lastSound = 0.1f;
    float DampStartval = 0.0f;
    float DampOvershootMag = 100.0f;  // release movement, in pixels, worth one card more
    int32_t DampTweenId = -1;
    int32_t SelectedCardId = -1, PrevSelectedCardId = -1;
    int32_t PortalRotId = -1;
    float TrigX = 1125.0f;
    float DragDamp = 0.75f;
    int32_t curPointer = kNoPointer;
    bool DragToRight = false;
    float lastDragDir = 0.0f;

    void Start() override;

    // --- Building ---
    void RegenerateCarousel();
    // Snaps to the deck's card in 0.3 s, the short way round the strip.
    void MoveToCardTheme(DeckTheme theme);
    float GetNormValForTheme(DeckTheme theme) const;

    // --- Repaints ---
    void RepaintTournamentCard();
    void RepaintRetaCard();
    void OnAnimNewTierForGameOver(float delay);

    // --- The selected card's area ---
    void OnPlayBtnDown();
    void OnPlayBtnUp();
    void OnPlayBtnBeginDrag(const PointerEventData& data);
    void OnPlayBtnDrag(const PointerEventData& data);
    void OnPlayBtnEndDrag(const PointerEventData& data);
    // --- The side cards' areas; card is the area's offset from the centre ---
    void OnThemeCardBtnDown(int32_t card);
    void OnThemeCardBtnUp(int32_t card);
    void OnThemeCardBtnExit(int32_t card);
    void OnThemeCardBtnDrag(const PointerEventData& data);
    void OnThemeCardBtnEndDrag(const PointerEventData& data);
    // --- The strip ---
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

    // The strip coordinate of card `index` at the current NormVal, wrapped into 0..normLen.
    float StripCoordOf(size_t index) const;
    bool IsSnapping() const;

  private:
    void CalcNormLen();
    void AlignToNormVal();
    void CalcAndSelectCard();
    void ShowSelectedCard();
    void FlipSelectedCard(bool toBottom);
    void DampToVal(float val, float time);
    void CheckForSoundThreshold();
    float HalfWidthOf(const ThemeCardHandler& card) const;
    // The slot value of `theme` taken round the strip to the copy nearest the current NormVal.
    float NearestSlotFor(DeckTheme theme) const;
    // An arrow key drove this drag (the window maps a key to a drag): it moves one card.
    bool KeyStepped() const;
    size_t CardCount() const { return CardsRef ? CardsRef->size() : 0; }

    bool keyDrag_ = false;        // an arrow key was held during the tracked drag
    float dragStartSlot_ = 0.0f;  // the slot the strip stood at when that drag began
};

}  // namespace veredicto
