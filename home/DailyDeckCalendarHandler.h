#pragma once

#include <map>

#include "core/CivilDate.h"
#include "core/DailyDeckDay.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace veredicto {

class CalendarDayObjHandler;
class CanvasGroup;
class Image;
class Text;

// The month calendar of the daily deck, one screen to the right of the home screen: a badge per
// day played, the current run of days, and paging from October 2022 to the current month.
class DailyDeckCalendarHandler : public Component {
  public:
    static constexpr int32_t kCells = 31;
    static constexpr float kHeadDownY = 945.0f;
    static constexpr float kHeadUpY = 980.0f;

    SceneObject* CalendarDayObjPrefab = nullptr;
    SceneObject* myRect = nullptr;
    SceneObject* CalendarDaysParent = nullptr;
    CanvasGroup* CalendarGridGroup = nullptr;
    Text* CalendarGridTopTxt = nullptr;
    Text* RecordBottomTxt = nullptr;
    SceneObject* AvatarHead = nullptr;
    SceneObject* CalendarPrevMonthBtn = nullptr;
    SceneObject* CalendarNextMonthBtn = nullptr;
    SceneObject* CalendarBackBtn = nullptr;

    CivilDate curMonth;          // the first day of the month shown
    DailyDeckDay MinMonthLimit;  // the oldest month
    DailyDeckDay MaxMonthLimit;  // the newest month: the current one when the calendar opened
    std::map<int32_t, CalendarDayObjHandler*> CalendarDays;
    int32_t cameraTweenId = -1;

    void Awake() override;
    // While open, the panel and the home screen follow the camera's slide.
    void Update() override;

    // One-time set-up; the hub calls it in its creation step.
    void InitCalendar();
    void OnCalendarBtnPressed();
    void OnBackBtnPressed();
    void OnChangeMonthBtnPressed(bool next);

    void UpdateCalendarDaysPos();
    void CalcDaysRecord();
    void UpdateCalendarNavBtns();
    void LoopAvatarHead();

    // Sunday-first grid position of `pos` (weekday of the month's first day + cell index).
    static Vector2 GetPosForDayObj(int32_t pos);
    // Sunday 0 to Saturday 6.
    static int32_t Weekday(const CivilDate& date);
    static int32_t DaysInMonth(int32_t year, int32_t month);

  private:
    void SetMonthsFromToday();
    bool initialised_ = false;
    int32_t headTweenId_ = -1;
};

}  // namespace veredicto
