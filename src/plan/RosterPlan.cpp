/*
 * Helpers over the plan model. Row moves keep each row's plan with its row. A row's contract is
 * the defaults with the row's own set parts laid over them. Cover lookups give the limit a duty
 * asks on a day and how a head count stands against it, and a succession is tested on two
 * following days. Row numbers outside 1 to kStaffRows leave the plan untouched or, for a contract,
 * give the defaults.
 */
#include "plan/RosterPlan.h"

#include <algorithm>

namespace {

bool IsRowNumber(int row) {
    return row >= 1 && row <= kStaffRows;
}

// An unset override keeps the base; a set one replaces it whole, strength and unknown fields
// included.
template <typename T> void Overlay(std::optional<T>& base, const std::optional<T>& over) {
    if (over)
        base = over;
}

} // namespace

// Each kind looks at one pair of following days; for example a Required rule is broken when the
// first day holds first and the next day does not hold next.
bool BreaksSuccession(SuccessionKind kind, bool holdsFirst, bool holdsNext) {
    switch (kind) {
    case SuccessionKind::Forbidden:
        return holdsFirst && holdsNext;
    case SuccessionKind::Required:
        return holdsFirst && !holdsNext;
    case SuccessionKind::OnlyAfter:
        return holdsNext && !holdsFirst;
    }
    return false;
}

void DeletePlanStaffRow(RosterPlan& plan, int row) {
    if (!IsRowNumber(row))
        return;
    // Rows after the deleted one move up one place and the last entry is emptied, so the array
    // keeps its kStaffRows entries.
    const auto at = plan.staff.begin() + (row - 1);
    std::move(at + 1, plan.staff.end(), at);
    plan.staff.back() = StaffPlan{};
}

void InsertPlanStaffRow(RosterPlan& plan, int row) {
    if (!IsRowNumber(row))
        return;
    const auto at = plan.staff.begin() + (row - 1);
    // Each entry from the inserted place on moves down one; the last one falls off, and the freed
    // place gets an empty plan.
    std::move_backward(at, plan.staff.end() - 1, plan.staff.end());
    *at = StaffPlan{};
}

Contract EffectiveContract(const RosterPlan& plan, int row) {
    Contract contract = plan.contract;
    if (!IsRowNumber(row))
        return contract;
    const Contract& over = plan.staff[static_cast<std::size_t>(row - 1)].contract;
    // Per-code limits merge code by code, so a row that limits one code keeps the defaults' limits
    // for every other code.
    for (const auto& [duty, limit] : over.maxCount)
        contract.maxCount[duty] = limit;
    Overlay(contract.minWorkedMinutes, over.minWorkedMinutes);
    Overlay(contract.maxWorkedMinutes, over.maxWorkedMinutes);
    Overlay(contract.maxConsecutiveWorkDays, over.maxConsecutiveWorkDays);
    Overlay(contract.minConsecutiveWorkDays, over.minConsecutiveWorkDays);
    Overlay(contract.minConsecutiveDaysOff, over.minConsecutiveDaysOff);
    Overlay(contract.maxWorkingWeekends, over.maxWorkingWeekends);
    Overlay(contract.minDaysOff, over.minDaysOff);
    Overlay(contract.takesNights, over.takesNights);
    return contract;
}

const DutyCover* CoverOf(const RosterPlan& plan, const DutyCode& duty) {
    const auto cover = plan.cover.find(duty);
    return cover == plan.cover.end() ? nullptr : &cover->second;
}

const CoverLimit& CoverLimitOn(const DutyCover& cover, int day, DayType type) {
    // A day's own entry wins over its day type's, whatever values it holds.
    const auto ownDay = cover.byDay.find(day);
    if (ownDay != cover.byDay.end())
        return ownDay->second;
    return cover.byDayType[static_cast<std::size_t>(type)];
}

CoverState CoverStateOf(const CoverLimit& cover, int count) {
    // Below is tested first: with required 3 and maximum 2, a count of 2 reads Below. With
    // required 3 and maximum 5, a count of 6 reads Above.
    if (count < cover.required.value)
        return CoverState::Below;
    if (cover.maximum && count > cover.maximum->value)
        return CoverState::Above;
    return CoverState::Fine;
}
