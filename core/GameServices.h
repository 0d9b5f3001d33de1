#pragma once
// The platform services the game's components reach without a reference, as a phone game reaches
// its engine's statics. The app fills Main() before the scene starts; tests fill it (or hand
// services to a component directly) for the case at hand. Null members are services not offered.

namespace veredicto {

class Clock;  // the device clock of platform/services
class Device;
class KeyValueStore;
class Resources;

struct GameServices {
    KeyValueStore* store = nullptr;
    Resources* resources = nullptr;
    Device* device = nullptr;
    Clock* clock = nullptr;

    static GameServices& Main() {
        static GameServices main;
        return main;
    }
};

}  // namespace veredicto
