// The daily-deck calendar. Sections: set-up, opening and closing, the month pages, the grid, the
// run of days and the mascot's head.

#include "home/DailyDeckCalendarHandler.h"

#include <string>

#include "core/AudioManager.h"
#include "core/GlobalVars.h"
#include "core/HomeManager.h"
#include "core/ScreenManager.h"
#include "core/TimeStepManager.h"
#include "core/UserData.h"
#include "gameplay/GameLoopManager.h"
#include "gameplay/RazBarHandler.h"
#include "home/AndroidBackBtnManager.h"
#include "home/CalendarDayObjHandler.h"
#include "home/CameraSlide.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace veredicto {

namespace {

// The first month a daily deck was played.
constexpr CivilDate kOldestMonth{2022, 10, 1};
// Indexed by weekday with 0 for Sunday: seven columns 135 units apart, centred on 0.
constexpr float kColumnX[7] = {-405.0f, -270.0f, -135.0f, 0.0f, 135.0f, 270.0f, 405.0f};
// Six rows 161 units apart, enough for the longest case: a 31-day month that begins on a Saturday.
constexpr float kRowY[6] = {264.4f, 103.4f, -57.6f, -218.6f, -379.6f, -540.6f};
constexpr float kGridFadeSecs = 0.1f;
constexpr float kHeadLegSecs = 2.5f;
// Equal to the two head legs together, 2.5 s up and 2.5 s down. A shorter period would cancel the
// way down before it ended, because LoopAvatarHead stops the running leg.
constexpr float kHeadPeriod = 5.0f;
constexpr const char* kHeadLoop = "LoopAvatarHead";

CivilDate FirstOfMonth(const CivilDate& d) {
    return CivilDate{d.Year, d.Month, 1};
}

// Counts months from year 0 so that a step over New Year needs no special case. December 2022 plus
// one gives 2022 * 12 + 11 + 1 = 24276, which is year 2023 with remainder 0, so January. The
// result is a first of the month whatever day came in.
CivilDate AddMonths(const CivilDate& first, int32_t months) {
    int32_t index = first.Year * 12 + (first.Month - 1) + months;
    return CivilDate{index / 12, index % 12 + 1, 1};
}

bool SameMonth(const CivilDate& a, const DailyDeckDay& b) {
    return a.Year == b.Year && a.Month == b.Month;
}

}  // namespace

// --- Set-up ---

void DailyDeckCalendarHandler::Awake() {
    // Buttons the scene leaves out are passed over, so the page works without them.
    auto bind = [](SceneObject* object, std::function<void()> fn) {
        if (object == nullptr) return;
        if (auto* button = object->GetComponentInChildren<Button>(true)) button->onClick.Subscribe(std::move(fn));
    };
    bind(CalendarPrevMonthBtn, [this] { OnChangeMonthBtnPressed(false); });
    bind(CalendarNextMonthBtn, [this] { OnChangeMonthBtnPressed(true); });
    bind(CalendarBackBtn, [this] { OnBackBtnPressed(); });
}

void DailyDeckCalendarHandler::Update() {
    // The page follows the camera only while it is active, which is why opening activates it
    // before the slide and closing hides it after.
    if (myRect == nullptr || !myRect->activeSelf()) return;
    // The page's base lies one canvas width to the right and the home screen's at 0. As the camera
    // moves right, both shift left together, so one comes in while the other goes out.
    CameraSlide::Follow(scene(), myRect, ScreenManager::CanvasPixelSize.x);
    if (HomeManager* hub = HomeManager::Instance) CameraSlide::Follow(scene(), hub->HomeCanvasGroup, 0.0f);
    // The mascot bar's lesson on this page stands with the page.
    if (GameLoopManager::Instance != nullptr && GameLoopManager::Instance->razBarHandler != nullptr) {
        SceneObject& bar = GameLoopManager::Instance->razBarHandler->gameObject();
        if (bar.activeSelf()) CameraSlide::Follow(scene(), &bar, ScreenManager::CanvasPixelSize.x);
    }
}

int32_t DailyDeckCalendarHandler::Weekday(const CivilDate& date) {
    // 1970-01-01 was a Thursday.
    const int64_t days = date.DaysSinceEpoch();
    // Returns 0 for Sunday to 6 for Saturday. Day 0 gives 4, Thursday. Adding 7 keeps dates before
    // 1970 in range, where the remainder can be negative: day -1 gives (-1 + 7 + 4) % 7 = 3,
    // Wednesday.
    return static_cast<int32_t>(((days % 7) + 7 + 4) % 7);
}

int32_t DailyDeckCalendarHandler::DaysInMonth(int32_t year, int32_t month) {
    const CivilDate first{year, month, 1};
    // The distance between two firsts of the month takes leap years from the date arithmetic:
    // February 2024 gives 29.
    return static_cast<int32_t>(AddMonths(first, 1).DaysSince(first));
}

// The position counts cells from the top left, row by row. Position 9 is column 2, row 1, so
// (-135, 103.4). Rows past the sixth are held on the last one to stay inside the table; a negative
// position is not handled.
Vector2 DailyDeckCalendarHandler::GetPosForDayObj(int32_t pos) {
    const int32_t column = pos % 7;
    const int32_t row = pos / 7;
    return Vector2{kColumnX[column], kRowY[row < 6 ? row : 5]};
}

// Also puts the page back on the current month, so each opening starts there and not on the month
// last looked at.
void DailyDeckCalendarHandler::SetMonthsFromToday() {
    curMonth = FirstOfMonth(TimeStepManager::LocalToday());
    MaxMonthLimit = DailyDeckDay(curMonth);
    MinMonthLimit = DailyDeckDay(kOldestMonth);
}

void DailyDeckCalendarHandler::InitCalendar() {
    if (myRect != nullptr) {
        const Vector2 size = ScreenManager::CanvasPixelSize;
        myRect->transform().SetSizeDelta(size);
        myRect->transform().SetAnchoredPosition(Vector2{size.x, 0.0f});
    }
    SetMonthsFromToday();
    // Size and months are refreshed on each call, but the cells are cloned only once; a second run
    // would lay a second set over the first.
    if (initialised_ || CalendarDayObjPrefab == nullptr || CalendarDaysParent == nullptr) return;
    initialised_ = true;
    for (int32_t k = 0; k < kCells; ++k) {
        SceneObject* copy = scene().Instantiate(*CalendarDayObjPrefab, CalendarDaysParent);
        if (copy == nullptr) continue;
        // Cell k carries the number k + 1 for good. Changing the month only moves, hides and
        // repaints the cells.
        copy->SetName("Day" + std::to_string(k + 1));
        copy->SetActive(true);
        auto* cell = copy->GetComponent<CalendarDayObjHandler>();
        if (cell == nullptr) continue;
        cell->BindParts();
        if (cell->DayTxt != nullptr) cell->DayTxt->text = std::to_string(k + 1);
        CalendarDays[k] = cell;
    }
}

// --- Opening and closing ---

void DailyDeckCalendarHandler::OnCalendarBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    // Held through the whole slide. It is given back on arrival, or by the mascot's lesson when
    // that is shown.
    GlobalVars::OnAnimLock = true;
    AndroidBackBtnManager::curGameSection = GameSection::OnDailyDeckCalendar;
    HomeManager* hub = HomeManager::Instance;
    if (hub != nullptr) {
        hub->CurUserData.ShowCalendarNotif = false;
        hub->AnimCalendarNotif(false);
    }
    // Today decides the newest month, not the start of the app: a game left open across the end
    // of a month must not page into a month that has not begun.
    SetMonthsFromToday();
    if (myRect != nullptr) myRect->SetActive(true);
    // The grid is laid out before the camera starts, so the page slides in already filled.
    UpdateCalendarDaysPos();
    CalcDaysRecord();
    UpdateCalendarNavBtns();

    if (AvatarHead != nullptr) AvatarHead->transform().SetAnchoredPosition(Vector2{0.0f, kHeadDownY});
    // Stops a loop left from an earlier opening, so two never run side by side; the new one starts
    // at once from the low position.
    CancelInvoke(kHeadLoop);
    InvokeRepeating(kHeadLoop, 0.0f, kHeadPeriod, [this] { LoopAvatarHead(); });
    if (AudioManager::Instance) AudioManager::Instance->PlayContinueBtnSFX(0.0f);

    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    // Without a camera SlideTo runs the callback before it returns, and its answer of -1 agrees
    // with the reset made inside, so no stale id remains.
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), ScreenManager::ScreenWorldSize.x, [this] {
        cameraTweenId = -1;
        HomeManager* home = HomeManager::Instance;
        if (home != nullptr && !home->CurUserData.CalendarOnboarded) {
            // The mascot bar's calendar lesson sets the flag when read and frees the lock then.
            RazBarHandler* bar = GameLoopManager::Instance ? GameLoopManager::Instance->razBarHandler : nullptr;
            if (bar != nullptr) {
                // The lesson brings the bar up on this page; its box frees the lock, and its
                // button marks the lesson read.
                bar->ShowCalendarOnboardTxt();
                return;
            }
        }
        GlobalVars::OnAnimLock = false;
    });
}

void DailyDeckCalendarHandler::OnBackBtnPressed() {
    if (GlobalVars::OnAnimLock) return;
    GlobalVars::OnAnimLock = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayBackBtnSFX(0.0f);
    // Set at the start of the slide and not at its end; the lock keeps the back key quiet until
    // the page has gone.
    AndroidBackBtnManager::curGameSection = GameSection::MainMenu;
    if (cameraTweenId != -1) Tween::Cancel(cameraTweenId);
    cameraTweenId = CameraSlide::SlideTo(scene(), &gameObject(), 0.0f, [this] {
        cameraTweenId = -1;
        // The repeat and the leg in progress are separate, so both are stopped before the page is
        // hidden.
        CancelInvoke(kHeadLoop);
        if (headTweenId_ != -1) Tween::Cancel(headTweenId_);
        headTweenId_ = -1;
        if (myRect != nullptr) myRect->SetActive(false);
        GlobalVars::OnAnimLock = false;
    });
}

// --- The month pages ---

void DailyDeckCalendarHandler::OnChangeMonthBtnPressed(bool next) {
    if (GlobalVars::OnAnimLock) return;
    // The buttons are hidden at the ends; a press that reaches past them anyway changes nothing.
    const CivilDate target = AddMonths(curMonth, next ? 1 : -1);
    const CivilDate newest{MaxMonthLimit.Year, MaxMonthLimit.Month, 1};
    const CivilDate oldest{MinMonthLimit.Year, MinMonthLimit.Month, 1};
    // Each side is the first of a month, so comparing day numbers compares months. The return
    // comes before the lock is taken, so a refused press leaves nothing to release.
    if (target.DaysSinceEpoch() > newest.DaysSinceEpoch() || target.DaysSinceEpoch() < oldest.DaysSinceEpoch()) return;
    GlobalVars::OnAnimLock = true;
    curMonth = target;
    if (AudioManager::Instance) AudioManager::Instance->PlayCardTurnSFX(0.0f);
    // Runs once the grid has faded out, so the cells are not seen jumping. A page turn takes 0.1 s
    // out, 0.1 s of waiting and 0.1 s in, with the lock held throughout; without the grid group it
    // all happens at once.
    auto relayout = [this] {
        UpdateCalendarDaysPos();
        UpdateCalendarNavBtns();
        auto release = [] { GlobalVars::OnAnimLock = false; };
        if (CalendarGridGroup == nullptr) return release();
        Tween::Alpha(*CalendarGridGroup, 1.0f, kGridFadeSecs).SetDelay(kGridFadeSecs).SetOnComplete(release);
    };
    if (CalendarGridGroup == nullptr) return relayout();
    Tween::Alpha(*CalendarGridGroup, 0.0f, kGridFadeSecs).SetOnComplete(relayout);
}

void DailyDeckCalendarHandler::UpdateCalendarNavBtns() {
    if (CalendarPrevMonthBtn != nullptr) CalendarPrevMonthBtn->SetActive(!SameMonth(curMonth, MinMonthLimit));
    if (CalendarNextMonthBtn != nullptr) CalendarNextMonthBtn->SetActive(!SameMonth(curMonth, MaxMonthLimit));
}

// --- The grid ---

void DailyDeckCalendarHandler::UpdateCalendarDaysPos() {
    // The weekday of the first is the number of empty places before day 1. October 2022 began on a
    // Saturday, so day 1 takes position 6 at the end of the top row, day 2 position 7 at the start
    // of the next, and day 31 position 36 in the sixth row.
    const int32_t first = Weekday(curMonth);
    const int32_t length = DaysInMonth(curMonth.Year, curMonth.Month);
    const int64_t firstDay = curMonth.DaysSinceEpoch();
    for (auto& [k, cell] : CalendarDays) {
        if (cell == nullptr) continue;
        const bool inMonth = k + 1 <= length;
        // Hides the cells past the month's end and brings them back when a longer month follows.
        cell->gameObject().SetActive(inMonth);
        if (!inMonth) continue;
        cell->gameObject().transform().SetAnchoredPosition(GetPosForDayObj(first + k));
        cell->SetBgIcon(DailyDeckDay(CivilDate::FromDaysSinceEpoch(firstDay + k)));
    }
    if (CalendarGridTopTxt != nullptr)
        CalendarGridTopTxt->text = GlobalVars::GetFullMonthString(curMonth.Month) + " " + std::to_string(curMonth.Year);
}

// --- The run of days ---

void DailyDeckCalendarHandler::CalcDaysRecord() {
    // The run is counted up to the player's local today, whichever month is on show, and reads 0
    // when there is no hub.
    int32_t run = 0;
    if (const HomeManager* hub = HomeManager::Instance) {
        const CivilDate today = TimeStepManager::LocalToday();
        run = UserData::GetDayStreak(hub->CurUserData.DailyDeckRecords, today.Year, today.Month, today.Day);
    }
    if (RecordBottomTxt != nullptr) RecordBottomTxt->text = std::to_string(run);
}

// --- The mascot's head ---

void DailyDeckCalendarHandler::LoopAvatarHead() {
    if (AvatarHead == nullptr) return;
    SceneObject* head = AvatarHead;
    if (headTweenId_ != -1) Tween::Cancel(headTweenId_);
    // One nod: the head rises, and on arrival the way down starts. That second leg takes over
    // headTweenId_, so whichever leg is running can be cancelled on closing or at the next repeat.
    headTweenId_ = Tween::MoveAnchoredY(*head, kHeadUpY, kHeadLegSecs)
                       .SetEase(Ease::InOutQuad)
                       .SetOnComplete([this, head] {
                           headTweenId_ = Tween::MoveAnchoredY(*head, kHeadDownY, kHeadLegSecs).SetEase(Ease::InOutQuad).id();
                       })
                       .id();
}

}  // namespace veredicto
