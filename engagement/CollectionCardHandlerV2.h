#pragma once
// The collection book: six murals of won fill-in cards. Mural 1 is a scrolling page of 24 cards,
// murals 2 to 6 are pages of 16 laid over a two-part picture (CollectionInstanceHandler). Showing
// the book opens it on the page of the owned count and reveals the pending cards one by one,
// moving on from a completed mural to the next; completing mural 1 awards its trophy inside the
// book. The player record holds all state; the book keeps only what one opening needs.
//
// Sections: the pure arithmetic; scene parts and state; the handlers a player triggers; the calls
// from outside; the reveal steps; the texts.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class CollectionInstanceHandler;
class Image;
class ScrollRect;
class SceneObject;
class Text;

class CollectionCardHandlerV2 : public Component {
  public:
    // --- Page and count arithmetic, scroll lines and the mural-1 schedule (pure) ---
    static constexpr int32_t kFirstMuralCards = 24;
    static constexpr int32_t kMuralCards = 16;
    static constexpr float kFirstRevealDelay = 0.85f;  // b before the first scroll
    static constexpr float kRevealStep = 0.7f;         // one cover's fade, and the gap between two
    static constexpr float kScrollStep = 0.8f;         // added to b by each scroll move
    static constexpr float kScrollSecs = 0.35f;
    static constexpr float kEnableAfterReveal = 0.5f;
    static constexpr float kPatchDelay = 1.0f;
    static constexpr float kScrollSpan = 3827.0f;
    static constexpr float kCounterShownY = 1115.0f;
    static constexpr float kCounterHiddenY = 1450.0f;

    // The page the book opens on for `owned` cards (1 to 6): a full mural opens the next one.
    static int32_t OpeningCollection(int32_t owned, int32_t collections = 6);
    // Cards revealed on page `page` for `owned` cards.
    static int32_t LocalUnlockedFor(int32_t page, int32_t owned);
    static int32_t PlacesOnPage(int32_t page) { return page == 1 ? kFirstMuralCards : kMuralCards; }
    // The page after (or before) `page`, wrapping round the six.
    static int32_t WrapPage(int32_t page, bool next, int32_t collections = 6);
    // The scroll line of mural 1 that shows card `num` (0-based), and that line's position (1 top).
    static int32_t GetScrollLineForCardNum(int32_t num);
    static float ScrollTargetForLine(int32_t line);
    // The counter's text: two digits.
    static std::string CounterText(int32_t count);

    // One timed step of mural 1's reveal, from the moment the reveal starts.
    struct FirstMuralStep {
        enum class Kind { Scroll, Reveal } kind;
        float at;
        int32_t value;  // the line for a scroll, the card index for a reveal
    };
    struct FirstMuralSchedule {
        std::vector<FirstMuralStep> steps;
        float enableAt = -1.0f;  // DelayedEnableScroll; -1 when nothing is pending
    };
    static FirstMuralSchedule ScheduleFirstMural(int32_t owned, int32_t total);

    // --- Scene parts (bound below this object at creation) ---
    std::vector<CanvasGroup*> Cards;  // mural 1's 24 covers in card order
    SceneObject* CardCountGroup = nullptr;
    Text* CardCountTxt = nullptr;
    Text* MaxCardCountTxt = nullptr;
    ScrollRect* myScrollRect = nullptr;
    Image* myScrollViewport = nullptr;
    SceneObject* FakeTrophiesBtn = nullptr;
    SceneObject* DownloadBtn = nullptr;
    SceneObject* FirstCollectionGroup = nullptr;
    CollectionInstanceHandler* CollectionInstance = nullptr;
    CollectionInstanceHandler* CollectionTransitionInstance = nullptr;
    SceneObject* PrevGroupRect = nullptr;
    SceneObject* NextGroupRect = nullptr;
    Text* CurPageTxt = nullptr;
    Text* MaxPageTxt = nullptr;
    SceneObject* CollectionTitleGroup = nullptr;
    Text* CollectionTitleTxt = nullptr;
    Text* CollectionAuthorTxt = nullptr;

    // --- State ---
    int32_t CollectionsCount = 6;
    int32_t CurCollection = 1;
    int32_t PrevCollection = 1;
    int32_t globalUnlocked = 0;
    int32_t LocalUnlocked = 0;
    int32_t tmpRemainder = 0;
    bool OnCardRevealSequence = false;
    bool OnCollectionCompleteSequence = false;
    bool WillContinueRevealAfterCollectionComplete = false;
    int32_t DownloadBtnTweenID = -1;
    int32_t CollectionTitleTweenID = -1;
    int32_t CardCountTweenID = -1;
    std::string tmpA, tmpT;
    // The patch of this opening queued the first-mural trophy itself, so the award still plays
    // though the trophy is already waiting in the record.
    bool grantedFirstMuralOnPatch = false;

    CollectionCardHandlerV2();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // --- Buttons ---
    void OnChangeCollectionBtnPressed(bool next);
    void OnbackBtnPressed();
    void OnShareCollectionBtnPressed();

    // --- Called from outside ---
    void OnBookCollectionOnboarded();
    void OnCollectionCompletePanelDismissed();
    void OnGiveMedalFinished();
    void OnCardRevealOnInstanceFinished(int32_t remainder, bool isCompleted);
    void UpdateTopCardCountForRevealAnimLoop(int32_t tmpCount);

    // --- Steps (public for the tests that drive them) ---
    void CalcCurCollectionAndLocalUnlockedOnEnable();
    void SetLocalUnlockedForCurCollection();
    void SetCollectionToView(bool toNext, bool skipAnim);
    void CheckForCardReveal();
    void CheckCardRevealOnInstances(int32_t toUnlock);
    void GotoNextCollectionToReveal();
    void DelayedEnableScroll();
    void PatchUnlockedAfterFirstCollection();
    void UpdateCollectionUITxt(bool skipAnim);
    void ShowDownloadBtn(bool show, bool skipAnim);
    void ShowCollectionTitle(bool show, bool skipAnim);
    void UpdateCollectionTitleTxt();
    void MoveScrollToLine(int32_t line, float delay);

  private:
    void SetScrollTouches(bool on);
    void ShowMuralComplete();
    bool bound_ = false;
    std::vector<int32_t> coverTweens_;
};

}  // namespace veredicto
