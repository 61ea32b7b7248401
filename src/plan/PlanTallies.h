#pragma once
// What planners count in a month: staff on each duty each day, each person's duties, days off
// and hours, and the ward's night hours (the 72-hour rule of Japanese hospital wards).
// Only named rows count, and only the days the month has.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <array>
#include <span>
#include <vector>

// The 72-hour rule: a ward's night minutes per night worker and month.
inline constexpr int kNightMinutesLimit = 72 * 60;

struct StaffTally {
    int row = 0;                            // 1 to 80
    std::array<int, kDutyEntries> counts{}; // per code, indexed as PlanTallies::codes
    int daysOff = 0;
    int workedMinutes = 0;
    int nightMinutes = 0; // worked minutes of night duties
    // Has a night duty this month, or the contract says the person takes nights.
    bool takesNights = false;
};

struct PlanTallies {
    // The duty table's codes, each once in table order; a cell with another code counts nowhere.
    std::vector<DutyCode> codes;
    std::vector<DutyAttributes> attributes; // effective, per code
    int days = 0;
    std::array<std::array<int, kDays>, kDutyEntries> staffOnDuty{};  // [code][day - 1]
    std::array<std::array<CoverState, kDays>, kDutyEntries> cover{}; // [code][day - 1]
    std::vector<StaffTally> staff;                                   // named rows, in row order
    int wardWorkedMinutes = 0;
    int nightWorkers = 0;
    double averageNightMinutes = 0;      // over the night workers; 0 without any
    std::vector<int> rowsOverNightLimit; // rows with more than kNightMinutesLimit
};

// dayTypes has one entry per day of the month (see RosterMonth.h); days past the 31st are not
// the record's.
PlanTallies ComputeTallies(const RosterRecord& record, const RosterPlan& plan,
                           std::span<const DayType> dayTypes);
