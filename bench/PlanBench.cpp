// Tallies and checks of a full roster, recomputed after every change on the UI thread: 80 named
// rows, 31 days, 80 distinct duties, cover asked of every duty.
#include "RecordFixture.h"
#include "doc/RosterRules.h"
#include "plan/PlanTallies.h"
#include "plan/RosterChecker.h"
#include "plan/RosterMonth.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// "D" followed by the entry number: 1 gives "D1", 80 gives "D80". Duty entries, cover keys and
// cells all use it, so they name the same duties.
std::string DutyCodeOf(int entry) {
    std::string code = "D";
    code += std::to_string(entry);
    return code;
}

// FillFullRoster's rows and days, with 80 different codes spread over the cells.
std::unique_ptr<RosterRecord> DistinctDutyRoster() {
    auto record = std::make_unique<RosterRecord>();
    FillFullRoster(*record);
    // Every fourth entry (4, 8, ...) gets the span that runs past midnight, and the others get day
    // hours, so night duties are spread among the rest.
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const std::string work = entry % 4 == 0 ? "16:30-9:00" : "8:30-17:15";
        SetDuty(*record, entry, {DutyCodeOf(entry), Sjis("勤務"), work, "", "1"});
    }
    // (row * 7 + day) % kDutyEntries + 1 stays in 1..kDutyEntries. With 80 entries, row 1 day 1
    // gives 8 % 80 + 1 = "D9" and row 2 day 1 gives "D16": each day steps one code, and each row
    // is shifted by seven.
    for (int row = 1; row <= kStaffRows; ++row)
        for (int day = 1; day <= kDays; ++day)
            SetDayCode(*record, row, day, DutyCodeOf((row * 7 + day) % kDutyEntries + 1));
    return record;
}

RosterPlan CoverEverywhere() {
    RosterPlan plan;
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        DutyCover& cover = plan.cover[DutyCodeOf(entry)];
        // Every day type asks at least one and at most two of each duty.
        for (CoverLimit& limit : cover.byDayType) {
            limit.required.value = 1;
            limit.maximum = Limit{2, {}, ""};
        }
        // On top of that, one day per duty asks two. With 31 days, entry 1 lands on day 2 and
        // entry 31 on day 1.
        cover.byDay[entry % kDays + 1].required.value = 2;
    }
    plan.duties["D1"].workedMinutes = 480;
    plan.contract.takesNights = Rule<bool>{true, {}, ""};
    return plan;
}

void BM_TalliesOfFullRoster(benchmark::State& state) {
    const auto record = DistinctDutyRoster();
    const RosterPlan plan = CoverEverywhere();
    // The record, plan and day types are built once outside the loop, so only ComputeTallies is
    // timed.
    const std::vector<DayType> types = DayTypesOfMonth(*MonthOfRecord(*record), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTallies(*record, plan, types));
}
BENCHMARK(BM_TalliesOfFullRoster)->Unit(benchmark::kMicrosecond);

// Every kind of rule on top of the cover: successions, each contract limit for everyone and a
// row's own, requests and a previous month on every row.
RosterPlan EveryRule() {
    RosterPlan plan = CoverEverywhere();
    const Strength soft{false, 3};
    // The entries are walked in groups of four (1, 5, ..., 77), so entry + 3 reaches at most 80.
    // In each group the first pair is forbidden hard, the second pair required soft, and the first
    // duty is capped at one per person.
    for (int entry = 1; entry <= kDutyEntries; entry += 4) {
        plan.successions.push_back(
            {DutyCodeOf(entry), DutyCodeOf(entry + 1), SuccessionKind::Forbidden, {}, ""});
        plan.successions.push_back(
            {DutyCodeOf(entry + 2), DutyCodeOf(entry + 3), SuccessionKind::Required, soft, ""});
        plan.contract.maxCount[DutyCodeOf(entry)] = Limit{1, {}, ""};
    }
    Contract& contract = plan.contract;
    contract.minWorkedMinutes = Limit{9000, soft, ""};
    contract.maxWorkedMinutes = Limit{10000, {}, ""};
    contract.maxConsecutiveWorkDays = Limit{5, {}, ""};
    contract.minConsecutiveWorkDays = Limit{2, soft, ""};
    contract.minConsecutiveDaysOff = Limit{2, {}, ""};
    contract.maxWorkingWeekends = Limit{2, soft, ""};
    contract.minDaysOff = Limit{9, {}, ""};
    // Each row adds its own rules: a soft cap of two on D2, and nights alternating by row (rows 0,
    // 2, ... take them).
    for (std::size_t row = 0; row < kStaffRows; ++row) {
        StaffPlan& staff = plan.staff[row];
        staff.contract.maxCount[DutyCodeOf(2)] = Limit{2, soft, ""};
        staff.contract.takesNights = Rule<bool>{row % 2 == 0, {}, ""};
        staff.requests.push_back({3, RequestKind::DayOff, "", {}, ""});
        staff.requests.push_back({10, RequestKind::Wanted, DutyCodeOf(5), soft, ""});
        staff.requests.push_back({20, RequestKind::Unwanted, DutyCodeOf(9), soft, ""});
        // Seven previous-month codes per row, using the same modulo as the cells: row 0 day 1
        // gives 1 % 80 + 1 = "D2".
        for (int day = 1; day <= 7; ++day)
            staff.previousMonth.push_back(DutyCodeOf((static_cast<int>(row) + day) % 80 + 1));
    }
    return plan;
}

void BM_CheckOfFullRoster(benchmark::State& state) {
    const auto record = DistinctDutyRoster();
    const RosterPlan plan = EveryRule();
    const RosterMonth month = *MonthOfRecord(*record);
    const std::vector<DayType> types = DayTypesOfMonth(month, {});
    const int firstWeekday = FirstWeekdayOfMonth(month.year, month.month);
    std::size_t violations = 0;
    for (auto _ : state) {
        const CheckResult result = CheckRoster(*record, plan, types, firstWeekday);
        // Kept from the last run so the counter shows how many violations the timed check found.
        violations = result.violations.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["violations"] = static_cast<double>(violations);
}
BENCHMARK(BM_CheckOfFullRoster)->Unit(benchmark::kMicrosecond);

} // namespace
