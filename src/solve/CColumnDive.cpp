#include "solve/CColumnDive.h"

#include <algorithm>
#include <thread>

namespace {

// A broken hard rule costs more than any cover a row could buy.
constexpr RowWeights kMasterWeights{10000, 100};
constexpr double kLeastGain = 1e-6;
// Rows this close to whole are fixed together with the leading one.
constexpr double kNearlyWhole = 0.9;
constexpr int kFirstRounds = 400;
constexpr int kLaterRounds = 20;
// Several good rows of a person at once give branch and bound rows to combine.
constexpr int kColumnsPerRow = 10;
// The states a row may keep each day: as many as a round of pricing can afford on a large
// roster, more on a small one.
constexpr std::size_t kMostPricingLabels = 4096;
constexpr std::size_t kLeastPricingLabels = 512;
constexpr std::size_t kPricingWork = 8600000; // rows x days x codes x states
constexpr int kMostNodes = 20000;

} // namespace

CColumnDive::CColumnDive(const CSolveModel& model, int threads)
    : m_model(model), m_threads(std::max(threads, 1)), m_master(model, kMasterWeights) {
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
    if (!Generate(kFirstRounds, stopped))
        return {};
    while (FixLeading(stopped()))
        if (!Generate(kLaterRounds, stopped))
            return {};
    std::vector<int> columns = LeadingColumns();
    auto limits = [&] {
        return CCoverMaster::WholeLimits{secondsLeft() / 2, kMostNodes / 2, stopped};
    };
    if (!stopped())
        columns = m_master.Whole(columns, limits());
    if (!stopped())
        AddRowsAgainst(Roster(columns), stopped);
    if (!stopped())
        columns = m_master.Whole(columns, limits());
    return Roster(columns);
}

// False when the relaxation could not be solved; otherwise its last solution stands.
bool CColumnDive::Generate(int rounds, const std::function<bool()>& stopped) {
    for (int round = 0; round < rounds; ++round) {
        if (!m_master.Solve())
            return false;
        if (stopped() || Price() == 0)
            return true;
    }
    return m_master.Solve();
}

// The cheapest rows of every row not fixed, at the duals; those that lower the relaxation join.
int CColumnDive::Price() {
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
                built[row] = m_builders[thread].BuildCheapest(
                    row, m_model.StartCodesOf(row), beyond, kMasterWeights, kColumnsPerRow);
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
            if (reduced < -kLeastGain && m_master.Add(row, codes))
                ++added;
        }
    return added;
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

// Each person's cheapest rows with everyone else as the roster has them: branch and bound can
// then change several people at once where changing one at a time gains nothing.
void CColumnDive::AddRowsAgainst(const std::vector<int>& roster,
                                 const std::function<bool()>& stopped) {
    const std::vector<int> onDuty = m_model.OnDuty(roster);
    for (int row = 0; row < m_model.Rows() && !stopped(); ++row)
        for (const std::vector<int>& codes : m_builders.front().BuildCheapest(
                 row, m_model.StartCodesOf(row), CoverBeyond(row, roster, onDuty), kMasterWeights,
                 kColumnsPerRow))
            m_master.Add(row, codes);
}

// What each code on each day would cost the cover with the row holding it, the others as
// they are.
std::vector<double> CColumnDive::CoverBeyond(int row, const std::vector<int>& roster,
                                             std::span<const int> onDuty) const {
    const int days = m_model.Days();
    const std::vector<int>& candidates = m_model.Candidates();
    const int choices = static_cast<int>(candidates.size());
    std::vector<double> beyond(static_cast<std::size_t>(days * choices), 0);
    for (int day = 0; day < days; ++day)
        for (int choice = 0; choice < choices; ++choice) {
            const int code = candidates[choice];
            if (code < 0)
                continue;
            const int others = onDuty[code * days + day] - (roster[row * days + day] == code);
            beyond[day * choices + choice] =
                m_master.Weigh(m_model.ScoreCover(code, day + 1, others + 1)) -
                m_master.Weigh(m_model.ScoreCover(code, day + 1, others));
        }
    return beyond;
}
