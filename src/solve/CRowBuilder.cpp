/*
 * Builds one row at its least cost, one day at a time. Each day, every kept label is extended with
 * the fixed code or with each allowed candidate. Labels with equal keys keep only the cheapest,
 * and KeepMostLabels thins them past the bound. Prepare must run first for the row, since the
 * caps, the tracked codes and the key's radixes all come from its limits. Each day's surviving
 * labels are written to the trail as parent and code, and Trace walks that trail back from a
 * chosen end.
 */
#include "solve/CRowBuilder.h"

#include <algorithm>
#include <limits>

namespace {

int ValueOr(const Limit* limit, int none) {
    return limit ? limit->value : none;
}

} // namespace

std::vector<int> CRowBuilder::Build(int row, std::span<const int> codes,
                                    std::span<const double> beyond, const RowWeights& weights) {
    // Only the cheapest end is kept; BuildCheapest returns at least one row whenever any end state
    // exists.
    return BuildCheapest(row, codes, beyond, weights, 1).front();
}

std::vector<std::vector<int>> CRowBuilder::BuildCheapest(int row, std::span<const int> codes,
                                                         std::span<const double> beyond,
                                                         const RowWeights& weights, int count) {
    m_weights = weights;
    Prepare(row);
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    m_labels.assign(1, Root(row));
    m_trail.assign(static_cast<std::size_t>(m_model.Days()), {});
    std::vector<double> cellCosts(static_cast<std::size_t>(choices));
    for (int day = 0; day < m_model.Days(); ++day) {
        m_next.clear();
        m_index.NewDay();
        const bool free = m_model.IsFree(row, day);
        // A cell's own cost does not depend on the state, so it is worked out once per candidate
        // for the day; beyond is read in the order of the model's candidates.
        for (int choice = 0; free && choice < choices; ++choice)
            cellCosts[choice] = Cost(m_model.ScoreCell(row, day, candidates[choice])) +
                                beyond[day * choices + choice];
        for (int at = 0; at < static_cast<int>(m_labels.size()); ++at) {
            if (!free) {
                Extend(m_labels[at], at, day, codes[day], 0);
                continue;
            }
            for (int choice = 0; choice < choices; ++choice)
                if (m_model.Allows(row, day, candidates[choice]))
                    Extend(m_labels[at], at, day, candidates[choice], cellCosts[choice]);
        }
        // Thinning must come before the trail is written: it reorders the labels, and the trail's
        // parents index the labels in the order the next day sees them.
        KeepMostLabels();
        for (const Label& label : m_next)
            m_trail[day].push_back({label.parent, label.code});
        std::swap(m_labels, m_next);
    }
    std::vector<std::pair<double, int>> ends;
    for (int at = 0; at < static_cast<int>(m_labels.size()); ++at)
        ends.emplace_back(m_labels[at].cost + EndCost(m_labels[at]), at);
    const auto kept = std::min(ends.size(), static_cast<std::size_t>(std::max(count, 1)));
    // A count below one still gives one row, and never more rows than ends; ties in cost go to the
    // lower label index, since the pairs also compare their second member.
    std::ranges::partial_sort(ends, ends.begin() + static_cast<std::ptrdiff_t>(kept));
    std::vector<std::vector<int>> rows;
    for (std::size_t place = 0; place < kept; ++place)
        rows.push_back(Trace(ends[place].second, codes));
    return rows;
}

std::vector<int> CRowBuilder::Trace(int end, std::span<const int> codes) const {
    // Starting from codes only sizes the row: every day is overwritten, fixed days with the same
    // code they were extended with.
    std::vector<int> built(codes.begin(), codes.end());
    for (int day = m_model.Days() - 1; day >= 0; --day) {
        built[day] = m_trail[day][end].code;
        end = m_trail[day][end].parent;
    }
    return built;
}

// Beyond the bound, the cheapest states of each step of minutes worked go on in equal shares,
// then the cheapest of the rest: cost alone would keep the states that worked most so far, which
// the limits on minutes may later make dear.
void CRowBuilder::KeepMostLabels() {
    if (m_next.size() <= m_mostLabels)
        return;
    std::ranges::sort(m_next, {}, &Label::cost);
    const auto steps = static_cast<std::size_t>(m_minutesRadix);
    // Example: a bound of 1024 and 33 minute steps give each step 1024 / 33 / 2 = 15 places, so at
    // most 495 labels go in by share and the rest by cost alone.
    const std::size_t share = std::max<std::size_t>(1, m_mostLabels / steps / 2);
    std::vector<std::size_t> taken(steps, 0);
    m_kept.clear();
    m_passed.clear();
    for (const Label& label : m_next) {
        const auto step =
            static_cast<std::size_t>(std::min(label.minutes, m_minutesCap) / m_minutesStep);
        if (taken[step] < share && m_kept.size() < m_mostLabels) {
            ++taken[step];
            m_kept.push_back(label);
        } else {
            m_passed.push_back(label);
        }
    }
    // m_next held more than the bound, so m_passed has enough labels to fill up and the loop stays
    // in range; m_passed is still in cost order.
    for (std::size_t at = 0; m_kept.size() < m_mostLabels; ++at)
        m_kept.push_back(m_passed[at]);
    std::swap(m_next, m_kept);
}

void CRowBuilder::Prepare(int row) {
    m_row = row;
    // Example for the run cap below: a most of 5 working days and leasts of 2 give a cap of 6.
    // That is one past the most, enough to tell a stretch that is too long from one that is too
    // short.
    m_limits = &m_model.LimitsOf(row);
    // Past the cap a stretch costs the same for each further day.
    m_runCap = std::max({ValueOr(m_limits->maxConsecutiveWork, 0) + 1,
                         ValueOr(m_limits->minConsecutiveWork, 1),
                         ValueOr(m_limits->minConsecutiveOff, 1)});
    // With a most of minutes, the cap is one past it, so every total beyond the most shares one
    // step. With only a least, totals at or above it share one. With neither, every total falls in
    // step 0.
    m_minutesCap =
        m_limits->maxMinutes ? m_limits->maxMinutes->value + 1 : ValueOr(m_limits->minMinutes, 0);
    // Example: a most of 9600 minutes gives a cap of 9601, a step of 300 and, in PrepareKey, 33
    // steps.
    m_minutesStep = std::max(1, m_minutesCap / kMinutesSteps);
    m_tracked.assign(static_cast<std::size_t>(m_model.CodeCount()), -1);
    int tracked = 0;
    for (int code = 0; code < m_model.CodeCount() && tracked < kTrackedCodes; ++code)
        if (m_model.MaxCountOf(row, code))
            m_tracked[code] = tracked++;
    PrepareKey();
}

// A state's key counts in mixed radix; the counts of codes under a limit the month can reach
// join it while the key has room.
void CRowBuilder::PrepareKey() {
    const auto codeRadix = static_cast<std::uint64_t>(m_model.CodeCount()) + 2;
    m_weekendsRadix =
        m_limits->maxWeekends ? static_cast<std::uint64_t>(m_limits->maxWeekends->value) + 2 : 1;
    m_minutesRadix = static_cast<std::uint64_t>(m_minutesCap / m_minutesStep) + 1;
    // room is what the 64-bit key has left after the fixed digits, so the counts added below never
    // make a key overflow.
    std::uint64_t room = std::numeric_limits<std::uint64_t>::max() / codeRadix /
                         (static_cast<std::uint64_t>(m_runCap) + 1) / 2 /
                         (static_cast<std::uint64_t>(m_model.Days()) + 1) / m_weekendsRadix /
                         m_minutesRadix;
    m_keyCounts.clear();
    for (int code = 0; code < m_model.CodeCount(); ++code) {
        const Limit* limit = m_model.MaxCountOf(m_row, code);
        // A most at or above the month's days cannot be broken. A tracked code left out of the key
        // is still counted and charged; it just does not tell states apart.
        if (m_tracked[code] < 0 || limit->value >= m_model.Days())
            continue;
        const auto radix = static_cast<std::uint64_t>(limit->value) + 2;
        if (radix > room)
            break;
        room /= radix;
        m_keyCounts.push_back({m_tracked[code], static_cast<int>(radix)});
    }
}

CRowBuilder::Label CRowBuilder::Root(int row) const {
    Label root;
    root.cost = Cost(m_model.FixedScoreOf(row));
    const std::span<const int> tail = m_model.TailOf(row);
    if (tail.empty())
        return root;
    root.code = tail.back();
    const bool working = m_model.IsWorking(root.code);
    while (root.run < static_cast<int>(tail.size()) &&
           m_model.IsWorking(tail[tail.size() - 1 - root.run]) == working)
        ++root.run;
    // cut when the whole tail is one stretch: its true length is unknown, so no least is charged
    // for it.
    root.cut = root.run == static_cast<int>(tail.size());
    return root;
}

void CRowBuilder::Extend(const Label& from, int at, int day, int code, double cellCost) {
    Label to = from;
    to.parent = at;
    to.code = code;
    SolveScore charge;
    charge += from.run > 0 ? m_model.PairScore(from.code, code) : m_model.OpeningScore(code);
    charge += RunCharge(from, to, day);
    charge += TotalsCharge(from, to, day);
    to.cost = from.cost + Cost(charge) + cellCost;
    // States with equal keys merge and keep the cheaper; a new key takes a slot at the end of
    // m_next.
    int& place = m_index.Find(KeyOf(to), m_next.size());
    if (place < 0) {
        place = static_cast<int>(m_next.size());
        m_next.push_back(to);
    } else if (to.cost < m_next[place].cost) {
        m_next[place] = to;
    }
}

// A stretch is charged for its length as it grows past a most, and for falling short of a
// least when it ends, unless it reaches back to the first known day; one that ends before the
// first day is last month's alone and not charged at all.
SolveScore CRowBuilder::RunCharge(const Label& from, Label& to, int day) const {
    SolveScore charge;
    const bool working = m_model.IsWorking(to.code);
    if (from.run > 0 && working == m_model.IsWorking(from.code)) {
        to.run = std::min(from.run + 1, m_runCap);
        // Last month's part of a stretch is charged with the first day that goes on with it.
        const int length = day == 0 ? from.run : std::min(from.run, m_runCap);
        // Example with a most of 5 working days: a tail ending in 7 worked days, with day 0
        // worked, charges OverLimit at 8, three days over, all at once. Later days charge only the
        // step from length to length + 1.
        if (working) {
            charge += CSolveModel::OverLimit(m_limits->maxConsecutiveWork, length + 1);
            if (day > 0)
                charge -= CSolveModel::OverLimit(m_limits->maxConsecutiveWork, length);
        }
        return charge;
    }
    // Only a stretch that had a day in the month, and did not reach back to the first known day,
    // is charged for falling short.
    if (day > 0 && from.run > 0 && !from.cut)
        charge +=
            CSolveModel::UnderLimit(m_model.IsWorking(from.code) ? m_limits->minConsecutiveWork
                                                                 : m_limits->minConsecutiveOff,
                                    from.run);
    to.run = 1;
    // A new stretch is cut only on day 0 with no tail, where it starts on the first known day.
    to.cut = from.run == 0;
    if (working)
        charge += CSolveModel::OverLimit(m_limits->maxConsecutiveWork, 1);
    return charge;
}

SolveScore CRowBuilder::TotalsCharge(const Label& from, Label& to, int day) const {
    SolveScore charge;
    const bool working = m_model.IsWorking(to.code);
    to.worked += working && m_limits->minDaysOff ? 1 : 0;
    if (to.code >= 0) {
        if (const int place = m_tracked[to.code]; place >= 0) {
            const Limit* limit = m_model.MaxCountOf(m_row, to.code);
            const int count = from.counts[place];
            // Charging the difference at each step adds up to the charge for the final count, so a
            // broken hard most counts once.
            charge += CSolveModel::OverLimit(limit, count + 1);
            charge -= CSolveModel::OverLimit(limit, count);
            to.counts[place] = static_cast<std::uint8_t>(std::min(count + 1, 255));
        }
        to.minutes += m_model.MinutesOf(to.code);
        if (m_limits->maxMinutes) {
            charge += CSolveModel::MinutesBeyond(m_limits->maxMinutes,
                                                 to.minutes - m_limits->maxMinutes->value);
            charge -= CSolveModel::MinutesBeyond(m_limits->maxMinutes,
                                                 from.minutes - m_limits->maxMinutes->value);
        }
    }
    const int place = m_model.WeekendPlace(day);
    // A weekend is opened by working its Saturday, or its Sunday when the day before was not
    // worked, so it counts only once.
    const bool opens = place == 1 || (place == 2 && !m_model.IsWorking(from.code));
    if (m_limits->maxWeekends && working && opens) {
        charge += CSolveModel::OverLimit(m_limits->maxWeekends, from.weekends + 1);
        charge -= CSolveModel::OverLimit(m_limits->maxWeekends, from.weekends);
        to.weekends = std::min(from.weekends + 1, m_limits->maxWeekends->value + 1);
    }
    return charge;
}

double CRowBuilder::EndCost(const Label& label) const {
    // Shortfalls are known only at the month's end: days off are the month's days less those
    // worked, and minutes short of the least are charged as MinutesBeyond does.
    SolveScore charge =
        CSolveModel::UnderLimit(m_limits->minDaysOff, m_model.Days() - label.worked);
    if (m_limits->minMinutes)
        charge += CSolveModel::MinutesBeyond(m_limits->minMinutes,
                                             m_limits->minMinutes->value - label.minutes);
    return Cost(charge);
}

std::uint64_t CRowBuilder::KeyOf(const Label& label) const {
    auto digit = [](std::uint64_t key, std::uint64_t radix, int value) {
        return key * radix + static_cast<std::uint64_t>(value);
    };
    // Each digit stays below its radix, so labels with different states never share a key.
    std::uint64_t key = static_cast<std::uint64_t>(label.code + 2);
    key = digit(key, static_cast<std::uint64_t>(m_runCap) + 1, label.run);
    key = digit(key, 2, label.cut ? 1 : 0);
    key = digit(key, static_cast<std::uint64_t>(m_model.Days()) + 1, label.worked);
    key = digit(key, m_weekendsRadix, label.weekends);
    key = digit(key, m_minutesRadix, std::min(label.minutes, m_minutesCap) / m_minutesStep);
    for (const KeyPart& part : m_keyCounts)
        key = digit(key, static_cast<std::uint64_t>(part.radix),
                    std::min<int>(label.counts[part.place], part.radix - 1));
    return key;
}

double CRowBuilder::Cost(const SolveScore& score) const {
    // Each broken hard rule weighs weights.hard, and each unit it is broken by weighs
    // weights.hardUnit; penalties count as they are.
    return m_weights.hard * static_cast<double>(score.hard) +
           m_weights.hardUnit * static_cast<double>(score.hardUnits) +
           static_cast<double>(score.penalty);
}
