#pragma once
// The attributes of duty codes: defaults read from the record's duty table, under the plan's.
#include "plan/RosterPlan.h"

#include <optional>
#include <set>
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

// Worked minutes from the working-time text, night when that time meets 22:00 to 5:00 (a 深夜
// of 0:30-9:00 as much as a 夜勤 of 16:30～翌9:00), day off when the abbreviation or the name
// holds "休". Entries count from 1.
DutyAttributes DefaultDutyAttributes(const DutyTable& duty, int entry);

// The defaults with what the plan states of the code laid over them.
DutyAttributes ApplyPlan(const RosterPlan& plan, const DutyCode& code, DutyAttributes defaults);

// The first duty entry with that abbreviation gives the defaults; a code the table lacks has
// none, only what the plan states.
DutyAttributes EffectiveDutyAttributes(const RosterPlan& plan, const DutyTable& duty,
                                       const DutyCode& code);

// The duty auto-fill writes on the days it leaves off: the plan's choice when the table holds it
// as a day off, else the table's first day-off duty that is no kind of leave; nothing when there
// is none.
std::optional<DutyCode> DayOffDutyOf(const RosterPlan& plan, const DutyTable& duty);

// The table's duties auto-fill may place anywhere: those the plan asks cover of, the day-off
// duty, and what a required succession asks after one of them, unless the plan says otherwise
// of a duty. Wished duties come on top, each on its own day.
std::set<DutyCode> AutoFillDuties(const RosterPlan& plan, const DutyTable& duty);
