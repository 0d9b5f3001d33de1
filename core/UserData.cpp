// The player record's construction and stored form; the rules are in UserDataRules.cpp.

#include "core/UserData.h"

#include <limits>

#include "core/GlobalVars.h"
#include "platform/services/Json.h"

namespace veredicto {

UserData::UserData()
    : GuardianRecords(std::map<DeckTheme, int32_t>{}),
      CurEnergy(GlobalVars::DefaultEnergy),
      MaxEnergy(GlobalVars::DefaultEnergy),
      DataVersion(GlobalVars::CurDataVersion) {}

// --- Day records ---

void UserData::StoreDayRecord(DayRecords& records, const DailyDeckDay& record) {
    int64_t key = record.GetHashCode();
    while (key <= std::numeric_limits<int32_t>::max()) {
        auto it = records.find(static_cast<int32_t>(key));
        if (it == records.end() || it->second.Equals(record)) {
            records[static_cast<int32_t>(key)] = record;
            return;
        }
        key += kDayKeyOverflowStep;
    }
}

const DailyDeckDay* UserData::FindDayRecord(const DayRecords& records, int32_t year, int32_t month,
                                            int32_t day) {
    int64_t key = DailyDeckDay(day, month, year).GetHashCode();
    while (key <= std::numeric_limits<int32_t>::max()) {
        auto it = records.find(static_cast<int32_t>(key));
        if (it == records.end()) return nullptr;
        if (it->second.Equals(day, month, year)) return &it->second;
        key += kDayKeyOverflowStep;
    }
    return nullptr;
}

// --- Stored form ---

std::string UserData::ToJson() const {
    return Json::Write(*this);
}

namespace {

// A null entry inside a day history names no date; it is dropped so that one bad entry neither
// makes the whole record unreadable nor leaves a record without a date behind.
void DropNullDayRecords(Json::Value& root, const char* member) {
    auto it = root.find(member);
    if (it == root.end() || !it->is_object()) return;
    for (auto entry = it->begin(); entry != it->end();) {
        if (entry->is_null())
            entry = it->erase(entry);
        else
            ++entry;
    }
}

}  // namespace

std::optional<UserData> UserData::FromJson(std::string_view text, std::string* error) {
    Json::Value root;
    Json::Error failure;
    if (!Json::Parse(text, root, &failure)) {
        if (error) *error = failure.Text();
        return std::nullopt;
    }
    if (root.is_object()) {
        DropNullDayRecords(root, "DailyDeckRecords");
        DropNullDayRecords(root, "NewsRecords");
    }
    // A null member reads as absent: the two histories the rules create on demand become empty
    // optionals, every other member (maps and lists the rules assume present included) keeps its
    // fresh default.
    UserData record;
    if (!Json::FromValue(root, record, &failure)) {
        if (error) *error = failure.Text();
        return std::nullopt;
    }
    return record;
}

}  // namespace veredicto
