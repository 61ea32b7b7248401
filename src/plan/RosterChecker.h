#pragma once
// Every rule of the plan that the roster breaks, and the totals that auto-fill minimises.
//
// The rules are those of RuleCharges.h; a code the duty table lacks is a working day of no minutes
// that no cover, count, night or succession rule names (those rules know the table's codes);
// requests compare the cell's bytes, so they hold for any code. Only named rows are staff, and
// only the month's own days count.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"
#include "plan/RuleCharges.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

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
