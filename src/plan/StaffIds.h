#pragma once
// The identities of the staff rows (StaffPlan::id). An id is made from the month, the row and
// the name the row has when it first has one, so that a roster opened again before its plan
// was saved, or exported from the command line, gets the same ids the editor would save.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

// Gives every named row without an id one that no other row has; other rows are left alone.
// True when an id was made.
bool MakeStaffIds(const RosterRecord& record, RosterPlan& plan);
