/*
 * Runs the paged card book: the first mural is a scrolling page whose covers fade away, while the
 * later murals share CollectionInstance, with CollectionTransitionInstance used for sliding
 * between two of them. OnEnable reads the user record, picks the page and starts the reveal, or
 * leaves that to OnBookCollectionOnboarded. A completed mural shows a message, and closing it
 * leads through GotoNextCollectionToReveal to the next page while cards remain.
 * GlobalVars::OnAnimLock is shared by paging, reveals and buttons, so a step that takes it has to
 * hand it on or give it back.
 */
#include "engagement/CollectionCardHandlerV2.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/AnalyticsManager.h"
#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/LangDataManager.h"
#include "core/ScreenManager.h"
#include "engagement/AwardDispatcherManager.h"
#include "engagement/CollectionInstanceHandler.h"
#include "engagement/ShareableMomentManager.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/OnboardManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// OnEnable forces the guide to this step before moving it on, so it must match the guide's own
// numbering.
constexpr int32_t kBookLessonStep = 78;
constexpr float kFakeTrophyInX = 0.0f, kFakeTrophyOutX = -200.0f;
constexpr float kDownloadInX = 0.0f, kDownloadOutX = 200.0f;
constexpr float kTitleSecs = 0.3f;

// Null until HomeManager exists, so callers test it and fall back to zero cards or skip the write.
UserData* Record() { return HomeManager::Instance ? &HomeManager::Instance->CurUserData : nullptr; }

// A trophy still waiting to be shown counts as owned, which keeps the code below from queueing the
// same one twice.
bool HasTrophy(const UserData& r, TrophyType t) {
    return std::find(r.Trophies.begin(), r.Trophies.end(), t) != r.Trophies.end() ||
           std::find(r.TrophiesToReveal.begin(), r.TrophiesToReveal.end(), t) != r.TrophiesToReveal.end();
}

void Show(SceneObject* o, bool show) {
    if (o != nullptr) o->SetActive(show);
}

void SetX(SceneObject* o, float x) {
    if (o == nullptr) return;
    Vector2 p = o->transform().anchoredPosition();
    o->transform().SetAnchoredPosition(Vector2{x, p.y});
}

void SetY(SceneObject* o, float y) {
    if (o == nullptr) return;
    Vector2 p = o->transform().anchoredPosition();
    o->transform().SetAnchoredPosition(Vector2{p.x, y});
}

RazBarHandler* Bar() { return GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr; }

}  // namespace

// ------------------------------------------------------------------------- the pure arithmetic

int32_t CollectionCardHandlerV2::OpeningCollection(int32_t owned, int32_t collections) {
    // The early return is needed because integer division rounds toward zero: one card short of
    // the first mural would give -1 / kMuralCards + 2, which is already page 2.
    if (owned < kFirstMuralCards) return 1;
    // Exactly kFirstMuralCards cards give 0 + 2, so a full first mural opens page 2 while that is
    // still empty; kMuralCards more open page 3. The cap holds the book on its last page.
    return std::min(collections, (owned - kFirstMuralCards) / kMuralCards + 2);
}

int32_t CollectionCardHandlerV2::LocalUnlockedFor(int32_t page, int32_t owned) {
    if (page <= 1) return std::clamp(owned, 0, kFirstMuralCards);
    // Page 2 starts counting right after the first mural only while 2 * kMuralCards - 8 equals
    // kFirstMuralCards, so a change to either constant needs a new 8. The clamp gives 0 for a page
    // not yet reached and a full page for one already passed.
    return std::clamp(owned + 8 - kMuralCards * page, 0, kMuralCards);
}

int32_t CollectionCardHandlerV2::WrapPage(int32_t page, bool next, int32_t collections) {
    // Pages count from 1 and wrap at both ends: with 5 collections, next from 5 gives 1 and back
    // from 1 gives 5.
    if (next) return page >= collections ? 1 : page + 1;
    return page <= 1 ? collections : page - 1;
}

// Card numbers start at 0 here. The results are keys that ScrollTargetForLine knows, so a new
// value needs an offset there too; numbers outside the listed ranges fall back to the top.
int32_t CollectionCardHandlerV2::GetScrollLineForCardNum(int32_t num) {
    if (num >= 0 && num <= 5) return 0;
    if (num >= 6 && num <= 8) return 2;
    if (num >= 9 && num <= 17) return 5;
    if (num >= 18 && num <= 23) return 8;
    return 0;
}

float CollectionCardHandlerV2::ScrollTargetForLine(int32_t line) {
    float offset = 0.0f;
    if (line == 2) offset = 127.0f;
    if (line == 5) offset = 2350.0f;
    if (line == 8) offset = 3827.0f;
    // A position of 1 is the top and smaller values lie further down. A line without an offset of
    // its own therefore means the top.
    return 1.0f - offset / kScrollSpan;
}

std::string CollectionCardHandlerV2::CounterText(int32_t count) {
    char buf[16];
    // Pads to two digits, 7 to "07", and leaves 120 as it is. Awake builds the cover object names
    // with it as well, so another format would break that lookup.
    std::snprintf(buf, sizeof buf, "%02d", count);
    return buf;
}

// Plans the whole reveal as a list of timed steps without touching the scene. Each card comes
// kRevealStep after the one before, and each change of line adds kScrollStep to b, which pushes
// back all later steps. Cards 4 to 6, for example, get reveals at b and b + kRevealStep, then a
// scroll at b + 2 * kRevealStep, and the reveal of card 6 comes kScrollStep after that scroll.
CollectionCardHandlerV2::FirstMuralSchedule CollectionCardHandlerV2::ScheduleFirstMural(int32_t owned,
                                                                                      int32_t total) {
    FirstMuralSchedule s;
    const int32_t t = std::min(total, kFirstMuralCards);
    float b = kFirstRevealDelay;
    int32_t last = 0;
    for (int32_t i = std::max(owned, 0); i < t; ++i) {
        const float c = static_cast<float>(i - owned) * kRevealStep;
        const int32_t line = GetScrollLineForCardNum(i);
        if (line != last) {
            s.steps.push_back({FirstMuralStep::Kind::Scroll, b + c, line});
            b += kScrollStep;
        }
        s.steps.push_back({FirstMuralStep::Kind::Reveal, c + b, i});
        last = line;
    }
    // With no card to reveal, enableAt keeps its default; CheckForCardReveal tests it for >= 0 to
    // learn whether there is a show at all.
    if (owned < t) s.enableAt = static_cast<float>(t - owned) * kRevealStep + b + kEnableAfterReveal;
    return s;
}

// ------------------------------------------------------------------------- creation and opening

CollectionCardHandlerV2::CollectionCardHandlerV2() {
    // -1 marks that no tween is held; the same value is written back after each cancel.
    DownloadBtnTweenID = CollectionTitleTweenID = CardCountTweenID = -1;
}

void CollectionCardHandlerV2::Awake() {
    // OnEnable calls this too, and a second pass would subscribe every button handler again.
    if (bound_) return;
    bound_ = true;
    CollectionsCount = GlobalVars::CollectionsCount;
    auto find = [this](std::string_view path) { return SceneBinding::Resolve(gameObject(), path); };
    Cards.clear();
    for (int32_t i = 1; i <= kFirstMuralCards; ++i) {
        SceneObject* o = find("./FirstCollectionGroup/Viewport/Content/Cover" + CounterText(i));
        // A missing cover is stored as null rather than left out, so that the index in Cards stays
        // equal to the card number.
        Cards.push_back(o ? o->GetComponent<CanvasGroup>() : nullptr);
    }
    CardCountGroup = find("./CardCountGroup");
    if (SceneObject* o = find("./CardCountGroup/CardCountTxt")) CardCountTxt = o->GetComponent<Text>();
    if (SceneObject* o = find("./CardCountGroup/MaxCardCountTxt")) MaxCardCountTxt = o->GetComponent<Text>();
    FirstCollectionGroup = find("./FirstCollectionGroup");
    if (FirstCollectionGroup) myScrollRect = FirstCollectionGroup->GetComponent<ScrollRect>();
    if (SceneObject* o = find("./FirstCollectionGroup/Viewport")) myScrollViewport = o->GetComponent<Image>();
    FakeTrophiesBtn = find("./FakeTrophiesBtn");
    DownloadBtn = find("./DownloadBtn");
    if (SceneObject* o = find("./CollectionInstance")) CollectionInstance = o->GetComponent<CollectionInstanceHandler>();
    if (SceneObject* o = find("./CollectionTransitionInstance"))
        CollectionTransitionInstance = o->GetComponent<CollectionInstanceHandler>();
    if (SceneObject* o = find("./PageGroup/CurPageTxt")) CurPageTxt = o->GetComponent<Text>();
    if (SceneObject* o = find("./PageGroup/MaxPageTxt")) MaxPageTxt = o->GetComponent<Text>();
    CollectionTitleGroup = find("./CollectionTitleGroup");
    if (SceneObject* o = find("./CollectionTitleGroup/CollectionTitleTxt")) CollectionTitleTxt = o->GetComponent<Text>();
    if (SceneObject* o = find("./CollectionTitleGroup/CollectionAuthorTxt")) CollectionAuthorTxt = o->GetComponent<Text>();

    // Falls back to a fixed size while the canvas has not been measured. Pages need the full
    // canvas width because SetCollectionToView slides them by exactly that distance.
    const Vector2 canvas = ScreenManager::CanvasPixelSize.x > 0 ? ScreenManager::CanvasPixelSize : Vector2{1125, 2436};
    for (CollectionInstanceHandler* page : {CollectionInstance, CollectionTransitionInstance}) {
        if (page == nullptr) continue;
        page->InitCollectionInstance(this);
        page->gameObject().transform().SetSizeDelta(canvas);
    }
    if (MaxPageTxt) MaxPageTxt->text = std::to_string(CollectionsCount);

    auto bind = [&](std::string_view path, std::function<void()> fn) {
        if (SceneObject* o = find(path))
            if (auto* b = o->GetComponent<Button>()) b->onClick.Subscribe(std::move(fn));
    };
    bind("./PrevBtn", [this] { OnChangeCollectionBtnPressed(false); });
    bind("./NextBtn", [this] { OnChangeCollectionBtnPressed(true); });
    bind("./BackBtn", [this] { OnbackBtnPressed(); });
    bind("./DownloadBtn", [this] { OnShareCollectionBtnPressed(); });
}

void CollectionCardHandlerV2::OnEnable() {
    Awake();  // shown before the scene's creation pass reached it
    UserData* r = Record();
    // Everything that follows is derived from this count: first the page, then the cards unlocked
    // on it, then the covers and texts.
    globalUnlocked = r ? r->UserCollectionCount : 0;
    grantedFirstMuralOnPatch = false;
    CalcCurCollectionAndLocalUnlockedOnEnable();
    if (CurPageTxt) CurPageTxt->text = std::to_string(CurCollection);
    tmpRemainder = 0;
    OnCardRevealSequence = OnCollectionCompleteSequence = WillContinueRevealAfterCollectionComplete = false;
    for (int32_t i = 0; i < static_cast<int32_t>(Cards.size()); ++i) {
        if (Cards[i] == nullptr) continue;
        Cards[i]->alpha = 1.0f;
        // A cover hides its card, so it is shown only for cards not yet revealed: with 3 unlocked,
        // covers 0 to 2 are off and the rest on. Alpha is reset first because an earlier reveal
        // leaves it at 0.
        Show(&Cards[i]->gameObject(), i >= std::min(globalUnlocked, kFirstMuralCards));
    }
    // An earlier slide leaves the departed page one canvas width to the side, so all three go back
    // to the middle.
    for (SceneObject* page : {FirstCollectionGroup, CollectionInstance ? &CollectionInstance->gameObject() : nullptr,
                              CollectionTransitionInstance ? &CollectionTransitionInstance->gameObject() : nullptr})
        if (page) page->transform().SetAnchoredPosition(Vector2{0, 0});
    SetCollectionToView(false, true);

    // Without the finished lesson no reveal starts here; it waits for OnBookCollectionOnboarded,
    // which also turns scrolling on again.
    if (r != nullptr && r->BookCollectionOnboarded) {
        CheckForCardReveal();
    } else if (OnboardManager* guide = OnboardManager::Instance) {
        // From the book step the guide moves on to the book's lesson, whichever way the book
        // was reached.
        if (guide->OnboardStep != kBookLessonStep) guide->OnboardStep = kBookLessonStep;
        guide->GoToNextOnboardStep();
        SetScrollTouches(false);
    }
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendCustomEvent("Entrar_Libro_Coleccion");
    AndroidBackBtnManager::curGameSection = GameSection::CardCollection;
}

void CollectionCardHandlerV2::OnDisable() {
    // Closing puts mural 1 back at its top for the next visit.
    if (myScrollRect) myScrollRect->SetVerticalNormalizedPosition(1.0f);
    // Drops a DelayedEnableScroll or PatchUnlockedAfterFirstCollection that is still waiting.
    CancelInvoke();
}

void CollectionCardHandlerV2::CalcCurCollectionAndLocalUnlockedOnEnable() {
    CurCollection = OpeningCollection(globalUnlocked, CollectionsCount);
    SetLocalUnlockedForCurCollection();
}

void CollectionCardHandlerV2::SetLocalUnlockedForCurCollection() {
    LocalUnlocked = LocalUnlockedFor(CurCollection, globalUnlocked);
}

// ------------------------------------------------------------------------- buttons

void CollectionCardHandlerV2::OnChangeCollectionBtnPressed(bool next) {
    // Besides the two buttons, GotoNextCollectionToReveal comes through here, and it has to
    // release the lock first or this line would turn it away.
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    // The old page must be saved before the new one is set, as SetCollectionToView chooses the
    // leaving and entering objects from the pair.
    PrevCollection = CurCollection;
    CurCollection = WrapPage(CurCollection, next, CollectionsCount);
    SetLocalUnlockedForCurCollection();
    SetCollectionToView(next, false);
}

void CollectionCardHandlerV2::OnbackBtnPressed() {
    // Leaving is refused during a reveal or a completion message, even at moments when the
    // animation lock itself is free.
    if (GlobalVars::OnAnimLock || OnCollectionCompleteSequence || OnCardRevealSequence) return;
    if (HomeManager::Instance) HomeManager::Instance->FadeBackToMainMenu(false);
}

void CollectionCardHandlerV2::OnShareCollectionBtnPressed() {
    // A press while the button is still sliding in or out is ignored.
    if (GlobalVars::OnAnimLock || Tween::IsTweening(DownloadBtnTweenID)) return;
    if (ShareableMomentManager::Instance) ShareableMomentManager::Instance->StartCollectionShareMoment(CurCollection);
}

// ------------------------------------------------------------------------- calls from outside

void CollectionCardHandlerV2::OnBookCollectionOnboarded() {
    SetScrollTouches(true);
    CheckForCardReveal();
}

void CollectionCardHandlerV2::OnGiveMedalFinished() {
    if (FakeTrophiesBtn) {
        // An award that ends at once must not leave the button sliding in behind it.
        Tween::CancelAll(*FakeTrophiesBtn);
        Tween::MoveAnchoredX(*FakeTrophiesBtn, kFakeTrophyOutX, 0.35f).SetDelay(0.35f).SetEase(Ease::InQuart);
    }
    // The trophy went into the waiting list when the patch completed mural 1 in the record; it is
    // only added here for a mural completed some other way.
    if (UserData* r = Record(); r != nullptr && !HasTrophy(*r, TrophyType::SpecialCardsT1))
        r->TrophiesToReveal.push_back(TrophyType::SpecialCardsT1);
    // The flag has done its work; from here DelayedEnableScroll judges by the trophy lists again.
    grantedFirstMuralOnPatch = false;
    ShowMuralComplete();
}

// Closing the message either ends the show or carries it on. On a later mural with nothing to
// continue, texts are refreshed and the lock is given back. After mural 1 the number of cards
// still to show is read from the record, whereas a mural finished during a reveal already left it
// in tmpRemainder.
void CollectionCardHandlerV2::OnCollectionCompletePanelDismissed() {
    SetScrollTouches(true);
    OnCollectionCompleteSequence = false;
    if (!WillContinueRevealAfterCollectionComplete) {
        if (CurCollection != 1) {
            UpdateCollectionUITxt(false);
            GlobalVars::OnAnimLock = false;
            OnCardRevealSequence = false;
            return;
        }
        WillContinueRevealAfterCollectionComplete = true;
        UserData* r = Record();
        tmpRemainder = r ? r->UserCollectionToRevealCount : 0;
    }
    GotoNextCollectionToReveal();
}

void CollectionCardHandlerV2::OnCardRevealOnInstanceFinished(int32_t remainder, bool isCompleted) {
    // The remainder goes straight back into the check: 0 settles the record and frees the view,
    // while more cards start another round.
    if (!isCompleted) return CheckCardRevealOnInstances(remainder);
    // The remainder has to outlive the message and the page slide, so it is kept until the slide's
    // end hands it to CheckCardRevealOnInstances.
    tmpRemainder = remainder;
    OnCollectionCompleteSequence = true;
    WillContinueRevealAfterCollectionComplete = true;
    ShowMuralComplete();
}

void CollectionCardHandlerV2::UpdateTopCardCountForRevealAnimLoop(int32_t tmpCount) {
    // The count that fills the page is not written here; UpdateCollectionUITxt sets it and swaps
    // the counter for the title.
    if (tmpCount == PlacesOnPage(CurCollection)) return;
    if (CardCountTxt) CardCountTxt->text = CounterText(tmpCount);
}

// ------------------------------------------------------------------------- the reveal

void CollectionCardHandlerV2::CheckForCardReveal() {
    if (CurCollection != 1) {
        UserData* r = Record();
        CheckCardRevealOnInstances(r ? r->UserCollectionToRevealCount : 0);
        return;
    }
    UserData* r = Record();
    const int32_t n = r ? r->UserCollectionCount : 0;
    const int32_t total = r ? r->GetCardCollectionCount() : 0;
    // The plan is made from the record as it stands before the patch; afterwards the new cards
    // would already count as unlocked and nothing would be shown.
    const FirstMuralSchedule plan = ScheduleFirstMural(n, total);
    if (plan.enableAt >= 0.0f) {
        SetScrollTouches(false);
        GlobalVars::OnAnimLock = true;
        OnCardRevealSequence = true;
    }
    for (const FirstMuralStep& step : plan.steps) {
        if (step.kind == FirstMuralStep::Kind::Scroll) {
            MoveScrollToLine(step.value, step.at);
            continue;
        }
        CanvasGroup* cover = step.value < static_cast<int32_t>(Cards.size()) ? Cards[step.value] : nullptr;
        if (AudioManager::Instance) AudioManager::Instance->PlayRevealSpecialCardSFX(step.at);
        if (cover == nullptr) continue;
        Show(&cover->gameObject(), true);
        cover->alpha = 1.0f;
        // Card numbers start at 0 but the counter shows an amount, so the reveal of card 4 writes
        // "05".
        const int32_t shown = step.value + 1;
        Tween::Alpha(*cover, 0.0f, kRevealStep).SetDelay(step.at).SetOnComplete([this, shown] {
            UpdateTopCardCountForRevealAnimLoop(shown);
        });
    }
    if (plan.enableAt >= 0.0f) Invoke("DelayedEnableScroll", plan.enableAt, [this] { DelayedEnableScroll(); });
    // This is scheduled even when nothing is revealed. DelayedEnableScroll reads the flag that the
    // patch sets, so for a mural completed by this reveal the patch has to come first.
    Invoke("PatchUnlockedAfterFirstCollection", kPatchDelay, [this] { PatchUnlockedAfterFirstCollection(); });
}

void CollectionCardHandlerV2::PatchUnlockedAfterFirstCollection() {
    UserData* r = Record();
    if (r == nullptr) return;
    r->PatchCollectionCountAfterFirstCollectionReveal();
    globalUnlocked = r->UserCollectionCount;
    // Mural 1 is now complete in the record: the trophy is queued at once, so a quit before the
    // award ends keeps it; the award in the book still plays.
    if (r->UserCollectionCount >= GlobalVars::CardsForFirstCollection &&
        !HasTrophy(*r, TrophyType::SpecialCardsT1)) {
        r->TrophiesToReveal.push_back(TrophyType::SpecialCardsT1);
        // The trophy just queued makes HasTrophy true, so DelayedEnableScroll needs this flag to
        // tell a mural completed now from one awarded earlier.
        grantedFirstMuralOnPatch = true;
    }
}

void CollectionCardHandlerV2::DelayedEnableScroll() {
    UserData* r = Record();
    const bool owned = r == nullptr || HasTrophy(*r, TrophyType::SpecialCardsT1);
    const bool complete = r != nullptr && r->IsFirstCardCollectionComplete();
    // The view is simply freed when there is no record, when the trophy was already held, or when
    // the mural is still incomplete. The flag overrides all of these, since it means the award is
    // still to be played.
    if (!grantedFirstMuralOnPatch && (owned || !complete)) {
        SetScrollTouches(true);
        GlobalVars::OnAnimLock = false;
        OnCardRevealSequence = false;
        return;
    }
    // The first mural has just been completed: its trophy is awarded here in the book.
    OnCollectionCompleteSequence = true;
    if (FakeTrophiesBtn)
        Tween::MoveAnchoredX(*FakeTrophiesBtn, kFakeTrophyInX, 0.4f).SetDelay(0.35f).SetEase(Ease::OutQuart);
    // The animation lock stays held through the award. OnGiveMedalFinished carries on from it with
    // the message, whose closing decides what follows.
    if (AwardDispatcherManager* awards = AwardDispatcherManager::Instance) {
        awards->RegisterTrophyToUnlock(TrophyType::SpecialCardsT1);
        awards->CheckForUnlockSequences(true);
    }
}

// Ends the reveal or starts the next round. With nothing left, the record marks the cards as
// revealed and the unlocked counts are read again from it, in that order, since the texts depend
// on them.
void CollectionCardHandlerV2::CheckCardRevealOnInstances(int32_t toUnlock) {
    UserData* r = Record();
    if (toUnlock <= 0) {
        if (r) r->OnCollectionRevealed();
        globalUnlocked = r ? r->UserCollectionCount : globalUnlocked;
        SetLocalUnlockedForCurCollection();
        UpdateCollectionUITxt(false);
        GlobalVars::OnAnimLock = false;
        OnCardRevealSequence = false;
        return;
    }
    if (CurCollection == CollectionsCount && CollectionInstance && CollectionInstance->IsAllCollectionUnlocked()) {
        // The cards have no place left: they are owned without a show.
        if (r) r->OnCollectionRevealed();
        globalUnlocked = r ? r->UserCollectionCount : globalUnlocked;
        OnCardRevealSequence = false;
        return;
    }
    GlobalVars::OnAnimLock = true;
    OnCardRevealSequence = true;
    // CollectionInstance plays the cards on its page; the outcome is taken up in
    // OnCardRevealOnInstanceFinished.
    if (CollectionInstance) CollectionInstance->AnimCardRevealSequence(toUnlock, false);
}

void CollectionCardHandlerV2::GotoNextCollectionToReveal() {
    if (tmpRemainder > 0 && CurCollection < CollectionsCount) {
        // OnChangeCollectionBtnPressed returns at once while the lock is on, so it is released
        // just before and taken again inside. WillContinueRevealAfterCollectionComplete stays set,
        // which lets the end of the slide resume the reveal.
        GlobalVars::OnAnimLock = false;
        OnChangeCollectionBtnPressed(true);
        return;
    }
    // No cards or no pages remain, so 0 is passed to settle the record and free the view.
    CheckCardRevealOnInstances(0);
    WillContinueRevealAfterCollectionComplete = false;
}

void CollectionCardHandlerV2::ShowMuralComplete() {
    // The mascot bar's message; its close button comes back through OnCollectionCompletePanelDismissed.
    if (RazBarHandler* bar = Bar()) bar->ShowCollectionOnboardTxt(true, CurCollection);
}

// ------------------------------------------------------------------------- paging and view

void CollectionCardHandlerV2::SetCollectionToView(bool toNext, bool skipAnim) {
    SceneObject* first = FirstCollectionGroup;
    SceneObject* inst = CollectionInstance ? &CollectionInstance->gameObject() : nullptr;
    SceneObject* trans = CollectionTransitionInstance ? &CollectionTransitionInstance->gameObject() : nullptr;
    if (skipAnim) {
        Show(first, CurCollection == 1);
        Show(inst, CurCollection != 1);
        Show(trans, false);
        if (CollectionInstance && CurCollection != 1) CollectionInstance->SetCollection(CurCollection, LocalUnlocked);
        UpdateCollectionUITxt(true);
        return;
    }
    SceneObject* leaving = PrevCollection == 1 ? first : inst;
    // Coming from mural 1, CollectionInstance is out of sight and can be filled directly.
    if (PrevCollection == 1 && CollectionInstance) CollectionInstance->SetCollection(CurCollection, LocalUnlocked);
    SceneObject* entering = CurCollection == 1 ? first : PrevCollection == 1 ? inst : trans;
    if (entering == trans && CollectionTransitionInstance)
        CollectionTransitionInstance->SetCollection(CurCollection, LocalUnlocked);
    PrevGroupRect = leaving;
    NextGroupRect = entering;
    Show(first, false);
    Show(inst, false);
    Show(trans, false);
    Show(leaving, true);
    Show(entering, true);
    const float w = ScreenManager::CanvasPixelSize.x > 0 ? ScreenManager::CanvasPixelSize.x : 1125.0f;
    // The entering page starts one canvas width to the right for next and to the left for back,
    // edge to edge with the page that leaves.
    if (entering) entering->transform().SetAnchoredPosition(Vector2{toNext ? w : -w, 0.0f});
    if (AudioManager::Instance) AudioManager::Instance->PlayCardDragSFX(0.0f);
    UpdateCollectionUITxt(false);
    if (leaving) Tween::MoveAnchoredX(*leaving, toNext ? -w : w, kScrollSecs).SetEase(Ease::InOutQuart);
    // With no entering page there is no tween whose end would free the lock, so it is freed here.
    if (entering == nullptr) {
        GlobalVars::OnAnimLock = false;
        return;
    }
    Tween::MoveAnchoredX(*entering, 0.0f, kScrollSecs).SetEase(Ease::InOutQuart).SetOnComplete([this, entering, leaving, trans, inst] {
        if (entering == trans && CollectionInstance && CollectionTransitionInstance) {
            // CollectionInstance takes over the new mural before it is shown again, so the
            // transition copy is free for the next slide.
            CollectionInstance->CopyFromCollectionInstance(*CollectionTransitionInstance);
            Show(trans, false);
            Show(inst, true);
        } else if (leaving != nullptr && leaving != entering) {
            Show(leaving, false);
        }
        if (WillContinueRevealAfterCollectionComplete) {
            // The flag is cleared before the reveal starts because a mural completed in that round
            // sets it anew. The lock stays on and passes to the reveal.
            WillContinueRevealAfterCollectionComplete = false;
            CheckCardRevealOnInstances(tmpRemainder);
        } else {
            GlobalVars::OnAnimLock = false;
        }
    });
}

// Tweens a progress from 0 to 1 and blends between start and target: from 1.0 to a target of 0.5,
// half progress gives 0.75. Several moves may be planned together, and each has to begin where the
// one before it ended.
void CollectionCardHandlerV2::MoveScrollToLine(int32_t line, float delay) {
    if (myScrollRect == nullptr) return;
    const float target = ScrollTargetForLine(line);
    auto start = std::make_shared<float>(1.0f);
    ScrollRect* scroll = myScrollRect;
    auto begun = std::make_shared<bool>(false);
    Tween::Value(&gameObject(), 0.0f, 1.0f, kScrollSecs, [scroll, start, target, begun](float v) {
        // The start is read when the move begins, not when it was planned.
        if (!*begun) {
            *begun = true;
            *start = scroll->verticalNormalizedPosition();
        }
        scroll->SetVerticalNormalizedPosition(*start + (target - *start) * v);
    })
        .SetDelay(delay)
        .SetEase(Ease::InOutQuart);
}

// ------------------------------------------------------------------------- texts

void CollectionCardHandlerV2::UpdateCollectionUITxt(bool skipAnim) {
    const int32_t places = PlacesOnPage(CurCollection);
    if (MaxCardCountTxt) MaxCardCountTxt->text = std::to_string(places);
    if (CardCountTxt) CardCountTxt->text = CounterText(LocalUnlocked);
    if (CurPageTxt) CurPageTxt->text = std::to_string(CurCollection);
    // Both sides are unpadded numbers; the text from CounterText would not do, as "07" differs
    // from "7".
    const bool complete = std::to_string(LocalUnlocked) == (MaxCardCountTxt ? MaxCardCountTxt->text : std::to_string(places));
    ShowDownloadBtn(complete, skipAnim);
    ShowCollectionTitle(complete, skipAnim);
}

void CollectionCardHandlerV2::ShowDownloadBtn(bool show, bool skipAnim) {
    // The running slide is stopped first, otherwise two tweens would pull the button to different
    // places.
    Tween::Cancel(DownloadBtnTweenID);
    DownloadBtnTweenID = -1;
    if (DownloadBtn == nullptr) return;
    const float x = show ? kDownloadInX : kDownloadOutX;
    if (skipAnim) return SetX(DownloadBtn, x);
    DownloadBtnTweenID =
        Tween::MoveAnchoredX(*DownloadBtn, x, kTitleSecs).SetEase(show ? Ease::OutQuart : Ease::InQuart).id();
}

// The counter and the title take turns: a complete mural shows its title, an incomplete one its
// counter.
void CollectionCardHandlerV2::ShowCollectionTitle(bool show, bool skipAnim) {
    if (show) UpdateCollectionTitleTxt();
    Tween::Cancel(CollectionTitleTweenID);
    Tween::Cancel(CardCountTweenID);
    CollectionTitleTweenID = CardCountTweenID = -1;
    SceneObject* out = show ? CardCountGroup : CollectionTitleGroup;
    SceneObject* in = show ? CollectionTitleGroup : CardCountGroup;
    if (skipAnim) {
        SetY(out, kCounterHiddenY);
        SetY(in, kCounterShownY);
        return;
    }
    int32_t outId = -1, inId = -1;
    if (out) outId = Tween::MoveAnchoredY(*out, kCounterHiddenY, kTitleSecs).SetEase(Ease::InQuart).id();
    // The delay equals the length of the outgoing move, so one group is gone before the other
    // arrives: 0.3 s out, then 0.3 s in.
    if (in) inId = Tween::MoveAnchoredY(*in, kCounterShownY, kTitleSecs).SetDelay(kTitleSecs).SetEase(Ease::OutQuart).id();
    // The ids are sorted by group rather than by direction, so that the next call cancels the
    // right tweens.
    CardCountTweenID = show ? outId : inId;
    CollectionTitleTweenID = show ? inId : outId;
}

void CollectionCardHandlerV2::UpdateCollectionTitleTxt() {
    // The two zeros are fixed, not padding: page 3 gives "Mural003_Autor" and page 12 would give
    // "Mural0012_Autor", so the language keys must follow that form.
    const std::string base = "Mural00" + std::to_string(CurCollection);
    tmpA = base + "_Autor";
    tmpT = base + "_Obra";
    const std::string author = LangDataManager::GetLangTxt(tmpA);
    const std::string title = LangDataManager::GetLangTxt(tmpT);
    if (CollectionAuthorTxt) {
        CollectionAuthorTxt->text = author;
        // When one of the two texts is empty, the other takes (0, 0) in place of its offset
        // position.
        CollectionAuthorTxt->gameObject().transform().SetAnchoredPosition(title.empty() ? Vector2{0, 0} : Vector2{0, -42.4f});
    }
    if (CollectionTitleTxt) {
        CollectionTitleTxt->text = title;
        CollectionTitleTxt->gameObject().transform().SetAnchoredPosition(author.empty() ? Vector2{0, 0} : Vector2{0, 28.1f});
    }
}

void CollectionCardHandlerV2::SetScrollTouches(bool on) {
    // Only touches on the viewport are switched; MoveScrollToLine sets the position directly and
    // still works while they are off.
    if (myScrollViewport) myScrollViewport->raycastTarget = on;
}

}  // namespace veredicto
