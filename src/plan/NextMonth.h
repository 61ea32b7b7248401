#pragma once
// The roster that follows a month: the same staff, duties and rules, no codes yet, and this
// month's last week as each row's previous-month tail so that day 1 is checked against it.
#include "doc/RosterRecord.h"
#include "plan/RosterMonth.h"
#include "plan/RosterPlan.h"

// Whether the record can date the month after month: its year is four hexadecimal digits.
bool HasNextMonth(const RosterMonth& month);

// The record of the first of the month after month: names, row underlines, duty table and
// comment of record, every other byte as a new roster has them.
void MakeNextMonthRecord(const RosterRecord& record, const RosterMonth& month, RosterRecord& next);

// The plan's rules and contracts without the requests and the per-day cover, which name days
// of this month; a named row's tail is its codes of the month's last seven days.
RosterPlan MakeNextMonthPlan(const RosterRecord& record, const RosterPlan& plan,
                             const RosterMonth& month);
