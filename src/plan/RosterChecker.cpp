/*
 * Checks a month's roster against the plan and gathers every violation into one CheckResult.
 * CheckRoster builds a shared CheckContext holding the code index, the weekends, and each code's
 * attributes and successions resolved to table indices. For each named row it builds a RowCheck
 * with that row's limits and a timeline that puts the row's previous-month codes ahead of the
 * month's days. It then charges successions, runs, month totals and requests. CheckMonth adds each
 * row's duties to the context's onDuty counts, so CheckCover can only run after every row has been
 * checked.
 */
#include "plan/RosterChecker.h"

#include "plan/CDutyCodeIndex.h"
#include "plan/DutyAttributes.h"
#include "plan/ViolationText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

// What every row's check shares: the table's codes and the plan's rules resolved to them.
struct CheckContext {
    // Held by reference, so the record and the plan must outlive the context.
    const RosterRecord& record;
    const RosterPlan& plan;
    std::span<const DayType> dayTypes;
    int days = 0;
    CDutyCodeIndex index;
    // Each pair holds the 0-based days of one weekend; WorkedWeekends adds one to each to get the
    // day of the month.
    std::vector<std::pair<int, int>> weekends;
    std::vector<DutyAttributes> attributes{};
    std::vector<ResolvedSuccession> successions{};             // in the plan's order
    std::array<std::array<int, kDays>, kDutyEntries> onDuty{}; // [code][day - 1]
};

struct RowCheck {
    const CheckContext& context;
    int row = 0;
    std::string_view name;
    RowLimits limits;
    RowTimeline timeline;
    // Shared by every row, so violations pile up in the order the rows are checked.
    CheckResult& result;
};

// Blank text maps to kBlankCode and text missing from the table maps to kForeignCode; any other
// code keeps its table index.
int CodeOf(const CDutyCodeIndex& index, std::string_view text) {
    if (text.empty())
        return kBlankCode;
    const int code = index.Find(text);
    return code == CDutyCodeIndex::kNone ? kForeignCode : code;
}

// Same mapping for a 5-byte cell: only its first byte decides blankness.
int CodeOf(const CDutyCodeIndex& index, const char (&cell)[5]) {
    if (cell[0] == '\0')
        return kBlankCode;
    const int code = index.Find(cell);
    return code == CDutyCodeIndex::kNone ? kForeignCode : code;
}

// Stops at the first NUL or at N, so a full char[5] holding five characters yields all five.
template <std::size_t N> std::string_view FieldView(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

// The strength sets hard and weight before the message is built. Hard violations are only counted,
// while soft ones add their penalty to the total.
void Report(CheckResult& result, Violation violation, const Strength& strength,
            const ViolationFacts& facts) {
    violation.hard = strength.hard;
    violation.weight = strength.weight;
    violation.message = ViolationMessage(violation, facts);
    if (violation.hard)
        ++result.hardViolations;
    else
        result.penalty += violation.Penalty();
    result.violations.push_back(std::move(violation));
}

// Codes below zero get a static empty code, so the returned reference stays valid.
const DutyCode& CodeText(const CheckContext& context, int code) {
    static const DutyCode none;
    return code >= 0 ? context.index.Codes()[static_cast<std::size_t>(code)] : none;
}

// A charge of a row's rule as a violation, its days and its duties as the user names them.
void Report(RowCheck& check, const RuleCharge& charge, std::string_view other = {}) {
    const RowTimeline& timeline = check.timeline;
    Violation violation;
    violation.kind = charge.kind;
    violation.row = check.row;
    violation.firstDay = timeline.DayOf(charge.first);
    violation.lastDay = timeline.DayOf(charge.last);
    violation.duty = CodeText(check.context, charge.code);
    violation.amount = charge.amount;
    // A charge that names a second code replaces the caller's text with that code's text.
    if (charge.other != kBlankCode)
        other = CodeText(check.context, charge.other);
    // An unknown code has no table text, so the cell's own text on firstDay is shown instead.
    if (charge.kind == ViolationKind::UnknownCode)
        other =
            FieldView(check.context.record.staff[check.row - 1].dayCode[violation.firstDay - 1]);
    Report(check.result, std::move(violation), *charge.strength,
           {check.name, charge.actual, charge.limit, other});
}

// attributes parallel index.Codes(). A succession is kept only if both of its codes are in the
// table, and it keeps a pointer into plan.successions.
void ResolveRules(CheckContext& context) {
    const std::vector<DutyCode>& codes = context.index.Codes();
    for (std::size_t code = 0; code < codes.size(); ++code)
        context.attributes.push_back(
            ApplyPlan(context.plan, codes[code],
                      DefaultDutyAttributes(context.record.duty, context.index.Entries()[code])));
    for (const Succession& rule : context.plan.successions) {
        const int first = context.index.Find(rule.first);
        const int next = context.index.Find(rule.next);
        if (first >= 0 && next >= 0)
            context.successions.push_back({first, next, &rule});
    }
}

// A code outside the table counts as working, as in the tallies; a table code counts as working
// unless its attributes mark a day off.
bool IsWorking(const CheckContext& context, int code) {
    return code == kForeignCode ||
           (code >= 0 && !context.attributes[static_cast<std::size_t>(code)].dayOff);
}

// With 3 previous-month entries and a 30-day month, length is 33 and positions 0 to 2 hold the
// previous month.
RowTimeline TimelineOf(const CheckContext& context, int row) {
    const std::vector<DutyCode>& previous =
        context.plan.staff[static_cast<std::size_t>(row - 1)].previousMonth;
    const StaffRow& staffRow = context.record.staff[row - 1];
    RowTimeline timeline;
    timeline.tail = static_cast<int>(std::min(previous.size(), kPreviousMonthDays));
    timeline.length = timeline.tail + context.days;
    // Only the last tail entries are taken, so older previous-month days are dropped.
    const auto known = previous.end() - timeline.tail;
    for (int position = 0; position < timeline.tail; ++position)
        timeline.codes[position] = CodeOf(context.index, known[position]);
    for (int day = 1; day <= context.days; ++day)
        timeline.codes[timeline.PositionOf(day)] = CodeOf(context.index, staffRow.dayCode[day - 1]);
    // working is resolved once per position, so every check reads the same flags.
    for (int position = 0; position < timeline.length; ++position)
        timeline.working[position] = IsWorking(context, timeline.codes[position]);
    return timeline;
}

void CheckSuccessions(RowCheck& check) {
    const RowTimeline& timeline = check.timeline;
    const CheckContext& context = check.context;
    ChargeSuccessions(
        timeline, context.successions,
        [&](int ruleCode, int position) {
            return HoldsRuleCode(ruleCode,
                                 context.attributes[static_cast<std::size_t>(ruleCode)].dayOff,
                                 timeline.codes[position], timeline.working[position]);
        },
        [&](const RuleCharge& charge) { Report(check, charge); });
}

// A weekend counts once if either of its days is worked, so Saturday off and Sunday worked still
// counts 1.
int WorkedWeekends(const RowCheck& check) {
    const RowTimeline& timeline = check.timeline;
    auto worked = [&](int day) { return timeline.working[timeline.PositionOf(day + 1)]; };
    return static_cast<int>(std::ranges::count_if(check.context.weekends, [&](const auto& weekend) {
        return worked(weekend.first) || worked(weekend.second);
    }));
}

// Counts the row's month and its staff on each duty.
void CheckMonth(RowCheck& check, CheckContext& context) {
    auto report = [&](const RuleCharge& charge) { Report(check, charge); };
    const MonthTotals totals = TallyMonth(
        check.timeline, check.limits,
        [&](int code) { return context.attributes[static_cast<std::size_t>(code)].workedMinutes; },
        [&](int code) { return context.attributes[static_cast<std::size_t>(code)].night; }, report);
    // Only the month's days count here, not the previous-month tail, and only table codes. The
    // counts build up across rows in the shared context.
    for (int day = 1; day <= context.days; ++day)
        if (const int code = check.timeline.codes[check.timeline.PositionOf(day)]; code >= 0)
            ++context.onDuty[static_cast<std::size_t>(code)][static_cast<std::size_t>(day - 1)];
    // Runs after TallyMonth so the charges see the whole month's totals and its worked weekends.
    ChargeMonth(check.timeline, check.limits, totals, WorkedWeekends(check), report);
}

void CheckRequests(RowCheck& check) {
    const CheckContext& context = check.context;
    const StaffRow& staffRow = context.record.staff[check.row - 1];
    for (const Request& request :
         context.plan.staff[static_cast<std::size_t>(check.row - 1)].requests) {
        // A request for a day the month lacks, such as day 31 in a 30-day month, is skipped.
        if (request.day < 1 || request.day > context.days)
            continue;
        const std::string_view held = FieldView(staffRow.dayCode[request.day - 1]);
        const int position = check.timeline.PositionOf(request.day);
        // Compares the cell's raw text with the requested duty and passes on whether the day is
        // worked; BreaksRequest decides by the request's kind.
        if (!BreaksRequest(request.kind, held == request.duty, check.timeline.working[position]))
            continue;
        Violation violation;
        violation.kind = ViolationKindOf(request.kind);
        violation.row = check.row;
        violation.firstDay = violation.lastDay = request.day;
        violation.duty = request.duty;
        // The strength comes from the request itself rather than a rule; actual and limit are 0,
        // and the held text is shown.
        Report(check.result, std::move(violation), request.strength, {check.name, 0, 0, held});
    }
}

// The order of these checks fixes the order of this row's violations in the result.
void CheckRow(CheckContext& context, int row, CheckResult& result) {
    const Contract& own = context.plan.staff[static_cast<std::size_t>(row - 1)].contract;
    RowCheck check{context,
                   row,
                   FieldView(context.record.staff[row - 1].name),
                   RowLimitsOf(own, context.plan.contract,
                               static_cast<int>(context.attributes.size()),
                               [&](const DutyCode& duty) { return context.index.Find(duty); }),
                   TimelineOf(context, row),
                   result};
    CheckSuccessions(check);
    ChargeRuns(check.timeline, check.limits,
               [&](const RuleCharge& charge) { Report(check, charge); });
    CheckMonth(check, context);
    CheckRequests(check);
}

// Cover violations carry no row or name, and only codes the plan gives cover for are checked.
void CheckCover(CheckContext& context, CheckResult& result) {
    for (int code = 0; code < static_cast<int>(context.attributes.size()); ++code) {
        const DutyCover* cover = CoverOf(context.plan, CodeText(context, code));
        if (cover == nullptr)
            continue;
        for (int day = 1; day <= context.days; ++day)
            ChargeCover(
                CoverLimitOn(*cover, day, context.dayTypes[day - 1]),
                context.onDuty[static_cast<std::size_t>(code)][static_cast<std::size_t>(day - 1)],
                day, code, [&](const RuleCharge& charge) {
                    Violation violation;
                    violation.kind = charge.kind;
                    violation.firstDay = violation.lastDay = day;
                    violation.duty = CodeText(context, code);
                    violation.amount = charge.amount;
                    Report(result, std::move(violation), *charge.strength,
                           {{}, charge.actual, charge.limit, {}});
                });
    }
}

} // namespace

CheckResult CheckRoster(const RosterRecord& record, const RosterPlan& plan,
                        std::span<const DayType> dayTypes, int firstWeekday) {
    // Days are capped the same way as in ComputeTallies.
    const int days = static_cast<int>(std::min<std::size_t>(dayTypes.size(), kDays));
    // make_unique puts the context's per-code arrays on the heap rather than the stack.
    auto context = std::make_unique<CheckContext>(
        CheckContext{record, plan, dayTypes, days, CDutyCodeIndex(record.duty),
                     WeekendsOfMonth(firstWeekday, days)});
    ResolveRules(*context);
    CheckResult result;
    // Unnamed rows are skipped, so they neither add to onDuty nor report anything.
    for (int row = 1; row <= kStaffRows; ++row)
        if (record.staff[row - 1].name[0] != '\0')
            CheckRow(*context, row, result);
    CheckCover(*context, result);
    return result;
}
