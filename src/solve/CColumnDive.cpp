#include "solve/CColumnDive.h"

#include <algorithm>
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
constexpr int kFirstRounds = 400;
constexpr int kLaterRounds = 20;
// Several good rows of a person at once give branch and bound rows to combine; more in a
// window, where what the rest of the roster asks is known.
constexpr int kColumnsPerRow = 10;
constexpr int kWindowColumnsPerRow = 30;
// A cost no row takes on to hold a code the cell may not hold.
constexpr double kNotKept = 1e9;
constexpr int kAnyCode = CSolveModel::kForeign - 1;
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

} // namespace

CColumnDive::CColumnDive(const CSolveModel& model, int threads)
    : m_model(model), m_threads(std::max(threads, 1)), m_master(model, kMasterWeights),
      m_kept(static_cast<std::size_t>(model.Rows() * model.Days()), kAnyCode) {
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
    if (!Generate(kFirstRounds, kColumnsPerRow, stopped))
        return {};
    m_best = Dive(stopped);
    if (m_best.empty())
        return {};
    for (int row = 0; row < m_model.Rows(); ++row)
        m_master.Free(row);
    if (!stopped())
        m_best = m_master.Whole(m_best, {secondsLeft() * kWholeShare, kMostNodes, stopped});
    return Roster(m_best);
}

void CColumnDive::Improve(std::uint64_t seed, const std::function<bool()>& stopped,
                          const std::function<void(const std::vector<int>&)>& better) {
    if (m_best.empty())
        return;
    const int days = m_model.Days();
    const int window = std::max(1, static_cast<int>(days * kWindowShare));
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> firstDay(0, days - window);
    double cost = m_master.CostOfWhole(m_best);
    while (!stopped()) {
        const int first = firstDay(random);
        KeepOutside(first, first + window);
        if (!Generate(kLaterRounds, kWindowColumnsPerRow, stopped))
            return;
        if (m_master.Objective() > cost - kWholeStep || stopped())
            continue;
        const std::vector<int> found =
            m_master.Whole(m_best, {kWindowSeconds, kWindowNodes, stopped});
        if (const double foundCost = m_master.CostOfWhole(found); foundCost < cost) {
            cost = foundCost;
            m_best = found;
            better(Roster(m_best));
        }
    }
}

// Every cell before first or from last on must hold what the best roster has there.
void CColumnDive::KeepOutside(int first, int last) {
    const int days = m_model.Days();
    const std::vector<int> roster = Roster(m_best);
    for (int row = 0; row < m_model.Rows(); ++row) {
        m_master.Free(row);
        for (int day = 0; day < days; ++day) {
            const int cell = row * days + day;
            const bool inside = day >= first && day < last;
            m_kept[cell] = inside ? kAnyCode : roster[cell];
            if (!inside)
                m_master.Keep(row, day, roster[cell]);
        }
    }
}

// Rows fixed one after the other, each followed by pricing, until every row is whole: a column
// for every row, none when the relaxation could not be solved.
std::vector<int> CColumnDive::Dive(const std::function<bool()>& stopped) {
    while (FixLeading(stopped()))
        if (!Generate(kLaterRounds, kColumnsPerRow, stopped))
            return {};
    return LeadingColumns();
}

// False when the relaxation could not be solved; otherwise its last solution stands.
bool CColumnDive::Generate(int rounds, int columnsPerRow, const std::function<bool()>& stopped) {
    for (int round = 0; round < rounds; ++round) {
        if (!m_master.Solve())
            return false;
        if (stopped() || Price(columnsPerRow) == 0)
            return true;
    }
    return m_master.Solve();
}

// The cheapest rows of every row not fixed, at the duals; those that lower the relaxation join.
int CColumnDive::Price(int columnsPerRow) {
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
    int added = 0;
    for (int row = 0; row < m_model.Rows(); ++row)
        for (const std::vector<int>& codes : built[row]) {
            double reduced = m_master.CostOf(row, codes) - m_master.RowPrice(row);
            for (int day = 0; day < days; ++day)
                reduced -= m_master.CoverPrice(codes[day], day);
            if (reduced < -kLeastGain && HoldsKept(row, codes) && m_master.Add(row, codes))
                ++added;
        }
    return added;
}

// What a row pays for a code on a day: beyond, and far more for a code its kept cells may not
// hold.
std::vector<double> CColumnDive::RowBeyond(int row, std::span<const double> beyond) const {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    std::vector<double> own(beyond.begin(), beyond.end());
    for (int day = 0; day < days; ++day)
        if (const int kept = m_kept[row * days + day]; kept != kAnyCode)
            for (int choice = 0; choice < choices; ++choice)
                if (candidates[choice] != kept)
                    own[day * choices + choice] += kNotKept;
    return own;
}

// A row the builder found only by breaking a kept cell stays out: it would leave the window.
bool CColumnDive::HoldsKept(int row, std::span<const int> codes) const {
    const int days = m_model.Days();
    for (int day = 0; day < days; ++day)
        if (const int kept = m_kept[row * days + day]; kept != kAnyCode && codes[day] != kept)
            return false;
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

std::vector<int> CColumnDive::Roster(std::span<const int> columns) const {
    std::vector<int> codes;
    for (int column : columns) {
        const std::span<const int> own = m_master.CodesOf(column);
        codes.insert(codes.end(), own.begin(), own.end());
    }
    return codes;
}
