#pragma once

#include <cstdint>
#include <string>

#include "core/BadgeTier.h"
#include "core/CivilDate.h"

namespace veredicto {

// One day of the daily-deck or news history, as stored in the player record.
class DailyDeckDay {
  public:
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
    BadgeTier badgeTier = BadgeTier::None;

    DailyDeckDay() = default;
    // From a date; the badge starts as None.
    DailyDeckDay(int32_t day, int32_t month, int32_t year) : Day(day), Month(month), Year(year) {}
    explicit DailyDeckDay(const CivilDate& date) : DailyDeckDay(date.Day, date.Month, date.Year) {}

    // The key of the day in the stored histories. It must never change or stored histories stop
    // matching. 25-31 December share their keys with 1-7 January of the next year (12 * 31 key
    // steps per year against 365 days), so a record found under a key may be of the other date.
    int32_t GetHashCode() const;

    // Same calendar day; the badge is not compared.
    bool Equals(const DailyDeckDay& other) const;
    bool Equals(int32_t day, int32_t month, int32_t year) const;
    bool Equals(const CivilDate& date) const { return Equals(date.Day, date.Month, date.Year); }
    friend bool operator==(const DailyDeckDay& a, const DailyDeckDay& b) { return a.Equals(b); }

    // "2025_03_07": names the news deck of the day.
    std::string GetNewsStyleStr() const;

    template <class Self, class Field>
    static void JsonFields(Self& self, Field& field) {
        field("Day", self.Day);
        field("Month", self.Month);
        field("Year", self.Year);
        field("badgeTier", self.badgeTier);
    }
};

}  // namespace veredicto
