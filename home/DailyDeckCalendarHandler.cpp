#include "home/DailyDeckCalendarHandler.h"

#include "core/TimeStepManager.h"

namespace veredicto {

namespace {

// The first month a daily deck was played.
constexpr CivilDate kOldestMonth{2022, 10, 1};

}  // namespace

void DailyDeckCalendarHandler::InitCalendar() {
    const CivilDate today = TimeStepManager::LocalToday();
    curMonth = CivilDate{today.Year, today.Month, 1};
    MaxMonthLimit = DailyDeckDay(curMonth);
    MinMonthLimit = DailyDeckDay(kOldestMonth);
}

}  // namespace veredicto
