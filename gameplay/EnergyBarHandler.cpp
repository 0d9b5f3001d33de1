/*
 * Shows the player's menu energy as a row of lit and unlit slots. Awake subscribes to the hub's
 * energy event and arranges the slots for the player's cap; after that each event repaints them
 * from the hub's current value. The bar keeps no energy count of its own, so the hub's user data
 * stays the single source.
 */
#include "gameplay/EnergyBarHandler.h"

#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Image.h"

namespace veredicto {

namespace {

constexpr Vector2 kLargeBarPos{0.0f, 189.0f};
constexpr Vector2 kFiveSlots[EnergyBarHandler::kSlots] = {
    {-139.6f, -11.0f}, {-69.0f, 6.0f}, {1.5f, 13.3f}, {69.0f, 6.0f}, {139.6f, -11.0f}};
constexpr Vector2 kFourSlots[4] = {{-98.0f, 2.4f}, {-31.0f, 13.3f}, {31.0f, 13.3f}, {98.0f, 2.4f}};

}  // namespace

Image* EnergyBarHandler::Slot(int k) const {
    switch (k) {
        case 1:
            return EnergySlot01;
        case 2:
            return EnergySlot02;
        case 3:
            return EnergySlot03;
        case 4:
            return EnergySlot04;
        case 5:
            return EnergySlot05;
        default:
            return nullptr;
    }
}

void EnergyBarHandler::Awake() {
    hub_ = HomeManager::Instance;
    if (hub_ == nullptr) return;
    subscription_ = hub_->OnEnergyValChanged.Subscribe([this] { RepaintEnergyBars(); });
    LayOut(hub_->CurUserData.MaxEnergy);
}

// The comparison with the current Instance covers the opposite order: if the hub is already gone
// or replaced, hub_ is not dereferenced.
void EnergyBarHandler::OnDestroy() {
    // The bar can go before the hub; the hub must not call into it afterwards.
    if (hub_ != nullptr && HomeManager::Instance == hub_) hub_->OnEnergyValChanged.Unsubscribe(subscription_);
    hub_ = nullptr;
}

// A cap above five is laid out as five, and one below four changes nothing, leaving the scene's
// own arrangement. Slots 4 and 5 are switched on here when the cap calls for them.
void EnergyBarHandler::LayOut(int maxEnergy) {
    const SpriteRefs* art = SpriteRefs::Instance;
    if (maxEnergy >= 5) {
        for (int k = 4; k <= 5; ++k)
            if (Image* slot = Slot(k)) slot->gameObject().SetActive(true);
        if (BarBG != nullptr) {
            if (art) BarBG->sprite = art->UiEnergyBarLarge;
            BarBG->SetNativeSize();
            BarBG->transform().SetAnchoredPosition(kLargeBarPos);
        }
        for (int k = 1; k <= 5; ++k)
            if (Image* slot = Slot(k)) slot->transform().SetAnchoredPosition(kFiveSlots[k - 1]);
    } else if (maxEnergy == 4) {
        if (Image* slot = Slot(4)) slot->gameObject().SetActive(true);
        if (BarBG != nullptr && art) BarBG->sprite = art->UiEnergyBarSmall;
        for (int k = 1; k <= 4; ++k)
            if (Image* slot = Slot(k)) slot->transform().SetAnchoredPosition(kFourSlots[k - 1]);
    }
}

void EnergyBarHandler::RepaintEnergyBars() {
    const HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return;
    // Slot k is lit from k points upward: with 3 energy, slots 1 to 3 get OnColor and 4 and 5 get
    // OffColor.
    for (int k = 1; k <= kSlots; ++k)
        if (Image* slot = Slot(k)) slot->color = hub->CurUserData.CurEnergy >= k ? OnColor : OffColor;
}

Vector3 EnergyBarHandler::GetNextEnergyIconGlobalPos() const {
    const HomeManager* hub = HomeManager::Instance;
    if (hub == nullptr) return Vector3::Zero();
    const int energy = hub->CurUserData.CurEnergy;
    // Energy 2 gives slot 3. Values outside 0 to 4 have no next slot, so callers must expect the
    // zero vector.
    if (energy < 0 || energy > 4) return Vector3::Zero();
    const Image* slot = Slot(energy + 1);
    return slot != nullptr ? slot->transform().position() : Vector3::Zero();
}

}  // namespace veredicto
