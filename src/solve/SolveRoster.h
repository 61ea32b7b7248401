#pragma once
// Auto-fill's entry: searches the problem's free cells for the roster that breaks the fewest
// hard rules, then costs the least penalty, as CheckRoster scores the whole roster.
#include "solve/SolveTypes.h"

// options.threads searches from consecutive seeds, each starting its next cycle from the best
// roster of all, and beside them the column dive (CColumnDive), which the searches wait for at
// the end of their first cycle; the best wins, the lowest seed on a tie. Progress comes from the
// first search only; the first roster without hard violations is the earliest any search found.
SolveResult SolveRoster(const SolveProblem& problem, const SolveOptions& options);

// The result's codes into the record's cells.
void PutSolveResult(const SolveResult& result, RosterRecord& record);
