#include "home/CalendarDayObjHandler.h"

#include "core/DailyDeckDay.h"
#include "core/HomeManager.h"
#include "core/SpriteRefs.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace veredicto {

void CalendarDayObjHandler::BindParts() {
    rectTransform = &gameObject();
    if (BG == nullptr) BG = gameObject().GetComponent<Image>();
    if (DayTxt == nullptr)
        if (SceneObject* label = gameObject().Find("DayTxt")) DayTxt = label->GetComponent<Text>();
}

void CalendarDayObjHandler::RemapReferences(const CloneMap& /*map*/) {
    // A copied cell finds the parts of its own copy.
    rectTransform = nullptr;
    BG = nullptr;
    DayTxt = nullptr;
}

void CalendarDayObjHandler::SetBgIcon(const DailyDeckDay& day) {
    const SpriteRefs* art = SpriteRefs::Instance;
    const HomeManager* hub = HomeManager::Instance;
    if (art == nullptr || hub == nullptr) return;
    // Colliding day keys (the last days of December and the first of January) may hold the
    // record of the other date: only a record of this very date counts.
    const DailyDeckDay* record = hub->CurUserData.GetDailyDeckRecordForDate(day.Year, day.Month, day.Day);
    std::string sprite;
    std::string font = art->EpilogueBoldFont;
    Color color = Color::White();
    if (record == nullptr) {
        font = art->EpilogueRegularFont;
        color = Color::FromBytes(126, 155, 247);
        sprite = art->CalendarNoDayIcon;
    } else {
        switch (record->badgeTier) {
            case BadgeTier::Bronze: sprite = art->CalendarBronzeIcon; break;
            case BadgeTier::Silver: sprite = art->CalendarSilverIcon; break;
            case BadgeTier::Gold: sprite = art->CalendarGoldIcon; break;
            case BadgeTier::Participation:
                sprite = art->CalendarParticipationIcon;
                color = Color::FromBytes(83, 90, 245);
                break;
            case BadgeTier::None: break;  // the picture stays as it is
        }
    }
    if (BG != nullptr && !sprite.empty()) BG->sprite = sprite;
    if (DayTxt != nullptr) {
        DayTxt->font = font;
        DayTxt->color = color;
    }
}

}  // namespace veredicto
