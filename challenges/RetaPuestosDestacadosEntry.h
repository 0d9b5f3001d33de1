#pragma once
// One highlight block of the general results (most wins, perfect games, fastest game, most
// games): the leader's value and name with a medal, the player's own value below; a block the
// player leads is taller and shows the winner's look and its share button.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class Image;
class SceneObject;
class Text;
class Transform;
class RetaResultadosGeneralesUIHandler;

class RetaPuestosDestacadosEntry : public Component {
  public:
    static constexpr Vector2 kLedSize{645.0f, 893.0f};
    static constexpr Vector2 kSize{645.0f, 387.5f};
    // What a value of 0 or less shows.
    static constexpr const char* kNoValue = "<voffset=0.45em>_";

    Transform* MyRect = nullptr;
    SceneObject* TopMedalGroup = nullptr;
    Image* EntryBG = nullptr;
    Text* TopTxtVal = nullptr;
    Text* NameTxt = nullptr;
    Text* BottomTxtVal = nullptr;
    SceneObject* BottomTxtGroup = nullptr;
    SceneObject* WinnerGroup = nullptr;
    float defaultYpos = 0.0f;
    RetaResultadosGeneralesUIHandler* resultadosGenerales = nullptr;

    static std::string ValueText(int value) { return value > 0 ? std::to_string(value) : kNoValue; }

    void Init();
    void SetEntryData(bool iAmWinner, const std::string& winnerName, int topVal, int bottomVal, float extraPadding);
    void ClearEntryData();
    void SetTimeAsClockFormat(const std::string& topVal, const std::string& bottomVal);
    void OnShareBtnPressed();
};

}  // namespace veredicto
