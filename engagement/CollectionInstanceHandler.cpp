/*
 * Shows one mural page as two pictures under 16 covers and uncovers pending cards one at a time. A
 * cover is opaque while its card is missing and clear once it is won, so localUnlocked is also the
 * index of the next cover to fade. The reveal starts from whatever state the page holds and
 * reports to the book, which must have been set through InitCollectionInstance, or the reports are
 * skipped.
 */
#include "engagement/CollectionInstanceHandler.h"

#include <string>

#include "core/AudioManager.h"
#include "core/SpriteRefs.h"
#include "engagement/CollectionCardHandlerV2.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenBuilder.h"
#include "platform/scene/SceneBinding.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace veredicto {

void CollectionInstanceHandler::Awake() {
    BindParts();
}

// Binds once, on Awake or on an earlier public call, so a page can be filled before its own Awake
// has run.
void CollectionInstanceHandler::BindParts() {
    if (bound_) return;
    bound_ = true;
    MyRect = &transform();
    if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./MuralTop")) CollectionMuralTop = o->GetComponent<Image>();
    if (SceneObject* o = SceneBinding::Resolve(gameObject(), "./MuralBottom"))
        CollectionMuralBottom = o->GetComponent<Image>();
    CollectionCards.clear();
    for (int32_t i = 1; i <= MaxUnlockable; ++i) {
        SceneObject* o = SceneBinding::Resolve(gameObject(), "./Covers/Cover" + CollectionCardHandlerV2::CounterText(i));
        // A missing cover still takes its slot as null, which keeps the index equal to the card's
        // place.
        CollectionCards.push_back(o ? o->GetComponent<CanvasGroup>() : nullptr);
    }
}

void CollectionInstanceHandler::InitCollectionInstance(CollectionCardHandlerV2* parent) {
    BindParts();
    CollectionParentRef = parent;
}

void CollectionInstanceHandler::SetCollection(int32_t collection, int32_t unlocked) {
    BindParts();
    curCollection = collection;
    localUnlocked = unlocked;
    if (SpriteRefs::Instance) {
        if (CollectionMuralTop) CollectionMuralTop->sprite = SpriteRefs::Instance->GetMuralCollectionSprite(collection, true);
        if (CollectionMuralBottom)
            CollectionMuralBottom->sprite = SpriteRefs::Instance->GetMuralCollectionSprite(collection, false);
    }
    for (int32_t i = 0; i < static_cast<int32_t>(CollectionCards.size()); ++i)
        if (CollectionCards[i]) CollectionCards[i]->alpha = i < unlocked ? 0.0f : 1.0f;
}

// Each finished fade calls this again with one card fewer. From 14 unlocked with 5 to reveal,
// covers 14 and 15 fade, then the page is full and the book hears a remainder of 3 and true.
void CollectionInstanceHandler::AnimCardRevealSequence(int32_t toUnlock, bool recursing) {
    const bool isCompleted = localUnlocked >= MaxUnlockable;
    if (isCompleted || toUnlock <= 0) {
        if (CollectionParentRef) CollectionParentRef->OnCardRevealOnInstanceFinished(toUnlock, isCompleted);
        return;
    }
    const float delay = recursing ? 0.0f : kFirstDelay;
    if (AudioManager::Instance) AudioManager::Instance->PlayRevealSpecialCardSFX(delay);
    CanvasGroup* cover = localUnlocked < static_cast<int32_t>(CollectionCards.size()) ? CollectionCards[localUnlocked] : nullptr;
    auto next = [this, toUnlock] {
        localUnlocked += 1;
        if (CollectionParentRef) CollectionParentRef->UpdateTopCardCountForRevealAnimLoop(localUnlocked);
        AnimCardRevealSequence(toUnlock - 1, true);
    };
    // Without a cover the step still takes the same time, so the count and the final report go
    // ahead.
    if (cover == nullptr) {
        Tween::DelayedCall(&gameObject(), delay + kFadeSecs, next);
        return;
    }
    Tween::Alpha(*cover, 0.0f, kFadeSecs).SetDelay(delay).SetOnComplete(next);
}

// Parts that either page lacks are skipped, and the parent reference is not copied.
void CollectionInstanceHandler::CopyFromCollectionInstance(const CollectionInstanceHandler& toCopy) {
    BindParts();
    curCollection = toCopy.curCollection;
    localUnlocked = toCopy.localUnlocked;
    transform().SetAnchoredPosition(toCopy.gameObject().transform().anchoredPosition());
    if (CollectionMuralTop && toCopy.CollectionMuralTop) CollectionMuralTop->sprite = toCopy.CollectionMuralTop->sprite;
    if (CollectionMuralBottom && toCopy.CollectionMuralBottom)
        CollectionMuralBottom->sprite = toCopy.CollectionMuralBottom->sprite;
    for (size_t i = 0; i < CollectionCards.size() && i < toCopy.CollectionCards.size(); ++i)
        if (CollectionCards[i] && toCopy.CollectionCards[i]) CollectionCards[i]->alpha = toCopy.CollectionCards[i]->alpha;
}

}  // namespace veredicto
