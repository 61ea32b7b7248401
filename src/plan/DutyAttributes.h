#pragma once
// The attributes of duty codes: defaults read from the record's duty table, under the plan's.
#include "plan/RosterPlan.h"

#include <optional>
#include <string>
#include <string_view>

struct WorkingRange {
    int workedMinutes = 0;
    bool crossesMidnight = false;
    bool operator==(const WorkingRange&) const = default;
};

// The clock times of a working-time text, in minutes after midnight; an end on the next day
// has endsNextDay (so "0:00-24:00" is one day and "22:00-0:00" ends at the next midnight).
struct WorkingClock {
    int startMinute = 0;
    int endMinute = 0;
    bool endsNextDay = false;
    bool operator==(const WorkingClock&) const = default;
};

// As ParseWorkingTime, the start and end as written.
std::optional<WorkingClock> ParseWorkingClock(std::string_view text);

// A working-time text "8:30-17:15" (Shift-JIS; full-width digits, colons and the usual dashes
// and waves as users type them). An end at or before the start, or one marked 翌 or 翌日
// ("16:30～翌9:00"), is on the next day. Nothing for a text that is not such a range.
std::optional<WorkingRange> ParseWorkingTime(std::string_view text);

// Minutes as hours the way rosters write them: 525 as "8:45", 4950 as "82:30".
std::string MinutesAsHours(int minutes);

// Worked minutes and night from the working-time text, day off when the abbreviation or the
// name holds "休". Entries count from 1.
DutyAttributes DefaultDutyAttributes(const DutyTable& duty, int entry);

// The defaults with what the plan states of the code laid over them.
DutyAttributes ApplyPlan(const RosterPlan& plan, const DutyCode& code, DutyAttributes defaults);

// The first duty entry with that abbreviation gives the defaults; a code the table lacks has
// none, only what the plan states.
DutyAttributes EffectiveDutyAttributes(const RosterPlan& plan, const DutyTable& duty,
                                       const DutyCode& code);
