/*
 * Turns a parsed benchmark instance into a roster record and plan, and puts a solution's shifts
 * into that record's grid. NrpToRoster first has CheckFits confirm that counts, IDs and numbers
 * fit a record and a plan file. It then has the Put functions write the duty table and names into
 * the record, and the duties, successions, contracts, requests and cover into the plan. Benchmark
 * days count from 0 and plan days from 1, so every day is shifted by one. NrpMonth picks a
 * calendar month for a given horizon.
 */
#include "plan/NrpRoster.h"

#include "doc/CDateUtil.h"
#include "doc/RosterRules.h"
#include "plan/PlanJson.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kMonday = 1;
constexpr int kLastYear = 2099;

// True when the ID is non-empty and FitFieldText for a field of N bytes returns it unchanged, so
// storing it loses nothing.
template <std::size_t N> bool FitsField(const std::string& id) {
    return !id.empty() && FitFieldText(id, N) == id;
}

// Only the upper bound is tested; numbers from ReadNrpInstance are never negative.
bool AllWithin(std::initializer_list<int> values, int most) {
    return std::ranges::all_of(values, [most](int value) { return value <= most; });
}

// The plan must be one its file can hold, or the roster's plan would not read back.
bool WithinPlanRanges(const NrpInstance& instance) {
    for (const NrpShift& shift : instance.shifts)
        if (shift.minutes > kPlanMaxDutyMinutes)
            return false;
    for (const NrpStaff& staff : instance.staff) {
        for (const auto& [shift, most] : staff.maxShifts)
            if (most > kPlanMaxLimit)
                return false;
        if (!AllWithin({staff.maxTotalMinutes, staff.minTotalMinutes, staff.maxConsecutiveShifts,
                        staff.minConsecutiveShifts, staff.minConsecutiveDaysOff, staff.maxWeekends},
                       kPlanMaxLimit))
            return false;
    }
    for (const auto* requests : {&instance.shiftOnRequests, &instance.shiftOffRequests})
        for (const NrpRequest& request : *requests)
            if (request.weight > kPlanMaxWeight)
                return false;
    return std::ranges::all_of(instance.cover, [](const NrpCover& cover) {
        return cover.requirement <= kPlanMaxLimit &&
               AllWithin({cover.underWeight, cover.overWeight}, kPlanMaxWeight);
    });
}

// Reports only the first problem: the ID loops test error.empty(), so a count, horizon or range
// failure, or the first ID too long, is kept. error must be empty on entry, which NrpToRoster
// ensures.
bool CheckFits(const NrpInstance& instance, std::string& error) {
    if (instance.staff.size() > static_cast<std::size_t>(kStaffRows))
        error = "more than 80 employees";
    else if (instance.shifts.size() > static_cast<std::size_t>(kDutyEntries))
        error = "more than 80 shift types";
    else if (instance.horizon > kDays)
        error = "a horizon of more than 31 days";
    else if (!WithinPlanRanges(instance))
        error = "a length, limit or weight beyond what a plan holds";
    for (const NrpStaff& staff : instance.staff)
        if (error.empty() && !FitsField<sizeof StaffRow::name>(staff.id))
            error = "employee ID '" + staff.id + "' does not fit a name of 10 bytes";
    for (const NrpShift& shift : instance.shifts)
        if (error.empty() && !FitsField<sizeof DutyTable::abbrev[0]>(shift.id))
            error = "shift ID '" + shift.id + "' does not fit a code of 4 bytes";
    return error.empty();
}

// The shift's ID serves directly as its duty code; shift must be an index the reader resolved.
const DutyCode& CodeOf(const NrpInstance& instance, int shift) {
    return instance.shifts[static_cast<std::size_t>(shift)].id;
}

void PutShifts(const NrpInstance& instance, RosterRecord& record, RosterPlan& plan) {
    // Duty table entry i holds shift i, so record and plan name each shift with the same bytes;
    // CheckFits has already ensured there are no more shifts than kDutyEntries.
    for (std::size_t entry = 0; entry < instance.shifts.size(); ++entry) {
        const NrpShift& shift = instance.shifts[entry];
        StoreFieldText(record.duty.abbrev[entry], shift.id);
        StoreFieldText(record.duty.name[entry], shift.id);
        plan.duties[shift.id].workedMinutes = shift.minutes;
        // Any shift may be given, covered or not: the benchmark places every one.
        plan.duties[shift.id].autoFill = true;
        // Each cannotFollow index becomes a Forbidden succession from this shift to that one, with
        // a default strength.
        for (int next : shift.cannotFollow)
            plan.successions.push_back(
                {shift.id, CodeOf(instance, next), SuccessionKind::Forbidden, {}, ""});
    }
}

// A limit with a default-constructed strength and no kept members.
Limit Hard(int value) {
    return {value, {}, ""};
}

Contract ContractOf(const NrpInstance& instance, const NrpStaff& staff) {
    Contract contract;
    for (const auto& [shift, most] : staff.maxShifts)
        contract.maxCount[CodeOf(instance, shift)] = Hard(most);
    contract.maxWorkedMinutes = Hard(staff.maxTotalMinutes);
    contract.minWorkedMinutes = Hard(staff.minTotalMinutes);
    contract.maxConsecutiveWorkDays = Hard(staff.maxConsecutiveShifts);
    contract.minConsecutiveWorkDays = Hard(staff.minConsecutiveShifts);
    contract.minConsecutiveDaysOff = Hard(staff.minConsecutiveDaysOff);
    contract.maxWorkingWeekends = Hard(staff.maxWeekends);
    return contract;
}

void PutStaff(const NrpInstance& instance, RosterRecord& record, RosterPlan& plan) {
    // Row i of the record and plan is staff member i, the same index that requests and solutions
    // use.
    for (std::size_t row = 0; row < instance.staff.size(); ++row) {
        const NrpStaff& staff = instance.staff[row];
        StoreFieldText(record.staff[row].name, staff.id);
        plan.staff[row].contract = ContractOf(instance, staff);
        // Benchmark day 0 becomes plan request day 1.
        for (int day : staff.daysOff)
            plan.staff[row].requests.push_back({day + 1, RequestKind::DayOff, "", {}, ""});
    }
}

void PutRequests(const NrpInstance& instance, const std::vector<NrpRequest>& requests,
                 RequestKind kind, RosterPlan& plan) {
    for (const NrpRequest& request : requests)
        plan.staff[static_cast<std::size_t>(request.staff)].requests.push_back(
            {request.day + 1, kind, CodeOf(instance, request.shift), {false, request.weight}, ""});
}

void PutCover(const NrpInstance& instance, RosterPlan& plan) {
    for (const NrpCover& cover : instance.cover) {
        // Cover goes by day number, not by day type: benchmark day 0 sets byDay[1] of the shift's
        // cover.
        CoverLimit& limit = plan.cover[CodeOf(instance, cover.shift)].byDay[cover.day + 1];
        limit.required = {cover.requirement, {false, cover.underWeight}, ""};
        // Required and maximum both equal the requirement, so too few and too many staff both miss
        // it, each side with its own weight.
        limit.maximum = Limit{cover.requirement, {false, cover.overWeight}, ""};
    }
}

} // namespace

bool NrpToRoster(const NrpInstance& instance, RosterRecord& record, RosterPlan& plan,
                 std::string& error) {
    // Cleared first because CheckFits uses an empty error to tell whether any check failed.
    error.clear();
    // On failure, nothing has been written to record or plan.
    if (!CheckFits(instance, error))
        return false;
    PutShifts(instance, record, plan);
    PutStaff(instance, record, plan);
    PutRequests(instance, instance.shiftOnRequests, RequestKind::Wanted, plan);
    PutRequests(instance, instance.shiftOffRequests, RequestKind::Unwanted, plan);
    PutCover(instance, plan);
    return true;
}

void PutNrpSolution(const NrpInstance& instance, const NrpSolution& solution,
                    RosterRecord& record) {
    // Rows and days index the record directly because NrpToRoster laid out the rows in staff
    // order; days off write nothing, so those cells keep what the record held.
    for (std::size_t row = 0; row < solution.size(); ++row)
        for (std::size_t day = 0; day < solution[row].size(); ++day)
            if (const int shift = solution[row][day]; shift != kNrpDayOff)
                StoreFieldText(record.staff[row].dayCode[day], CodeOf(instance, shift));
}

// Only horizons of 28 to 31 can be found, since no month has another length; the search stops at
// the first match.
std::optional<RosterMonth> NrpMonth(int horizon) {
    const CDateUtil dates;
    for (int year = 2027; year <= kLastYear; ++year)
        for (int month = year == 2027 ? 2 : 1; month <= 12; ++month)
            if (dates.GetDaysInMonth(year, month) == horizon &&
                FirstWeekdayOfMonth(year, month) == kMonday)
                return RosterMonth{year, month, horizon};
    return std::nullopt;
}
