// Tallies of a full roster, recomputed after every change on the UI thread: 80 named rows, 31
// days, 80 distinct duties, cover asked of every duty.
#include "RecordFixture.h"
#include "plan/PlanTallies.h"
#include "plan/RosterMonth.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::string DutyCodeOf(int entry) {
    std::string code = "D";
    code += std::to_string(entry);
    return code;
}

// FillFullRoster's rows and days, with 80 different codes spread over the cells.
std::unique_ptr<RosterRecord> DistinctDutyRoster() {
    auto record = std::make_unique<RosterRecord>();
    FillFullRoster(*record);
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        const std::string work = entry % 4 == 0 ? "16:30-9:00" : "8:30-17:15";
        SetDuty(*record, entry, {DutyCodeOf(entry), Sjis("勤務"), work, "", "1"});
    }
    for (int row = 1; row <= kStaffRows; ++row)
        for (int day = 1; day <= kDays; ++day)
            SetDayCode(*record, row, day, DutyCodeOf((row * 7 + day) % kDutyEntries + 1));
    return record;
}

RosterPlan CoverEverywhere() {
    RosterPlan plan;
    for (int entry = 1; entry <= kDutyEntries; ++entry) {
        DutyCover& cover = plan.cover[DutyCodeOf(entry)];
        for (CoverLimit& limit : cover.byDayType) {
            limit.required.value = 1;
            limit.maximum = Limit{2, {}, ""};
        }
        cover.byDay[entry % kDays + 1].required.value = 2;
    }
    plan.duties["D1"].workedMinutes = 480;
    plan.contract.takesNights = Rule<bool>{true, {}, ""};
    return plan;
}

void BM_TalliesOfFullRoster(benchmark::State& state) {
    const auto record = DistinctDutyRoster();
    const RosterPlan plan = CoverEverywhere();
    const std::vector<DayType> types = DayTypesOfMonth(*MonthOfRecord(*record), {});
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputeTallies(*record, plan, types));
}
BENCHMARK(BM_TalliesOfFullRoster)->Unit(benchmark::kMicrosecond);

} // namespace
