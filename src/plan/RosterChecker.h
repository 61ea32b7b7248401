#pragma once
// Every rule of the plan that the roster breaks, and the totals that auto-fill minimises.
//
// A working day is a cell holding a code that is not a day off; a blank cell is a day off, and a
// rule that names a day-off duty is met by any day off, blank or not (明→休 by a blank). A code
// the duty table lacks is a working day of no minutes that no cover, count, night or succession
// rule names (those rules know the table's codes); requests compare the cell's bytes, so they
// hold for any code. Only named rows are staff, and only the month's own days count.
//
// Runs, weekends and cover follow the published staff-scheduling benchmark: a run that reaches
// the month's last day, or the first known day, is not too short; with a previous-month tail the
// first known day is the tail's oldest, runs continue from it and successions are checked from
// its last day into day 1 (without a tail, a duty that may only follow another is broken on day
// 1, whose day before is not known); a weekend (Saturday and the following Sunday) is worked when either
// day is; public holidays are not weekends.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ViolationKind {
    CoverUnder,
    CoverOver,
    SuccessionForbidden,
    SuccessionRequired,
    SuccessionOnlyAfter,
    MaxCount,
    MinMinutes,
    MaxMinutes,
    MaxConsecutiveWork,
    MinConsecutiveWork,
    MinConsecutiveOff,
    MaxWeekends,
    MinDaysOff,
    TakesNoNights,
    RequestDayOff,
    RequestWanted,
    RequestUnwanted,
};

// Stable English names ("cover-under", ...) for files and other programs.
std::string_view ViolationKindName(ViolationKind kind);

struct Violation {
    ViolationKind kind = ViolationKind::CoverUnder;
    int row = 0; // staff row 1 to 80; 0 for cover
    // Days of the month; 0 is the previous month's last day, below it the days before.
    int firstDay = 0;
    int lastDay = 0;
    DutyCode duty; // the code the rule names, empty when it names none
    bool hard = true;
    int weight = 1;
    // Units broken: missing or extra persons, days or weekends or duties beyond the limit,
    // minutes beyond the limit; 1 for a succession, a night or a request.
    int amount = 1;
    std::string message; // Shift-JIS, naming the person and the day
    long long Penalty() const { return hard ? 0 : static_cast<long long>(weight) * amount; }
    bool operator==(const Violation&) const = default;
};

struct CheckResult {
    std::vector<Violation> violations; // by row, then cover; each row's by rule
    long long penalty = 0;             // weight times amount of each soft violation
    int hardViolations = 0;
};

// dayTypes has one entry per day of the month (see RosterMonth.h), at most 31; firstWeekday is
// the 1st's weekday, 0 = Sunday.
CheckResult CheckRoster(const RosterRecord& record, const RosterPlan& plan,
                        std::span<const DayType> dayTypes, int firstWeekday);
