#pragma once
// One mural page of murals 2 to 6: the mural's two picture halves and 16 covers over its cards.
// The book keeps two, the page in view and one that slides in between two murals of 16.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class CollectionCardHandlerV2;
class Image;

class CollectionInstanceHandler : public Component {
  public:
    static constexpr int32_t MaxUnlockable = 16;
    static constexpr float kFadeSecs = 0.7f;
    static constexpr float kFirstDelay = 0.5f;

    CollectionCardHandlerV2* CollectionParentRef = nullptr;
    int32_t localUnlocked = 0;
    Transform* MyRect = nullptr;
    Image* CollectionMuralTop = nullptr;
    Image* CollectionMuralBottom = nullptr;
    std::vector<CanvasGroup*> CollectionCards;  // 16 covers in card order
    int32_t curCollection = 2;

    void Awake() override;

    void InitCollectionInstance(CollectionCardHandlerV2* parent);
    void SetCollection(int32_t curCollection, int32_t localUnlocked);
    void AnimCardRevealSequence(int32_t toUnlock, bool recursing);
    bool IsAllCollectionUnlocked() const { return localUnlocked >= MaxUnlockable; }
    void CopyFromCollectionInstance(const CollectionInstanceHandler& toCopy);

  private:
    void BindParts();
    bool bound_ = false;
};

}  // namespace veredicto
