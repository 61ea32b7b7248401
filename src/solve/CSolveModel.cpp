/*
 * Turns a plan and record into arrays the solver reads by code and day: codes with their
 * attributes, charges for each pair of following codes, weekend places, each staffed row's rules,
 * tail and fixed cells, what each free cell may hold, and cover limits. The scoring methods charge
 * a row, a cell or a day's cover into a SolveScore, counting hard rules and their units apart from
 * weighted penalties. ScoreAll sums every row and every code's cover on every day.
 */
#include "solve/CSolveModel.h"

#include "plan/CDutyCodeIndex.h"
#include "plan/DutyAttributes.h"

#include <algorithm>
#include <array>
#include <set>

namespace {

// An hour: the unit that hard rules on minutes are counted in.
constexpr int kMinutesPerUnit = 60;

void Charge(SolveScore& score, const Strength& strength, long long amount, long long units) {
    // A hard rule counts once per charge, along with its units; a soft one adds its weight times
    // the amount.
    if (strength.hard) {
        ++score.hard;
        score.hardUnits += units;
    } else {
        score.penalty += strength.weight * amount;
    }
}

// How far a hard rule is broken: minutes count in hours, so that they weigh as days do.
long long UnitsOf(const RuleCharge& charge) {
    const bool minutes =
        charge.kind == ViolationKind::MinMinutes || charge.kind == ViolationKind::MaxMinutes;
    // Rounds up: 61 minutes over gives (61 + 59) / 60 = 2 units.
    return minutes ? (charge.amount + kMinutesPerUnit - 1) / kMinutesPerUnit : charge.amount;
}

// The kernel's charges added up.
auto AddTo(SolveScore& score) {
    // The lambda holds score by reference, so it must only be used while score lives.
    return [&score](const RuleCharge& charge) {
        Charge(score, *charge.strength, charge.amount, UnitsOf(charge));
    };
}

} // namespace

// Codes resolve first, since every later step maps text to codes and reads attributes; rows come
// before ResolveAllowed, which walks them. Only staff rows with a name become rows, so a row's
// index may differ from its staff row, which RowRules keeps.
CSolveModel::CSolveModel(const SolveProblem& problem)
    : m_days(static_cast<int>(std::min<std::size_t>(problem.dayTypes.size(), kDays))),
      m_firstWeekday(problem.firstWeekday) {
    ResolveCodes(problem);
    ResolveSuccessions(problem);
    ResolveWeekends();
    for (int staffRow = 1; staffRow <= kStaffRows; ++staffRow)
        if (problem.record.staff[staffRow - 1].name[0] != '\0')
            ResolveRow(problem, staffRow);
    ResolveAllowed(problem);
    ResolveCover(problem);
}

int CSolveModel::CodeOfCell(const char (&cell)[5]) const {
    return CodeOfText(FieldText(cell));
}

int CSolveModel::CodeOfText(const std::string& text) const {
    // Empty text is the blank and unknown text is foreign; neither is an index into the codes.
    if (text.empty())
        return kBlank;
    const auto found = std::ranges::find(m_codes, text);
    return found == m_codes.end() ? kForeign : static_cast<int>(found - m_codes.begin());
}

// A blank is the day off; the day-off duty is written in its place when the roster is filled.
void CSolveModel::ResolveCodes(const SolveProblem& problem) {
    const CDutyCodeIndex index(problem.record.duty);
    m_codes = index.Codes();
    m_working = {1, 0};
    // Only working codes can be placed, since a blank already stands for the day off.
    const std::set<DutyCode> placed = AutoFillDuties(problem.plan, problem.record.duty);
    for (const DutyCode& code : m_codes) {
        m_attributes.push_back(EffectiveDutyAttributes(problem.plan, problem.record.duty, code));
        m_working.push_back(m_attributes.back().dayOff ? 0 : 1);
        m_placed.push_back(!m_attributes.back().dayOff && placed.contains(code));
    }
}

// What each free cell may hold: a day off, the duties placed anywhere and the cell's wished
// duty; no night, nor what only follows one, for a person who must take none.
void CSolveModel::ResolveAllowed(const SolveProblem& problem) {
    std::vector<bool> candidate(m_codes.size(), false);
    // Fixed cells allow nothing; a free cell allows the placed codes the row is not barred from.
    m_allowed.assign(static_cast<std::size_t>(Rows() * m_days), {});
    for (int row = 0; row < Rows(); ++row) {
        std::bitset<kDutyEntries> anywhere;
        for (int code = 0; code < CodeCount(); ++code)
            anywhere[code] = m_placed[code] && !BarredFrom(problem, m_rows[row], code);
        for (int day = 0; day < m_days; ++day)
            m_allowed[row * m_days + day] =
                m_rows[row].free[day] ? anywhere : std::bitset<kDutyEntries>();
        // A wanted duty joins its free cell even when it is barred or never placed anywhere else.
        for (const Request& request : problem.plan.staff[m_rows[row].staffRow - 1].requests)
            if (const int code = CodeOfText(request.duty); request.kind == RequestKind::Wanted &&
                                                           code >= 0 && request.day <= m_days &&
                                                           m_rows[row].free[request.day - 1])
                m_allowed[row * m_days + request.day - 1][code] = true;
        for (int day = 0; day < m_days; ++day)
            for (int code = 0; code < CodeCount(); ++code)
                candidate[code] = candidate[code] || m_allowed[row * m_days + day][code];
    }
    // The blank is always the first candidate, followed by each code that some cell allows, in
    // code order.
    m_candidates = {kBlank};
    for (int code = 0; code < CodeCount(); ++code)
        if (candidate[code])
            m_candidates.push_back(code);
}

bool CSolveModel::BarredFrom(const SolveProblem& problem, const RowRules& rules, int code) const {
    const Rule<bool>* takesNights = rules.limits.takesNights;
    // Codes are barred only by a hard rule that the person takes no nights: night codes, and codes
    // that may only follow a night.
    if (!takesNights || takesNights->value || !takesNights->strength.hard)
        return false;
    if (m_attributes[code].night)
        return true;
    return std::ranges::any_of(problem.plan.successions, [&](const Succession& rule) {
        const int first = CodeOfText(rule.first);
        return rule.kind == SuccessionKind::OnlyAfter && CodeOfText(rule.next) == code &&
               first >= 0 && m_attributes[first].night;
    });
}

// Every pair of following codes, blank and foreign included, charged as the checker charges
// the days; the 1st's code alone when no earlier day is known.
void CSolveModel::ResolveSuccessions(const SolveProblem& problem) {
    const int codes = CodeCount();
    // Tables index a code by code + 2, so the blank and foreign codes get places of their own.
    const int width = codes + 2;
    m_pairs.assign(static_cast<std::size_t>(width * width), {});
    m_openings.assign(static_cast<std::size_t>(width), {});
    auto holds = [&](int ruleCode, int held) {
        return HoldsRuleCode(ruleCode, m_attributes[ruleCode].dayOff, held, IsWorking(held));
    };
    for (const Succession& rule : problem.plan.successions) {
        const int first = CodeOfText(rule.first);
        const int next = CodeOfText(rule.next);
        // Rules whose codes are blank or unknown are skipped.
        if (first < 0 || next < 0)
            continue;
        for (int held = kForeign; held < codes; ++held) {
            for (int following = kForeign; following < codes; ++following)
                if (BreaksSuccession(rule.kind, holds(first, held), holds(next, following)))
                    Charge(m_pairs[(held + 2) * width + following + 2], rule.strength, 1, 1);
            // With no day before, only an only-after rule can be broken on the first day, as if
            // the day before held nothing the rule asks for.
            if (rule.kind == SuccessionKind::OnlyAfter &&
                BreaksSuccession(rule.kind, false, holds(next, held)))
                Charge(m_openings[held + 2], rule.strength, 1, 1);
        }
    }
}

void CSolveModel::ResolveWeekends() {
    m_weekends = WeekendsOfMonth(m_firstWeekday, m_days);
    // Place 1 marks a weekend's Saturday and 2 its Sunday; a weekend of one day gets only 1.
    m_weekendPlaces.assign(static_cast<std::size_t>(m_days), 0);
    for (const auto& [saturday, sunday] : m_weekends) {
        m_weekendPlaces[saturday] = 1;
        if (sunday != saturday)
            m_weekendPlaces[sunday] = 2;
    }
}

void CSolveModel::ResolveRow(const SolveProblem& problem, int staffRow) {
    const StaffPlan& staffPlan = problem.plan.staff[staffRow - 1];
    const StaffRow& cells = problem.record.staff[staffRow - 1];
    RowRules rules;
    rules.staffRow = staffRow;
    rules.limits = RowLimitsOf(staffPlan.contract, problem.plan.contract, CodeCount(),
                               [this](const DutyCode& duty) { return CodeOfText(duty); });
    // At most kPreviousMonthDays of last month are kept, its latest days, in order.
    const std::size_t tail = std::min(staffPlan.previousMonth.size(), kPreviousMonthDays);
    for (auto known = staffPlan.previousMonth.end() - static_cast<long>(tail);
         known != staffPlan.previousMonth.end(); ++known)
        rules.tail.push_back(CodeOfText(*known));
    for (int day = 1; day <= m_days; ++day) {
        rules.free[day - 1] = problem.cells[staffRow - 1][day - 1];
        // The start roster: blank in free cells, the record's codes in fixed ones.
        m_start.push_back(rules.free[day - 1] ? kBlank : CodeOfCell(cells.dayCode[day - 1]));
    }
    m_rows.push_back(std::move(rules));
    // Requests resolve on m_rows.back(), the stored rules, not the moved-from local.
    ResolveRequests(problem, m_rows.back());
}

// A request's duty compares with the cell's bytes: on a fixed cell that is settled now.
void CSolveModel::ResolveRequests(const SolveProblem& problem, RowRules& rules) {
    const StaffRow& cells = problem.record.staff[rules.staffRow - 1];
    for (const Request& request : problem.plan.staff[rules.staffRow - 1].requests) {
        if (request.day < 1 || request.day > m_days)
            continue;
        if (rules.free[request.day - 1]) {
            rules.requests.push_back(
                {request.day, request.kind, CodeOfText(request.duty), request.strength});
            continue;
        }
        const std::string held = FieldText(cells.dayCode[request.day - 1]);
        // A fixed cell's request is settled once by comparing text, and is added to fixedRequests,
        // which every ScoreRow starts from.
        if (BreaksRequest(request.kind, held == request.duty, IsWorking(CodeOfText(held))))
            Charge(rules.fixedRequests, request.strength, 1, 1);
    }
}

void CSolveModel::ResolveCover(const SolveProblem& problem) {
    m_cover.assign(m_codes.size() * static_cast<std::size_t>(m_days), nullptr);
    for (std::size_t code = 0; code < m_codes.size(); ++code) {
        const DutyCover* cover = CoverOf(problem.plan, m_codes[code]);
        // Codes without cover keep null pointers, which ScoreCover skips.
        if (cover == nullptr)
            continue;
        for (int day = 1; day <= m_days; ++day)
            m_cover[code * m_days + day - 1] =
                &CoverLimitOn(*cover, day, problem.dayTypes[day - 1]);
    }
}

SolveScore CSolveModel::ScoreRow(int row, std::span<const int> codes) const {
    const RowRules& rules = m_rows[row];
    const RowTimeline timeline = TimelineOf(rules, codes);
    SolveScore score = rules.fixedRequests;
    ScoreSuccessions(timeline, score);
    ChargeRuns(timeline, rules.limits, AddTo(score));
    ScoreMonth(rules, timeline, codes, score);
    ScoreRequests(rules, codes, score);
    return score;
}

SolveScore CSolveModel::ScoreCover(int code, int day, int count) const {
    SolveScore score;
    // day counts from 1 here, unlike in ScoreCell.
    if (const CoverLimit* limit = m_cover[code * m_days + day - 1])
        ChargeCover(*limit, count, day, code, AddTo(score));
    return score;
}

SolveScore CSolveModel::ScoreAll(std::span<const int> codes) const {
    SolveScore score;
    for (int row = 0; row < Rows(); ++row)
        score += ScoreRow(row, codes.subspan(row * m_days, m_days));
    // Cover is charged for every code on every day, even days with nobody on that code.
    const std::vector<int> onDuty = OnDuty(codes);
    for (int code = 0; code < CodeCount(); ++code)
        for (int day = 1; day <= m_days; ++day)
            score += ScoreCover(code, day, onDuty[code * m_days + day - 1]);
    return score;
}

std::vector<int> CSolveModel::OnDuty(std::span<const int> codes) const {
    std::vector<int> onDuty(m_codes.size() * static_cast<std::size_t>(m_days), 0);
    for (int row = 0; row < Rows(); ++row)
        for (int day = 0; day < m_days; ++day)
            if (const int code = codes[row * m_days + day]; code >= 0)
                ++onDuty[code * m_days + day];
    return onDuty;
}

RowTimeline CSolveModel::TimelineOf(const RowRules& rules, std::span<const int> codes) const {
    RowTimeline timeline;
    timeline.tail = static_cast<int>(rules.tail.size());
    timeline.length = timeline.tail + m_days;
    std::ranges::copy(rules.tail, timeline.codes.begin());
    // The tail goes first, so runs and successions see last month's days ahead of the month.
    std::ranges::copy(codes.first(m_days), timeline.codes.begin() + timeline.tail);
    for (int position = 0; position < timeline.length; ++position)
        timeline.working[position] = IsWorking(timeline.codes[position]);
    return timeline;
}

void CSolveModel::ScoreSuccessions(const RowTimeline& timeline, SolveScore& score) const {
    if (timeline.tail == 0 && timeline.length > 0)
        score += OpeningScore(timeline.codes[0]);
    // Pairs start at the tail's last day, since pairs within the tail are last month's. Example: a
    // tail of 3 starts at position 2, pairing it with the 1st.
    for (int position = std::max(timeline.tail - 1, 0); position + 1 < timeline.length; ++position)
        score += PairScore(timeline.codes[position], timeline.codes[position + 1]);
}

void CSolveModel::ScoreMonth(const RowRules& rules, const RowTimeline& timeline,
                             std::span<const int> codes, SolveScore& score) const {
    const MonthTotals totals = TallyMonth(
        timeline, rules.limits, [this](int code) { return m_attributes[code].workedMinutes; },
        [this](int code) { return m_attributes[code].night; }, AddTo(score));
    ChargeMonth(timeline, rules.limits, totals, WorkedWeekends(codes), AddTo(score));
}

int CSolveModel::WorkedWeekends(std::span<const int> codes) const {
    // A weekend counts once when either of its days is worked.
    return static_cast<int>(std::ranges::count_if(m_weekends, [&](const auto& weekend) {
        return IsWorking(codes[weekend.first]) || IsWorking(codes[weekend.second]);
    }));
}

SolveScore CSolveModel::ScoreCell(int row, int day, int code) const {
    const RowRules& rules = m_rows[row];
    SolveScore score;
    // request.day counts from 1, day from 0.
    for (const FreeRequest& request : rules.requests)
        if (request.day == day + 1 &&
            BreaksRequest(request.kind, request.code == code, IsWorking(code)))
            Charge(score, request.strength, 1, 1);
    // Nights for a person who takes none are charged here with that rule's strength.
    if (code >= 0 && m_attributes[code].night && rules.limits.TakesNoNights())
        Charge(score, rules.limits.takesNights->strength, 1, 1);
    return score;
}

SolveScore CSolveModel::OverLimit(const Limit* limit, int actual) {
    SolveScore score;
    // The amount counts both as the weighted amount and as hard units.
    if (const int amount = AmountOver(limit, actual))
        Charge(score, limit->strength, amount, amount);
    return score;
}

SolveScore CSolveModel::UnderLimit(const Limit* limit, int actual) {
    SolveScore score;
    if (const int amount = AmountUnder(limit, actual))
        Charge(score, limit->strength, amount, amount);
    return score;
}

// Either limit on minutes: both count their hard units in hours.
SolveScore CSolveModel::MinutesBeyond(const Limit* limit, int beyond) {
    SolveScore score;
    if (limit && beyond > 0)
        AddTo(score)(RuleCharge{ViolationKind::MaxMinutes, &limit->strength, beyond});
    return score;
}

void CSolveModel::ScoreRequests(const RowRules& rules, std::span<const int> codes,
                                SolveScore& score) const {
    for (const FreeRequest& request : rules.requests) {
        // Codes are indexed from 0, request.day from 1.
        const int held = codes[request.day - 1];
        if (BreaksRequest(request.kind, request.code == held, IsWorking(held)))
            Charge(score, request.strength, 1, 1);
    }
}
