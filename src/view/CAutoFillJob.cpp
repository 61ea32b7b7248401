/*
 * Copies the record and plan and derives the month's day types from the month. The cell choices
 * use the month's own day count, and SetCells fixes the mask. Run then packs all of this, with the
 * 1st's weekday, into a SolveProblem and blocks in SolveRoster.
 */
#include "view/CAutoFillJob.h"

#include "doc/RosterRules.h"
#include "solve/SolveCells.h"
#include "solve/SolveRoster.h"

#include <numeric>

CAutoFillJob::CAutoFillJob(const RosterRecord& record, const RosterPlan& plan,
                           const RosterMonth& month)
    : m_pRecord(std::make_unique<RosterRecord>(record)), m_plan(plan), m_month(month),
      m_dayTypes(DayTypesOfMonth(month)) {}

CellMask CAutoFillJob::EmptyCells() const {
    std::array<int, kStaffRows> rows{};
    // Rows 1 to kStaffRows; EmptyCellsOfRows drops the unnamed ones.
    std::iota(rows.begin(), rows.end(), 1);
    return EmptyCellsOfRows(*m_pRecord, rows, m_month.days);
}

CellMask CAutoFillJob::CellsWithoutRequest() const {
    return ::CellsWithoutRequest(*m_pRecord, m_plan, m_month.days);
}

void CAutoFillJob::SetCells(const CellMask& cells) {
    m_cells = cells;
    // The search knows the month's days only.
    for (auto& row : m_cells)
        for (int day = m_month.days; day < kDays; ++day)
            row.reset(static_cast<std::size_t>(day));
}

int CAutoFillJob::CellCount() const {
    // Counts set bits over every row, so after SetCells this is the number of cells the search may
    // change.
    return std::accumulate(m_cells.begin(), m_cells.end(), 0, [](int count, const auto& row) {
        return count + static_cast<int>(row.count());
    });
}

SolveResult CAutoFillJob::Run(const SolveOptions& options) const {
    const SolveProblem problem{*m_pRecord, m_plan, m_dayTypes,
                               FirstWeekdayOfMonth(m_month.year, m_month.month), m_cells};
    return SolveRoster(problem, options);
}
