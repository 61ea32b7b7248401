#pragma once
// What each rule of the plan charges a roster, written once: the checker turns each charge into
// a violation with its message, auto-fill's model adds the charges up, and the row builder
// charges day by day with the same amounts. Codes are places in the duty table's list of codes
// (CDutyCodeIndex), kBlankCode for a blank day, kForeignCode for a code the table lacks.
//
// A working day is a day whose code is not a day off; a blank day is a day off, and a rule that
// names a day-off duty is met by any day off. Runs, weekends and cover follow the published
// staff-scheduling benchmark: a run that reaches the month's last day, or the first known day,
// is not too short; with a previous-month tail the first known day is the tail's oldest, runs
// continue from it and successions are checked from its last day into day 1 (without a tail a
// duty that may only follow another is broken on the 1st, whose day before is unknown); a weekend
// (Saturday and the following Sunday) is worked when either day is; public holidays are not
// weekends.
#include "plan/RosterPlan.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr int kBlankCode = -1;
inline constexpr int kForeignCode = -2;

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
    UnknownCode,
};

// Stable English names ("cover-under", ...) for files and other programs.
std::string_view ViolationKindName(ViolationKind kind);

// A code the duty table lacks is pointed out, at no cost: it is the record's, not a rule's.
inline constexpr Strength kNoticeStrength{false, 0};

// One rule broken once. Positions are places on the row's timeline (the tail's days, then the
// month's); cover names days of the month instead.
struct RuleCharge {
    ViolationKind kind = ViolationKind::CoverUnder;
    const Strength* strength = nullptr;
    int amount = 1; // persons, days, weekends, duties or minutes beyond the limit; else 1
    int first = 0;
    int last = 0;
    int actual = 0; // what the roster has, for a rule with a limit
    int limit = 0;
    int code = kBlankCode;  // the duty the rule names
    int other = kBlankCode; // the second duty a succession names
};

// How far a count is beyond a limit; 0 within it or without a limit.
inline int AmountOver(const Limit* limit, int actual) {
    return limit && actual > limit->value ? actual - limit->value : 0;
}
inline int AmountUnder(const Limit* limit, int actual) {
    return limit && actual < limit->value ? limit->value - actual : 0;
}

inline constexpr int kTimelineDays = static_cast<int>(kPreviousMonthDays) + kDays;

// A person's known days: the previous month's tail, then the month.
struct RowTimeline {
    std::array<int, kTimelineDays> codes{};
    std::array<bool, kTimelineDays> working{};
    int tail = 0;
    int length = 0;
    int DayOf(int position) const { return position - tail + 1; }
    int PositionOf(int day) const { return tail + day - 1; }
};

// The limits of one person's contract, null where it sets none.
struct RowLimits {
    std::vector<const Limit*> maxCount; // per code
    const Limit* minMinutes = nullptr;
    const Limit* maxMinutes = nullptr;
    const Limit* maxConsecutiveWork = nullptr;
    const Limit* minConsecutiveWork = nullptr;
    const Limit* minConsecutiveOff = nullptr;
    const Limit* maxWeekends = nullptr;
    const Limit* minDaysOff = nullptr;
    const Rule<bool>* takesNights = nullptr;
    bool TakesNoNights() const { return takesNights && !takesNights->value; }
};

// The limits of a contract (the defaults with the row's own laid over them); code finds a duty's
// place, negative when the table lacks it.
template <typename FindCode>
RowLimits RowLimitsOf(const Contract& own, const Contract& all, int codes, FindCode&& find) {
    auto effective = [](const auto& mine, const auto& everyone) {
        return mine ? &*mine : everyone ? &*everyone : nullptr;
    };
    RowLimits limits;
    limits.maxCount.assign(static_cast<std::size_t>(codes), nullptr);
    for (const Contract* contract : {&all, &own})
        for (const auto& [duty, limit] : contract->maxCount)
            if (const int code = find(duty); code >= 0)
                limits.maxCount[static_cast<std::size_t>(code)] = &limit;
    limits.minMinutes = effective(own.minWorkedMinutes, all.minWorkedMinutes);
    limits.maxMinutes = effective(own.maxWorkedMinutes, all.maxWorkedMinutes);
    limits.maxConsecutiveWork = effective(own.maxConsecutiveWorkDays, all.maxConsecutiveWorkDays);
    limits.minConsecutiveWork = effective(own.minConsecutiveWorkDays, all.minConsecutiveWorkDays);
    limits.minConsecutiveOff = effective(own.minConsecutiveDaysOff, all.minConsecutiveDaysOff);
    limits.maxWeekends = effective(own.maxWorkingWeekends, all.maxWorkingWeekends);
    limits.minDaysOff = effective(own.minDaysOff, all.minDaysOff);
    limits.takesNights = effective(own.takesNights, all.takesNights);
    return limits;
}

// A succession of the plan with its duties found in the table.
struct ResolvedSuccession {
    int first = 0;
    int next = 0;
    const Succession* rule = nullptr;
};

// Whether a day holding held counts as holding a rule's code: the code itself, or any day off
// when the code is a day-off duty.
inline bool HoldsRuleCode(int ruleCode, bool ruleCodeIsDayOff, int held, bool heldWorking) {
    return held == ruleCode || (ruleCodeIsDayOff && !heldWorking);
}

// Saturday and Sunday of each weekend within the month's days, from 0; a Sunday on the 1st ends
// a weekend whose Saturday is last month's, a Saturday on the last day one whose Sunday is next
// month's.
std::vector<std::pair<int, int>> WeekendsOfMonth(int firstWeekday, int days);

bool BreaksRequest(RequestKind kind, bool holdsRequested, bool working);

ViolationKind ViolationKindOf(SuccessionKind kind);
ViolationKind ViolationKindOf(RequestKind kind);

// Runs of work and of rest; runs that end inside the previous month are that month's business.
template <typename Sink>
void ChargeRuns(const RowTimeline& timeline, const RowLimits& limits, Sink&& sink) {
    auto charge = [&](ViolationKind kind, const Limit& limit, int amount, int first, int last) {
        sink(RuleCharge{kind, &limit.strength, amount, first, last, last - first + 1, limit.value});
    };
    int start = 0;
    for (int position = 1; position <= timeline.length; ++position) {
        if (position < timeline.length && timeline.working[position] == timeline.working[start])
            continue;
        const int last = position - 1;
        if (last >= timeline.tail) {
            const int length = position - start;
            const bool cut = start == 0 || last == timeline.length - 1;
            if (timeline.working[start]) {
                if (const int over = AmountOver(limits.maxConsecutiveWork, length))
                    charge(ViolationKind::MaxConsecutiveWork, *limits.maxConsecutiveWork, over,
                           start, last);
                if (const int under = cut ? 0 : AmountUnder(limits.minConsecutiveWork, length))
                    charge(ViolationKind::MinConsecutiveWork, *limits.minConsecutiveWork, under,
                           start, last);
            } else if (const int under = cut ? 0 : AmountUnder(limits.minConsecutiveOff, length)) {
                charge(ViolationKind::MinConsecutiveOff, *limits.minConsecutiveOff, under, start,
                       last);
            }
        }
        start = position;
    }
}

// holds(ruleCode, position) tells whether the day at position holds the rule's code.
template <typename Holds, typename Sink>
void ChargeSuccessions(const RowTimeline& timeline, std::span<const ResolvedSuccession> successions,
                       Holds&& holds, Sink&& sink) {
    for (const ResolvedSuccession& succession : successions) {
        auto check = [&](int position) {
            const bool holdsFirst = position >= 0 && holds(succession.first, position);
            if (!BreaksSuccession(succession.rule->kind, holdsFirst,
                                  holds(succession.next, position + 1)))
                return;
            sink(RuleCharge{ViolationKindOf(succession.rule->kind), &succession.rule->strength, 1,
                            position, position + 1, 0, 0, succession.first, succession.next});
        };
        if (timeline.tail == 0 && timeline.length > 0 &&
            succession.rule->kind == SuccessionKind::OnlyAfter)
            check(-1);
        for (int position = std::max(timeline.tail - 1, 0); position + 1 < timeline.length;
             ++position)
            check(position);
    }
}

// The month's own days of a person: what each code and the month add up to.
struct MonthTotals {
    std::array<int, kDutyEntries> counts{};
    int minutes = 0;
    int workedDays = 0;
};

// minutesOf(code) and nightOf(code) give a code's attributes. A night of someone who takes none
// is charged on its day, and so is a code the table lacks.
template <typename MinutesOf, typename NightOf, typename Sink>
MonthTotals TallyMonth(const RowTimeline& timeline, const RowLimits& limits, MinutesOf&& minutesOf,
                       NightOf&& nightOf, Sink&& sink) {
    MonthTotals totals;
    const bool noNights = limits.TakesNoNights();
    for (int position = timeline.tail; position < timeline.length; ++position) {
        totals.workedDays += timeline.working[position] ? 1 : 0;
        const int code = timeline.codes[position];
        if (code == kForeignCode)
            sink(RuleCharge{ViolationKind::UnknownCode, &kNoticeStrength, 1, position, position});
        if (code < 0)
            continue;
        ++totals.counts[static_cast<std::size_t>(code)];
        totals.minutes += minutesOf(code);
        if (noNights && nightOf(code))
            sink(RuleCharge{ViolationKind::TakesNoNights, &limits.takesNights->strength, 1,
                            position, position, 0, 0, code});
    }
    return totals;
}

// Rules on the whole month span its days.
template <typename Sink>
void ChargeMonth(const RowTimeline& timeline, const RowLimits& limits, const MonthTotals& totals,
                 int workedWeekends, Sink&& sink) {
    const int first = timeline.tail;
    const int last = timeline.length - 1;
    auto over = [&](ViolationKind kind, const Limit* limit, int actual, int code = kBlankCode) {
        if (const int amount = AmountOver(limit, actual))
            sink(RuleCharge{kind, &limit->strength, amount, first, last, actual, limit->value,
                            code});
    };
    auto under = [&](ViolationKind kind, const Limit* limit, int actual) {
        if (const int amount = AmountUnder(limit, actual))
            sink(RuleCharge{kind, &limit->strength, amount, first, last, actual, limit->value});
    };
    for (std::size_t code = 0; code < limits.maxCount.size(); ++code)
        over(ViolationKind::MaxCount, limits.maxCount[code], totals.counts[code],
             static_cast<int>(code));
    under(ViolationKind::MinMinutes, limits.minMinutes, totals.minutes);
    over(ViolationKind::MaxMinutes, limits.maxMinutes, totals.minutes);
    over(ViolationKind::MaxWeekends, limits.maxWeekends, workedWeekends);
    under(ViolationKind::MinDaysOff, limits.minDaysOff,
          timeline.length - timeline.tail - totals.workedDays);
}

// Staff on a duty on one day: short of its least or beyond its most, per person.
template <typename Sink>
void ChargeCover(const CoverLimit& limit, int count, int day, int code, Sink&& sink) {
    if (const int under = AmountUnder(&limit.required, count))
        sink(RuleCharge{ViolationKind::CoverUnder, &limit.required.strength, under, day, day, count,
                        limit.required.value, code});
    if (const int over = AmountOver(limit.maximum ? &*limit.maximum : nullptr, count))
        sink(RuleCharge{ViolationKind::CoverOver, &limit.maximum->strength, over, day, day, count,
                        limit.maximum->value, code});
}
