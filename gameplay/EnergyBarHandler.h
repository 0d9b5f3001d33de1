#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace veredicto {

class HomeManager;
class Image;

// The home screen's menu-energy bar: three slots in the scene's layout, four or five when the
// player's cap is that high (laid out once, at creation). Follows the hub's energy event, so it
// must be created after the hub.
class EnergyBarHandler : public Component {
  public:
    static constexpr Color OnColor = Color::FromBytes(255, 174, 76, 255);
    static constexpr Color OffColor = Color::FromBytes(31, 31, 31, 255);
    static constexpr int kSlots = 5;

    Image* BarBG = nullptr;
    Image* EnergySlot01 = nullptr;
    Image* EnergySlot02 = nullptr;
    Image* EnergySlot03 = nullptr;
    Image* EnergySlot04 = nullptr;
    Image* EnergySlot05 = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void RepaintEnergyBars();
    // Where the next gained point appears: the slot after the lit ones, or zero with all five lit.
    Vector3 GetNextEnergyIconGlobalPos() const;

  private:
    Image* Slot(int k) const;  // k from 1 to 5
    void LayOut(int maxEnergy);

    HomeManager* hub_ = nullptr;
    Event<>::Handle subscription_ = 0;
};

}  // namespace veredicto
