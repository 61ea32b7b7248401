#pragma once
// The month a roster is for, and the day type of each of its days.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <optional>
#include <span>
#include <vector>

struct RosterMonth {
    int year = 0;
    int month = 0;
    int days = 0;
    bool operator==(const RosterMonth&) const = default;
};

// From the record's date text; nothing when it names no month (a new roster has none).
std::optional<RosterMonth> MonthOfRecord(const RosterRecord& record);

// One type per day of the month. A public holiday (holidayDays: days of this month) counts as
// Sunday-or-holiday also on a Saturday.
std::vector<DayType> DayTypesOfMonth(const RosterMonth& month, std::span<const int> holidayDays);
// The same with Japan's public holidays of the month.
std::vector<DayType> DayTypesOfMonth(const RosterMonth& month);
