#include "plan/StaffIds.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a: small, and the same on every machine, as an id made twice must be.
std::uint64_t Hash(const std::string& bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001B3ull;
    }
    return hash;
}

std::string IdOf(const std::string& seed) {
    char id[20];
    std::snprintf(id, sizeof id, "s%016llx", static_cast<unsigned long long>(Hash(seed)));
    return id;
}

} // namespace

bool MakeStaffIds(const RosterRecord& record, RosterPlan& plan) {
    // The year and month of the date; the day is only the day print's.
    const std::string month = FieldText(record.dateText).substr(0, 6);
    bool made = false;
    for (int row = 1; row <= kStaffRows; ++row) {
        StaffPlan& staff = plan.staff[static_cast<std::size_t>(row - 1)];
        const std::string name = FieldText(record.staff[row - 1].name);
        if (!staff.id.empty() || name.empty())
            continue;
        std::string seed = month + "|" + std::to_string(row) + "|" + name;
        const auto taken = [&](const std::string& id) {
            return std::ranges::any_of(plan.staff, [&](const StaffPlan& s) { return s.id == id; });
        };
        while (taken(IdOf(seed)))
            seed += "+";
        staff.id = IdOf(seed);
        made = true;
    }
    return made;
}
