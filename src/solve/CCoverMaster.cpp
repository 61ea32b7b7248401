/*
 * The cover relaxation as a Clp linear program, and its branch and bound. The first LP rows hold
 * one equality per roster row (each person takes exactly one column), followed by one row per code
 * and day with a cover rule, each with slack columns that buy a person short or over. Person
 * columns come after m_firstColumn and are numbered from zero in m_columns. Add, Solve and the
 * duals serve pricing, and the primal shares serve Leading and SharesOf. Fix, Keep, Bar and Free
 * only move column upper bounds, so Free must come before new decisions. Whole copies the program
 * into Cbc.
 */
#include "solve/CCoverMaster.h"

#include <CbcEventHandler.hpp>
#include <CbcModel.hpp>
#include <CbcSolver.hpp>
#include <ClpSimplex.hpp>
#include <OsiClpSolverInterface.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace {

// Stands for no upper bound on cover rows and slack columns.
constexpr double kNoBound = std::numeric_limits<double>::max();
// Shares at or below this count as zero in SharesOf.
constexpr double kLeastShare = 1e-9;

// Branch and bound asks at every node whether to go on.
class StopHandler : public CbcEventHandler {
public:
    explicit StopHandler(std::function<bool()> stopped) : m_stopped(std::move(stopped)) {}
    // Checked at every Cbc event: stop as soon as stopped says so, otherwise carry on.
    CbcAction event(CbcEvent) override { return m_stopped() ? stop : noAction; }
    // Cbc works on its own copy of the handler; it carries a copy of the same stopped function.
    CbcEventHandler* clone() const override { return new StopHandler(*this); }

private:
    std::function<bool()> m_stopped;
};

// The callback CbcMain1 requires; it does nothing and returns 0.
int NoCallBack(CbcModel*, int) {
    return 0;
}

} // namespace

// Starts from the length, then multiplies by 1000003 and xors code + 2 for each code; for example,
// {3} gives 1 * 1000003 ^ 5 = 1000006.
std::size_t CCoverMaster::CodesHash::operator()(const std::vector<int>& codes) const {
    std::size_t hash = codes.size();
    for (int code : codes)
        hash = hash * 1000003u ^ static_cast<std::size_t>(code + 2);
    return hash;
}

CCoverMaster::CCoverMaster(const CSolveModel& model, const RowWeights& weights)
    : m_model(model), m_weights(weights), m_lp(std::make_unique<ClpSimplex>()),
      m_columnsOfRow(static_cast<std::size_t>(model.Rows())),
      m_known(static_cast<std::size_t>(model.Rows())),
      m_fixed(static_cast<std::size_t>(model.Rows()), -1) {
    m_lp->setLogLevel(0);
    // LP row r is roster row r, so cover rows must be appended only after this.
    m_lp->resize(m_model.Rows(), 0);
    for (int row = 0; row < m_model.Rows(); ++row)
        m_lp->setRowBounds(row, 1, 1);
    AddCoverRows();
}

CCoverMaster::~CCoverMaster() = default;

// A row for each code and day with cover rules, and beside it what a person short or over costs.
void CCoverMaster::AddCoverRows() {
    const int days = m_model.Days();
    // Indexed [code * days + day]; -1 where no cover rule applies.
    m_coverRow.assign(static_cast<std::size_t>(m_model.CodeCount() * days), -1);
    for (int code = 0; code < m_model.CodeCount(); ++code)
        for (int day = 0; day < days; ++day) {
            // The model counts days from 1.
            const CoverLimit* limit = m_model.CoverLimitOf(code, day + 1);
            if (limit == nullptr)
                continue;
            const int lpRow = m_lp->numberRows();
            m_coverRow[code * days + day] = lpRow;
            // A most below the least cannot hold with the least: the least is what steers.
            const bool bounded = limit->maximum && limit->maximum->value >= limit->required.value;
            const double most = bounded ? limit->maximum->value : kNoBound;
            // Cover row bounds: required..most, where person columns add 1 for each person holding
            // the code.
            m_lp->addRow(0, nullptr, nullptr, limit->required.value, most);
            const double plus = 1;
            const double minus = -1;
            // The +1 slack fills a shortfall: with 3 required and 1 person, it takes 2 and costs 2
            // * PerPerson.
            m_lp->addColumn(1, &lpRow, &plus, 0, kNoBound, PerPerson(limit->required.strength));
            // The -1 slack absorbs excess: with a most of 5 and 6 people, it takes 1.
            if (bounded)
                m_lp->addColumn(1, &lpRow, &minus, 0, kNoBound,
                                PerPerson(limit->maximum->strength));
        }
    // LP column = m_firstColumn + person column, here and throughout.
    m_firstColumn = m_lp->numberColumns();
}

double CCoverMaster::PerPerson(const Strength& strength) const {
    // A hard person short or over costs as much as Weigh gives for one hard break with one hard
    // unit.
    return strength.hard ? m_weights.hard + m_weights.hardUnit : strength.weight;
}

bool CCoverMaster::Add(int row, std::span<const int> codes) {
    std::vector<int> own(codes.begin(), codes.end());
    // The same codes for the same row are rejected, so no row ever holds two equal columns; false
    // then.
    if (!m_known[row].insert(own).second)
        return false;
    std::vector<int> lpRows{row};
    for (int day = 0; day < m_model.Days(); ++day)
        if (own[day] >= 0)
            if (const int lpRow = m_coverRow[own[day] * m_model.Days() + day]; lpRow >= 0)
                lpRows.push_back(lpRow);
    const std::vector<double> ones(lpRows.size(), 1);
    // A column added to a fixed row starts shut, so the fix holds.
    const double most = IsFixed(row) ? 0 : 1;
    m_lp->addColumn(static_cast<int>(lpRows.size()), lpRows.data(), ones.data(), 0, most,
                    CostOf(row, own));
    m_columnsOfRow[row].push_back(static_cast<int>(m_columns.size()));
    m_columns.push_back({row, std::move(own)});
    return true;
}

bool CCoverMaster::Solve() {
    m_lp->primal();
    // False when the program is infeasible or not proven optimal; callers treat this as unsolved.
    return m_lp->isProvenOptimal();
}

double CCoverMaster::Objective() const {
    return m_lp->objectiveValue();
}

double CCoverMaster::CostOf(int row, std::span<const int> codes) const {
    return Weigh(m_model.ScoreRow(row, codes));
}

double CCoverMaster::Weigh(const SolveScore& score) const {
    return m_weights.hard * score.hard + m_weights.hardUnit * static_cast<double>(score.hardUnits) +
           static_cast<double>(score.penalty);
}

double CCoverMaster::CoverPrice(int code, int day) const {
    // A cell without a code, or a code and day without a cover rule, has no cover price.
    if (code < 0)
        return 0;
    const int lpRow = m_coverRow[code * m_model.Days() + day];
    return lpRow >= 0 ? m_lp->dualRowSolution()[lpRow] : 0;
}

double CCoverMaster::RowPrice(int row) const {
    return m_lp->dualRowSolution()[row];
}

std::pair<int, double> CCoverMaster::Leading(int row) const {
    const double* shares = m_lp->primalColumnSolution();
    std::pair<int, double> leading{-1, -1};
    // Strictly greater, so the first column in add order wins a tie; {-1, -1} when the row has no
    // columns.
    for (int column : m_columnsOfRow[row])
        if (const double share = shares[m_firstColumn + column]; share > leading.second)
            leading = {column, share};
    return leading;
}

void CCoverMaster::Fix(int row, int column) {
    m_fixed[row] = column;
    // The chosen column's own bound is left as it was, so a column shut earlier stays shut.
    for (int other : m_columnsOfRow[row])
        if (other != column)
            m_lp->setColumnUpper(m_firstColumn + other, 0);
}

void CCoverMaster::Keep(int row, int day, int code) {
    Shut(row, day, code, false);
}

void CCoverMaster::Bar(int row, int day, int code) {
    Shut(row, day, code, true);
}

// The row's columns that hold code on day, or those that do not, may have no share.
void CCoverMaster::Shut(int row, int day, int code, bool holding) {
    // With holding true (Bar), shut the columns holding code; with false (Keep), shut those that
    // do not. Bounds only go down here.
    for (int column : m_columnsOfRow[row])
        if ((m_columns[column].codes[day] == code) == holding)
            m_lp->setColumnUpper(m_firstColumn + column, 0);
}

bool CCoverMaster::IsOpen(int row) const {
    // Reads upper bounds, not shares: true while any column may still take a share.
    return std::ranges::any_of(m_columnsOfRow[row], [this](int column) {
        return m_lp->columnUpper()[m_firstColumn + column] > 0;
    });
}

std::vector<std::pair<int, double>> CCoverMaster::SharesOf(int row) const {
    const double* shares = m_lp->primalColumnSolution();
    std::vector<std::pair<int, double>> own;
    for (int column : m_columnsOfRow[row])
        if (const double share = shares[m_firstColumn + column]; share > kLeastShare)
            own.emplace_back(column, share);
    return own;
}

void CCoverMaster::Free(int row) {
    m_fixed[row] = -1;
    // Reopens every column of the row, undoing Fix, Keep and Bar for it.
    for (int column : m_columnsOfRow[row])
        m_lp->setColumnUpper(m_firstColumn + column, 1);
}

std::span<const int> CCoverMaster::CodesOf(int column) const {
    return m_columns[column].codes;
}

// Branch and bound over the columns so far, from the start given; the best it finds within the
// limits, or the start.
std::vector<int> CCoverMaster::Whole(std::span<const int> start, const WholeLimits& limits) {
    // A copy: the relaxation keeps its own bounds.
    OsiClpSolverInterface solver;
    solver.loadProblem(*m_lp->matrix(), m_lp->columnLower(), m_lp->columnUpper(), m_lp->objective(),
                       m_lp->rowLower(), m_lp->rowUpper());
    const int columns = m_lp->numberColumns();
    // Only person columns are integer; slacks follow from them.
    for (int column = m_firstColumn; column < columns; ++column)
        solver.setInteger(column);
    solver.messageHandler()->setLogLevel(0);
    CbcModel model(solver);
    model.setLogLevel(0);
    const std::vector<double> values = StartValues(start);
    // Cbc starts with the start as its incumbent at its cost, so it keeps only something cheaper.
    model.setBestSolution(values.data(), columns, Cost(values), true);
    StopHandler stopHandler(limits.stopped);
    model.passInEventHandler(&stopHandler);
    CbcSolverUsefulData data;
    CbcMain0(model, data);
    // A limit of 0 or less becomes 1e9 seconds, in effect none.
    const std::string seconds = std::to_string(limits.seconds > 0 ? limits.seconds : 1e9);
    const std::string nodes = std::to_string(limits.nodes);
    // Every cost is whole: a better roster is a whole point cheaper, which spares branch and
    // bound most of its tree.
    const char* arguments[] = {"vkt",         "-log",       "0",     "-slog",         "0",
                               "-timeMode",   "elapsed",    "-sec",  seconds.c_str(), "-maxNodes",
                               nodes.c_str(), "-increment", "0.999", "-solve",        "-quit"};
    CbcMain1(static_cast<int>(std::size(arguments)), arguments, model, NoCallBack, data);
    const double* best = model.bestSolution();
    if (best == nullptr)
        return {start.begin(), start.end()};
    std::vector<int> chosen(start.begin(), start.end());
    for (int column = m_firstColumn; column < columns; ++column)
        if (best[column] > 0.5)
            chosen[m_columns[column - m_firstColumn].row] = column - m_firstColumn;
    // Stopped early, branch and bound may hold something dearer than the start.
    if (CostOfWhole(chosen) > Cost(values))
        return {start.begin(), start.end()};
    return chosen;
}

double CCoverMaster::CostOfWhole(std::span<const int> columns) const {
    return Cost(StartValues(columns));
}

// Every variable of the start, the cover bought short or over too, as branch and bound takes it.
std::vector<double> CCoverMaster::StartValues(std::span<const int> start) const {
    // The start's person columns are set to 1, and the LP row activities are summed from their
    // entries.
    std::vector<double> values(static_cast<std::size_t>(m_lp->numberColumns()), 0);
    std::vector<double> activity(static_cast<std::size_t>(m_lp->numberRows()), 0);
    const CoinPackedMatrix& matrix = *m_lp->matrix();
    auto entries = [&](int column) {
        const CoinBigIndex first = matrix.getVectorStarts()[column];
        // Clp's matrix is column-ordered: each column's entries lie in one slice.
        return std::pair(std::span(matrix.getIndices() + first, matrix.getVectorLengths()[column]),
                         matrix.getElements() + first);
    };
    for (int column : start) {
        values[m_firstColumn + column] = 1;
        const auto [lpRows, elements] = entries(m_firstColumn + column);
        for (std::size_t at = 0; at < lpRows.size(); ++at)
            activity[lpRows[at]] += elements[at];
    }
    for (int column = 0; column < m_firstColumn; ++column) {
        const auto [lpRows, elements] = entries(column);
        // Each slack column has a single entry, its cover row; the sign tells a shortfall from an
        // excess.
        const int lpRow = lpRows.front();
        if (elements[0] > 0)
            values[column] = std::max(0.0, m_lp->rowLower()[lpRow] - activity[lpRow]);
        else
            values[column] = std::max(0.0, activity[lpRow] - m_lp->rowUpper()[lpRow]);
    }
    return values;
}

double CCoverMaster::Cost(std::span<const double> values) const {
    double cost = 0;
    // Values times objective coefficients: the whole roster's weighted cost, slacks included.
    for (std::size_t column = 0; column < values.size(); ++column)
        cost += values[column] * m_lp->objective()[column];
    return cost;
}
