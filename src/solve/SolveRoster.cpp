#include "solve/SolveRoster.h"

#include "plan/DutyAttributes.h"
#include "solve/CDiveRun.h"
#include "solve/CRosterSolver.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

namespace {

bool RefusesOn(const RosterPlan& plan, int row, int day, const DutyCode& code) {
    return std::ranges::any_of(plan.staff[row - 1].requests, [&](const Request& request) {
        return request.kind == RequestKind::Unwanted && request.day == day &&
               request.duty == code;
    });
}

// The search leaves days off blank; the roster gets the ward's day-off duty there, the same to
// every rule, unless the day asks not to hold that very duty.
void WriteDaysOff(const SolveProblem& problem, SolveResult& result) {
    const std::optional<DutyCode> dayOff = DayOffDutyOf(problem.plan, problem.record.duty);
    if (!dayOff)
        return;
    for (SolvedCell& cell : result.cells)
        if (cell.code.empty() && !RefusesOn(problem.plan, cell.row, cell.day, *dayOff))
            cell.code = *dayOff;
}

} // namespace

SolveResult SolveRoster(const SolveProblem& problem, const SolveOptions& options) {
    const CSolveModel model(problem);
    const int threads = std::max(options.threads, 1);
    CSearchMeeting meeting(threads + 1);
    CDiveRun dive(model, options, meeting, threads);
    std::vector<std::unique_ptr<CRosterSolver>> solvers;
    for (int thread = 0; thread < threads; ++thread)
        solvers.push_back(
            std::make_unique<CRosterSolver>(model, options.seed + thread, meeting, thread));
    SolveOptions quiet = options;
    quiet.progress = nullptr;
    {
        std::vector<std::jthread> helpers;
        helpers.emplace_back(std::ref(dive));
        for (int thread = 1; thread < threads; ++thread)
            helpers.emplace_back([&, thread] { solvers[thread]->Run(quiet); });
        solvers.front()->Run(options);
        // Against a clock the dive ends with the searches; without one only when nothing can
        // beat what they hold, so that a run of given iterations stays repeatable.
        if (const SolveResult found = solvers.front()->Best();
            options.seconds > 0 || (found.hardViolations == 0 && found.penalty == 0))
            dive.Halt();
    }
    // Searches that ended before the meeting never saw the dive's roster.
    if (!dive.Codes().empty())
        solvers.front()->Offer(dive.Codes(), dive.FoundAt());
    SolveResult best = solvers.front()->Best();
    double firstFeasible = best.firstFeasibleSeconds;
    for (int thread = 1; thread < threads; ++thread) {
        SolveResult result = solvers[thread]->Best();
        if (result.firstFeasibleSeconds >= 0 &&
            (firstFeasible < 0 || result.firstFeasibleSeconds < firstFeasible))
            firstFeasible = result.firstFeasibleSeconds;
        if (std::pair(result.hardViolations, result.penalty) <
            std::pair(best.hardViolations, best.penalty))
            best = std::move(result);
    }
    best.firstFeasibleSeconds = firstFeasible;
    WriteDaysOff(problem, best);
    return best;
}

void PutSolveResult(const SolveResult& result, RosterRecord& record) {
    for (const SolvedCell& cell : result.cells)
        StoreFieldText(record.staff[cell.row - 1].dayCode[cell.day - 1], cell.code);
}
