#pragma once
// A benchmark instance as a roster and its plan, so that the program's own checker scores it:
// one named row per employee (the ID as name), one duty per shift (the ID as abbreviation and
// name, its length as the plan's worked minutes), and every rule as the benchmark states it:
// requests and cover soft with their weights, everything else hard.
#include "doc/RosterRecord.h"
#include "plan/NrpInstance.h"
#include "plan/RosterMonth.h"
#include "plan/RosterPlan.h"

#include <optional>
#include <string>

// Fills a blank record's rows and duty table and a default plan. False with the reason when
// the instance does not fit a roster: more than 80 employees or shifts, an ID that a name
// (10 bytes) or a code (4 bytes) cannot hold, a horizon beyond 31 days, a number beyond
// the plan file's ranges. Leaves the date alone.
bool NrpToRoster(const NrpInstance& instance, RosterRecord& record, RosterPlan& plan,
                 std::string& error);

// The solution's shifts in the grid of a roster made by NrpToRoster; days off stay blank.
void PutNrpSolution(const NrpInstance& instance, const NrpSolution& solution, RosterRecord& record);

// The first month from February 2027 on that starts on a Monday, as the benchmark's horizon
// does, and has horizon days: February 2027 itself for 28. Nothing when no month up to 2099 has.
std::optional<RosterMonth> NrpMonth(int horizon);
