/*
 * Simulated annealing over the free cells of the roster, run by one of several searches that share
 * their best rosters at meetings. Each Step proposes a move into m_move, and Put applies it while
 * updating the on-duty counts, the cover score and the scores of the rows it touched, without
 * scoring the whole roster again. A rejected move is undone by a second Put, because PutCell
 * leaves each cell's old code in the move. Every m_cycle iterations StartCycle meets the other
 * searches and restarts from the roster it gets back, and the temperature falls from hot to cold
 * again within each cycle. The best roster and its score are written under m_bestMutex, which Best
 * also takes.
 */
#include "solve/CRosterSolver.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// A hard rule costs more than a person missing from cover usually does, and how far it is
// broken leads the way back to keeping it; not so much more that the search cannot pass
// through a roster that breaks one on its way to a better one.
constexpr long long kHardCost = 1000;
// Charged once for each unit by which hard rules are broken; Guide scales it by m_hardWeight just
// like kHardCost.
constexpr long long kHardUnitCost = 100;
// Weigh moves m_hardWeight by a factor of 1.1 and keeps it within these bounds, from 1 to 64.
constexpr double kLeastHardWeight = 1;
constexpr double kMostHardWeight = 64;
constexpr double kHardWeightStep = 1.1;
// Weigh runs every 1000 iterations, so the weight can go from 1 to 64 in about 44 runs of Weigh.
constexpr int kWeighEvery = 1000;
// Temperature falls geometrically from 50 at the start of each cycle to 0.2 at its end.
constexpr double kHotTemperature = 50;
constexpr double kColdTemperature = 0.2;
// m_cycle is max(20000, 500 * free cells); 100 free cells give cycles of 50000 iterations.
constexpr long long kIterationsPerFreeCell = 500;
constexpr long long kShortestCycle = 20000;
// The clock is read only every 256 iterations, so time limits and reports take effect at that
// grain.
constexpr int kClockEvery = 256;
constexpr int kVerifyEvery = 4096;
// A block swap covers from 2 to 7 days: last is first + 1 + Random(6), limited to the month's last
// day.
constexpr int kLongestBlock = 7;
// With 5 candidates the constructor counts 25, 125 and 625 combinations, so the rebuild window
// grows by three days.
constexpr int kMostRebuildTrials = 625;
// Each of these is drawn with odds of 1 in 1000, the ruin only after the row rebuild was not
// drawn.
constexpr int kRowRebuildOdds = 1000;
constexpr int kRuinOdds = 1000;
// A ruin empties 2 + Random(3) rows, so 2 to 4, and never more than there are rows.
constexpr int kLeastRuinedRows = 2;
constexpr int kMoreRuinedRows = 2;

} // namespace

CRosterSolver::CRosterSolver(const CSolveModel& model, std::uint64_t seed, CSearchMeeting& meeting,
                             int search)
    : m_model(model), m_random(seed), m_meeting(meeting), m_search(search),
      m_freeRowsOnDay(static_cast<std::size_t>(model.Days())), m_builder(model) {
    // Free cells are the only ones any move may change; m_freeRowsOnDay lists the rows whose cell
    // is free on each day, for the swaps.
    for (int row = 0; row < m_model.Rows(); ++row)
        for (int day = 0; day < m_model.Days(); ++day)
            if (m_model.IsFree(row, day)) {
                m_freeCells.emplace_back(row, day);
                m_freeRowsOnDay[day].push_back(row);
            }
    const int choices = static_cast<int>(m_model.Candidates().size());
    for (int trials = choices * choices; choices > 1 && trials <= kMostRebuildTrials;
         trials *= choices)
        ++m_rebuildDays;
    m_cycle = std::max(kShortestCycle,
                       kIterationsPerFreeCell * static_cast<long long>(m_freeCells.size()));
    m_started = Clock::now();
    Restart(m_model.StartCodes());
    m_best = m_codes;
    m_bestScore = m_score;
    // A start roster that already keeps every hard rule counts as feasible at 0 seconds.
    if (m_score.hard == 0)
        m_firstFeasible = 0;
}

std::span<const int> CRosterSolver::RowCodes(int row) const {
    return std::span<const int>(m_codes).subspan(row * m_model.Days(), m_model.Days());
}

// Every total is computed again from the whole roster here, because Put updates them only move by
// move.
void CRosterSolver::Restart(const std::vector<int>& codes) {
    m_codes = codes;
    m_onDuty = m_model.OnDuty(m_codes);
    m_rowScores.clear();
    for (int row = 0; row < m_model.Rows(); ++row)
        m_rowScores.push_back(m_model.ScoreRow(row, RowCodes(row)));
    m_score = m_model.ScoreAll(m_codes);
}

// A roster from outside replaces the current one only when it beats this search's best.
void CRosterSolver::Offer(const std::vector<int>& codes, double seconds) {
    if (!IsBetter(m_model.ScoreAll(codes), m_bestScore))
        return;
    Restart(codes);
    KeepIfBest(seconds);
    std::lock_guard lock(m_bestMutex);
    m_seconds = std::max(m_seconds, seconds);
}

void CRosterSolver::Run(const SolveOptions& options) {
    // Seconds counts from the start of Run, not from construction.
    m_started = Clock::now();
    Clock::time_point lastReport = m_started;
    double seconds = 0;
    for (long long iteration = 0;; ++iteration) {
        if (iteration % kClockEvery == 0) {
            seconds = Seconds();
            Report(options, seconds, lastReport);
        }
        if (Finished(options, iteration, seconds))
            break;
        Step(iteration);
        // A relaxed store is enough: the count is only read for reports and results.
        m_iterations.store(iteration + 1, std::memory_order_relaxed);
    }
    m_meeting.Leave();
    seconds = Seconds();
    {
        std::lock_guard lock(m_bestMutex);
        m_seconds = seconds;
    }
    if (options.progress)
        options.progress({seconds, m_iterations, m_bestScore.hard, m_bestScore.penalty});
}

void CRosterSolver::Step(long long iteration) {
    // Iteration 0 starts no cycle, because the constructor has already restarted from the start
    // codes.
    if (iteration > 0 && iteration % m_cycle == 0)
        StartCycle();
    if (iteration % kWeighEvery == 0)
        Weigh();
    if (!ProposeMove())
        return;
    // before keeps the score from before the move, so Accept can compare, and a rejected move is
    // taken back by putting the same move again.
    const SolveScore before = m_score;
    Put();
    if (!Accept(before, Temperature(iteration)))
        Put();
    else if (IsBetter(m_score, m_bestScore))
        KeepIfBest(Seconds());
    // The totals kept move by move must be those of the whole roster.
    assert(iteration % kVerifyEvery != 0 || m_model.ScoreAll(m_codes) == m_score);
}

SolveResult CRosterSolver::Best() const {
    std::lock_guard lock(m_bestMutex);
    SolveResult result;
    for (int row = 0; row < m_model.Rows(); ++row)
        for (int day = 0; day < m_model.Days(); ++day)
            if (m_model.IsFree(row, day)) {
                // A negative code is a blank, which the result shows as DutyCode(); days in the
                // result count from 1.
                const int code = m_best[row * m_model.Days() + day];
                result.cells.push_back({m_model.StaffRowOf(row), day + 1,
                                        code >= 0 ? m_model.CodeText(code) : DutyCode()});
            }
    result.hardViolations = m_bestScore.hard;
    result.penalty = m_bestScore.penalty;
    result.iterations = m_iterations;
    result.seconds = m_seconds;
    result.firstFeasibleSeconds = m_firstFeasible;
    result.bestSeconds = m_bestSeconds;
    return result;
}

// From the best roster of all searches: the others' best is a better start than one's own.
void CRosterSolver::StartCycle() {
    // The meeting takes this search's best and leaves in start the roster to go on from.
    std::vector<int> start;
    SolveScore score;
    {
        std::lock_guard lock(m_bestMutex);
        start = m_best;
        score = m_bestScore;
    }
    m_meeting.Meet(m_search, start, score);
    Restart(start);
    // The roster from the meeting may be better than this search's own best, so it is kept right
    // away.
    if (IsBetter(m_score, m_bestScore))
        KeepIfBest(Seconds());
}

// Hard rules weigh more while the roster breaks some and less while it keeps them all, so that
// the search keeps passing the border between the two instead of staying on one side.
void CRosterSolver::Weigh() {
    // The weight does not move until a roster that keeps every hard rule has been found.
    if (m_firstFeasible < 0)
        return;
    m_hardWeight = m_score.hard > 0 ? std::min(m_hardWeight * kHardWeightStep, kMostHardWeight)
                                    : std::max(m_hardWeight / kHardWeightStep, kLeastHardWeight);
}

bool CRosterSolver::ProposeMove() {
    m_move.clear();
    // With no free cell no move can exist, and Finished ends the run at once.
    if (m_freeCells.empty())
        return false;
    if (Random(kRowRebuildOdds) == 0)
        return ProposeRowRebuild();
    if (Random(kRuinOdds) == 0)
        return ProposeRuin();
    // The everyday moves and how often each is tried, in hundredths.
    static constexpr std::pair<int, bool (CRosterSolver::*)()> kMoveMix[] = {
        {35, &CRosterSolver::ProposeChange},     {25, &CRosterSolver::ProposeDaySwap},
        {15, &CRosterSolver::ProposeBlockSwap},  {22, &CRosterSolver::ProposeShiftInRow},
        {3, &CRosterSolver::ProposeRebuild}};
    // The numbers in kMoveMix add up to 100, so this walk always ends inside the table: kind 40
    // loses 35, and the 5 left is below 25, which picks the day swap.
    int kind = Random(100);
    auto move = std::begin(kMoveMix);
    for (; kind >= move->first; ++move)
        kind -= move->first;
    const bool proposed = (this->*move->second)();
    // Swaps and shifts carry a code to a cell that may not hold it (a wished duty elsewhere).
    return proposed && std::ranges::all_of(m_move, [&](const CellChange& change) {
               return m_model.Allows(change.row, change.day, change.code);
           });
}

bool CRosterSolver::ProposeChange() {
    const std::vector<int>& candidates = m_model.Candidates();
    // A cell can only change when there is a second candidate to change it to.
    if (candidates.size() < 2)
        return false;
    const auto [row, day] = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
    const auto held = std::ranges::find(candidates, Cell(row, day)) - candidates.begin();
    // The draw is over one place fewer and skips over the held code. With candidates {a, b, c} and
    // b held, 0 picks a and 1 picks c.
    auto place = Random(static_cast<int>(candidates.size()) - 1);
    if (place >= held)
        ++place;
    m_move.push_back({row, day, candidates[place]});
    return true;
}

bool CRosterSolver::ProposeDaySwap() {
    const auto [row, day] = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
    const std::vector<int>& rows = m_freeRowsOnDay[day];
    // other is drawn from the rows free on that day, which include the row itself; equal codes
    // give no move.
    const int other = rows[Random(static_cast<int>(rows.size()))];
    if (Cell(row, day) == Cell(other, day))
        return false;
    m_move.push_back({row, day, Cell(other, day)});
    m_move.push_back({other, day, Cell(row, day)});
    return true;
}

bool CRosterSolver::ProposeBlockSwap() {
    const auto [row, first] = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
    const std::vector<int>& rows = m_freeRowsOnDay[first];
    const int other = rows[Random(static_cast<int>(rows.size()))];
    const int last = std::min(first + 1 + Random(kLongestBlock - 1), m_model.Days() - 1);
    // Days where either cell is not free, or both hold the same code, are skipped, and a row
    // paired with itself gives an empty move.
    for (int day = first; day <= last && row != other; ++day) {
        if (!m_model.IsFree(row, day) || !m_model.IsFree(other, day) ||
            Cell(row, day) == Cell(other, day))
            continue;
        m_move.push_back({row, day, Cell(other, day)});
        m_move.push_back({other, day, Cell(row, day)});
    }
    return !m_move.empty();
}

// Two days of one row trade codes: the row keeps its counts and minutes.
bool CRosterSolver::ProposeShiftInRow() {
    const auto [row, day] = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
    const int other = Random(m_model.Days());
    // other may be any day of the month, but it has to be free in this row.
    if (!m_model.IsFree(row, other) || Cell(row, day) == Cell(row, other))
        return false;
    m_move.push_back({row, day, Cell(row, other)});
    m_move.push_back({row, other, Cell(row, day)});
    return true;
}

// The best codes for a few consecutive days of one row, every combination tried, with the
// others' cover as it stands; the move is that best unless it is what the row holds.
bool CRosterSolver::ProposeRebuild() {
    // Plain names, not a structured binding: clang 14 lets no lambda capture one.
    const std::pair<int, int> cell = BrokenRowCell();
    // The window starts at the drawn day and covers up to m_rebuildDays days, keeping only the
    // row's free days.
    const int row = cell.first;
    const int first = cell.second;
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    std::vector<int> days;
    for (int day = first; day < std::min(first + m_rebuildDays, m_model.Days()); ++day)
        if (m_model.IsFree(row, day))
            days.push_back(day);
    const int width = static_cast<int>(days.size());
    // The cover cost of each day and candidate is computed once, before the combinations are
    // tried, and reads the on-duty counts as they stand.
    std::vector<double> cover(static_cast<std::size_t>(width * choices));
    for (int at = 0; at < width; ++at)
        for (int choice = 0; choice < choices; ++choice)
            cover[at * choices + choice] = CoverCostOfPutting(row, days[at], candidates[choice]);
    m_trialRow.assign(RowCodes(row).begin(), RowCodes(row).end());
    // Every window day starts at the first candidate, which matches picks being all 0.
    for (int day : days)
        m_trialRow[day] = candidates.front();
    std::vector<int> picks(static_cast<std::size_t>(width), 0);
    std::vector<int> best;
    double bestCost = 0;
    for (bool more = true; more;) {
        // A combination that puts a code where the cell does not allow it is never chosen, and its
        // row score is not even computed.
        const bool allowed = std::ranges::all_of(
            days, [&](int day) { return m_model.Allows(row, day, m_trialRow[day]); });
        double cost = allowed ? Guide(m_model.ScoreRow(row, m_trialRow)) : 0;
        for (int at = 0; at < width; ++at)
            cost += cover[at * choices + picks[at]];
        const bool held =
            std::ranges::all_of(days, [&](int day) { return m_trialRow[day] == Cell(row, day); });
        if (allowed && !held && (best.empty() || cost < bestCost)) {
            best = picks;
            bestCost = cost;
        }
        more = false;
        // picks counts like an odometer in base choices: each wheel that rolls back to 0 carries
        // into the next, and the loop ends once every wheel has rolled back.
        for (int at = 0; at < width && !more; ++at) {
            picks[at] = (picks[at] + 1) % choices;
            m_trialRow[days[at]] = candidates[picks[at]];
            more = picks[at] != 0;
        }
    }
    // Only the cells that differ from what the row holds go into the move.
    for (int at = 0; at < static_cast<int>(best.size()); ++at)
        if (candidates[best[at]] != Cell(row, days[at]))
            m_move.push_back({row, days[at], candidates[best[at]]});
    return !m_move.empty();
}

// The whole row at its best with the others' cover as it stands.
bool CRosterSolver::ProposeRowRebuild() {
    const int row = BrokenRowCell().first;
    MoveRowTo(row, BuildRow(row));
    return !m_move.empty();
}

// A few rows emptied and built again one after the other, in random order, each against the
// cover the others leave: together they can reach rosters that one row at a time cannot.
bool CRosterSolver::ProposeRuin() {
    std::vector<int> rows;
    // Rows are drawn through random free cells, so a row with more free cells comes up more often.
    // Duplicates are skipped, and after 4 * wanted draws the ruin may have fewer rows.
    const int wanted = std::min(kLeastRuinedRows + Random(kMoreRuinedRows + 1), m_model.Rows());
    for (int tries = 0; tries < 4 * wanted && static_cast<int>(rows.size()) < wanted; ++tries) {
        const int row = m_freeCells[Random(static_cast<int>(m_freeCells.size()))].first;
        if (std::ranges::find(rows, row) == rows.end())
            rows.push_back(row);
    }
    std::vector<CellChange> back;
    for (int row : rows)
        for (int day = 0; day < m_model.Days(); ++day)
            if (m_model.IsFree(row, day))
                back.push_back({row, day, Cell(row, day)});
    // First every free cell of the chosen rows is blanked, so each rebuilt row sees cover without
    // any of them.
    for (const CellChange& cell : back)
        m_move.push_back({cell.row, cell.day, CSolveModel::kBlank});
    Put();
    // The rows are rebuilt in the order they were drawn, each against the cover the earlier
    // rebuilt rows already give.
    for (int row : rows) {
        m_move.clear();
        MoveRowTo(row, BuildRow(row));
        Put();
    }
    std::vector<CellChange> rebuilt = back;
    for (CellChange& cell : rebuilt)
        cell.code = Cell(cell.row, cell.day);
    // The old codes are put back, so the roster is as it was, and m_move is left holding only the
    // cells that differ. Step then puts them and accepts or rejects them like any other move.
    m_move = back;
    Put();
    m_move.clear();
    for (const CellChange& cell : rebuilt)
        if (cell.code != Cell(cell.row, cell.day))
            m_move.push_back(cell);
    return !m_move.empty();
}

void CRosterSolver::MoveRowTo(int row, const std::vector<int>& codes) {
    for (int day = 0; day < m_model.Days(); ++day)
        if (codes[day] != Cell(row, day))
            m_move.push_back({row, day, codes[day]});
}

std::vector<int> CRosterSolver::BuildRow(int row) {
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    // Days that are not free keep a cover cost of 0; the weights given to the builder are those
    // Guide uses.
    m_beyond.assign(static_cast<std::size_t>(m_model.Days() * choices), 0);
    for (int day = 0; day < m_model.Days(); ++day)
        for (int choice = 0; m_model.IsFree(row, day) && choice < choices; ++choice)
            m_beyond[day * choices + choice] = CoverCostOfPutting(row, day, candidates[choice]);
    return m_builder.Build(row, RowCodes(row), m_beyond,
                           {m_hardWeight * kHardCost, m_hardWeight * kHardUnitCost});
}

// A free cell, of a row that breaks a hard rule when there is one: those rows need the most.
std::pair<int, int> CRosterSolver::BrokenRowCell() {
    const auto cell = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
    if (m_score.hard == 0)
        return cell;
    // Up to Rows draws look for a row that breaks a hard rule; when none is found, the first draw
    // is used.
    for (int tries = 0; tries < m_model.Rows(); ++tries) {
        const auto [row, day] = m_freeCells[Random(static_cast<int>(m_freeCells.size()))];
        if (m_rowScores[row].hard > 0)
            return {row, day};
    }
    return cell;
}

// What the day's cover would cost more with the row holding code rather than a day off.
double CRosterSolver::CoverCostOfPutting(int row, int day, int code) const {
    if (code < 0)
        return 0;
    // others leaves out the row itself. If the row holds the code and 3 are on duty, the cost is
    // Guide(cover at 3) minus Guide(cover at 2).
    const int others = m_onDuty[code * m_model.Days() + day] - (Cell(row, day) == code ? 1 : 0);
    return Guide(m_model.ScoreCover(code, day + 1, others + 1)) -
           Guide(m_model.ScoreCover(code, day + 1, others));
}

// Puts the change's code in its cell and leaves the cell's old code in the change, so that a
// second Put of the same move takes it back.
void CRosterSolver::PutCell(CellChange& change) {
    const int days = m_model.Days();
    int& cell = Cell(change.row, change.day);
    // The cover score of the code and day is taken out at the old count and added back at the new
    // count.
    auto recount = [&](int code, int step) {
        if (code < 0)
            return;
        int& count = m_onDuty[code * days + change.day];
        m_score -= m_model.ScoreCover(code, change.day + 1, count);
        count += step;
        m_score += m_model.ScoreCover(code, change.day + 1, count);
    };
    recount(cell, -1);
    recount(change.code, +1);
    std::swap(cell, change.code);
    // Each row is listed once, so Put scores a row only once even when it has many changed cells.
    if (std::ranges::find(m_touchedRows, change.row) == m_touchedRows.end())
        m_touchedRows.push_back(change.row);
}

void CRosterSolver::Put() {
    m_touchedRows.clear();
    for (CellChange& change : m_move)
        PutCell(change);
    // Row scores are replaced as a whole for each touched row, while cover was updated cell by
    // cell.
    for (int row : m_touchedRows) {
        m_score -= m_rowScores[row];
        m_rowScores[row] = m_model.ScoreRow(row, RowCodes(row));
        m_score += m_rowScores[row];
    }
}

bool CRosterSolver::Accept(const SolveScore& before, double temperature) {
    const double worse = Guide(m_score) - Guide(before);
    if (worse <= 0)
        return true;
    // A move that is worse by 10 passes with a chance of exp(-0.2), about 0.82, at temperature 50,
    // and almost never at 0.2.
    const double chance = std::exp(-worse / temperature);
    return std::generate_canonical<double, 53>(m_random) < chance;
}

double CRosterSolver::Guide(const SolveScore& score) const {
    // With weight 1, one broken rule broken by 2 units and a penalty of 30, the result is 1000 +
    // 200 + 30 = 1230.
    return m_hardWeight *
               static_cast<double>(kHardCost * score.hard + kHardUnitCost * score.hardUnits) +
           static_cast<double>(score.penalty);
}

void CRosterSolver::KeepIfBest(double seconds) {
    // Keeps the current roster without comparing it; every caller checks IsBetter first.
    std::lock_guard lock(m_bestMutex);
    m_best = m_codes;
    m_bestScore = m_score;
    m_bestSeconds = seconds;
    if (m_score.hard == 0 && m_firstFeasible < 0)
        m_firstFeasible = seconds;
}

bool CRosterSolver::Finished(const SolveOptions& options, long long iteration,
                             double seconds) const {
    // The time check uses seconds from the last clock read, which can be up to 255 iterations old.
    if (options.iterations > 0 && iteration >= options.iterations)
        return true;
    if (options.seconds > 0 && seconds >= options.seconds)
        return true;
    if (options.stop && options.stop->load())
        return true;
    // A best roster with no hard break and no penalty cannot be beaten, so the search stops.
    return m_freeCells.empty() || (m_bestScore.hard == 0 && m_bestScore.penalty == 0);
}

void CRosterSolver::Report(const SolveOptions& options, double seconds,
                           Clock::time_point& lastReport) {
    {
        std::lock_guard lock(m_bestMutex);
        // m_seconds is updated at every clock read, even when no report is due.
        m_seconds = seconds;
    }
    const auto now = Clock::now();
    if (!options.progress ||
        std::chrono::duration<double>(now - lastReport).count() < options.progressInterval)
        return;
    lastReport = now;
    options.progress({seconds, m_iterations, m_bestScore.hard, m_bestScore.penalty});
}

double CRosterSolver::Temperature(long long iteration) const {
    // Halfway through a cycle, along is 0.5 and the temperature is 50 * sqrt(0.004), about 3.16.
    const double along = static_cast<double>(iteration % m_cycle) / static_cast<double>(m_cycle);
    return kHotTemperature * std::pow(kColdTemperature / kHotTemperature, along);
}

int CRosterSolver::Random(int below) {
    // below must be positive; Random(100) gives 0 to 99.
    return static_cast<int>(m_random() % static_cast<std::uint64_t>(below));
}

double CRosterSolver::Seconds() const {
    return std::chrono::duration<double>(Clock::now() - m_started).count();
}
