/*
 * Turns a calendar day into a numeric key, an equality result or a dated text, using the three
 * date fields alone, so the badge plays no part.
 */
#include "core/DailyDeckDay.h"

namespace veredicto {

// For 7 March 2025 the sum is 93 + 739125 + 7 - 738030 = 1195.
int32_t DailyDeckDay::GetHashCode() const {
    // Wrapping 32-bit arithmetic, as the stored keys were made; unsigned avoids overflow UB.
    const uint32_t key = static_cast<uint32_t>(Month) * 31u + static_cast<uint32_t>(Year) * 365u +
                         static_cast<uint32_t>(Day) - 738030u;
    return static_cast<int32_t>(key);
}

bool DailyDeckDay::Equals(const DailyDeckDay& other) const {
    return Equals(other.Day, other.Month, other.Year);
}

bool DailyDeckDay::Equals(int32_t day, int32_t month, int32_t year) const {
    return Day == day && Month == month && Year == year;
}

std::string DailyDeckDay::GetNewsStyleStr() const {
    std::string s = std::to_string(Year);
    s += '_';
    if (Month <= 9) s += '0';
    s += std::to_string(Month);
    s += '_';
    if (Day <= 9) s += '0';
    s += std::to_string(Day);
    return s;
}

}  // namespace veredicto
