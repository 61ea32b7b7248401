#pragma once
// What auto-fill is asked and what it answers. Days count from 1 and staff rows from 1 as the
// user sees them; codes are the duty table's Shift-JIS abbreviations, "" for a day off.
#include "doc/RosterRecord.h"
#include "plan/RosterPlan.h"

#include <array>
#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The day cells the engine may change: cells[row - 1][day - 1]. Every other cell stays.
using CellMask = std::array<std::bitset<kDays>, kStaffRows>;

struct SolveProblem {
    const RosterRecord& record;
    const RosterPlan& plan;
    // One per day to fill, as CheckRoster takes them: fewer than the month's days are allowed,
    // so a horizon of any length up to 31 days can be solved.
    std::span<const DayType> dayTypes;
    int firstWeekday = 0; // the 1st's weekday, 0 = Sunday
    CellMask cells{};
};

struct SolveProgress {
    double seconds = 0;
    long long iterations = 0;
    int hardViolations = 0;
    long long penalty = 0;
};

struct SolveOptions {
    std::uint64_t seed = 1;
    double seconds = 0;       // none when 0
    long long iterations = 0; // none when 0: tests stop on it, not on time
    int threads = 1;          // searches from seeds seed, seed + 1, ... that meet between cycles
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const SolveProgress&)> progress; // from the searching thread
    double progressInterval = 0.5;                      // seconds at least between two calls
};

struct SolvedCell {
    int row = 0;
    int day = 0;
    DutyCode code; // the plan's day-off duty, or "" when the table has none, for a day off
    bool operator==(const SolvedCell&) const = default;
};

struct SolveResult {
    std::vector<SolvedCell> cells; // every cell the engine may change, by row, then day
    int hardViolations = 0;        // of the whole roster, as CheckRoster counts them
    long long penalty = 0;
    long long iterations = 0;
    double seconds = 0;
    double firstFeasibleSeconds = -1; // when no hard rule was broken first; -1 never
    double bestSeconds = 0;           // when the roster returned was found
};
