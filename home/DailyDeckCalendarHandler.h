#pragma once

#include "core/CivilDate.h"
#include "core/DailyDeckDay.h"
#include "platform/engine/Component.h"

namespace veredicto {

// The month calendar of the daily deck, one screen to the right of the home screen.
class DailyDeckCalendarHandler : public Component {
  public:
    CivilDate curMonth;          // the first day of the month shown
    DailyDeckDay MinMonthLimit;  // the oldest month
    DailyDeckDay MaxMonthLimit;  // the month the hub was created in, the newest

    // One-time set-up; the hub calls it in its creation step.
    void InitCalendar();
};

}  // namespace veredicto
