#pragma once
// The highlights share picture: the player's name over one plaque per highlight the player
// leads, stacked in the order most wins, perfect games, fastest game, most games.

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class SceneObject;
class Text;
class Transform;

struct RetaDestacadosSharePlaque {
    Transform* PlaqueRect = nullptr;
    Text* PlaqueTxtVal = nullptr;
};

class RetaPuestosDestacadosShareHandler : public Component {
  public:
    // The frame around a stack of 1 to 4 plaques.
    struct Frame {
        float panelGroupY = 0.0f;
        Vector2 panelBG;
        Vector2 plaquesBG;
    };
    static float GetYposForPlace(int place);
    static Frame FrameFor(int plaques);  // plaques 1 to 4

    Transform* PanelGroup = nullptr;
    Transform* PanelBG = nullptr;
    Transform* PlaquesBG = nullptr;
    Text* PlayerName = nullptr;
    RetaDestacadosSharePlaque CoronacionPlaque;
    RetaDestacadosSharePlaque PerfectosPlaque;
    RetaDestacadosSharePlaque SpeedPlaque;
    RetaDestacadosSharePlaque ConstanciaPlaque;

    void Init();
    void ClearPanel();
    void SetPanel();
    void SetCoronationPlaque(const std::string& val) { SetPlaque(CoronacionPlaque, val); }
    void SetPerfectosPlaque(const std::string& val) { SetPlaque(PerfectosPlaque, val); }
    void SetSpeedPlaque(const std::string& val) { SetPlaque(SpeedPlaque, val); }
    void SetConstanciaPlaque(const std::string& val) { SetPlaque(ConstanciaPlaque, val); }
    int ShownPlaques() const;

  private:
    void SetPlaque(RetaDestacadosSharePlaque& plaque, const std::string& val);
    std::array<RetaDestacadosSharePlaque*, 4> InOrder() {
        return {&CoronacionPlaque, &PerfectosPlaque, &SpeedPlaque, &ConstanciaPlaque};
    }
};

}  // namespace veredicto
