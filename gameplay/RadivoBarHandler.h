#pragma once
// The guardian percentile bar: a marker on a bar and a sentence placing a guardian score among
// the theme's thresholds (results panel), or placing a leaderboard band (leaderboard screen).

#include <string>

#include "core/DeckTheme.h"
#include "core/RadivoPercentile.h"
#include "core/RadivoPorcentaje.h"
#include "platform/engine/Component.h"

namespace veredicto {

class CanvasGroup;
class Text;

class RadivoBarHandler : public Component {
  public:
    SceneObject* MyRect = nullptr;
    CanvasGroup* myCanvas = nullptr;
    SceneObject* RadivoIcon = nullptr;
    Text* RadivoTxt = nullptr;
    float RadivoIconYpos = 18.8f;
    std::string sb;

    void Awake() override;
    void Init() {}
    void SetRadivoForTheme(DeckTheme theme, int customVal);
    void SetRadivoForGuardianSubmenu(RadivoPorcentaje radivo, bool ignoreTxt);
    static float GetRadivoPosFromPorecntajeRadivo(RadivoPorcentaje radivo);
    static float GetRadivoIconXPos(RadivoPercentile band);
    static RadivoPercentile ConvertPorcentajeToPercentile(RadivoPorcentaje radivo);
    void HideRadivo();
    void AnimRadivoBarReveal();

  private:
    void PlaceIcon(float x);
};

}  // namespace veredicto
