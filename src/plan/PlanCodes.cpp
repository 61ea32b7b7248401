/*
 * Rewrites every duty code a plan holds to the bytes the duty table holds for the same characters.
 * This covers the day-off duty, the keys of duties, cover and maximum counts, both codes of each
 * succession, and each row's requests and previous-month tail. A code is matched first by exact
 * bytes, then by its UTF-8 text; a code whose characters the table lacks stays as it is.
 */
#include "plan/PlanCodes.h"

#include "platform/SjisText.h"

#include <functional>
#include <map>
#include <set>

namespace {

using CodeMatch = std::function<DutyCode(const DutyCode&)>;

// Rebuilds the map under the matched keys; if two keys match to one code, emplace keeps the value
// of the key that comes first in byte order.
template <typename Value> void MatchKeys(std::map<DutyCode, Value>& map, const CodeMatch& match) {
    std::map<DutyCode, Value> matched;
    for (auto& [code, value] : map)
        matched.emplace(match(code), std::move(value));
    map = std::move(matched);
}

void MatchStaff(StaffPlan& staff, const CodeMatch& match) {
    MatchKeys(staff.contract.maxCount, match);
    for (Request& request : staff.requests)
        if (!request.duty.empty())
            request.duty = match(request.duty);
    for (DutyCode& code : staff.previousMonth)
        code = match(code);
}

} // namespace

void MatchPlanCodes(RosterPlan& plan, const DutyTable& duty) {
    std::set<DutyCode> tableCodes;
    std::map<std::string, DutyCode> byCharacters; // the first entry's bytes for each text
    for (const auto& abbrev : duty.abbrev) {
        const DutyCode code = FieldText(abbrev);
        if (code.empty())
            continue;
        tableCodes.insert(code);
        // emplace keeps the first entry, so when two table entries read as the same characters,
        // codes match the earlier one.
        byCharacters.emplace(sjis::ToUtf8(code), code);
    }
    const CodeMatch match = [&](const DutyCode& code) {
        if (tableCodes.contains(code))
            return code;
        const auto found = byCharacters.find(sjis::ToUtf8(code));
        return found == byCharacters.end() ? code : found->second;
    };
    if (plan.dayOffDuty)
        plan.dayOffDuty = match(*plan.dayOffDuty);
    MatchKeys(plan.duties, match);
    MatchKeys(plan.cover, match);
    for (Succession& succession : plan.successions) {
        succession.first = match(succession.first);
        succession.next = match(succession.next);
    }
    MatchKeys(plan.contract.maxCount, match);
    for (StaffPlan& staff : plan.staff)
        MatchStaff(staff, match);
}
