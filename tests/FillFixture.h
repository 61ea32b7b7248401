#pragma once
// A small ward for auto-fill: January 2027 (31 days), the duty 日, staff A in row 1 and B in
// row 2, every day cell blank; and a plan that asks a count of 日 each day as a hard rule.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <string>

inline constexpr int kFillWardDays = 31;

void FillTwoStaffWard(RosterRecord& record);
// required on 日 every day, at most maximum (0: no maximum); each person at most mostEach 日
// (0: no such rule).
RosterPlan DayCoverPlan(int required, int maximum, int mostEach = 0);
// The day codes of a row, joined by "|" (Shift-JIS).
std::string RowCodes(const RosterRecord& record, int row);
