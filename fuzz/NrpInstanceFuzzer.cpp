// Any bytes as a benchmark instance: refused with the file and line, or read into an instance
// whose references all hold; one that fits a roster converts and checks without a fault.
#include "FuzzCheck.h"
#include "plan/NrpRoster.h"
#include "plan/RosterChecker.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// True for 0..size-1. A size of 0 never holds any value.
bool InRange(int value, std::size_t size) {
    return value >= 0 && static_cast<std::size_t>(value) < size;
}

// Every index an instance holds, whether into its shifts, its staff or its days (0..horizon-1),
// must fall within the instance's own tables.
void CheckReferences(const NrpInstance& instance) {
    const std::size_t shifts = instance.shifts.size();
    const auto horizon = static_cast<std::size_t>(instance.horizon);
    for (const NrpShift& shift : instance.shifts)
        for (int next : shift.cannotFollow)
            FUZZ_CHECK(InRange(next, shifts));
    for (const NrpStaff& staff : instance.staff) {
        for (const auto& [shift, most] : staff.maxShifts)
            FUZZ_CHECK(InRange(shift, shifts) && most >= 0);
        for (int day : staff.daysOff)
            FUZZ_CHECK(InRange(day, horizon));
    }
    // On and off requests are held to the same rule.
    for (const auto* requests : {&instance.shiftOnRequests, &instance.shiftOffRequests})
        for (const NrpRequest& request : *requests)
            FUZZ_CHECK(InRange(request.staff, instance.staff.size()) &&
                       InRange(request.day, horizon) && InRange(request.shift, shifts));
    for (const NrpCover& cover : instance.cover)
        FUZZ_CHECK(InRange(cover.day, horizon) && InRange(cover.shift, shifts));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    NrpInstance instance;
    std::string error;
    // A refusal must name the file passed in and leave the instance equal to a default one.
    if (!ReadNrpInstance(text, "fuzz.txt", instance, error)) {
        FUZZ_CHECK(error.starts_with("fuzz.txt:"));
        FUZZ_CHECK(instance == NrpInstance{});
        return 0;
    }
    FUZZ_CHECK(instance.horizon >= 1 && instance.horizon <= kNrpMaxHorizon);
    CheckReferences(instance);
    auto record = std::make_unique<RosterRecord>();
    RosterPlan plan;
    // An instance that does not fit a roster is a valid outcome: nothing more is checked.
    if (!NrpToRoster(instance, *record, plan, error))
        return 0;
    // Every day is a weekday and the first weekday is passed as 1, so the check needs no calendar.
    const std::vector<DayType> types(static_cast<std::size_t>(instance.horizon), DayType::Weekday);
    const CheckResult result = CheckRoster(*record, plan, types, 1);
    FUZZ_CHECK(result.hardViolations >= 0 && result.penalty >= 0);
    return 0;
}
