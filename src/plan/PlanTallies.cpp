/*
 * Fills one PlanTallies in three passes that must run in order. TallyCodes resolves each table
 * code's effective attributes, then walks every named row's days to count duties, days off and
 * minutes, and fills staffOnDuty. TallyCover turns those per-day head counts into cover states,
 * but only for codes the plan gives cover for. TallyWard then sums the staff tallies into the
 * ward's minutes and night figures.
 */
#include "plan/PlanTallies.h"

#include "plan/CDutyCodeIndex.h"
#include "plan/DutyAttributes.h"

#include <algorithm>

namespace {

// The row's own contract setting, when present, overrides the plan-wide one; with neither set, the
// contract does not make the row a night worker.
bool ContractSaysNights(const RosterPlan& plan, std::size_t rowIndex) {
    const auto& own = plan.staff[rowIndex].contract.takesNights;
    const auto& rule = own ? own : plan.contract.takesNights;
    return rule && rule->value;
}

void TallyCodes(const RosterRecord& record, const RosterPlan& plan, PlanTallies& tallies) {
    const CDutyCodeIndex index(record.duty);
    tallies.codes = index.Codes();
    // attributes[i] belongs to codes[i]: the duty table's defaults with the plan's settings
    // applied over them.
    for (std::size_t code = 0; code < tallies.codes.size(); ++code)
        tallies.attributes.push_back(ApplyPlan(
            plan, tallies.codes[code], DefaultDutyAttributes(record.duty, index.Entries()[code])));
    for (std::size_t row = 0; row < kStaffRows; ++row) {
        const StaffRow& staffRow = record.staff[row];
        if (staffRow.name[0] == '\0')
            continue;
        StaffTally& tally = tallies.staff.emplace_back();
        // Rows are stored 1-based, so record row 0 is row 1.
        tally.row = static_cast<int>(row) + 1;
        bool anyNight = false;
        // days is at most kDays (see ComputeTallies), so the day index stays within the row's
        // cells.
        for (int day = 0; day < tallies.days; ++day) {
            const int code = index.Find(staffRow.dayCode[day]);
            // A blank day is a day off, as the checks count it; a code the table lacks is worked.
            if (code == CDutyCodeIndex::kNone) {
                tally.daysOff += staffRow.dayCode[day][0] == '\0' ? 1 : 0;
                continue;
            }
            const DutyAttributes& attributes = tallies.attributes[static_cast<std::size_t>(code)];
            ++tally.counts[static_cast<std::size_t>(code)];
            ++tallies.staffOnDuty[static_cast<std::size_t>(code)][static_cast<std::size_t>(day)];
            // A day-off code still counts in counts and staffOnDuty, and its minutes still add
            // below.
            tally.daysOff += attributes.dayOff ? 1 : 0;
            tally.workedMinutes += attributes.workedMinutes;
            if (attributes.night) {
                tally.nightMinutes += attributes.workedMinutes;
                anyNight = true;
            }
        }
        // A row is a night worker through any night duty this month or through its contract, even
        // with zero night minutes.
        tally.takesNights = anyNight || ContractSaysNights(plan, row);
    }
}

void TallyCover(const RosterPlan& plan, std::span<const DayType> dayTypes, PlanTallies& tallies) {
    for (std::size_t code = 0; code < tallies.codes.size(); ++code) {
        const DutyCover* cover = CoverOf(plan, tallies.codes[code]);
        if (cover == nullptr)
            continue;
        // The loop index is 0-based and the cover limit takes the day of the month, so index 0 is
        // day 1.
        for (std::size_t day = 0; day < static_cast<std::size_t>(tallies.days); ++day)
            tallies.cover[code][day] =
                CoverStateOf(CoverLimitOn(*cover, static_cast<int>(day) + 1, dayTypes[day]),
                             tallies.staffOnDuty[code][day]);
    }
}

void TallyWard(PlanTallies& tallies) {
    int nightMinutes = 0;
    for (const StaffTally& tally : tallies.staff) {
        tallies.wardWorkedMinutes += tally.workedMinutes;
        if (tally.takesNights) {
            ++tallies.nightWorkers;
            nightMinutes += tally.nightMinutes;
        }
        // Each row is held to the limit on its own: 4321 night minutes exceeds 4320 whatever the
        // ward's average.
        if (tally.nightMinutes > kNightMinutesLimit)
            tallies.rowsOverNightLimit.push_back(tally.row);
    }
    // With no night workers the average stays 0 and no division happens; two workers with 4000 and
    // 5000 minutes give 4500.
    if (tallies.nightWorkers > 0)
        tallies.averageNightMinutes = static_cast<double>(nightMinutes) / tallies.nightWorkers;
}

} // namespace

PlanTallies ComputeTallies(const RosterRecord& record, const RosterPlan& plan,
                           std::span<const DayType> dayTypes) {
    PlanTallies tallies;
    // A 30-entry span gives 30 days; a longer span is cut to kDays.
    tallies.days = static_cast<int>(std::min<std::size_t>(dayTypes.size(), kDays));
    tallies.staff.reserve(kStaffRows);
    TallyCodes(record, plan, tallies);
    TallyCover(plan, dayTypes, tallies);
    TallyWard(tallies);
    return tallies;
}
