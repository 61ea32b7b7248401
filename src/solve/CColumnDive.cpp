#include "solve/CColumnDive.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <random>
#include <thread>

namespace {

// A broken hard rule costs more than any cover a row could buy.
constexpr RowWeights kMasterWeights{10000, 100};
constexpr double kLeastGain = 1e-6;
// Costs are whole numbers: a relaxation less than this below a roster cannot beat it.
constexpr double kWholeStep = 1 - kLeastGain;
// Rows this close to whole are fixed together with the leading one.
constexpr double kNearlyWhole = 0.9;
// A share of a code in a cell at least this is whole.
constexpr double kWhole = 1 - kLeastGain;
constexpr double kUnsolved = std::numeric_limits<double>::infinity();
constexpr double kNoCutoff = std::numeric_limits<double>::infinity();
constexpr int kFirstRounds = 400;
constexpr int kLaterRounds = 20;
// Several good rows of a person at once give branch and bound rows to combine; more in a
// window, where what the rest of the roster asks is known.
constexpr int kColumnsPerRow = 10;
constexpr int kWindowColumnsPerRow = 30;
// A cost no row takes on to hold a code the cell may not hold.
constexpr double kNotKept = 1e9;
// The share of the month a window takes, and what branch and bound may spend on one.
constexpr double kWindowShare = 0.75;
constexpr double kWindowSeconds = 2;
constexpr int kWindowNodes = 2000;
// The states a row may keep each day: as many as a round of pricing can afford on a large
// roster, more on a small one.
constexpr std::size_t kMostPricingLabels = 4096;
constexpr std::size_t kLeastPricingLabels = 512;
constexpr std::size_t kPricingWork = 8600000; // rows x days x codes x states
constexpr int kMostNodes = 20000;
// Of the time left after the dive, what branch and bound over all its columns may take.
constexpr double kWholeShare = 0.5;
// Passes over cells: along each branch the first also keeps every cell whose code has at least
// this share, which finds a good roster fast; the later ones keep fewer and look wider.
constexpr std::array kPassKeepShares{0.7, 0.9, 1.0};
// A pass ends after this many branches without a better roster; windows go on to the next pass
// after this many without one.
constexpr int kPassBranches = 50;
constexpr int kIdleWindows = 20;
// Branching goes on only when the first relaxation took less than this share of the time left.
constexpr double kBranchingShare = 0.15;
// Of the time left, how long the first pass may look for a whole roster before the dive takes
// over: on a large roster a branch takes long, and the dive fixes whole rows.
constexpr double kFirstRosterShare = 0.1;

} // namespace

CColumnDive::CColumnDive(const CSolveModel& model, int threads)
    : m_model(model), m_threads(std::max(threads, 1)), m_master(model, kMasterWeights),
      m_barred(static_cast<std::size_t>(model.Rows() * model.Days()) * model.Candidates().size()) {
    const std::size_t cells = static_cast<std::size_t>(model.Rows()) *
                              static_cast<std::size_t>(model.Days()) * model.Candidates().size();
    const std::size_t labels = std::clamp(kPricingWork / std::max<std::size_t>(cells, 1),
                                          kLeastPricingLabels, kMostPricingLabels);
    for (int thread = 0; thread < m_threads; ++thread)
        m_builders.emplace_back(model, labels);
    for (int row = 0; row < m_model.Rows(); ++row)
        m_master.Add(row, m_model.StartCodesOf(row));
}

std::vector<int> CColumnDive::Run(const std::function<bool()>& stopped,
                                  const std::function<double()>& secondsLeft) {
    if (std::isinf(Generate(kFirstRounds, kColumnsPerRow, stopped, kNoCutoff)))
        return {};
    return Roster(Descend(stopped, secondsLeft));
}

void CColumnDive::Search(std::uint64_t seed, const std::function<bool()>& stopped,
                         const std::function<double()>& secondsLeft, const Better& better) {
    const auto started = std::chrono::steady_clock::now();
    if (std::isinf(Generate(kFirstRounds, kColumnsPerRow, stopped, kNoCutoff)))
        return;
    // Every branch prices the rows again: when the relaxation alone took much of the time, too
    // few branches would come, and the dive, which fixes whole rows, goes faster.
    const double rootSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const bool branching = rootSeconds < secondsLeft() * kBranchingShare;
    const bool branched =
        branching &&
        BranchPass(kPassKeepShares.front(), secondsLeft() * kFirstRosterShare, stopped, better);
    if (!branched) {
        Apply({});
        Take(Descend(stopped, secondsLeft), better);
    }
    // A pass may end on rounded rows alone; the searches wait for a roster all the same.
    Tell(better);
    if (m_best.empty())
        return;
    // The rows priced along the branches combine into rosters no single branch holds.
    if (branched)
        Take(WholeOfAll(m_best, stopped, secondsLeft), better);
    std::mt19937_64 random(seed);
    for (std::size_t pass = 1; !stopped();) {
        Windows(random, stopped, better);
        if (branching && pass < kPassKeepShares.size()) {
            BranchPass(kPassKeepShares[pass++], kNoCutoff, stopped, better);
            Take(WholeOfAll(m_best, stopped, secondsLeft), better);
        }
    }
}

// The dive, then branch and bound over all its columns: a column for every row, none when the
// relaxation could not be solved.
std::vector<int> CColumnDive::Descend(const std::function<bool()>& stopped,
                                      const std::function<double()>& secondsLeft) {
    const std::vector<int> columns = Dive(stopped);
    if (columns.empty() || stopped())
        return columns;
    return WholeOfAll(columns, stopped, secondsLeft);
}

// Branch and bound over every column found, from start, within a share of the time left.
std::vector<int> CColumnDive::WholeOfAll(std::span<const int> start,
                                         const std::function<bool()>& stopped,
                                         const std::function<double()>& secondsLeft) {
    Apply({});
    return m_master.Whole(start, {secondsLeft() * kWholeShare, kMostNodes, stopped});
}

// Windows of days at random places until stopped, or until so many in a row found nothing
// better: each keeps every cell outside it as the best roster has it.
void CColumnDive::Windows(std::mt19937_64& random, const std::function<bool()>& stopped,
                          const Better& better) {
    const int days = m_model.Days();
    const int window = std::max(1, static_cast<int>(days * kWindowShare));
    std::uniform_int_distribution<int> firstDay(0, days - window);
    for (int idle = 0; idle < kIdleWindows && !stopped(); ++idle) {
        const int first = firstDay(random);
        KeepOutside(first, first + window);
        const double cutoff = Cutoff();
        if (Generate(kLaterRounds, kWindowColumnsPerRow, stopped, cutoff) > cutoff || stopped())
            continue;
        if (Take(m_master.Whole(m_best, {kWindowSeconds, kWindowNodes, stopped}), better))
            idle = -1;
    }
}

// Over cells, the branch of the lowest relaxation first and then down it: a cell whose codes the
// relaxation splits either holds its leading code, and so does every cell with keepShare of one
// code, or the cell never holds that code. A branch whose relaxation cannot come a whole point
// under the best roster is left; the leading column of every row is tried as a roster at every
// branch. Ends when no branch is left, or after so many without a better roster, or when no
// whole roster came within firstRosterSeconds: false then, or when there is no roster at all.
bool CColumnDive::BranchPass(double keepShare, double firstRosterSeconds,
                             const std::function<bool()>& stopped, const Better& better) {
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    bool whole = false;
    std::vector<Branch> open;
    std::optional<std::vector<Decision>> next = std::vector<Decision>{};
    for (int idle = 0; idle < kPassBranches && !stopped(); ++idle) {
        if (!whole && seconds() > firstRosterSeconds)
            return false;
        if (!next) {
            std::erase_if(open, [&](const auto& branch) { return branch.first > Cutoff(); });
            if (open.empty())
                break;
            const auto lowest = std::ranges::min_element(open, {}, &Branch::first);
            next = std::move(lowest->second);
            open.erase(lowest);
        }
        std::vector<Decision> decisions = std::move(*next);
        next.reset();
        Apply(decisions);
        if (!OpenEveryRow())
            continue;
        const double cutoff = Cutoff();
        const double bound = Generate(kLaterRounds, kColumnsPerRow, stopped, cutoff);
        if (bound > cutoff || stopped())
            continue;
        if (Take(LeadingColumns(), better))
            idle = -1;
        std::vector<Decision> nearly;
        const std::optional<Decision> split = Split(keepShare, nearly);
        if (!split) {
            whole = true;
            Tell(better);
            continue;
        }
        decisions.push_back(*split);
        std::vector<Decision> barred = decisions;
        barred.back().keep = false;
        open.emplace_back(bound, std::move(barred));
        decisions.insert(decisions.end(), nearly.begin(), nearly.end());
        next = std::move(decisions);
    }
    return !m_best.empty();
}

// The roster becomes the best when it is cheaper.
bool CColumnDive::Take(std::vector<int> columns, const Better& better) {
    if (columns.empty())
        return false;
    const double cost = m_master.CostOfWhole(columns);
    if (cost >= m_bestCost)
        return false;
    m_bestCost = cost;
    m_best = std::move(columns);
    if (m_telling)
        better(Roster(m_best));
    return true;
}

// A relaxation above this cannot lead to a better roster.
double CColumnDive::Cutoff() const {
    return m_bestCost - kWholeStep;
}

// From the first whole roster on, or the end of the first pass, better hears of every roster
// taken: the rows rounded before it are seldom worth a meeting.
void CColumnDive::Tell(const Better& better) {
    if (m_telling || m_best.empty())
        return;
    m_telling = true;
    better(Roster(m_best));
}

// The cell whose leading code has the largest share short of whole, none when every cell is
// whole; nearly gets the other cells with at least keepShare of a code short of whole.
std::optional<CColumnDive::Decision> CColumnDive::Split(double keepShare,
                                                        std::vector<Decision>& nearly) const {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const auto choices = static_cast<int>(candidates.size());
    std::optional<Decision> split;
    double splitShare = 0;
    std::vector<double> shares(static_cast<std::size_t>(days * choices));
    for (int row = 0; row < m_model.Rows(); ++row) {
        std::ranges::fill(shares, 0);
        for (const auto& [column, share] : m_master.SharesOf(row)) {
            const std::span<const int> codes = m_master.CodesOf(column);
            for (int day = 0; day < days; ++day)
                if (m_model.IsFree(row, day))
                    shares[day * choices + ChoiceOf(codes[day])] += share;
        }
        for (int at = 0; at < days * choices; ++at) {
            if (shares[at] >= kWhole)
                continue;
            const Decision decision{row, at / choices, candidates[at % choices], true};
            if (shares[at] >= keepShare)
                nearly.push_back(decision);
            if (shares[at] > splitShare) {
                splitShare = shares[at];
                split = decision;
            }
        }
    }
    if (split)
        std::erase_if(nearly, [&](const Decision& decision) {
            return decision.row == split->row && decision.day == split->day;
        });
    return split;
}

// A row every column of which a decision shuts gets the cheapest that holds them all; false when
// it has none.
bool CColumnDive::OpenEveryRow() {
    const std::vector<double> nothing(static_cast<std::size_t>(m_model.Days()) *
                                      m_model.Candidates().size());
    for (int row = 0; row < m_model.Rows(); ++row) {
        if (m_master.IsOpen(row))
            continue;
        const std::vector<int> codes = m_builders.front().Build(
            row, m_model.StartCodesOf(row), RowBeyond(row, nothing), kMasterWeights);
        if (!HoldsKept(row, codes) || !m_master.Add(row, codes))
            return false;
    }
    return true;
}

// Every free cell before first or from last on must hold what the best roster has there.
void CColumnDive::KeepOutside(int first, int last) {
    const int days = m_model.Days();
    const std::vector<int> roster = Roster(m_best);
    std::vector<Decision> decisions;
    for (int row = 0; row < m_model.Rows(); ++row)
        for (int day = 0; day < days; ++day)
            if ((day < first || day >= last) && m_model.IsFree(row, day))
                decisions.push_back({row, day, roster[row * days + day], true});
    Apply(decisions);
}

// Only the columns that hold every decision may have a share, and only such rows are priced.
void CColumnDive::Apply(std::span<const Decision> decisions) {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const auto choices = static_cast<int>(candidates.size());
    std::ranges::fill(m_barred, 0);
    for (int row = 0; row < m_model.Rows(); ++row)
        m_master.Free(row);
    for (const Decision& decision : decisions) {
        const int cell = decision.row * days + decision.day;
        if (decision.keep)
            m_master.Keep(decision.row, decision.day, decision.code);
        else
            m_master.Bar(decision.row, decision.day, decision.code);
        for (int choice = 0; choice < choices; ++choice)
            if ((candidates[choice] == decision.code) != decision.keep)
                m_barred[cell * choices + choice] = 1;
    }
}

// Rows fixed one after the other, each followed by pricing, until every row is whole: a column
// for every row, none when the relaxation could not be solved.
std::vector<int> CColumnDive::Dive(const std::function<bool()>& stopped) {
    while (FixLeading(stopped()))
        if (std::isinf(Generate(kLaterRounds, kColumnsPerRow, stopped, kNoCutoff)))
            return {};
    return LeadingColumns();
}

// What the relaxation cannot go below once no cheaper row is found, or once the rows priced show
// it cannot come under cutoff; infinite when it could not be solved. Its last solution stands.
double CColumnDive::Generate(int rounds, int columnsPerRow, const std::function<bool()>& stopped,
                             double cutoff) {
    for (int round = 0; round < rounds; ++round) {
        if (!m_master.Solve())
            return kUnsolved;
        if (stopped())
            return m_master.Objective();
        const Priced priced = Price(columnsPerRow);
        if (priced.added == 0)
            return m_master.Objective();
        // Every row takes one column: none can lower the relaxation by more than its cheapest.
        if (const double bound = m_master.Objective() + priced.lowest; bound > cutoff)
            return bound;
    }
    return m_master.Solve() ? m_master.Objective() : kUnsolved;
}

// The cheapest rows of every row not fixed, at the duals; those that lower the relaxation join.
CColumnDive::Priced CColumnDive::Price(int columnsPerRow) {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    std::vector<double> beyond(static_cast<std::size_t>(days * choices));
    for (int day = 0; day < days; ++day)
        for (int choice = 0; choice < choices; ++choice)
            beyond[day * choices + choice] = -m_master.CoverPrice(candidates[choice], day);
    std::vector<std::vector<std::vector<int>>> built(static_cast<std::size_t>(m_model.Rows()));
    auto priceRows = [&](int thread) {
        for (int row = thread; row < m_model.Rows(); row += m_threads)
            if (!m_master.IsFixed(row))
                built[row] = m_builders[thread].BuildCheapest(row, m_model.StartCodesOf(row),
                                                              RowBeyond(row, beyond),
                                                              kMasterWeights, columnsPerRow);
    };
    {
        std::vector<std::jthread> helpers;
        for (int thread = 1; thread < m_threads; ++thread)
            helpers.emplace_back(priceRows, thread);
        priceRows(0);
    }
    Priced priced;
    for (int row = 0; row < m_model.Rows(); ++row) {
        double lowest = 0;
        for (const std::vector<int>& codes : built[row]) {
            if (!HoldsKept(row, codes))
                continue;
            double reduced = m_master.CostOf(row, codes) - m_master.RowPrice(row);
            for (int day = 0; day < days; ++day)
                reduced -= m_master.CoverPrice(codes[day], day);
            lowest = std::min(lowest, reduced);
            if (reduced < -kLeastGain && m_master.Add(row, codes))
                ++priced.added;
        }
        priced.lowest += lowest;
    }
    return priced;
}

// What a row pays for a code on a day: beyond, and far more for a code barred from the cell.
std::vector<double> CColumnDive::RowBeyond(int row, std::span<const double> beyond) const {
    const std::size_t first = static_cast<std::size_t>(row) * beyond.size();
    std::vector<double> own(beyond.begin(), beyond.end());
    for (std::size_t at = 0; at < own.size(); ++at)
        if (m_barred[first + at])
            own[at] += kNotKept;
    return own;
}

// A row the builder found only by taking a barred code stays out.
bool CColumnDive::HoldsKept(int row, std::span<const int> codes) const {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const auto choices = static_cast<int>(candidates.size());
    for (int day = 0; day < days; ++day) {
        if (!m_model.IsFree(row, day))
            continue;
        if (m_barred[(row * days + day) * choices + ChoiceOf(codes[day])])
            return false;
    }
    return true;
}

// False once every row is whole; every row at once when there is no time to price again.
bool CColumnDive::FixLeading(bool all) {
    int leadingRow = -1;
    std::pair<int, double> leading{-1, -1};
    for (int row = 0; row < m_model.Rows(); ++row) {
        if (m_master.IsFixed(row))
            continue;
        const std::pair<int, double> own = m_master.Leading(row);
        if (all || own.second >= kNearlyWhole) {
            m_master.Fix(row, own.first);
        } else if (own.second > leading.second) {
            leading = own;
            leadingRow = row;
        }
    }
    if (leadingRow >= 0)
        m_master.Fix(leadingRow, leading.first);
    return leadingRow >= 0;
}

std::vector<int> CColumnDive::LeadingColumns() const {
    std::vector<int> columns;
    for (int row = 0; row < m_model.Rows(); ++row)
        columns.push_back(m_master.Leading(row).first);
    return columns;
}

// The place of a free cell's code among the candidates.
int CColumnDive::ChoiceOf(int code) const {
    const std::vector<int>& candidates = m_model.Candidates();
    return static_cast<int>(std::ranges::find(candidates, code) - candidates.begin());
}

std::vector<int> CColumnDive::Roster(std::span<const int> columns) const {
    std::vector<int> codes;
    for (int column : columns) {
        const std::span<const int> own = m_master.CodesOf(column);
        codes.insert(codes.end(), own.begin(), own.end());
    }
    return codes;
}
