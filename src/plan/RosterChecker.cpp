#include "plan/RosterChecker.h"

#include "plan/CDutyCodeIndex.h"
#include "plan/DutyAttributes.h"
#include "plan/ViolationText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int kBlank = CDutyCodeIndex::kNone;
constexpr int kForeign = -2; // a code the duty table lacks
constexpr int kTimelineDays = static_cast<int>(kPreviousMonthDays) + kDays;
constexpr int kSunday = 0;
constexpr int kSaturday = 6;

struct ResolvedSuccession {
    int first = 0;
    int next = 0;
    const Succession* rule = nullptr;
};

// What every row's check shares: the table's codes and the plan's rules resolved to them.
struct CheckContext {
    const RosterRecord& record;
    const RosterPlan& plan;
    std::span<const DayType> dayTypes;
    int days = 0;
    int firstWeekday = 0;
    CDutyCodeIndex index;
    std::vector<DutyAttributes> attributes{};
    std::vector<ResolvedSuccession> successions{};             // in the plan's order
    std::array<const Limit*, kDutyEntries> maxCount{};         // everyone's, per code
    std::array<std::array<int, kDays>, kDutyEntries> onDuty{}; // [code][day - 1]
};

// A row's contract as pointers into the plan: no map is copied per row.
struct RowContract {
    std::array<const Limit*, kDutyEntries> maxCount{};
    const Limit* minMinutes = nullptr;
    const Limit* maxMinutes = nullptr;
    const Limit* maxConsecutiveWork = nullptr;
    const Limit* minConsecutiveWork = nullptr;
    const Limit* minConsecutiveOff = nullptr;
    const Limit* maxWeekends = nullptr;
    const Limit* minDaysOff = nullptr;
    const Rule<bool>* takesNights = nullptr;
};

// The previous month's known days, then the month's: codes and whether each is worked.
struct Timeline {
    std::array<int, kTimelineDays> codes{};
    std::array<bool, kTimelineDays> working{};
    int tail = 0;
    int length = 0;
    int DayOf(int position) const { return position - tail + 1; }
};

struct RowCheck {
    const CheckContext& context;
    int row = 0;
    std::string_view name;
    RowContract contract;
    Timeline timeline;
    CheckResult& result;
};

template <typename T> const T* Effective(const std::optional<T>& own, const std::optional<T>& all) {
    if (own)
        return &*own;
    return all ? &*all : nullptr;
}

int CodeOf(const CDutyCodeIndex& index, std::string_view text) {
    if (text.empty())
        return kBlank;
    const int code = index.Find(text);
    return code == CDutyCodeIndex::kNone ? kForeign : code;
}

int CodeOf(const CDutyCodeIndex& index, const char (&cell)[5]) {
    if (cell[0] == '\0')
        return kBlank;
    const int code = index.Find(cell);
    return code == CDutyCodeIndex::kNone ? kForeign : code;
}

template <std::size_t N> std::string_view FieldView(const char (&field)[N]) {
    return {field, strnlen(field, N)};
}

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

void Report(RowCheck& check, Violation violation, const Strength& strength, int actual, int limit,
            std::string_view other = {}) {
    violation.row = check.row;
    Report(check.result, std::move(violation), strength, {check.name, actual, limit, other});
}

Violation Spanning(ViolationKind kind, int firstDay, int lastDay, DutyCode duty = {}) {
    Violation violation;
    violation.kind = kind;
    violation.firstDay = firstDay;
    violation.lastDay = lastDay;
    violation.duty = std::move(duty);
    return violation;
}

const DutyCode& CodeText(const CheckContext& context, int code) {
    return context.index.Codes()[static_cast<std::size_t>(code)];
}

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
    for (const auto& [duty, limit] : context.plan.contract.maxCount)
        if (const int code = context.index.Find(duty); code >= 0)
            context.maxCount[static_cast<std::size_t>(code)] = &limit;
}

RowContract ContractOf(const CheckContext& context, int row) {
    const Contract& own = context.plan.staff[static_cast<std::size_t>(row - 1)].contract;
    const Contract& all = context.plan.contract;
    RowContract contract;
    contract.maxCount = context.maxCount;
    for (const auto& [duty, limit] : own.maxCount)
        if (const int code = context.index.Find(duty); code >= 0)
            contract.maxCount[static_cast<std::size_t>(code)] = &limit;
    contract.minMinutes = Effective(own.minWorkedMinutes, all.minWorkedMinutes);
    contract.maxMinutes = Effective(own.maxWorkedMinutes, all.maxWorkedMinutes);
    contract.maxConsecutiveWork = Effective(own.maxConsecutiveWorkDays, all.maxConsecutiveWorkDays);
    contract.minConsecutiveWork = Effective(own.minConsecutiveWorkDays, all.minConsecutiveWorkDays);
    contract.minConsecutiveOff = Effective(own.minConsecutiveDaysOff, all.minConsecutiveDaysOff);
    contract.maxWeekends = Effective(own.maxWorkingWeekends, all.maxWorkingWeekends);
    contract.minDaysOff = Effective(own.minDaysOff, all.minDaysOff);
    contract.takesNights = Effective(own.takesNights, all.takesNights);
    return contract;
}

bool IsWorking(const CheckContext& context, int code) {
    return code == kForeign ||
           (code >= 0 && !context.attributes[static_cast<std::size_t>(code)].dayOff);
}

Timeline TimelineOf(const CheckContext& context, int row) {
    const std::vector<DutyCode>& previous =
        context.plan.staff[static_cast<std::size_t>(row - 1)].previousMonth;
    const StaffRow& staffRow = context.record.staff[row - 1];
    Timeline timeline;
    timeline.tail = static_cast<int>(std::min(previous.size(), kPreviousMonthDays));
    timeline.length = timeline.tail + context.days;
    const auto known = previous.end() - timeline.tail;
    for (int position = 0; position < timeline.tail; ++position)
        timeline.codes[position] = CodeOf(context.index, known[position]);
    for (int day = 1; day <= context.days; ++day)
        timeline.codes[timeline.tail + day - 1] = CodeOf(context.index, staffRow.dayCode[day - 1]);
    for (int position = 0; position < timeline.length; ++position)
        timeline.working[position] = IsWorking(context, timeline.codes[position]);
    return timeline;
}

// A run that reaches the first known day or the month's last day may go on beyond them, so it
// is never too short.
void CheckRun(RowCheck& check, int first, int last) {
    const Timeline& timeline = check.timeline;
    const int length = last - first + 1;
    const bool cut = first == 0 || last == timeline.length - 1;
    const RowContract& contract = check.contract;
    auto report = [&](ViolationKind kind, const Limit& limit, int amount) {
        Violation violation = Spanning(kind, timeline.DayOf(first), timeline.DayOf(last));
        violation.amount = amount;
        Report(check, std::move(violation), limit.strength, length, limit.value);
    };
    if (timeline.working[first]) {
        if (contract.maxConsecutiveWork && length > contract.maxConsecutiveWork->value)
            report(ViolationKind::MaxConsecutiveWork, *contract.maxConsecutiveWork,
                   length - contract.maxConsecutiveWork->value);
        if (!cut && contract.minConsecutiveWork && length < contract.minConsecutiveWork->value)
            report(ViolationKind::MinConsecutiveWork, *contract.minConsecutiveWork,
                   contract.minConsecutiveWork->value - length);
    } else if (!cut && contract.minConsecutiveOff && length < contract.minConsecutiveOff->value) {
        report(ViolationKind::MinConsecutiveOff, *contract.minConsecutiveOff,
               contract.minConsecutiveOff->value - length);
    }
}

// Runs that end inside the previous month are that month's business.
void CheckRuns(RowCheck& check) {
    const Timeline& timeline = check.timeline;
    int start = 0;
    for (int position = 1; position <= timeline.length; ++position) {
        if (position < timeline.length && timeline.working[position] == timeline.working[start])
            continue;
        if (position - 1 >= timeline.tail)
            CheckRun(check, start, position - 1);
        start = position;
    }
}

// A rule's code is held by the code itself, and a day-off duty by any day off.
bool Holds(const CheckContext& context, int ruleCode, int held) {
    return held == ruleCode ||
           (context.attributes[static_cast<std::size_t>(ruleCode)].dayOff &&
            !IsWorking(context, held));
}

ViolationKind KindOf(SuccessionKind kind) {
    switch (kind) {
    case SuccessionKind::Forbidden:
        return ViolationKind::SuccessionForbidden;
    case SuccessionKind::Required:
        return ViolationKind::SuccessionRequired;
    case SuccessionKind::OnlyAfter:
        return ViolationKind::SuccessionOnlyAfter;
    }
    return ViolationKind::SuccessionForbidden;
}

// position is the day before; -1 is the unknown day before the month when no tail is known.
void CheckSuccession(RowCheck& check, const ResolvedSuccession& succession, int position) {
    const Timeline& timeline = check.timeline;
    const CheckContext& context = check.context;
    const bool holdsFirst = position >= 0 && Holds(context, succession.first, timeline.codes[position]);
    const bool holdsNext = Holds(context, succession.next, timeline.codes[position + 1]);
    if (!BreaksSuccession(succession.rule->kind, holdsFirst, holdsNext))
        return;
    Report(check,
           Spanning(KindOf(succession.rule->kind), timeline.DayOf(position),
                    timeline.DayOf(position + 1), CodeText(context, succession.first)),
           succession.rule->strength, 0, 0, CodeText(context, succession.next));
}

// Without a tail the day before the 1st is unknown: only what may follow nothing else is
// checked there.
void CheckSuccessions(RowCheck& check) {
    const Timeline& timeline = check.timeline;
    for (const ResolvedSuccession& succession : check.context.successions) {
        if (timeline.tail == 0 && succession.rule->kind == SuccessionKind::OnlyAfter)
            CheckSuccession(check, succession, -1);
        for (int position = std::max(timeline.tail - 1, 0); position + 1 < timeline.length;
             ++position)
            CheckSuccession(check, succession, position);
    }
}

bool TakesNoNights(const RowContract& contract) {
    return contract.takesNights && !contract.takesNights->value;
}

struct MonthTotals {
    std::array<int, kDutyEntries> counts{};
    int minutes = 0;
    int workedDays = 0;
};

// Counts the row's month and its staff on each duty; a night in the month of someone who takes
// none is reported on its day.
MonthTotals TallyMonth(RowCheck& check, CheckContext& context) {
    const Timeline& timeline = check.timeline;
    const bool noNights = TakesNoNights(check.contract);
    MonthTotals totals;
    for (int day = 1; day <= context.days; ++day) {
        const int position = timeline.tail + day - 1;
        totals.workedDays += timeline.working[position] ? 1 : 0;
        const int code = timeline.codes[position];
        if (code < 0)
            continue;
        const auto place = static_cast<std::size_t>(code);
        ++totals.counts[place];
        ++context.onDuty[place][static_cast<std::size_t>(day - 1)];
        const DutyAttributes& attributes = context.attributes[place];
        totals.minutes += attributes.workedMinutes;
        if (noNights && attributes.night)
            Report(check, Spanning(ViolationKind::TakesNoNights, day, day, CodeText(context, code)),
                   check.contract.takesNights->strength, 0, 0);
    }
    return totals;
}

void CheckAbove(RowCheck& check, Violation violation, const Limit* limit, int actual) {
    if (!limit || actual <= limit->value)
        return;
    violation.amount = actual - limit->value;
    Report(check, std::move(violation), limit->strength, actual, limit->value);
}

void CheckBelow(RowCheck& check, Violation violation, const Limit* limit, int actual) {
    if (!limit || actual >= limit->value)
        return;
    violation.amount = limit->value - actual;
    Report(check, std::move(violation), limit->strength, actual, limit->value);
}

int WorkedWeekends(const RowCheck& check) {
    const Timeline& timeline = check.timeline;
    const int days = check.context.days;
    auto worked = [&](int day) { return day <= days && timeline.working[timeline.tail + day - 1]; };
    int weekends = 0;
    for (int day = 1; day <= days; ++day) {
        const int weekday = (check.context.firstWeekday + day - 1) % 7;
        // A Sunday on the 1st is the end of a weekend whose Saturday is last month's.
        const bool starts = weekday == kSaturday || (weekday == kSunday && day == 1);
        if (starts && (worked(day) || (weekday == kSaturday && worked(day + 1))))
            ++weekends;
    }
    return weekends;
}

// Rules on the whole month name the month as their days.
void CheckMonth(RowCheck& check, CheckContext& context) {
    const MonthTotals totals = TallyMonth(check, context);
    for (std::size_t code = 0; code < context.attributes.size(); ++code)
        CheckAbove(check,
                   Spanning(ViolationKind::MaxCount, 1, context.days,
                            CodeText(context, static_cast<int>(code))),
                   check.contract.maxCount[code], totals.counts[code]);
    auto kind = [&](ViolationKind value) { return Spanning(value, 1, context.days); };
    CheckBelow(check, kind(ViolationKind::MinMinutes), check.contract.minMinutes, totals.minutes);
    CheckAbove(check, kind(ViolationKind::MaxMinutes), check.contract.maxMinutes, totals.minutes);
    CheckAbove(check, kind(ViolationKind::MaxWeekends), check.contract.maxWeekends,
               WorkedWeekends(check));
    CheckBelow(check, kind(ViolationKind::MinDaysOff), check.contract.minDaysOff,
               context.days - totals.workedDays);
}

bool Broken(const Request& request, std::string_view held, bool working) {
    switch (request.kind) {
    case RequestKind::DayOff:
        return working;
    case RequestKind::Wanted:
        return held != request.duty;
    case RequestKind::Unwanted:
        return held == request.duty;
    }
    return false;
}

ViolationKind KindOf(RequestKind kind) {
    switch (kind) {
    case RequestKind::DayOff:
        return ViolationKind::RequestDayOff;
    case RequestKind::Wanted:
        return ViolationKind::RequestWanted;
    case RequestKind::Unwanted:
        return ViolationKind::RequestUnwanted;
    }
    return ViolationKind::RequestDayOff;
}

void CheckRequests(RowCheck& check) {
    const CheckContext& context = check.context;
    const StaffRow& staffRow = context.record.staff[check.row - 1];
    for (const Request& request :
         context.plan.staff[static_cast<std::size_t>(check.row - 1)].requests) {
        if (request.day < 1 || request.day > context.days)
            continue;
        const std::string_view held = FieldView(staffRow.dayCode[request.day - 1]);
        if (!Broken(request, held, check.timeline.working[check.timeline.tail + request.day - 1]))
            continue;
        Report(check, Spanning(KindOf(request.kind), request.day, request.day, request.duty),
               request.strength, 0, 0, held);
    }
}

void CheckRow(CheckContext& context, int row, CheckResult& result) {
    RowCheck check{context,
                   row,
                   FieldView(context.record.staff[row - 1].name),
                   ContractOf(context, row),
                   TimelineOf(context, row),
                   result};
    CheckSuccessions(check);
    CheckRuns(check);
    CheckMonth(check, context);
    CheckRequests(check);
}

void CheckCoverLimit(CheckContext& context, int code, int day, const CoverLimit& limit,
                     CheckResult& result) {
    const int count =
        context.onDuty[static_cast<std::size_t>(code)][static_cast<std::size_t>(day - 1)];
    if (count < limit.required.value) {
        Violation violation =
            Spanning(ViolationKind::CoverUnder, day, day, CodeText(context, code));
        violation.amount = limit.required.value - count;
        Report(result, std::move(violation), limit.required.strength,
               {{}, count, limit.required.value, {}});
    }
    if (limit.maximum && count > limit.maximum->value) {
        Violation violation = Spanning(ViolationKind::CoverOver, day, day, CodeText(context, code));
        violation.amount = count - limit.maximum->value;
        Report(result, std::move(violation), limit.maximum->strength,
               {{}, count, limit.maximum->value, {}});
    }
}

void CheckCover(CheckContext& context, CheckResult& result) {
    for (int code = 0; code < static_cast<int>(context.attributes.size()); ++code) {
        const DutyCover* cover = CoverOf(context.plan, CodeText(context, code));
        if (cover == nullptr)
            continue;
        for (int day = 1; day <= context.days; ++day)
            CheckCoverLimit(context, code, day,
                            CoverLimitOn(*cover, day, context.dayTypes[day - 1]), result);
    }
}

} // namespace

CheckResult CheckRoster(const RosterRecord& record, const RosterPlan& plan,
                        std::span<const DayType> dayTypes, int firstWeekday) {
    const int days = static_cast<int>(std::min<std::size_t>(dayTypes.size(), kDays));
    auto context = std::make_unique<CheckContext>(
        CheckContext{record, plan, dayTypes, days, firstWeekday, CDutyCodeIndex(record.duty)});
    ResolveRules(*context);
    CheckResult result;
    for (int row = 1; row <= kStaffRows; ++row)
        if (record.staff[row - 1].name[0] != '\0')
            CheckRow(*context, row, result);
    CheckCover(*context, result);
    return result;
}
