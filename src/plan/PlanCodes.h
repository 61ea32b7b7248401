#pragma once
// The plan file names duties in Unicode, and a few characters come back from it as other
// Shift-JIS bytes than the duty table holds (code page 932 has NEC and IBM rows of the same
// characters). Matching gives each code of the plan the table's bytes for the same characters,
// so that plan and record compare byte for byte; codes the table lacks stay as they are.
#include "plan/RosterPlan.h"

void MatchPlanCodes(RosterPlan& plan, const DutyTable& duty);
