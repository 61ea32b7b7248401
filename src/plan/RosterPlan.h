#pragma once
// The plan of a roster: what the planner wants of the month beyond the codes in the record.
// Rules, tallies and auto-fill all read this one model. Duty codes are Shift-JIS bytes, as the
// record's abbreviations; staff rows count from 1 as the user sees them (staff[row - 1]).
#include "doc/RosterRecord.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

using DutyCode = std::string;

// Members of a JSON object this version does not know, as the text of an object ("" when
// none): a later version's fields survive a save by this one.
using UnknownFields = std::string;

// A hard rule must hold; a soft one costs its weight each time (or unit) it is broken.
struct Strength {
    bool hard = true;
    int weight = 1;
    bool operator==(const Strength&) const = default;
};

template <typename T> struct Rule {
    T value{};
    Strength strength;
    UnknownFields unknown;
    bool operator==(const Rule&) const = default;
};

// A count of duties, days, weekends or minutes that a rule sets.
using Limit = Rule<int>;

struct DutyAttributes {
    int workedMinutes = 0;
    bool dayOff = false;
    bool night = false;
    bool operator==(const DutyAttributes&) const = default;
};

// What the plan states about a duty code; each unset part comes from the duty table.
struct DutyAttributeOverride {
    std::optional<int> workedMinutes;
    std::optional<bool> dayOff;
    std::optional<bool> night;
    // Whether auto-fill may place the duty; unset, the plan decides (see AutoFillDuties).
    std::optional<bool> autoFill;
    UnknownFields unknown;
    bool operator==(const DutyAttributeOverride&) const = default;
};

enum class DayType { Weekday, Saturday, SundayOrHoliday };
inline constexpr int kDayTypes = 3;

// Staff wanted on a duty on one day: at least required (broken once per missing person), at
// most maximum when set (once per extra person).
struct CoverLimit {
    Limit required;
    std::optional<Limit> maximum;
    UnknownFields unknown;
    bool operator==(const CoverLimit&) const = default;
};

struct DutyCover {
    std::array<CoverLimit, kDayTypes> byDayType; // indexed by DayType
    std::map<int, CoverLimit> byDay;             // day of the month: replaces its day type's
    UnknownFields unknown;
    bool operator==(const DutyCover&) const = default;
};

enum class SuccessionKind {
    Forbidden, // first may not be followed by next on the following day
    Required,  // first must be followed by next
    OnlyAfter, // next may be held only on the day after first
};

// Whether two following days break a succession, given whether the first day holds the rule's
// first duty and the next day its next duty.
bool BreaksSuccession(SuccessionKind kind, bool holdsFirst, bool holdsNext);

struct Succession {
    DutyCode first;
    DutyCode next;
    SuccessionKind kind = SuccessionKind::Forbidden;
    Strength strength;
    UnknownFields unknown;
    bool operator==(const Succession&) const = default;
};

// In the defaults an unset part sets no rule; in a row's override it keeps the default.
// Counts per duty code are merged code by code.
struct Contract {
    std::map<DutyCode, Limit> maxCount;
    std::optional<Limit> minWorkedMinutes;
    std::optional<Limit> maxWorkedMinutes;
    std::optional<Limit> maxConsecutiveWorkDays;
    std::optional<Limit> minConsecutiveWorkDays;
    std::optional<Limit> minConsecutiveDaysOff;
    std::optional<Limit> maxWorkingWeekends;
    std::optional<Limit> minDaysOff;
    std::optional<Rule<bool>> takesNights;
    UnknownFields unknown;
    bool operator==(const Contract&) const = default;
};

enum class RequestKind {
    DayOff,   // any day-off duty
    Wanted,   // broken when the day holds another duty
    Unwanted, // broken when the day holds this duty
};

struct Request {
    int day = 1;
    RequestKind kind = RequestKind::DayOff;
    DutyCode duty; // empty for a day off
    Strength strength;
    UnknownFields unknown;
    bool operator==(const Request&) const = default;
};

inline constexpr std::size_t kPreviousMonthDays = 7;

struct StaffPlan {
    // Who the row is, whatever the name says: made once, moving with the row, kept by the next
    // month; calendar events are named after it. ASCII letters, digits and '-'; "" until made.
    std::string id;
    Contract contract;
    std::vector<Request> requests;
    // The previous month's last days, oldest first, at most seven; empty when not known.
    std::vector<DutyCode> previousMonth;
    UnknownFields unknown;
    bool operator==(const StaffPlan&) const = default;
};

struct RosterPlan {
    // The duty auto-fill writes on the days it leaves off; unset, the table's first plain day
    // off (see DayOffDutyOf).
    std::optional<DutyCode> dayOffDuty;
    std::map<DutyCode, DutyAttributeOverride> duties;
    std::map<DutyCode, DutyCover> cover;
    std::vector<Succession> successions;
    Contract contract; // everyone's, before each row's override
    std::array<StaffPlan, kStaffRows> staff;
    UnknownFields unknown;
    bool operator==(const RosterPlan&) const = default;
};

// The plan's part of the record's row commands: a row's plan moves with the row, and the
// entry pushed past row 80 by an insert is lost as the row is. Other rows are ignored.
void DeletePlanStaffRow(RosterPlan& plan, int row);
void InsertPlanStaffRow(RosterPlan& plan, int row);

// The defaults with the row's override laid over them.
Contract EffectiveContract(const RosterPlan& plan, int row);

enum class CoverState { Fine, Below, Above };

// The plan's cover of a duty; null when it asks none.
const DutyCover* CoverOf(const RosterPlan& plan, const DutyCode& duty);
// The cover asked on a day: the day's own entry, else its day type's.
const CoverLimit& CoverLimitOn(const DutyCover& cover, int day, DayType type);
CoverState CoverStateOf(const CoverLimit& cover, int count);
