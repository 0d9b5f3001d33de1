#pragma once
// The in-game energy meter of three units. Hidden between changes; after a wrong answer the game
// loop starts one change, which shows the loss of a unit and then hands control back.

#include "platform/engine/Component.h"
#include "platform/ui/Color.h"

namespace veredicto {

class Image;

class EnergyFillerHandler : public Component {
  public:
    static constexpr int kUnits = 3;
    // The meter's own art (not in the catalogue).
    static constexpr const char* kStarSprite = "EnergyMeterStar";
    static constexpr const char* kStarGlowSprite = "EnergyMeterStarGlow";

    int curFill = kUnits;  // units left, 0..3
    Image* StarBg = nullptr;
    Image* StarBgGlow = nullptr;
    Image* EnergyBg = nullptr;
    Image* EnergyFiller = nullptr;  // filled image: curFill / 3

    Color StarBGCorrectColor = Color::FromBytes(0, 191, 121, 255);
    Color StarBGCorrectColorGlow = Color::FromBytes(0, 255, 162, 255);
    Color StarBGIncorrectColor = Color::FromBytes(255, 0, 89, 255);
    Color StarBGIncorrectColorGlow = Color::FromBytes(255, 89, 146, 255);
    Color StarBGCorrectColorOuterGlowClear = Color::FromBytes(120, 255, 165, 0);
    Color StarBGIncorrectColorOuterGlowClear = Color::FromBytes(255, 123, 164, 0);
    Color StarBGCorrectColorOuterGlow = Color::FromBytes(120, 255, 165, 255);
    Color StarBGIncorrectColorOuterGlow = Color::FromBytes(255, 123, 164, 255);
    Color EnergyFillerColor = Color::FromBytes(255, 174, 76, 255);
    Color EnergyFillerColorGlow = Color::FromBytes(255, 222, 76, 255);

    bool tmpAnswer = false;  // the side of the answer that caused the change

    void Awake() override { BindParts(); }
    void BindParts();

    void InitFiller();
    void StartEnergyFill(bool answer, bool fillUp);
    void SetColors(bool correct);
    void AnimEnergyFill(bool fillUp);

  private:
    void OnFillDone(bool fillUp);
};

}  // namespace veredicto
