#pragma once

#include "platform/engine/Component.h"

namespace veredicto {

class DailyDeckDay;
class Image;
class Text;

// One day cell of the daily-deck calendar: its badge picture and its day number.
class CalendarDayObjHandler : public Component {
  public:
    SceneObject* rectTransform = nullptr;
    Image* BG = nullptr;
    Text* DayTxt = nullptr;

    void Awake() override { BindParts(); }
    void BindParts();
    void RemapReferences(const CloneMap& map) override;

    // The look of the day by the record the player holds for it.
    void SetBgIcon(const DailyDeckDay& day);
};

}  // namespace veredicto
